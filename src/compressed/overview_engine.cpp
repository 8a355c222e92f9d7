/*
 * Turns the dialog's choices into overview sheets. OverviewRunner walks classes, staff and rooms
 * whose selection is not blank, indexes each entity's lessons, and builds one row per entity and
 * week, drawing each lesson that passes takes() and drawable() as a box through OverviewOutput. A
 * unit (a week in the per-week layout, an entity in the per-entity one) restarts the note numbers
 * and splits into sheets of overview_sheet_rows rows, each closed by draw_grid, with the notes
 * list after the unit's last grid. On a single surface all rows share one grid and one notes list,
 * drawn at the end of run. The three box-time functions hold each output's rules for fitting start
 * and end times into a box.
 */
#include "compressed/overview_engine.h"

#include "grid/subject_colours.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_names.h"
#include "output/export_selection.h"
#include "placement_rules/staff_time.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <memory>
#include <vector>

OverviewChoices overview_choices(const ExportDialogState& dialog, const ExportSelection& selection,
                                 bool hide_unchecked) {
    OverviewChoices choices;
    choices.selection = selection;
    choices.layout = dialog.per_entity_option ? OverviewLayout::PerEntity : OverviewLayout::PerWeek;
    choices.only_active = dialog.only_active_check;
    // Colour wins when both options are set; neither gives 1, the default grey.
    choices.fill = dialog.overview_fill_colour_option ? 3 : dialog.overview_fill_own_greys_option ? 2 : 1;
    // The boxes take the lightening of the "Skriv ut" tab, not the box beside the overview tab's own fill.
    choices.lighter_percent = dialog.print_lighter_edit;
    choices.hide_unchecked = hide_unchecked;
    return choices;
}

// Numbers are 1-based in order of first appearance, and a repeated text gets its first number:
// "a", "b", "a" give 1, 2, 1, so identical entries within a unit share one reference.
int OverviewNotes::number_of(const QString& text) {
    const auto found = numbers_.constFind(text);
    if (found != numbers_.constEnd()) return *found;
    texts_.append(text);
    numbers_.insert(text, static_cast<int>(texts_.size()));
    return static_cast<int>(texts_.size());
}

void OverviewNotes::clear() {
    texts_.clear();
    numbers_.clear();
}

BoxTimes printed_box_times(const TextWidthAt& width_at, int length, const QString& s5, const QString& e5,
                           double width, bool has_note) {
    BoxTimes times;
    const QString s = s5.trimmed();
    // A lesson under 60 whose trimmed start does not fit at 7 points shows no time in the box;
    // draw_box then writes both times into the notes entry.
    if (length < 60 && width_at(s, 7) > width) {
        times.to_notes = true;
        return times;
    }
    times.line3_start = s;
    if (length > 120 || width_at(s5 + u'-' + e5, 6) <= width)
        times.line3_end = u'-' + e5.trimmed();
    else if (has_note)
        times.to_notes = true;
    else
        times.line4_end = e5.trimmed();
    return times;
}

BoxTimes pdf_box_times(const TextWidthAt& width_at, int length, const QString& s5, const QString& e5, double width,
                       bool has_note) {
    BoxTimes times;
    const QString s = s5.trimmed();
    const QString e = e5.trimmed();
    if (length >= 120 || width_at(s + u'-' + e, 7) <= width) {
        times.line3_start = s;
        times.line3_end = u'-' + e;
    } else if (length >= 60 || width_at(s, 7) <= width) {
        times.line3_start = s;
        if (has_note)
            times.to_notes = true;
        else
            times.line4_end = e;
    } else {
        times.to_notes = true;
    }
    return times;
}

BoxTimes preview_box_times(const TextWidthAt& width_at, int length, const QString& s5, const QString& e5,
                           double width, bool has_note) {
    BoxTimes times;
    // Measures the fixed sample "00.00" rather than this lesson's start. When it does not fit, the
    // times reach the notes only if a note carries them; otherwise they are not shown anywhere.
    if (length < 60 && width_at(QStringLiteral("00.00"), 7) > width) {
        times.to_notes = has_note;
        return times;
    }
    times.line3_start = s5.trimmed();
    if (length > 120 || width_at(s5 + u'-' + e5, 7) <= width)
        times.line3_end = u'-' + e5.trimmed();
    else if (!has_note)
        times.line4_end = e5.trimmed();
    else
        times.to_notes = true;
    return times;
}

bool overview_selection_empty(const ExportSelection& selection) {
    // Whitespace alone counts as nothing chosen.
    return selection.classes.trimmed().isEmpty() && selection.staff.trimmed().isEmpty() &&
           selection.rooms.trimmed().isEmpty();
}

