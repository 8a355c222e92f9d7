/*
 * Works out, without a window, the lesson labels, fixed-time lines and special-day captions of the
 * grid's upper panel, and of the lower panel when the view is split. compute_grid_drawing runs a
 * GridDrawer. Its run lays out each panel's columns, draws the panel's lines and captions, and
 * then adds a label for every lesson that belongs to the panel's class, staff member, room,
 * student or cross columns and passes the week, subject and day tests; grey block labels follow.
 * The drawer writes back into the session: display marks in the lesson table, labels_in_use, the
 * marked interval, and the answer to the outside-the-day question. Last, it sets each label's
 * layer, and stacking_order turns the layers into a drawing order.
 */
#include "grid/lesson_labels.h"

#include "grid/lesson_in_day.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "model/work_groups.h"
#include "session/session.h"

#include <QStringBuilder>
#include <algorithm>
#include <optional>

namespace {

// Column layout, in fractions of layout_width.
constexpr double column_left_edge = 0.06;
constexpr double column_gap = 0.004;
// With five days a week, a column is 0.43 / 5 - 0.004 = 0.082 of the width, the same as the day
// columns of the main window's layout.
constexpr double week_span = 0.43;
constexpr double cross_span = 0.602;
// A cross timetable with fewer visible columns than this still spreads its span as if over 10, so
// its columns are never wider than 0.0562 of the width.
constexpr int least_cross_columns = 10;

// A code that no code list holds, for an entry index of 0.
const QString no_code = QStringLiteral("XXXX");

// An index of 0 or below gives no_code, which matches no lesson, so a class, staff member or room
// that is not selected draws no lessons.
QString entity_code_or_none(int index) { return index > 0 ? make_entity_code(index) : no_code; }

// Whether a lesson's code list holds the four-character code anywhere; every
// code ends in "X", so a match is always a whole code. Written out because
// it runs for every lesson of every column, and the lists are short.
bool holds_code(const QString& codes, const QString& code) {
    // The scan moves one character at a time, not one whole code at a time, and stops where fewer
    // than four characters remain.
    if (code.size() < 4) return false;
    const char16_t* list = reinterpret_cast<const char16_t*>(codes.constData());
    const char16_t* wanted = reinterpret_cast<const char16_t*>(code.constData());
    for (qsizetype i = 0; i + 4 <= codes.size(); ++i)
        if (list[i] == wanted[0] && list[i + 1] == wanted[1] && list[i + 2] == wanted[2] && list[i + 3] == wanted[3])
            return true;
    return false;
}

// The entry named by the list's leading digits, with ".." when the list holds
// more than one code.
template <std::size_t N>
QString first_entry(const QString& codes, const std::array<QString, N>& designations) {
    // numeric_value reads the list's leading digits. A negative value counts as 0, and a value of
    // N or more gives an empty text instead of an entry.
    const auto index = static_cast<std::size_t>(std::max(0.0, numeric_value(codes)));
    QString text = index < N ? designations[index] : QString();
    // More than four characters means more than one code, so a list of two codes gives the first
    // code's entry followed by "..".
    if (codes.size() > 4) text += QStringLiteral("..");
    return text;
}

// The group part a divided lesson is drawn in when its group code carries
// the flag of the kind shown; 0 (full width) otherwise.
int group_part(int kind, int group_code) {
    // Each kind reads its own digit position as the flag. For group code 1234, a class gets 4 (34
    // is at least 10), a staff member gets 4 (234 is at least 100) and a room gets 4. For 25, a
    // class gets 5 while staff and rooms get 0. Other kinds take the last digit.
    int part = 0;
    switch (kind) {
    case view_class:
    case view_student: {
        const int g = group_code % 100;
        part = g >= 10 ? g % 10 : 0;
        break;
    }
    case view_staff: {
        const int g = group_code % 1000;
        part = g >= 100 ? g % 10 : 0;
        break;
    }
    case view_room: part = group_code >= 1000 ? group_code % 10 : 0; break;
    default: part = group_code % 10; break;
    }
    // A negative group code gives a negative remainder, and this falls back to 0 (full width).
    return part >= 0 && part <= 9 ? part : 0;
}

// The width of each column in a fraction of layout_width: a week's span
// shared by its days, or a cross timetable's by its visible columns, at least 10.
double column_fraction(int kind, const PanelColumns& columns, int days_per_week) {
    // Five days give 0.082. A cross timetable with 14 visible columns gives 0.602 / 14 - 0.004 =
    // 0.039, and one with 3 columns gives 0.0562, as if it had 10. Only the columns before the
    // first hidden one are counted.
    if (kind != view_cross) return week_span / std::max(days_per_week, 1) - column_gap;
    int n = 0;
    while (n < day_column_count && columns.visible[n]) ++n;
    return cross_span / std::max(n, least_cross_columns) - column_gap;
}

// Maps the fifth character of a cross column's tag to the kind whose code list is searched. Any
// other letter, or none, gives view_none, and such a column takes only block lessons.
int cross_column_kind(QChar letter) {
    if (letter == u'K') return view_class;
    if (letter == u'P') return view_staff;
    if (letter == u'S') return view_room;
    return view_none;
}

// Shown when the label pool fills; the cross timetable adds a second line and a title to it.
const QString lessons_not_drawn = QStringLiteral("Kan inte rita ut alla lektioner.");

// run adds to drawing_ and keeps its caches (week_test_, fixed_times_), so each drawer serves a
// single call of run.
class GridDrawer {
public:
    GridDrawer(Session& session, const DisplayInput& input)
        : session_(session), input_(input), t_(session.timetable), s_(session.settings), view_(session.view) {}

