/*
 * Connects the read-only description box to the window's pointer handling and keeps its text
 * current. One event filter watches both the client area and the box's viewport. It hands pointer
 * moves over bare background to background_mouse_move, and button releases in the box to
 * description_box_mouse_up. Lesson and background descriptions come back as DescriptionUpdate
 * values, and the box is rewritten only when the formatted lines differ from what it already
 * shows.
 */
#include "mainwindow/description.h"
#include "mainwindow/info_popup_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/statistics.h"
#include "platform/controls_window.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// The pointer moving over the window's background and a button released over
// the description box, handed to the window.
class DescriptionBoxEvents : public QObject {
public:
    // Parenting the filter to the window lets Qt delete it with the window, so the window_
    // reference never outlives its target.
    explicit DescriptionBoxEvents(MainWindow& window) : QObject(&window), window_(window) {}

protected:
    // Only observes: returning false for every event lets the client and viewport still handle
    // their own moves and releases.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && watched == window_.client && over_background(event))
            window_.background_mouse_move();
        if (event->type() == QEvent::MouseButtonRelease && watched == window_.description_box->viewport())
            window_.description_box_mouse_up(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return false;
    }

private:
    // A move that a control without mouse tracking passed on to its parent
    // is not one over the background.
    bool over_background(QEvent* event) const {
        // childAt returns null when no child control lies under the point, so only moves over the
        // client's own surface count.
        return !window_.client->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    }

    MainWindow& window_;
};

}  // namespace

void MainWindow::connect_description_box() {
    // Read-only yet selectable, so the selected text can decide which info menu items are enabled.
    description_box->setReadOnly(true);
    description_box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Every button opens the box's own popup menu, the right one too.
    description_box->setContextMenuPolicy(Qt::PreventContextMenu);
    description_box->viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
    // The popup menu is built once here and reused on every button release.
    description_menu = new InfoPopupMenu(*this);

    auto* events = new DescriptionBoxEvents(*this);
    // The same filter serves both widgets; eventFilter tells them apart by the watched object.
    client->installEventFilter(events);
    description_box->viewport()->installEventFilter(events);
    session_.main_window.show_lesson_description = [this](int lesson) { show_lesson_description(lesson); };
}

void MainWindow::show_description_text(const QString& text) {
    const QString lines = box_lines(text);
    // Skipping an identical text keeps setPlainText from clearing the user's selection and scroll
    // position on every pointer move.
    if (description_box->toPlainText() != lines) description_box->setPlainText(lines);
}

void MainWindow::show_lesson_description(int lesson) {
    // The current box text and the resize state go in so the free function can report whether
    // anything changed.
    const DescriptionUpdate update =
        ::show_lesson_description(session_, lesson, description_box->toPlainText(), drag_.resize_active);
    if (update.changed) show_description_text(update.text);
}

void MainWindow::background_mouse_move() {
    // A negative y puts both time lines above the client's top edge, out of view.
    const int out_of_sight = twips_to_pixels(-9.0);
    upper_time_line->move(upper_time_line->x(), out_of_sight);
    lower_time_line->move(lower_time_line->x(), out_of_sight);
    const DescriptionUpdate update = describe_background(session_);
    if (update.changed) show_description_text(update.text);
}

void MainWindow::description_box_mouse_up(QPoint global) {
    // Items are enabled before the popup opens, so the menu matches the selection at release time.
    description_menu->enable_items(info_menu_enabling(session_.view, description_box->textCursor().selectedText()));
    description_menu->popup(global);
}