bool overview_selection_chosen(UserDialogs& dialogs, const ExportSelection& selection, const QString& nothing_chosen) {
    if (!overview_selection_empty(selection)) return true;
    dialogs.message(nothing_chosen, overview_selection_title, MessageIcon::Exclamation);
    return false;
}

bool no_overview_entities(const Timetable& timetable) {
    return timetable.class_count == 0 && timetable.staff_count == 0 && timetable.room_count == 0;
}

namespace {

// What differs between the kinds: their list, their lessons and their selection.
struct KindData {
    OverviewKind kind;
    int count = 0;
    // Indexed by entity number from 1 to count, as chosen() and unit_title use it.
    const QString* designations = nullptr;
    // Per lesson, a string of four-character entity codes, split in index_lessons.
    const TrackedColumn<QString>* lesson_codes = nullptr;
    // A blank selection makes run skip the whole kind.
    QString selection;
};

class OverviewRunner {
public:
    OverviewRunner(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                   const OverviewChoices& choices, OverviewOutput& output)
        : t_(timetable), s_(settings), dialogs_(dialogs), c_(choices), out_(output) {}

    void run();

private:
    struct Week {
        int row = 0;
        // The week code given to the lesson week tests and to the date and title lookups; row is
        // the calendar row.
        int code = 0;
    };

    KindData kind_data(OverviewKind kind) const;
    bool chosen(const KindData& kind, int j) const;
    std::vector<Week> chosen_weeks() const;
    void index_lessons(const KindData& kind);
    void run_kind(const KindData& kind);
    // One row; follows tells whether another entity or calendar row comes
    // after it, for the sheet break.
    void build_row(const KindData& kind, int j, const Week& week, bool follows);
    bool takes(const KindData& kind, int pass, int lesson) const;
    bool drawable(int lesson, int week) const;
    int load_share(const KindData& kind, int j, int lesson) const;
    void draw_box(const KindData& kind, int row, int lesson);
    QColor fill_of(int subject) const;
    void begin_unit();
    void begin_sheet();
    void begin_row();
    void end_unit(const Week& week);
    OverviewHeader header(const Week& week) const;
    QString unit_title(const KindData& kind, int j, const Week& week) const;
    QString row_label(const KindData& kind, int j, const Week& week) const;
    bool weekly() const { return s_.weekly_mode == 1; }
    bool per_entity() const { return !out_.single_surface() && c_.layout == OverviewLayout::PerEntity; }

    const Timetable& t_;
    const Settings& s_;
    UserDialogs& dialogs_;
    const OverviewChoices& c_;
    OverviewOutput& out_;

    // The lessons of each entity of the kind in hand, in table order, and
    // each lesson's week test, made once.
    std::vector<std::vector<int>> lessons_of_;
    // Indexed by lesson number; entry 0 stays empty because lessons run from 1.
    std::vector<std::unique_ptr<LessonWeekTest>> week_tests_;