    GridDrawing run();

private:
    // One panel's state during a drawing: where its output goes and its column geometry in
    // reported twips. week_cross stacks the five days inside each column, one fifth of the
    // column's height per day.
    struct Panel {
        bool upper = true;
        const PanelColumns* columns = nullptr;
        PanelDrawing* out = nullptr;
        ViewSelection selection;
        bool week_cross = false;
        // The columns as the window reports them once laid out (whole pixels).
        std::array<double, day_column_count> left{};
        double width = 0;
        double top = 0;
        double height = 0;
    };

    void lay_out_columns(Panel& panel, double w, double height);
    void draw_lines(Panel& panel);
    void write_special_days(Panel& panel);
    void draw_week_timetable(Panel& panel);
    void draw_cross_timetable(Panel& panel);
    void draw_blocks(Panel& panel);
    void layer_upper_panel();
    void layer_both_panels();

    bool shown(const Panel& panel, int lesson, bool cross);
    bool in_week(int lesson);
    void report_outside_day(int lesson);
    // Upper and lower labels share drawing_.labels, so the cap of lesson_label_count applies to
    // both panels together.
    bool pool_full() const { return drawing_.labels.size() >= static_cast<std::size_t>(lesson_label_count); }
    void add_label(const Panel& panel, int lesson, int column, int part, QString tag, QString caption);
    QString class_text(const Panel& panel, int lesson) const;
    QString caption(const Panel& panel, int kind, int lesson) const;
    // A subject number outside 0..block_subject is clamped into that range before it indexes the
    // subject tables.
    int subject_of(int lesson) const { return std::clamp<int>(t_.lesson_table[lesson][col_subject], 0, block_subject); }
    const std::vector<std::optional<int>>& fixed_time_codes();

