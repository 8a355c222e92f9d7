/*
 * Connects the view kind box and the object box to the timetable grid. apply_view_kind turns the
 * kind box's text into a view kind and fills the object box for it. object_box_changed and
 * object_box_chosen turn the object box's entry into the current class, staff, room, day or
 * student. connect_view_box and choosing_from_list share list_choice_box_, so that a choice made
 * from a box's list runs only the click handling and not also the text-change handling.
 * clear_main_window and reset_main_window bring the window back to an empty state when the
 * timetable changes.
 */
#include "grid/view_kind.h"
#include "mainwindow/main_window.h"
#include "model/option_arrays.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QTimer>

void MainWindow::apply_view_kind() {
    ViewState& view = session_.view;
    // The skip flag is used once: it is cleared, the renamed text becomes the shown view, and the
    // grid is left alone.
    if (view.skip_view_kind_change != 0) {
        view.skip_view_kind_change = 0;
        shown_view_kind_text_ = view_kind_box->currentText();  // the shown view, renamed
        return;
    }
    // Changing the view forgets the current lesson unless keep_current_lesson is set.
    if (view.keep_current_lesson == 0) session_.current_lesson = 0;
    const QString text = normalize_designation(view_kind_box->currentText());
    const ViewKindText kind = read_view_kind_text(text, session_.rooms_word);
    // In staff-only mode a classes view is not shown; the box is switched to "Personal" and this
    // call changes nothing else.
    if (kind == ViewKindText::Classes && session_.settings.staff_only_mode == 1) {
        view_kind_box->setCurrentText(QStringLiteral("Personal"));
        return;
    }

    // A text that names no view yet, as while it is typed, leaves the grid as it is.
    if (kind == ViewKindText::Cross && cross_timetable_columns_of_text(session_, text).empty()) return;
    shown_view_kind_text_ = view_kind_box->currentText();

    // The view is set to none and the object box emptied before the switch, so a kind that matches
    // no case leaves the grid with no view.
    view.view_kind = view_none;
    fill_object_box({});
    switch (kind) {
    case ViewKindText::Classes:
    case ViewKindText::Staff:
    case ViewKindText::Rooms: {
        const int16_t value = kind == ViewKindText::Classes ? view_class
                              : kind == ViewKindText::Staff ? view_staff
                                                            : view_room;
        view.view_kind = value;
        fill_object_box(choose_object_box_entries(session_, value));
        show_day_columns();
        break;
    }
    case ViewKindText::Students:
        // A students view in the split view first runs toolbar command 5, but only if that hook is
        // set.
        if (view.split_view_state > 0 && hooks.toolbar_action) hooks.toolbar_action(5);
        view.view_kind = view_student;
        fill_object_box(choose_object_box_entries(session_, view_student));
        show_day_columns();
        break;
    case ViewKindText::Cross: {
        const std::vector<HeaderColumn> columns = cross_timetable_columns_of_text(session_, text);
        // Cross columns go to whichever panel is active: the lower one when the state is 2,
        // otherwise the upper one.
        const Panel active = view.split_view_state == 2 ? Panel::Lower : Panel::Upper;
        if (!columns.empty()) view.view_kind = view_cross;
        write_cross_columns(active, columns);
        if (columns.empty()) show_columns(active, -1);
        // A saved position of 0 keeps the current list position; any other value replaces it.
        if (const int position = saved_cross_timetable_position(session_, text)) view.view_list_position = position;
        fill_object_box(choose_object_box_entries(session_, view_cross));
        break;
    }
    }

    // A placement interval belongs to a cross timetable.
    QFrame* interval_shape = view.split_view_state == 2 ? lower_interval_shape : upper_interval_shape;
    // A marked interval is kept only with a cross view. It is dropped when the new kind is another
    // one, the interval is not empty, and the active panel's shape is visible.
    if (view.view_kind != view_cross && view.marked_interval_start != view.marked_interval_end &&
        !interval_shape->isHidden()) {
        view.marked_interval_start = 0;
        view.marked_interval_end = 0;
        upper_interval_shape->hide();
        lower_interval_shape->hide();
        interval_band->hide();
    }
    call_hook(hooks.show_interval_band, -1);
    call_hook(session_.overview.show_list_options);
    if (session_.settings.fixed_times_on != 0) draw_time_ruler();
    display();
}

void MainWindow::show_day_columns() {
    const bool lower = session_.view.split_view_state == 2;
    // The last column index is days_per_week - 1, so 5 days gives 4.
    show_columns(lower ? Panel::Lower : Panel::Upper, session_.settings.days_per_week - 1);
    if (lower)
        set_lower_day_headers();
    else
        set_upper_day_headers();
}

void MainWindow::fill_object_box(const ObjectBoxEntries& box) {
    {
        // The blocker keeps clearing and refilling from firing the text-change handling. The one
        // setCurrentText outside it then reports only the final text.
        const QSignalBlocker blocker(object_box);
        object_box->clear();
        for (qsizetype i = 0; i < box.entries.size(); ++i)
            object_box->addItem(box.entries[i], i < box.item_data.size() ? box.item_data[i] : 0);
        object_box->setEditText(QString());
    }
    object_box->setCurrentText(box.text);
}

