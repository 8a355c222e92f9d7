#include "help/help_text_panel.h"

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
