#include "mainwindow/main_window.h"

#include "mainwindow/startup.h"
#include "model/fixed_tables.h"
#include "model/week_calendar.h"
#include "overview/list_options_panel.h"
#include "overview/option_copy.h"
#include "overview/overview_list.h"
#include "settings/mode_vocabulary.h"
#include "settings/settings_file.h"
#include "workflows/file_set.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScopeGuard>
#include <QTimer>
#include <utility>

namespace {

// How long after the first activation's drawing is painted the rest of the
// lesson label pool is made.
constexpr int rest_of_labels_delay_ms = 50;

// The hourglass pointer for as long as it lives.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// Refills a combo box and sets its text, so that its change handling runs once.
void refill_combo(QComboBox* box, const QStringList& items, const QString& text) {
    {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(items);
        if (box->isEditable())
            box->setEditText(QString());
        else
            box->setCurrentIndex(-1);
    }
    box->setCurrentText(text);
}

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent) : MainWindow(session, QSizeF(), parent) {}

// The controls are destroyed after the window's own part: a signal they send
// on the way, such as a view box's end of editing as it loses the focus of a
// window destroyed while active, must not reach the window then.
MainWindow::~MainWindow() {
    for (QObject* child : findChildren<QObject*>()) disconnect(child, nullptr, this, nullptr);
}

MainWindow::MainWindow(Session& session, QSizeF screen_twips, QWidget* parent)
    : QMainWindow(parent), session_(session), activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("MainWindow"));
    qApp->installEventFilter(this);
    load(screen_twips);
    connect_file_commands();
}

// The load step: version, window size, layout, the view-kind box, the mode
// words and the fixed tables. The manual is read when help first needs it.
void MainWindow::load(QSizeF screen_twips) {
    session_.program_version = QStringLiteral("4.4");
    setWindowTitle(QStringLiteral("Planora"));
    session_.status_word = 0;

    if (screen_twips.isEmpty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize pixels = screen ? screen->size() : QSize(1024, 768);
        screen_twips = QSizeF(pixels_to_twips(pixels.width()), pixels_to_twips(pixels.height()));
    }
    const WindowSizeChoice size =
        choose_window_size(screen_twips.width(), screen_twips.height(), design_client_width + design_frame_width,
                           design_client_height + design_frame_height);
    session_.view.layout_width = size.layout_width;
    session_.view.layout_height = size.layout_height;

    create_controls();
    create_menus();
    create_navigation_controls();
    layout_ = layout_main_window(size.layout_width, size.layout_height);
    apply_layout();
    connect_controls();
    connect_session_hooks();
    connect_renaming_hooks();
    connect_navigation();
    connect_description_box();
    create_option_panels();
    connect_interval();
    connect_overview_work();

    if (size.maximised) {
        // The screen's size also when no window manager maximises the window.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableSize());
        setWindowState(Qt::WindowMaximized);
    } else {
        resize(twips_to_pixels(design_client_width),
               twips_to_pixels(design_client_height) + menuBar()->sizeHint().height());
    }

    session_.settings.days_per_week = 5;
    refill_combo(view_kind_box, {QStringLiteral("Klasser"), QStringLiteral("Personal"), QStringLiteral("Salar")},
                 QStringLiteral("Klasser"));
    apply_mode_vocabulary(session_);

    fixed_tables();
    session_.view.current_day = 1;
    week_calendar();

    session_.status_word = 3;
}

