#include "mainwindow/description.h"
#include "mainwindow/info_popup_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/statistics.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// The pointer moving over the window's background and a button released over
// the description box, handed to the window.
class DescriptionBoxEvents : public QObject {
public:
    explicit DescriptionBoxEvents(Form1& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && watched == window_.client && over_background(event))
            window_.background_mouse_move();
        if (event->type() == QEvent::MouseButtonRelease && watched == window_.Text2->viewport())
            window_.Text2_mouse_up(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }

private:
    // A move that a control without mouse tracking passed on to its parent
    // is not one over the background.
    bool over_background(QEvent* event) const {
        return !window_.client->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    }

    Form1& window_;
};

// The box shows lines, which the texts join with CR LF.
QString box_lines(const QString& text) { return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")); }

}  // namespace

void Form1::connect_description_box() {
    Text2->setReadOnly(true);
    Text2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Every button opens the box's own popup menu, the right one too.
    Text2->setContextMenuPolicy(Qt::PreventContextMenu);
    Text2->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    inforutan = new InfoPopupMenu(*this);

    auto* events = new DescriptionBoxEvents(*this);
    client->installEventFilter(events);
    Text2->viewport()->installEventFilter(events);
    session_.main_window.show_lesson_description = [this](int lesson) { show_lesson_description(lesson); };
}

void Form1::show_description_text(const QString& text) {
    const QString lines = box_lines(text);
    if (Text2->toPlainText() != lines) Text2->setPlainText(lines);
}

void Form1::show_lesson_description(int lesson) {
    const DescriptionUpdate update =
        ::show_lesson_description(session_, lesson, Text2->toPlainText(), drag_.resize_active);
    if (update.changed) show_description_text(update.text);
}

void Form1::background_mouse_move() {
    const int out_of_sight = twips_to_pixels(-9.0);
    Tidslinje->move(Tidslinje->x(), out_of_sight);
    Tidslinje2->move(Tidslinje2->x(), out_of_sight);
    const DescriptionUpdate update = describe_background(session_);
    if (update.changed) show_description_text(update.text);
}

void Form1::Text2_mouse_up(QPoint global) {
    inforutan->enable_items(info_menu_enabling(session_.view, Text2->textCursor().selectedText()));
    inforutan->popup(global);
}
