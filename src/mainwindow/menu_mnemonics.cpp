/*
 * Marks menu captions with Alt-key mnemonics and removes the mark again. with_mnemonics hands out
 * letters first come, first served, through one set shared by all the captions.
 */
#include "mainwindow/menu_mnemonics.h"

#include <QSet>

QStringList with_mnemonics(const QStringList& captions) {
    QSet<QChar> taken;
    QStringList marked;
    for (const QString& caption : captions) {
        QString text = QString(caption).replace(u'&', QLatin1String("&&"));
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar letter = text.at(i).toLower();
            // Letters are compared in lower case, so "File" and "format" compete for the same f.
            // The doubled "&&" is never a letter, so it is skipped.
            if (!letter.isLetter() || taken.contains(letter)) continue;
            taken.insert(letter);
            text.insert(i, u'&');
            break;
        }
        marked << text;
    }
    return marked;
}

QString without_mnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An & jumps to the character after it, so "&&" gives one "&" and "&File" gives "File". A
        // trailing & is kept.
        if (text.at(i) == u'&' && i + 1 < text.size()) ++i;
        plain += text.at(i);
    }
    return plain;
}