    Session& session_;
    const DisplayInput& input_;
    Timetable& t_;
    const Settings& s_;
    ViewState& view_;
    GridDrawing drawing_;
    // The week test of each lesson, made once per drawing (0 not made yet, 1 in the week, -1 not).
    std::vector<int8_t> week_test_;
    std::optional<std::vector<std::optional<int>>> fixed_times_;
    // Whether a class timetable can show lessons for the students of the
    // class: has_class_students_in_lesson is 0 for every lesson otherwise.
    bool class_students_shown_ = false;
};

GridDrawing GridDrawer::run() {
    // Display marks are cleared for every lesson first, because add_label only sets or adds marks
    // for the lessons it draws.
    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson) t_.lesson_table[lesson][col_display_marks] = 0;
    // Slot 0 is unused so that the cache is indexed by lesson number; a negative lesson_count
    // still leaves one slot.
    week_test_.assign(std::max<int>(t_.lesson_count, 0) + 1, 0);
    // Without students, or with neither tick box on, class timetables never call
    // has_class_students_in_lesson.
    class_students_shown_ = t_.student_count > 0 &&
                            (view_.added_students_ticked || view_.group_lists_ticked);

    Panel upper;
    upper.upper = true;
    upper.columns = &input_.upper;
    upper.out = &drawing_.upper;
    upper.selection = view_.upper;
    upper.week_cross = view_.week_cross_layout == 1;
    // The upper panel keeps the fraction in single precision.
    const float w = static_cast<float>(column_fraction(upper.selection.view_kind, input_.upper, s_.days_per_week));
    // The upper panel's height comes from the view; the lower panel's height comes from the input.
    lay_out_columns(upper, w, view_.upper_grid_height);
    if (s_.fixed_times_on == 1) draw_lines(upper);
    write_special_days(upper);

    view_.labels_in_use = 0;
    // With no lessons, the columns, lines and captions are still returned, but lessons_drawn is
    // not set and no label is made.
    if (t_.lesson_count <= 0) return drawing_;
    drawing_.lessons_drawn = true;

    const int kind = upper.selection.view_kind;
    const bool week_timetable = kind == view_class || kind == view_staff || kind == view_room || kind == view_student;
    if (kind == view_class) {
        // The letter labels are set only when the upper panel shows a class timetable.
        if (view_.added_students_ticked) drawing_.added_students_label = QStringLiteral("E");
        if (view_.group_lists_ticked) drawing_.group_lists_label = QStringLiteral("G");
    }
    if (week_timetable) draw_week_timetable(upper);
    if (kind == view_cross) draw_cross_timetable(upper);
    // Blocks come after the lessons, so the lessons are tested against the pool first. A cross
    // timetable gets no separate block labels, because its columns take block lessons as members.
    if (week_timetable) draw_blocks(upper);
    view_.labels_in_use = static_cast<int16_t>(drawing_.labels.size());

    // The all-weeks strip takes the lower panel's place. It needs weekly mode, the view's own kind
    // below view_cross, the strip requested by the input, and split state 1; only the upper
    // panel's layering applies to it.
    const bool all_weeks = s_.weekly_mode == 1 && view_.view_kind < view_cross && input_.all_weeks_overview &&
                           view_.split_view_state == 1;
    if (view_.split_view_state == 0 || all_weeks) layer_upper_panel();
    if (all_weeks) {
        drawing_.all_weeks_strip = true;
        return drawing_;
    }
    // Split state 0 shows the upper panel alone; any other state that is not the strip case goes
    // on to the lower panel.
    if (view_.split_view_state == 0) return drawing_;

    Panel lower;
    lower.upper = false;
    lower.columns = &input_.lower;
    lower.out = &drawing_.lower;
    lower.selection = view_.lower;
    // The lower panel never uses week_cross, and it draws no student timetable: only the class,
    // staff, room and cross kinds are handled.
    drawing_.lower_drawn = true;
    lay_out_columns(lower, column_fraction(lower.selection.view_kind, input_.lower, s_.days_per_week),
                    input_.lower.height);
    if (s_.fixed_times_on == 1) draw_lines(lower);
    write_special_days(lower);
    const int lower_kind = lower.selection.view_kind;
    if (lower_kind == view_class || lower_kind == view_staff || lower_kind == view_room) {
        draw_week_timetable(lower);
        draw_blocks(lower);
    } else if (lower_kind == view_cross) {
        draw_cross_timetable(lower);
    }
    // labels_in_use counts the labels of both panels. In a split view layer_upper_panel has not
    // run, so every layer comes from layer_both_panels.
    view_.labels_in_use = static_cast<int16_t>(drawing_.labels.size());
    layer_both_panels();
    return drawing_;
}

