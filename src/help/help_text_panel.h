#pragma once

#include <QTextBrowser>
#include <functional>

class QTextDocumentFragment;

// A rich-text box that shows stretches of the manual. It only displays:
// links are not followed and nothing is loaded from outside the document.
class HelpTextBox : public QTextBrowser {
public:
    explicit HelpTextBox(QWidget* parent = nullptr);

    // Replaces the content with the stretch, formatting kept, and shows its top.
    void show_fragment(const QTextDocumentFragment& fragment);
    // The selected text with one line feed for each line end.
    QString selected_plain_text() const;

    // Runs after every mouse button release over the text.
    std::function<void()> on_mouse_up;

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // Widens a selection of digits to the section number it belongs to.
    void widen_to_section_number();
};