void MainWindow::object_box_changed() {
    ViewState& view = session_.view;
    Timetable& t = session_.timetable;
    const QString text = object_box->currentText();
    // An empty or blank text is ignored, so the grid is left as it is while a name is cleared.
    if (normalize_designation(text).isEmpty()) return;
    if (view.keep_current_lesson == 0) session_.current_lesson = 0;
    const int index = find_object_entry(session_, view.view_kind, text);
    // An entry of 0 means no match, and the current selection stays.
    if (index == 0) return;
    const auto value = static_cast<int16_t>(index);
    switch (view.view_kind) {
    case view_class: t.current_class = value; break;
    case view_staff: t.current_staff = value; break;
    case view_room: t.current_room = value; break;
    case view_cross: view.current_day = value; break;
    case view_student:
        view.current_student = value;
        // Choosing a student also makes that student's class current.
        t.current_class = static_cast<int16_t>(find_student_class(t, index));
        break;
    default: break;
    }
    // The overview list is rebuilt only when object_choice_rebuilds_overview says so, from the
    // view kind, the list kind and the only-shown-timetable option.
    if (object_choice_rebuilds_overview(view.view_kind, list_kind_box->currentText(),
                                        session_.settings.alt_options[alt_only_shown_timetable] != 0))
        rebuild_overview_list(session_);
    display();
}

void MainWindow::object_box_chosen(int index) {
    // Positive item data identifies a student; anything else goes through the text-based handling.
    const int student = object_box->itemData(index).toInt();
    if (student <= 0) {
        object_box_changed();
        return;
    }
    session_.view.current_student = static_cast<int16_t>(student);
    session_.timetable.current_class = static_cast<int16_t>(find_student_class(session_.timetable, student));
    display();
}

void MainWindow::view_box_finished(QComboBox* box) {
    ViewState& view = session_.view;
    const bool kind_box = box == view_kind_box;
    // The shown text is what the grid displays now. An empty one, or a box that already holds it,
    // needs nothing restored.
    const QString shown = kind_box ? shown_view_kind_text_ : shown_object_entry(session_, view.view_kind);
    if (shown.isEmpty() || box->currentText() == shown) return;
    {
        // The grid already shows it: nothing is chosen again.
        const QSignalBlocker blocker(box);
        // The blocker keeps the restored text from running the change handling again; the view
        // state's text field then records it.
        box->setCurrentText(shown);
    }
    (kind_box ? view.view_kind_text : view.object_box_text) = shown;
}

// Qt changes a box's text before it reports the choice from its list, so the
// event filter marks the box while a mouse release on its list, Enter in its
// list, an arrow key or the wheel chooses an entry; the change handling then
// leaves the choice to the click handling.
void MainWindow::connect_view_box(QComboBox* box, std::function<void()> change, std::function<void(int)> click) {
    box->setCompleter(nullptr);  // a half-typed text stays as typed
    connect(box, &QComboBox::currentTextChanged, this, [this, box, change] {
        // While a list choice is marked for this box, the text change is left to the activated
        // handler that follows.
        if (list_choice_box_ != box) change();
    });
    connect(box, &QComboBox::activated, this, [this, click](int index) {
        // The mark is cleared before click runs, so later typing reaches the change handling
        // again.
        list_choice_box_ = nullptr;
        click(index);
    });
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { view_box_finished(box); });
}

// Called for events the filter sees; it checks both boxes and marks the first one the event is
// choosing in.
void MainWindow::choosing_from_list(QObject* watched, QEvent* event) {
    for (QComboBox* box : {view_kind_box, object_box}) {
        bool choosing = false;
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (watched == box->view()->viewport()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // Only a release over a real entry counts; a release on empty list space chooses
                // nothing.
                choosing = box->view()->indexAt(mouse->position().toPoint()).isValid();
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (watched == box->view())
                choosing = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            else if ((watched == box || watched == box->lineEdit()) && key->modifiers() == Qt::NoModifier)
                choosing = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp ||
                           key->key() == Qt::Key_PageDown;
            break;
        }
        case QEvent::Wheel: choosing = watched == box || watched == box->lineEdit(); break;
        default: break;
        }
        if (choosing) {
            list_choice_box_ = box;
            // A key or wheel that reaches no other entry reports no choice.
            QTimer::singleShot(0, this, [this] { list_choice_box_ = nullptr; });
            return;
        }
    }
}

void MainWindow::clear_main_window() {
    // A drag or a drawn lesson begun on the timetable that goes names a row
    // that now holds another lesson or none.
    drop_grid_mouse_work();
    miniatures.miniature_lesson = 0;
    miniature_frame->hide();
    miniature_picture->hide();
    miniature_scroll->hide();
    description_box->clear();
    // The split view ends before the interval is dropped and the marking is reset.
    end_split_view();
    ViewState& view = session_.view;
    view.week_overview_in_split_view = false;
    show_check_marks();
    call_hook(session_.main_window.drop_marked_interval);
    view.described_lesson = 0;
    session_.marking = {};
    strip_frame->hide();
    strip_picture->hide();
}

void MainWindow::hide_fixed_time_lines() {
    // The fixed lines may not be created yet; the first slot's null means there is nothing to
    // hide. Slots 1 to fixed_line_count are used.
    if (!upper_fixed_lines[1]) return;
    for (int k = 1; k <= fixed_line_count; ++k) {
        upper_fixed_lines[k]->hide();
        lower_fixed_lines[k]->hide();
    }
}

void MainWindow::reset_main_window() {
    // Resetting does all of clear_main_window and then also unloads the dialogs, forgets recent
    // codes and hides fixed-time lines.
    clear_main_window();
    session_.windows.unload_bulk_dialog();
    session_.windows.unload_overview_chart();
    session_.windows.unload_staff_duty_window();
    strip.strip_first_row = 0;
    ViewState& view = session_.view;
    view.match_panels = false;
    view.cross_of_dragged = false;
    show_check_marks();
    view.recent_class_codes.clear();
    view.recent_staff_codes.clear();
    refresh_recent_labels();
    hide_fixed_time_lines();
}