void GridDrawer::lay_out_columns(Panel& panel, double w, double height) {
    const PanelColumns& columns = *panel.columns;
    const double W = view_.layout_width;
    const bool cross = panel.selection.view_kind == view_cross;
    for (int i = 0; i < day_column_count; ++i) {
        // The column's left edge is ((w + gap) × i + 0.06) × W; with w 0.082 and W 15915, column 1
        // starts at 0.146 × 15915, about 2324. The output keeps these exact twips, while
        // panel.left, width, top and height hold the reported_twips values that labels and lines
        // are placed against.
        const double left = ((w + column_gap) * i + column_left_edge) * W;
        panel.out->columns[i] = {left, columns.top, w * W, height};
        // A cross header caption of five or more characters is drawn left-aligned.
        panel.out->header_left_aligned[i] = cross && columns.header_captions[i].size() >= 5;
        panel.left[i] = reported_twips(left);
    }
    panel.width = reported_twips(w * W);
    panel.top = reported_twips(columns.top);
    panel.height = reported_twips(height);
}

const std::vector<std::optional<int>>& GridDrawer::fixed_time_codes() {
    // The times are parsed once per drawing and shared by both panels. A time that fails to parse
    // stays as an empty entry, so the start and end pairs that draw_lines reads stay aligned.
    if (!fixed_times_) {
        fixed_times_.emplace();
        const int count = std::clamp<int>(s_.fixed_time_count, 0, max_fixed_times);
        for (int j = 1; j <= count; ++j) {
            for (const QString& text : s_.fixed_times[j]) {
                const int code = parse_time_of_day(session_.dialogs, text);
                fixed_times_->push_back(code >= 0 ? std::optional<int>(code) : std::nullopt);
            }
        }
    }
    return *fixed_times_;
}

void GridDrawer::draw_lines(Panel& panel) {
    // k counts lines across all columns, including times that could not be parsed, and stops
    // adding lines once it reaches fixed_line_count.
    int k = 0;
    for (int i = 0; i < day_column_count; ++i) {
        if (!panel.columns->visible[i]) continue;
        const double x1 = panel.left[i];
        const double x2 = panel.left[i] + panel.width;
        // In the week-cross layout, each visible column gets five day-boundary lines at 0, 1/5,
        // 2/5, 3/5 and 4/5 of its height instead of fixed-time lines, and the marked interval is
        // cleared.
        if (panel.week_cross) {
            drawing_.interval_cleared = true;
            view_.marked_interval_start = 0;
            view_.marked_interval_end = 0;
            for (int d = 1; d <= 5 && k < fixed_line_count; ++d, ++k)
                panel.out->lines.push_back({x1, x2, panel.top + (d - 1) * panel.height / 5});
            continue;
        }
        // Each fixed time gives a line at its start and one at its end.
        const auto& codes = fixed_time_codes();
        // The loop stops while one slot is still left, so a fixed time's start and end are drawn
        // together or not at all. A line's y is its time's distance from day_start times
        // slot_height: with day_start 40, a time of 46 and a 30-twip slot, the line is 180 twips
        // below the panel's top.
        for (std::size_t j = 0; j < codes.size() && k < fixed_line_count - 1; j += 2) {
            for (std::size_t e = j; e < j + 2; ++e) {
                ++k;
                if (codes[e])
                    panel.out->lines.push_back(
                        {x1, x2, panel.top + (*codes[e] - s_.day_start) * static_cast<double>(view_.slot_height)});
            }
        }
    }
}

void GridDrawer::write_special_days(Panel& panel) {
    // Captions are set only in weekly mode and never over a cross timetable; the caption of day i
    // + 1 goes over column i.
    if (s_.weekly_mode != 1 || panel.selection.view_kind == view_cross) return;
    for (int i = 0; i < std::min<int>(s_.days_per_week, day_column_count); ++i)
        panel.out->column_captions[i] =
            find_special_day_text(session_.settings, session_.dialogs, view_.current_week, i + 1);
}

