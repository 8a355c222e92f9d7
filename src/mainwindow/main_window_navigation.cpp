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
    PressWatcher(QWidget* control, std::function<void(QMouseEvent*)> pressed)
        : QObject(control), pressed_(std::move(pressed)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        pressed_(static_cast<QMouseEvent*>(event));
        return true;
    }

private:
    std::function<void(QMouseEvent*)> pressed_;
};

double twips_of(double pixels) { return pixels * twips_per_pixel; }

}  // namespace

void Form1::connect_navigation() {
    veckodagarna = new WeekdayPanelMenu(this);
    connect(veckodagarna, &WeekdayPanelMenu::item_chosen, this, [this](int item) { vd_click(item); });
    hooks.draw_miniature_timetables = [this](int lesson) { draw_miniature_timetables(lesson); };
    hooks.draw_all_weeks_strip = [this] { draw_all_weeks_strip(); };
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_change(); });
    connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_change(); });
    connect(Text1, &QLineEdit::editingFinished, this, [this] { Text1_finished(); });
    connect(Picture8, &PictureBox::mouse_pressed, this,
            [this](QMouseEvent* e) { miniature_pressed(twips_of(e->position().y()), e->button()); });
    connect(Picture8, &PictureBox::mouse_released, this, [this](QMouseEvent* e) {
        if (Picture8->rect().contains(e->position().toPoint())) miniature_click();
    });
    connect(Picture10, &PictureBox::mouse_pressed, this,
            [this](QMouseEvent* e) { strip_pressed(twips_of(e->position().x())); });
    connect_navigation_presses();
}

void Form1::connect_navigation_presses() {
    new PressWatcher(Label17, [this](QMouseEvent* e) { open_panel_menu(Panel::Upper, e->globalPosition().toPoint()); });
    new PressWatcher(Label11, [this](QMouseEvent* e) { open_panel_menu(Panel::Lower, e->globalPosition().toPoint()); });
    for (int k = 0; k < recent_label_count; ++k) {
        new PressWatcher(Label9[k], [this, k](QMouseEvent* e) { recent_label_pressed(view_class, k, e->button()); });
        new PressWatcher(Label10[k], [this, k](QMouseEvent* e) { recent_label_pressed(view_staff, k, e->button()); });
    }
    for (int frame = 0; frame < 2; ++frame)
        new PressWatcher(Frame1[frame], [this, frame](QMouseEvent*) { recent_frame_pressed(frame); });
}

void Form1::prepare_panel_menu(Panel panel) {
    veckodagarna->show_form(panel_menu_form(session_, panel));
    panel_menu_target = panel == Panel::Upper ? 1 : 0;
}

void Form1::open_panel_menu(Panel panel, QPoint global) {
    prepare_panel_menu(panel);
    veckodagarna->popup(global);
}

void Form1::vd_click(int item) {
    const Panel panel = panel_menu_target == 1 ? Panel::Upper : Panel::Lower;
    const PanelMenuOutcome outcome = carry_out_panel_menu_item(session_, bookmarks, panel, item);
    if (outcome.caption) (panel == Panel::Upper ? Label17 : Label11)->setText(*outcome.caption);
    if (outcome.object_box_text) Combo3->setCurrentText(*outcome.object_box_text);
    if (outcome.toolbar_command != 0) call_hook(hooks.toolbar_action, outcome.toolbar_command);
    if (outcome.cross_target != 0) open_cross_timetable(QString(), view_class, outcome.cross_day, outcome.cross_target);
    display();
}

void Form1::recent_label_pressed(int kind, int index, Qt::MouseButton button) {
    const QString name = (kind == view_class ? Label9 : Label10)[index]->text();
    const int entity = find_designation(session_.timetable, kind, name);
    show_chosen_entity(choose_entity(session_, kind, entity, name, button == Qt::LeftButton));
}

void Form1::show_chosen_entity(const EntityChoice& choice) {
    if (choice.passive) {
        (choice.passive_panel == Panel::Upper ? Label17 : Label11)->setText(choice.caption);
        setpassivt(session_.settings.days_per_week - 1, choice.kind);
    } else if (!choice.view_kind_text.isEmpty()) {
        if (Combo2->currentText() != choice.view_kind_text)
            Combo2->setCurrentText(choice.view_kind_text);
        else if (choice.found)
            apply_view_kind();  // the box already names the kind: setting it again would not switch
    }
    if (choice.found) display();
}

void Form1::recent_frame_pressed(int frame) {
    const EntityLists& lists = session_.timetable;
    if (frame == 0) {
        Combo2->setCurrentText(QStringLiteral("Klasser"));
        Combo3->setCurrentText(entity_designation(lists, view_class, lists.current_class));
    } else {
        Combo2->setCurrentText(QStringLiteral("Personal"));
        Combo3->setCurrentText(entity_designation(lists, view_staff, lists.current_staff));
    }
}

void Form1::Text1_change() {
    const int week = typed_week(session_.settings, Text1->text());
    if (week == 0) return;
    session_.view.current_week = static_cast<int16_t>(week);
    if (Text1->text() != week_box_text(week)) {
        show_week_code(week);  // its own change handling redraws
        return;
    }
    display();
    rebuild_overview_list(session_);
}

void Form1::Text1_finished() { show_week_code(session_.view.current_week); }