    // Cleared in begin_unit, so note numbers restart with every week or entity.
    OverviewNotes overview_notes_;
    QString title_;
    OverviewSheet sheet_;
    // Whether the row now being built has been counted; build_row clears it so begin_row adds one
    // to sheet_.rows at most once per row.
    bool row_begun_ = false;
};

KindData OverviewRunner::kind_data(OverviewKind kind) const {
    switch (kind) {
    case OverviewKind::classes:
        return {kind, t_.class_count, t_.class_designations.data(), &t_.lesson_classes, c_.selection.classes};
    case OverviewKind::staff:
        return {kind, t_.staff_count, t_.staff_signatures.data(), &t_.lesson_staff, c_.selection.staff};
    case OverviewKind::rooms:
        break;
    }
    return {kind, t_.room_count, t_.room_designations.data(), &t_.lesson_rooms, c_.selection.rooms};
}

bool OverviewRunner::chosen(const KindData& kind, int j) const {
    return selection_holds(kind.selection, kind.designations[j]);
}

std::vector<OverviewRunner::Week> OverviewRunner::chosen_weeks() const {
    // Without weekly mode there is a single week: calendar row 1 and its code.
    if (!weekly()) return {{1, get_row_week_code(1)}};
    // The preview shows the first chosen week alone.
    if (out_.single_surface()) return {{c_.selection.first_row, get_row_week_code(c_.selection.first_row)}};
    std::vector<Week> weeks;
    // Rows first_row to last_row are kept only when the week spec holds their code, so the list
    // can be empty.
    const WeekSpecTest chosen_weeks(s_, c_.selection.weeks);
    for (int row = c_.selection.first_row; row <= c_.selection.last_row; ++row) {
        const int code = get_row_week_code(row);
        if (chosen_weeks.holds(code)) weeks.push_back({row, code});
    }
    return weeks;
}

void OverviewRunner::index_lessons(const KindData& kind) {
    // count + 1 lists, so entity j sits at index j and index 0 stays unused.
    lessons_of_.assign(kind.count + 1, {});
    for (int i = 1; i <= t_.lesson_count; ++i) {
        const QString& codes = (*kind.lesson_codes)[i];
        int previous = -1;
        // A trailing piece shorter than four characters is skipped, codes outside 1..count are
        // ignored, and a code equal to the chunk before it is not added again.
        for (qsizetype p = 0; p + 4 <= codes.size(); p += 4) {
            const int j = entity_code_index(codes.mid(p, 4));
            if (j >= 1 && j <= kind.count && j != previous) lessons_of_[j].push_back(i);
            previous = j;
        }
    }
    for (auto& lessons : lessons_of_) {
        // Sorting and unique also remove repeats that were not adjacent, leaving each entity's
        // lessons once in lesson order.
        std::sort(lessons.begin(), lessons.end());
        lessons.erase(std::unique(lessons.begin(), lessons.end()), lessons.end());
    }
}

void OverviewRunner::run() {
    week_tests_.resize(t_.lesson_count + 1);
    // Built once for every lesson and shared by all three kinds.
    for (int i = 1; i <= t_.lesson_count; ++i) week_tests_[i] = std::make_unique<LessonWeekTest>(s_, t_, i);
    for (const OverviewKind kind : {OverviewKind::classes, OverviewKind::staff, OverviewKind::rooms}) {
        const KindData data = kind_data(kind);
        if (data.selection.trimmed().isEmpty()) continue;
        index_lessons(data);
        run_kind(data);
    }
    // On the single surface the rows of every kind share one grid and one notes list, closed here
    // once.
    if (out_.single_surface()) end_unit(chosen_weeks().front());
}

void OverviewRunner::run_kind(const KindData& kind) {
    const std::vector<Week> weeks = chosen_weeks();
    if (out_.single_surface()) {
        for (int j = 1; j <= kind.count; ++j)
            if (chosen(kind, j)) build_row(kind, j, weeks.front(), false);
        return;
    }
    if (per_entity()) {
        for (int j = 1; j <= kind.count; ++j) {
            if (!chosen(kind, j)) continue;
            // Clearing begun lets begin_row start the entity's unit at its first row only. With
            // only_active, an entity with no drawable lesson gets no sheet, and end_unit is
            // skipped for it.
            sheet_.begun = false;
            title_ = unit_title(kind, j, {});
            // follows is true while the calendar has rows after this week's, chosen or not.
            for (const Week& week : weeks) build_row(kind, j, week, week.row < c_.selection.last_row);
            if (sheet_.begun) end_unit(weeks.empty() ? Week{} : weeks.back());
        }
        return;
    }
    for (const Week& week : weeks) {
        title_ = unit_title(kind, 0, week);
        // A week's unit begins at once, so each chosen week gets its first sheet even when no row
        // is drawn.
        begin_unit();
        for (int j = 1; j <= kind.count; ++j)
            if (chosen(kind, j)) build_row(kind, j, week, j < kind.count);
        end_unit(week);
    }
}

void OverviewRunner::begin_unit() {
    overview_notes_.clear();
    // Zero here makes begin_sheet number the first sheet 1.
    sheet_.number = 0;
    sheet_.begun = true;
    begin_sheet();
}

void OverviewRunner::begin_sheet() {
    ++sheet_.number;
    sheet_.rows = 0;
    if (out_.single_surface()) return;
    // The first sheet carries the bare title, and later ones the title plus " sida 2", " sida 3"
    // and so on.
    out_.begin_sheet(sheet_.number >= 2 ? title_ + QStringLiteral(" sida ") + QString::number(sheet_.number)
                                        : title_);
}

void OverviewRunner::begin_row() {
    // In the per-entity layout the unit starts here, at its first row.
    if (!sheet_.begun && !out_.single_surface()) begin_unit();
    if (row_begun_) return;
    row_begun_ = true;
    ++sheet_.rows;
}

void OverviewRunner::build_row(const KindData& kind, int j, const Week& week, bool follows) {
    row_begun_ = false;
    int load = 0;
    // Passes run 2, 1, 0, so lessons taken by pass 2 are drawn first. takes() matches a lesson to
    // at most one pass, so each is drawn once.
    for (int pass = 2; pass >= 0; --pass) {
        for (const int lesson : lessons_of_[j]) {
            if (!takes(kind, pass, lesson) || !drawable(lesson, week.code)) continue;
            load += load_share(kind, j, lesson);
            begin_row();
            draw_box(kind, sheet_.rows, lesson);
        }
    }
    // Without only_active every chosen entity gets a row and label even with nothing drawn. With
    // it, a row that has no drawable lesson is never begun and gets no label.
    if (!c_.only_active) begin_row();
    if (row_begun_)
        out_.write_row_label({sheet_.rows, row_label(kind, j, week), kind.kind == OverviewKind::rooms ? 0 : load});
    // A full sheet gets its grid, and its rows are reset so end_unit does not draw that grid
    // again; a new sheet begins only when another row follows.
    if (out_.single_surface() || sheet_.rows < overview_sheet_rows) return;
    out_.draw_grid(sheet_.rows, header(week));
    sheet_.rows = 0;
    if (follows) begin_sheet();
}

bool OverviewRunner::takes(const KindData& kind, int pass, int lesson) const {
    const int subject = t_.lesson_table[lesson][col_subject];
    // A subject index outside the subject table is never drawn.
    if (subject < 0 || subject >= static_cast<int>(t_.subject_kinds.size())) return false;
    const int flag = t_.subject_no_collision_check[subject];
    const bool class_rule = kind.kind == OverviewKind::classes && !out_.working_time_pass_for_classes();
    // Class rows, unless the output asks for the working-time pass, use only the subject's
    // no-collision-check flag. Elsewhere subjects of kind -1 go to pass 2. A flag outside 0..2
    // matches no pass.
    if (class_rule) return pass == flag;
    if (t_.subject_kinds[subject] == -1) return pass == 2;
    return pass == flag;
}

bool OverviewRunner::drawable(int lesson, int week) const {
    const LessonRow& row = t_.lesson_table[lesson];
    if (!week_tests_[lesson]->holds(week)) return false;
    // Hides lessons whose subject flag is nonzero when the main window hides unchecked lessons.
    if (c_.hide_unchecked && t_.subject_no_collision_check[row[col_subject]] != 0) return false;
    // A school day without length draws no boxes.
    if (out_.geometry().slot_count <= 0) return false;
    // A lesson left on a day the week no longer shows (Saturday in a
    // five-day week) has no column: it is not drawn in another day's.
    if (row[col_day] <= 0 || row[col_day] > out_.geometry().days) return false;
    // Example: start 90 and length 60 give end 102, which must lie within day_start..day_end.
    const double end = row[col_start] + row[col_length] / 5.0;
    return row[col_start] >= s_.day_start && end <= s_.day_end;
}

int OverviewRunner::load_share(const KindData& kind, int j, int lesson) const {
    const LessonRow& row = t_.lesson_table[lesson];
    switch (kind.kind) {
    case OverviewKind::classes:
        // Example: length 60 at 50 percent adds 30, rounded by to_int.
        return to_int(row[col_length] * static_cast<double>(row[col_class_percent]) / 100);
    case OverviewKind::staff:
        if (t_.subject_kinds[row[col_subject]] == -1)
            return weekly() ? 0 : staff_minutes_of_lesson(s_, t_, lesson, make_entity_code(j));
        return to_int(row[col_length] * static_cast<double>(row[col_staff_percent]) / 100);
    case OverviewKind::rooms:
        break;
    }
    return 0;
}

QColor OverviewRunner::fill_of(int subject) const {
    const BoxFill fill = c_.fill == 2 ? BoxFill::own_grey : c_.fill == 3 ? BoxFill::colour : BoxFill::shade;
    // Outputs that do not lighten use 0 percent; the dialog text is read with numeric_value.
    const double percent = out_.lightens() ? numeric_value(c_.lighter_percent) : 0;
    const ColourParts parts = colour_parts(subject_box_fill(s_, t_, fill, percent, subject));
    return QColor(parts.red, parts.green, parts.blue);
}

void OverviewRunner::draw_box(const KindData& kind, int row, int lesson) {
    const LessonRow& r = t_.lesson_table[lesson];
    OverviewGeometry& g = out_.geometry();
    const int subject = r[col_subject];
    const int start = r[col_start];
    const double end = start + r[col_length] / 5.0;
    OverviewLessonBox box;
    box.lesson = lesson;
    box.row = row;
    box.day = r[col_day];
    // Example: day width 1000 over 100 slots gives 10 per slot. With day_start 80, a lesson at 90
    // of length 60 ends at 102, so left is the column plus 100, right the column plus 220, and
    // width 60 × 1000 / 500 = 120.
    const double per_slot = static_cast<double>(g.day_width) / g.slot_count;
    box.left = g.column_x[box.day] + (start - s_.day_start) * per_slot;
    box.right = g.column_x[box.day] + (end - s_.day_start) * per_slot;
    box.top = g.row_top(row);
    box.bottom = box.top + g.row_pitch;
    box.width = r[col_length] * static_cast<double>(g.day_width) / (5.0 * g.slot_count);
    box.fill = fill_of(subject);
    box.subject = t_.subject_designations[subject];
    const bool room_row = kind.kind == OverviewKind::rooms;
    const QString& second_codes = room_row ? t_.lesson_staff[lesson] : t_.lesson_rooms[lesson];
    const int second = static_cast<int>(numeric_value(second_codes));
    const int second_count = room_row ? t_.staff_count : t_.room_count;
    if (second >= 1 && second <= second_count)
        box.second_line = room_row ? t_.staff_signatures[second] : t_.room_designations[second];

    const QString s5 = format_time_of_day(start);
    const QString e5 = format_time_of_day(end);
    const QString note = t_.lesson_notes[lesson];
    const BoxTimes times = out_.place_times(r[col_length], s5, e5, box.width, !note.isEmpty());
    box.line3_start = times.line3_start;
    box.line3_end = times.line3_end;
    box.line4 = times.line4_end;
    if (!note.isEmpty() || times.to_notes) {
        const QString entry = times.to_notes ? (out_.note_times(s5, e5) + QStringLiteral("  ") + note).trimmed()
                                             : note.trimmed();
        box.line4 = QString::number(overview_notes_.number_of(entry)) + u')';
    }
    out_.draw_lesson_box(box);
}

void OverviewRunner::end_unit(const Week& week) {
    // Rows is 0 when build_row has just closed a full sheet, so no empty grid is drawn.
    if (sheet_.rows > 0) out_.draw_grid(sheet_.rows, header(week));
    // A notes list that overflows continues on the unit's next numbered sheet.
    out_.print_notes(overview_notes_.texts(), [this] { begin_sheet(); });
}

OverviewHeader OverviewRunner::header(const Week& week) const {
    OverviewHeader h;
    const bool single = out_.single_surface();
    h.week_heading = !single && per_entity() && weekly();
    // Dates appear only when the rows are entities of one week and the selection has no period
    // text. Trimming leaves just the day name when the date is empty.
    const bool dated = (single || c_.layout == OverviewLayout::PerWeek) && c_.selection.period_text.isEmpty();
    for (int e = 1; e <= out_.geometry().days; ++e) {
        h.day_headings[e] = fixed_tables().day_names[e];
        if (!dated) continue;
        h.day_headings[e] =
            (h.day_headings[e] + u' ' + format_day_date(s_, dialogs_, week.code, e)).trimmed();
        h.special_days[e] = find_special_day_text(s_, dialogs_, week.code, e);
    }
    return h;
}

QString OverviewRunner::unit_title(const KindData& kind, int j, const Week& week) const {
    if (c_.layout == OverviewLayout::PerEntity) return kind.designations[j];
    const QString overview = QStringLiteral("Översikt ");
    if (!weekly()) return overview;
    const QString& label = c_.selection.period_text;
    const QString week_title = overview + QStringLiteral("v ") + format_week_number(s_, week.code);
    if (label.isEmpty()) return week_title;
    if (!label.contains(u';')) return overview + label;
    // A label with ';' yields week_label_heading when it contains the week code's digits anywhere,
    // otherwise the plain week title.
    return label.contains(QString::number(week.code)) ? overview + week_label_heading(label, week.code) : week_title;
}

QString OverviewRunner::row_label(const KindData& kind, int j, const Week& week) const {
    if (out_.single_surface() || c_.layout == OverviewLayout::PerWeek) return kind.designations[j];
    // Per-entity rows outside weekly mode have no label.
    if (!weekly()) return {};
    const QString label = week_label_heading(c_.selection.period_text, week.code);
    // The week's heading from the period text, or the week number when it gives none.
    return label.isEmpty() ? format_week_number(s_, week.code) : label;
}

}  // namespace

void run_overviews(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                   const OverviewChoices& choices, OverviewOutput& output) {
    // The runner lives for this one call; its notes, sheet and indexes do not outlast it.
    OverviewRunner(timetable, settings, dialogs, choices, output).run();
}