bool GridDrawer::in_week(int lesson) {
    // 0 means not yet tested. The first call stores 1 or -1, so is_lesson_in_week runs at most
    // once per lesson per drawing, even when a lesson is tested for several cross columns and for
    // both panels.
    int8_t& test = week_test_[lesson];
    if (test == 0) test = is_lesson_in_week(s_, t_, view_.current_week, lesson) ? 1 : -1;
    return test == 1;
}

// Tests 2 to 5 of a member lesson: its week, its subject, its day and its
// place inside the day. The day is tested first, as it costs least; only the
// last test has an effect of its own.
bool GridDrawer::shown(const Panel& panel, int lesson, bool cross) {
    const LessonRow& row = t_.lesson_table[lesson];
    const int day = row[col_day];
    if (cross) {
        // A cross column takes the lessons of the panel's selected day. In the week-cross layout
        // it takes lessons of any day, each placed in its day's fifth of the column.
        if (!(day == panel.selection.day || (panel.week_cross && day > 0))) return false;
    } else if (day <= 0) {
        return false;
    }
    // Days beyond the 24 columns are never drawn.
    if (day > day_column_count) return false;
    if (!in_week(lesson)) return false;
    // Subjects without a collision check are dropped here only when the input asks for them to be
    // hidden.
    if (input_.hide_unchecked_subjects && t_.subject_no_collision_check[subject_of(lesson)] == 1) return false;
    if (!lesson_in_day(s_, row)) {
        report_outside_day(lesson);
        return false;
    }
    return true;
}

void GridDrawer::report_outside_day(int lesson) {
    // day_overflow_answer is kept in the view, so it outlasts this drawing. 0 asks once whether to
    // report each lesson, 6 (yes) reports every lesson, 7 (no) stays silent, and 2, set when a
    // report is not confirmed with OK, silences all later reports.
    int16_t& answer = view_.day_overflow_answer;
    if (answer == 0) {
        const Answer a = session_.dialogs.question(
            QStringLiteral("En eller flera lektioner ryms ej inom valda start- och sluttider för dagen. Vill du ha "
                           "meddelande om varje sådan lektion?"),
            QString(), QuestionButtons::YesNo, MessageIcon::Exclamation);
        answer = a == Answer::Yes ? 6 : 7;
    }
    if (answer == 6) {
        const Answer a = session_.dialogs.question(
            QStringLiteral("Lektion ") + t_.subject_designations[subject_of(lesson)] + number_text(lesson) +
                QStringLiteral(" ryms ej inom valda start- och sluttider för dagen."),
            QString(), QuestionButtons::OkCancel, MessageIcon::Exclamation);
        if (a != Answer::Ok) answer = 2;
    }
}

void GridDrawer::add_label(const Panel& panel, int lesson, int column, int part, QString tag, QString caption) {
    const LessonRow& row = t_.lesson_table[lesson];
    const FixedTables& fixed = fixed_tables();
    const double slot = view_.slot_height;
    LessonLabel label;
    label.lesson = static_cast<int16_t>(lesson);
    label.Tag = std::move(tag);
    label.caption = std::move(caption);
    label.colour = t_.subject_colours[subject_of(lesson)];
    // Width and offset come from the fixed tables for the group part, so part 0 spans the column
    // and other parts take a share of it. The height is length / 5 slots: a length of 10 with a
    // 30-twip slot gives 60 twips.
    label.rect.width = panel.width * fixed.group_part_widths[part];
    label.rect.left = panel.left[column] + panel.width * fixed.group_part_offsets[part];
    label.rect.height = row[col_length] / 5.0 * slot;
    label.rect.top = panel.top + (row[col_start] - s_.day_start) * slot;
    // In the week-cross layout, the label drops by (day - 1) fifths of the panel's height into its
    // day's band.
    if (panel.week_cross) label.rect.top += (row[col_day] - 1) * panel.height / 5;
    drawing_.labels.push_back(std::move(label));
    int16_t& marks = t_.lesson_table[lesson][col_display_marks];
    // The upper panel overwrites the mark with 1 and the lower panel ORs in 2. Because the upper
    // panel is drawn first, a lesson shown in both panels ends with 3.
    marks = panel.upper ? 1 : static_cast<int16_t>(marks | 2);
}

