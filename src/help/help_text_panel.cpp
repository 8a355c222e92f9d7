/*
 * A read-only rich-text view for stretches of the manual that hands each mouse release to
 * on_mouse_up. A double click lets the base class select a word, then widens a run of digits to
 * its whole dotted section number on the line, so the release that follows reports that number.
 */
#include "help/help_text_panel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>

HelpTextBox::HelpTextBox(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void HelpTextBox::show_fragment(const QTextDocumentFragment& fragment) {
    document()->clear();
    QTextCursor cursor(document());
    cursor.insertFragment(fragment);
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
}

QString HelpTextBox::selected_plain_text() const {
    QString text = textCursor().selectedText();
    // selectedText marks paragraph and line breaks with U+2029 and U+2028; both become '\n'.
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

QVariant HelpTextBox::loadResource(int type, const QUrl& name) {
    (void)type;
    (void)name;
    return {};
}

void HelpTextBox::mouseReleaseEvent(QMouseEvent* event) {
    QTextBrowser::mouseReleaseEvent(event);
    if (on_mouse_up) on_mouse_up();
}

// A double click selects a word, and a full stop ends a word; a section
// number such as "9.3" is taken whole, since the manual asks the user to mark
// one.
void HelpTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QTextBrowser::mouseDoubleClickEvent(event);
    widen_to_section_number();
}

void HelpTextBox::widen_to_section_number() {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return;
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QString line = block.text();
    int start = cursor.selectionStart() - block.position();
    int end = cursor.selectionEnd() - block.position();
    const auto digit = [&line](int i) { return i >= 0 && i < line.size() && line[i] >= u'0' && line[i] <= u'9'; };
    const auto stop = [&line](int i) { return i >= 0 && i < line.size() && line[i] == u'.'; };
    // A selection that runs past the end of its block is left unchanged, as is one holding
    // anything but digits.
    if (end > line.size()) return;
    for (int i = start; i < end; ++i)
        if (!digit(i)) return;
    // Example: in "se 5.10." with "10" selected (5..7), start steps back over ".5" to 3; the end
    // does not move, since no digit follows the last full stop, giving "5.10".
    while (stop(start - 1) && digit(start - 2)) {
        start -= 2;
        while (digit(start - 1)) --start;
    }
    while (stop(end) && digit(end + 1)) {
        end += 2;
        while (digit(end)) ++end;
    }
    cursor.setPosition(block.position() + start);
    cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}
