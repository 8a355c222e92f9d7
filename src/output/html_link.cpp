#include "output/html_link.h"

namespace {

const QString web_scheme = QStringLiteral("http://");

bool ends_word(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(','); }

// Whether the word's last character is punctuation that closes a sentence
// rather than the address: a ")" belongs to the address only with its "(".
bool ends_in_punctuation(QStringView word) {
    const QChar last = word.back();
    if (last == QLatin1Char(')')) return word.count(QLatin1Char('(')) < word.count(QLatin1Char(')'));
    return QStringView(u".,;:!?").contains(last);
}

}  // namespace

HtmlLink make_html_link(const QString& text) {
    HtmlLink link;
    link.split_first = text;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    const qsizetype web = text.indexOf(web_scheme);
    if (at < 0 && web < 0) return link;
    const bool mail = at >= 0 && (web < 0 || at < web);

    // A web address begins at its scheme; an e-mail address after the blank,
    // comma or "(" before it.
    qsizetype start = web;
    if (mail) {
        start = at;
        while (start > 0 && !ends_word(text[start - 1]) && text[start - 1] != QLatin1Char('(')) --start;
    }
    qsizetype end = mail ? at : web + web_scheme.size();
    while (end < text.size() && !ends_word(text[end])) ++end;
    const qsizetype least = mail ? at + 1 : web + web_scheme.size();
    while (end > least && ends_in_punctuation(QStringView(text).mid(start, end - start))) --end;

    const QString word = text.mid(start, end - start);
    link.split_first = text.left(start);
    link.split_rest = text.mid(end);
    if (mail) {
        link.link_text = word;
        link.link_target = QStringLiteral("mailto:") + word;
        link.link_anchor = QStringLiteral("<a href=\"mailto:%1\">").arg(word.toHtmlEscaped());
    } else {
        link.link_text = word.mid(web_scheme.size());
        link.link_target = word;
        link.link_anchor = QStringLiteral("<a href=\"%1\" target=\"blank\">").arg(word.toHtmlEscaped());
    }
    link.link_anchor += link.link_text.toHtmlEscaped() + QStringLiteral("</a>");
    return link;
}