QString GridDrawer::class_text(const Panel& panel, int lesson) const {
    const QString& classes = t_.lesson_classes[lesson];
    // Only upper-panel labels with more than one class try the work unit name. When
    // apply_work_unit_name leaves the list unchanged, the first class followed by ".." is shown
    // instead.
    if (panel.upper && classes.size() > 4) {
        const QString listed = list_lesson_classes(t_, lesson);
        const QString named = apply_work_unit_name(session_.settings, session_.view.work_unit_names_ticked, listed);
        if (named != listed) return named;
    }
    return first_entry(classes, t_.class_designations);
}

QString GridDrawer::caption(const Panel& panel, int kind, int lesson) const {
    // The caption has three lines joined by CRLF: a staff timetable shows subject, classes and
    // rooms; a room timetable shows subject, classes and staff; class, student and cross labels
    // show subject, staff and rooms.
    const QString subject = t_.subject_designations[subject_of(lesson)];
    const QString staff = first_entry(t_.lesson_staff[lesson], t_.staff_signatures);
    const QString rooms = first_entry(t_.lesson_rooms[lesson], t_.room_designations);
    const QLatin1StringView line_break("\r\n");
    // Made in one piece of its own size: a copy of a designation that grows
    // keeps the room of the storage that the opening's texts share.
    switch (kind) {
    case view_staff: return subject % line_break % class_text(panel, lesson) % line_break % rooms;
    case view_room: return subject % line_break % class_text(panel, lesson) % line_break % staff;
    default: return subject % line_break % staff % line_break % rooms;
    }
}

void GridDrawer::draw_week_timetable(Panel& panel) {
    const ViewSelection& selection = panel.selection;
    const int kind = selection.view_kind;
    // A selection index of 0 gives no_code, so a panel without a selected entity gets no lesson
    // labels here.
    const QString class_code = entity_code_or_none(selection.class_);
    const QString staff_code = entity_code_or_none(selection.staff);
    const QString room_code = entity_code_or_none(selection.room);

    // The student shown: the key, and the code of the student's class.
    QString student_key;
    QString student_class_code = no_code;
    const int student = view_.current_student;
    // A student outside 1..max_students, or no students at all, leaves the key empty and the class
    // code no_code, so the student timetable then shows nothing.
    const bool student_known = t_.student_count > 0 && student > 0 && student <= max_students;
    if (kind == view_student && student_known) {
        student_key = t_.student_table[student].key;
        student_class_code = entity_code_or_none(find_student_class(t_, student));
    }

    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson) {
        int s = 0;
        bool member = false;
        switch (kind) {
        case view_class:
            // s is 1 when the lesson holds students of the class through the ticked added-students
            // list or group lists, even when the class itself is not listed in the lesson.
            s = class_students_shown_
                    ? has_class_students_in_lesson(session_.timetable, session_.group_lists,
                                                   session_.view.added_students_ticked,
                                                   session_.view.group_lists_ticked, selection.class_, lesson)
                    : 0;
            member = holds_code(t_.lesson_classes[lesson], class_code) || s == 1;
            break;
        case view_staff: member = holds_code(t_.lesson_staff[lesson], staff_code); break;
        case view_room: member = holds_code(t_.lesson_rooms[lesson], room_code); break;
        case view_student: {
            int r = 0;
            if (student_known) {
                // A student added to the lesson counts as a member and a removed one never does.
                // The group lists are consulted only when the student is in neither list.
                s = contains_code_item(t_.lesson_added_students[lesson], student_key);
                r = contains_code_item(t_.lesson_removed_students[lesson], student_key);
                if (s == 0 && r == 0)
                    s = is_student_in_lesson_groups(session_.timetable, session_.group_lists, student_key, lesson);
            }
            member = r != 1 && (holds_code(t_.lesson_classes[lesson], student_class_code) || s == 1);
            break;
        }
        default: break;
        }
        // Membership is tested before shown, so the week test and the outside-the-day question
        // only happen for the panel's own lessons.
        if (!member || !shown(panel, lesson, false)) continue;
        // A full pool shows one message and stops this panel's lessons; the labels already added
        // are kept.
        if (pool_full()) {
            session_.dialogs.message(lessons_not_drawn, QString(), MessageIcon::Exclamation);
            break;
        }
        QString tag = number_text(lesson);
        // Lower-panel tags start with U. Upper tags of lessons drawn for their students end in
        // ELEV, and layer_upper_panel brings those labels to the front.
        if (!panel.upper) tag.prepend(u'U');
        else if (s == 1 && (kind == view_class || kind == view_student)) tag += QStringLiteral(" ELEV");
        // shown has already kept the day in 1..24, so column day - 1 lies within the columns.
        const int part = group_part(kind, t_.lesson_table[lesson][col_group_code]);
        add_label(panel, lesson, t_.lesson_table[lesson][col_day] - 1, part, tag, caption(panel, kind, lesson));
    }
}