void MainWindow::activation() {
    if (activating_) return;
    activating_ = true;
    const auto done = qScopeGuard([this] { activating_ = false; });
    const BusyPointer busy;

    session_.cancel_flag = false;
    if (const auto entry = object_box_entry(session_)) object_box->setCurrentText(*entry);
    setWindowTitle(main_window_caption(session_));

    bool opened = false;
    const bool first = first_activation_done != 1;
    if (first) {
        first_activation_done = 1;
        // The window is drawn before the files are read: what has changed in
        // it since it was last drawn is drawn now (it is drawn whole when it
        // first comes on screen).
        QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        read_settings_file(session_, global_settings_path(session_));
        session_.status_word = 0;
        const int week = find_week_of_date(session_.dialogs, session_.exit, session_.clock.today_yymmdd());
        if (week == 0) return;  // the program has been ended
        // Settings for another school year may not reach today's week: the
        // grid then opens on the nearest week they reach.
        session_.view.current_week = static_cast<int16_t>(week_within_search(session_.settings, week));
        session_.view.todays_week = static_cast<int16_t>(week);
        show_week_code(session_.view.current_week);
        if (!command_line.isEmpty()) {
            session_.command_line_file = command_line_file_from(command_line);
            opened = open_timetable(session_);
        }
    }

    draw_time_ruler();
    display();
    // An opening just now has built the list; the drawing changes nothing it shows.
    if (!opened) rebuild_overview_list(session_);
    session_.suppress_overview_refresh = false;
    if (first) rest_of_labels_after_paint_ = true;
}

void MainWindow::show_week_code(int week) { week_edit->setText(week_box_text(week)); }

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    choosing_from_list(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && dragging_) {
                cancel_drag();
                return true;
            }
            if (handle_key(key->key(), key->modifiers())) return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (lost_drag_release(watched, static_cast<QMouseEvent*>(event))) cancel_drag();
        break;
    case QEvent::Paint:
        if (rest_of_labels_after_paint_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == this) {
            rest_of_labels_after_paint_ = false;
            // A moment after this paint is on screen, with the events
            // waiting meanwhile handled, and long before a user can press a lesson.
            QTimer::singleShot(rest_of_labels_delay_ms, this, [this] { make_out_of_use_labels(lesson_label_count); });
        }
        break;
    case QEvent::MouseMove:
        if (lost_drag_release(watched, static_cast<QMouseEvent*>(event))) cancel_drag();
        if (watched == client || watched == toolbar || watched == overview_toolbar || watched == overview_heading) {
            if (toolbar_hover_index != 0 && (watched == client || watched == toolbar)) clear_toolbar_button_hover();
            if (overview_toolbar_hover_index != 0 && watched != toolbar) clear_overview_button_hover();
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!quit_program(session_)) {
        event->ignore();
        return;
    }
    // A search that runs still, such as "Lägg ut", stops with the program.
    session_.cancel_flag = true;
    class_cross_run.stop_requested = true;
    event->accept();
}

