#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

// The text of a multi-line box as OK reads it: CR LF is appended, then the
// text before the next CR LF is taken as a line, one line after the other.
// Each field's loop decides how much must be left for it to go on.
class BoxLines {
public:
    explicit BoxLines(const QString& text) : text_(text + QStringLiteral("\r\n")) {}

    // The number of characters not yet taken, line ends included.
    qsizetype left() const { return text_.size() - position_; }
    // The text not yet taken.
    QStringView rest() const { return QStringView(text_).mid(position_); }

    // The next line, without its CR LF, tabs read as blanks as the settings
    // file reads them; empty when nothing is left.
    QString next() {
        qsizetype end = text_.indexOf(QStringLiteral("\r\n"), position_);
        if (end < 0) end = text_.size();
        QString line = text_.mid(position_, end - position_);
        line.replace(u'\t', u' ');
        position_ = std::min(end + 2, text_.size());
        return line;
    }

private:
    QString text_;
    qsizetype position_ = 0;
};