void GridDrawer::draw_cross_timetable(Panel& panel) {
    const PanelColumns& columns = *panel.columns;
    // Only columns before the first hidden one are drawn. A tag's first four characters give the
    // code and its fifth character the kind; a tag shorter than four characters gives no_code.
    for (int j = 0; j < day_column_count && columns.visible[j]; ++j) {
        const QString& tag = columns.header_tags[j];
        const QString code = tag.size() >= 4 ? tag.left(4) : no_code;
        const QChar letter = tag.size() >= 5 ? tag[4] : QChar();
        const int column_kind = cross_column_kind(letter);
        const int entity = static_cast<int>(numeric_value(code));
        for (int lesson = 1; lesson <= t_.lesson_count; ++lesson) {
            // Block lessons belong to every column whatever its kind, so each column shows its
            // day's blocks.
            bool member = subject_of(lesson) == block_subject;
            switch (column_kind) {
            case view_class:
                member = member || holds_code(t_.lesson_classes[lesson], code) ||
                         (class_students_shown_ &&
                          has_class_students_in_lesson(session_.timetable, session_.group_lists,
                                                       session_.view.added_students_ticked,
                                                       session_.view.group_lists_ticked, entity, lesson) == 1);
                break;
            case view_staff: member = member || holds_code(t_.lesson_staff[lesson], code); break;
            case view_room: member = member || holds_code(t_.lesson_rooms[lesson], code); break;
            default: break;
            }
            if (!member || !shown(panel, lesson, true)) continue;
            // The message shows once: cancel_flag breaks out of the lesson loop here and out of
            // the column loop below, where the flag is cleared again.
            if (pool_full()) {
                session_.dialogs.message(lessons_not_drawn + QStringLiteral("\r\nMinska ev antalet klasser etc i tvärschemat."),
                                         QStringLiteral("Visa tvärschema"), MessageIcon::Exclamation);
                session_.cancel_flag = true;
                break;
            }
            const int group_code = t_.lesson_table[lesson][col_group_code];
            // A column of no kind takes the group code's last digit.
            const int part = column_kind == view_none ? group_part(view_cross, group_code)
                                                     : group_part(column_kind, group_code);
            QString label_tag = number_text(lesson);
            if (!panel.upper) label_tag.prepend(u'U');
            add_label(panel, lesson, j, part, label_tag, caption(panel, view_cross, lesson));
        }
        if (session_.cancel_flag) {
            session_.cancel_flag = false;
            break;
        }
    }
}