void MainWindow::connect_session_hooks() {
    MainWindowHooks& h = session_.main_window;
    h.set_caption = [this](const QString& caption) { setWindowTitle(caption); };
    h.set_busy = [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    h.refill_object_box = [this](const QStringList& keys, const QString& text) {
        refill_combo(object_box, keys, text);
    };
    h.refill_subject_box = [this](const QStringList& keys, const QString& text) {
        refill_combo(subject_box, keys, text);
    };
    h.clear_subject_filter = [this] { subject_box->setCurrentText(QString()); };
    h.set_subject_filter = [this](const QString& subject) { subject_box->setCurrentText(subject); };
    h.apply_view_kind = [this] { apply_view_kind(); };
    h.draw_time_ruler = [this] {
        session_.view.week_cross_layout = 0;
        draw_time_ruler();
    };
    h.set_option_panel = [this](int panel) { set_option_panel(panel); };
    h.show_mode_vocabulary = [this](const ModeVocabulary& v) { show_mode_vocabulary(v); };
    h.show_weekly_mode_controls = [this](const WeeklyModeControls& c) { show_weekly_mode_controls(c); };
    h.show_view_list = [this](const ViewList& list) { show_view_list(list); };
    h.set_undo_available = [this](bool available) {
        undo_item->setEnabled(available);
        toolbar_buttons[16]->setVisible(available);
        toolbar_buttons[17]->setVisible(!available);
    };
    h.show_collision_switches = [this] { show_check_marks(); };
    h.show_all_miniatures_item = [this](bool shown) {
        all_miniatures_item->setVisible(shown);
        if (!shown) session_.view.all_miniatures = false;
        show_check_marks();
    };
    h.show_staff_day_sums_menu = [this](bool shown) { staff_day_sums_item->setVisible(shown); };
    h.display = [this] { display(); };
    h.set_view_kind_text = [this](const QString& text) { view_kind_box->setCurrentText(text); };
    h.hide_fixed_time_lines = [this] { hide_fixed_time_lines(); };
    h.reset_main_window = [this] { reset_main_window(); };
    h.clear_main_window = [this] { clear_main_window(); };
    OverviewHooks& overview = session_.overview;
    overview.show_overview_list = [this] { show_overview_list(); };
    overview.show_overview_list_kind = [this] { list_kind_box->setCurrentText(session_.view.overview_list_kind); };
}

void MainWindow::show_mode_vocabulary(const ModeVocabulary& v) {
    refill_combo(list_kind_box, v.list_kind_items, v.list_kind_text);
    subject_label->setText(v.subject_label_caption);
    subject_colours_item->setText(v.subject_colours_item_caption);
    lessons_menu->setTitle(v.lessons_menu_caption);
    mark_menu_mnemonics();
    match_panels_item->setText(v.match_panels_item_caption);
    subjects_item->setText(v.subjects_item_caption);
    classes_item->setVisible(v.classes_item_visible);
    rooms_item->setText(v.rooms_item_caption);
    change_room_item->setText(v.change_room_item_caption);
    entity_overview_item->setText(v.entity_overview_item_caption);
    cross_of_dragged_item->setVisible(v.cross_of_dragged_item_visible);
    toolbar_buttons[3]->setToolTip(v.lesson_button_tooltip);
    recent_frames[0]->setVisible(v.recent_classes_visible);
    for (int i = 3; i <= 5; ++i) overview_toolbar_buttons[i]->setEnabled(v.placement_buttons_enabled);
}

void MainWindow::show_weekly_mode_controls(const WeeklyModeControls& c) {
    show_week_controls(c.week_controls_visible);
    week_overview_item->setVisible(c.week_controls_visible);
    // The day headers of both panels take or drop the dates of the shown
    // week; a drawing outside weekly scheduling leaves them as they are.
    set_upper_day_headers();
    set_lower_day_headers();
    if (!list_options_panel) return;
    enable_staff_lunch_option(list_options_panel->boxes, !c.non_weekly_options_enabled);
    list_options_panel->show_boxes();
}

// Out of use, the week controls stay shown with no size, as the lesson labels
// out of use do (see set_out_of_use): an opening in weekly scheduling shows
// them, and showing a hidden control would wait for the X server to say where
// the pointer is. A control that has the keyboard focus is hidden, so that the
// focus moves on to the next one.
void MainWindow::show_week_controls(bool in_use) {
    const MainWindowLayout& L = layout_;
    const std::pair<QWidget*, TwipsRect> controls[] = {{week_label, L.week_label},
                                                       {week_edit, L.week_edit},
                                                       {toolbar_buttons[14], L.toolbar_buttons[14]},
                                                       {toolbar_buttons[15], L.toolbar_buttons[15]}};
    week_edit->setFocusPolicy(in_use ? Qt::StrongFocus : Qt::NoFocus);
    for (const auto& [control, place] : controls) {
        if (in_use) {
            control->setGeometry(twips_to_pixels(place));
            control->show();
        } else if (control->hasFocus()) {
            control->hide();
        } else {
            control->resize(0, 0);
        }
    }
}

void MainWindow::show_view_list(const ViewList& list) { refill_combo(view_kind_box, list.entries, list.text); }

void MainWindow::set_option_panel(int panel) {
    session_.view.option_panel = static_cast<int16_t>(panel);
    placement_conditions_frame->setVisible(panel == 2);
    list_options_frame->setVisible(panel == 1);
    run_panel_frame->setVisible(panel == 3);
}
