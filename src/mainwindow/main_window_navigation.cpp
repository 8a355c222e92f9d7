/*
 * Connects the navigation controls to handlers in MainWindow: scroll bars, the week box, the
 * miniature and strip pictures, panel captions and recent-entity labels. Captions, recent labels
 * and recent frames receive presses through PressWatcher filters, which consume each press. A
 * caption press opens the weekday panel menu and records the target panel, so the later
 * item_chosen applies its outcome there. Entity choices go through choose_entity and
 * show_chosen_entity.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/weekday_panel_menu.h"
#include "model/week_calendar.h"
#include "overview/overview_list.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Hands a control's mouse presses to a handler and keeps them from its parent.
class PressWatcher : public QObject {
public:
    // The watcher is parented to the control, so it is destroyed along with it and the bare new
    // calls need no delete.
    PressWatcher(QWidget* control, std::function<void(QMouseEvent*)> pressed)
        : QObject(control), pressed_(std::move(pressed)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        pressed_(static_cast<QMouseEvent*>(event));
        // Returning true stops the press here, so the control's own handling never sees it.
        return true;
    }

private:
    std::function<void(QMouseEvent*)> pressed_;
};

// Multiplying keeps fractional pixels, whereas twips_y first cuts the position to whole pixels.
double twips_of(double pixels) { return pixels * twips_per_pixel; }

}  // namespace

void MainWindow::connect_navigation() {
    panel_menu = new WeekdayPanelMenu(this);
    connect(panel_menu, &WeekdayPanelMenu::item_chosen, this, [this](int item) { panel_menu_item_chosen(item); });
    // The hooks let code elsewhere in the window request miniature and strip redraws through these
    // members.
    hooks.draw_miniature_timetables = [this](int lesson) { draw_miniature_timetables(lesson); };
    hooks.draw_all_weeks_strip = [this] { draw_all_weeks_strip(); };
    connect(miniature_scroll, &QScrollBar::valueChanged, this, [this] { miniature_scroll_changed(); });
    connect(strip_scroll, &QScrollBar::valueChanged, this, [this] { strip_scroll_changed(); });
    connect(week_edit, &QLineEdit::textChanged, this, [this] { week_edit_changed(); });
    connect(week_edit, &QLineEdit::editingFinished, this, [this] { week_edit_finished(); });
    connect(miniature_picture, &PictureBox::mouse_pressed, this,
            [this](QMouseEvent* e) { miniature_pressed(twips_of(e->position().y()), e->button()); });
    connect(miniature_picture, &PictureBox::mouse_released, this, [this](QMouseEvent* e) {
        // The click counts only if the release falls inside the picture, so dragging off cancels
        // it.
        if (miniature_picture->rect().contains(e->position().toPoint())) miniature_click();
    });
    connect(strip_picture, &PictureBox::mouse_pressed, this,
            [this](QMouseEvent* e) { strip_pressed(twips_of(e->position().x())); });
    connect_navigation_presses();
}

void MainWindow::connect_navigation_presses() {
    new PressWatcher(upper_caption,
                     [this](QMouseEvent* e) { open_panel_menu(Panel::Upper, e->globalPosition().toPoint()); });
    new PressWatcher(lower_caption,
                     [this](QMouseEvent* e) { open_panel_menu(Panel::Lower, e->globalPosition().toPoint()); });
    // One index serves both label arrays, so each must hold at least recent_label_count labels.
    for (int k = 0; k < recent_label_count; ++k) {
        new PressWatcher(recent_class_labels[k],
                         [this, k](QMouseEvent* e) { recent_label_pressed(view_class, k, e->button()); });
        new PressWatcher(recent_staff_labels[k],
                         [this, k](QMouseEvent* e) { recent_label_pressed(view_staff, k, e->button()); });
    }
    // Frame 0 is the recent-classes frame and frame 1 the recent-staff frame, as
    // recent_frame_pressed reads them.
    for (int frame = 0; frame < 2; ++frame)
        new PressWatcher(recent_frames[frame], [this, frame](QMouseEvent*) { recent_frame_pressed(frame); });
}

void MainWindow::prepare_panel_menu(Panel panel) {
    panel_menu->show_form(panel_menu_form(session_, panel));
    // 1 stands for the upper panel and 0 for the lower; panel_menu_item_chosen reads the value
    // back.
    panel_menu_target = panel == Panel::Upper ? 1 : 0;
}

void MainWindow::open_panel_menu(Panel panel, QPoint global) {
    prepare_panel_menu(panel);
    panel_menu->popup(global);
}

void MainWindow::panel_menu_item_chosen(int item) {
    const Panel panel = panel_menu_target == 1 ? Panel::Upper : Panel::Lower;
    const PanelMenuOutcome outcome = carry_out_panel_menu_item(session_, bookmarks, panel, item);
    // Each outcome field is applied only when it is set or nonzero, and display runs whatever was
    // chosen.
    if (outcome.caption) (panel == Panel::Upper ? upper_caption : lower_caption)->setText(*outcome.caption);
    if (outcome.object_box_text) object_box->setCurrentText(*outcome.object_box_text);
    if (outcome.toolbar_command != 0) call_hook(hooks.toolbar_action, outcome.toolbar_command);
    if (outcome.cross_target != 0) open_cross_timetable(QString(), view_class, outcome.cross_day, outcome.cross_target);
    display();
}

void MainWindow::recent_label_pressed(int kind, int index, Qt::MouseButton button) {
    // The entity is looked up by the label's text, so a designation missing from the timetable is
    // passed on as whatever find_designation returns.
    const QString name = (kind == view_class ? recent_class_labels : recent_staff_labels)[index]->text();
    const int entity = find_designation(session_.timetable, kind, name);
    show_chosen_entity(choose_entity(session_, kind, entity, name, button == Qt::LeftButton));
}

void MainWindow::show_chosen_entity(const EntityChoice& choice) {
    if (choice.passive) {
        (choice.passive_panel == Panel::Upper ? upper_caption : lower_caption)->setText(choice.caption);
        // The passive panel is set up with days_per_week - 1 and the kind that was chosen.
        set_up_passive_panel(session_.settings.days_per_week - 1, choice.kind);
    } else if (!choice.view_kind_text.isEmpty()) {
        if (view_kind_box->currentText() != choice.view_kind_text)
            view_kind_box->setCurrentText(choice.view_kind_text);
        else if (choice.found)
            apply_view_kind();  // the box already names the kind: setting it again would not switch
    }
    if (choice.found) display();
}

void MainWindow::recent_frame_pressed(int frame) {
    const EntityLists& lists = session_.timetable;
    if (frame == 0) {
        view_kind_box->setCurrentText(QStringLiteral("Klasser"));
        object_box->setCurrentText(entity_designation(lists, view_class, lists.current_class));
    } else {
        view_kind_box->setCurrentText(QStringLiteral("Personal"));
        object_box->setCurrentText(entity_designation(lists, view_staff, lists.current_staff));
    }
}

void MainWindow::week_edit_changed() {
    const int week = typed_week(session_.settings, week_edit->text());
    // A result of 0 means the text names no week, and nothing changes.
    if (week == 0) return;
    session_.view.current_week = static_cast<int16_t>(week);
    if (week_edit->text() != week_box_text(week)) {
        show_week_code(week);  // its own change handling redraws
        return;
    }
    display();
    // The overview list is rebuilt after the redraw, from the new current week.
    rebuild_overview_list(session_);
}

// Leaving the box rewrites it to the current week, dropping any text that did not parse.
void MainWindow::week_edit_finished() { show_week_code(session_.view.current_week); }