void GridDrawer::draw_blocks(Panel& panel) {
    const double slot = view_.slot_height;
    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson) {
        if (subject_of(lesson) != block_subject) continue;
        // The upper panel checks the pool before the week and day tests and the lower panel after
        // them, so when the pool is full a block outside the week still stops the upper panel's
        // blocks.
        if (panel.upper && pool_full()) {
            session_.dialogs.message(QStringLiteral("Kan inte rita spärrmarkeringar."), QString(),
                                     MessageIcon::Exclamation);
            break;
        }
        // A block is drawn in every week its week text names (also an excluded one).
        const QString& weeks = t_.lesson_weeks[lesson];
        // An empty week text puts the block in every week.
        if (!weeks.isEmpty() && !is_week_in_spec(s_, view_.current_week, weeks)) continue;
        const LessonRow& row = t_.lesson_table[lesson];
        // Blocks skip shown's subject-hiding and inside-the-day tests, and they always span the
        // full column width.
        if (row[col_day] <= 0 || row[col_day] > day_column_count) continue;
        if (!panel.upper && pool_full()) {
            session_.dialogs.message(QStringLiteral("Kan inte rita ut alla spärrmarkeringar."), QString(),
                                     MessageIcon::Exclamation);
            break;
        }
        LessonLabel label;
        label.lesson = static_cast<int16_t>(lesson);
        // Block tags get no U even in the lower panel, so layer_both_panels reads their own
        // subject.
        label.Tag = number_text(lesson);
        label.caption = QStringLiteral("SPÄRR");
        label.colour = block_grey;
        label.rect = {panel.left[row[col_day] - 1], panel.top + (row[col_start] - s_.day_start) * slot, panel.width,
                      row[col_length] / 5.0 * slot};
        drawing_.labels.push_back(std::move(label));
    }
}

// Lessons of subjects that are not tested for collisions go behind the
// others, lessons shown for their students in front; then the subjects of
// kind "<AT" behind everything.
void GridDrawer::layer_upper_panel() {
    // An ELEV tag overrides the -1 set for its subject, and the second pass then sets subjects of
    // kind -1 to -2, whatever the first pass gave them.
    for (LessonLabel& label : drawing_.labels) {
        const int subject = subject_of(label.lesson);
        if (t_.subject_no_collision_check[subject] == 1) label.layer = -1;
        if (label.Tag.contains(QStringLiteral("ELEV"))) label.layer = 1;
    }
    for (LessonLabel& label : drawing_.labels)
        if (t_.subject_kinds[subject_of(label.lesson)] == -1) label.layer = -2;
}

// The lower panel's rule runs over the labels of both panels; its own lesson
// labels, tagged "U", read as lesson 0 and stay where they are.
void GridDrawer::layer_both_panels() {
    for (LessonLabel& label : drawing_.labels) {
        const int lesson = label.Tag.startsWith(u'U') ? 0 : label.lesson;
        const int subject = subject_of(lesson);
        // Labels not matched here keep the layer they were made with; in a split view ELEV tags
        // get no layer of their own.
        if (t_.subject_no_collision_check[subject] == 1 || t_.subject_kinds[subject] == -1) label.layer = -1;
    }
}

}  // namespace

GridDrawing compute_grid_drawing(Session& session, const DisplayInput& input) {
    // The command object is held while run draws and is released when this function returns.
    const GroupListReport::Command command(session.group_lists);
    return GridDrawer(session, input).run();
}

std::vector<int> stacking_order(const std::vector<LessonLabel>& labels) {
    std::vector<int> order(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) order[i] = static_cast<int>(i);
    // The indices are sorted by layer, lowest first, and each layer's labels stay together. Within
    // a negative layer later labels come first, while in layer 0 and above they keep their order.
    // For example, layers [0, -1, 0, -1] give [3, 1, 0, 2].
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int la = labels[a].layer;
        const int lb = labels[b].layer;
        if (la != lb) return la < lb;
        return la < 0 ? a > b : a < b;
    });
    return order;
}
