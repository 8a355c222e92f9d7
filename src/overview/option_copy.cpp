/*
 * Copies the two overview option panels' box values to and from the settings arrays. List options
 * go both ways between ListOptionBoxes and alt_options; fill_list_option_boxes also sets the sort
 * order, the staff-lunch caption and the enabling, which depend on the view. Placement conditions
 * are parsed into auto_conditions and then corrected into their ranges, some with a message. When
 * anything was replaced, the boxes are refilled so that they show the values actually stored.
 * Times and the least break are held in five-minute units, which the box texts convert to and from
 * minutes.
 */
#include "overview/option_copy.h"

#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"

#include <cmath>

namespace {

const QString conditions_title = QStringLiteral("Elevvillkor");
// Times are counted in five-minute slots, so the window bounds in minutes become slot counts.
constexpr int least_lunch_window_slots = auto_class_lunch_window_least / 5;
constexpr int most_lunch_window_slots = auto_class_lunch_window_most / 5;
constexpr int longest_lesson_box_characters = 4;

// A whole number from the first characters of a box, rounded half to even.
double rounded_box_number(const QString& text, qsizetype characters = -1) {
    // A negative count reads the whole text; the longest-lesson box reads only its first four
    // characters, so "12345" reads as 1234.
    return round_half_even(numeric_value(QStringView(text).left(characters < 0 ? text.size() : characters)));
}

// The digits of a value, or an empty text when it is 0 or less.
QString digits_or_empty(int value) { return value > 0 ? number_text(value) : QString(); }

// The lines of the box, commas read as blanks, upper case, blank lines skipped, at most 20.
void read_together_lines(Settings& s, const QString& box) {
    std::fill(s.subjects_together.begin(), s.subjects_together.end(), QString());
    // A final CR LF is appended so that the last line is ended too. The loop stops when only the
    // terminator is left or when max_subjects_together lines are stored; later lines are dropped.
    QString rest = replace_commas(box) + QStringLiteral("\r\n");
    int count = 0;
    while (rest.size() > 2 && count < max_subjects_together) {
        const qsizetype end = rest.indexOf(u'\r');
        const QString line = trim_blanks(rest.left(end));
        // end + 2 skips the CR LF that ends the line.
        rest = trim_blanks(rest.mid(end + 2));
        if (!line.isEmpty()) s.subjects_together[++count] = trim_blanks(normalize_designation(line));
    }
    s.auto_conditions[auto_together_line_count] = static_cast<int16_t>(count);
}

// The wide values read from the number boxes, checked before they are stored.
struct ConditionNumbers {
    double lunch_minutes;
    double longest_gap;
    double least_break;
};

// The steps that bring the values into their ranges, each with its message.
bool correct_conditions(Session& session, ConditionNumbers& n) {
    Settings& s = session.settings;
    auto& a = s.auto_conditions;
    bool replaced = false;
    const auto tell = [&](const char* text) {
        session.dialogs.message(QString::fromUtf8(text), conditions_title, MessageIcon::Exclamation);
        replaced = true;
    };
    // The comma operator clamps the value and marks it replaced, without a message.
    if (a[auto_earliest_start] < s.day_start) a[auto_earliest_start] = s.day_start, replaced = true;
    if (a[auto_latest_end] > s.day_end) a[auto_latest_end] = s.day_end, replaced = true;
    // Checked after the day's bounds: times that both lie before or after the
    // day come out reversed there, and a start at or after the day's end would
    // place lessons outside the day.
    if (a[auto_latest_end] < a[auto_earliest_start] || a[auto_earliest_start] >= s.day_end) {
        tell("Angivna tider för automatisk utläggning i veckoschema ogiltiga och ändras till i Planora.ini angiven "
             "start- och sluttid för dagen.");
        a[auto_earliest_start] = s.day_start;
        a[auto_latest_end] = s.day_end;
    }

    const int window = a[auto_class_lunch_end] - a[auto_class_lunch_start];
    // The lunch window must lie inside the day and span between the least and the most slot
    // counts; otherwise the settings' lunch, or the defaults when that is unset, replaces it
    // without a message.
    if (!(s.day_start <= a[auto_class_lunch_start] && a[auto_class_lunch_end] <= s.day_end && window >= least_lunch_window_slots &&
          window <= most_lunch_window_slots)) {
        a[auto_class_lunch_start] = static_cast<int16_t>(s.lunch_start < 1 ? default_lunch_start : s.lunch_start);
        a[auto_class_lunch_end] = static_cast<int16_t>(s.lunch_end < 1 ? default_lunch_end : s.lunch_end);
        replaced = true;
    }
    // Rounded down to whole five-minute steps: 43 becomes 40.
    n.lunch_minutes = 5 * std::floor(n.lunch_minutes / 5);
    const int lunch_window = a[auto_class_lunch_end] - a[auto_class_lunch_start];
    if (n.lunch_minutes / 5 > lunch_window || n.lunch_minutes < 0 || n.lunch_minutes > auto_class_lunch_minutes_max) {
        tell("Ange giltig lunchlängd för automatisk utläggning i veckoschema.");
        // A window under 8 slots uses all of it, so 6 slots give 30 minutes; a wider window gives
        // 40.
        n.lunch_minutes = lunch_window < 8 ? 5 * lunch_window : 40;
    }
    if (n.longest_gap < 0 || n.longest_gap > auto_longest_class_gap_max) {
        tell("Ange giltig maximal hållängd för automatisk utläggning i veckoschema.");
        n.longest_gap = 0;
    }
    if (n.least_break < 0 || n.least_break > auto_least_break_max) {
        tell("Ange giltig minsta rast för automatisk utläggning i veckoschema.");
        n.least_break = 0;
    }
    // A gap below this threshold counts as no limit and is stored as 0; this runs after the range
    // check.
    if (n.longest_gap < auto_longest_class_gap_no_limit_below) n.longest_gap = 0;
    // The result is also true when only silent clamps were made.
    return replaced;
}

}  // namespace

void store_list_options(Settings& settings, const ListOptionBoxes& boxes) {
    auto& alt = settings.alt_options;
    for (int i = 0; i < list_option_check_count; ++i) alt[i + 1] = boxes.option_checks[i];
    // The longest lesson is only kept from going negative, while the gap is clamped to
    // 0..alt_longest_gap_max.
    alt[alt_longest_lesson] = static_cast<int16_t>(
        std::max(0.0, rounded_box_number(boxes.longest_lesson_edit, longest_lesson_box_characters)));
    alt[alt_longest_gap] = static_cast<int16_t>(std::clamp(
        rounded_box_number(boxes.longest_gap_edit, longest_lesson_box_characters), 0.0, double(alt_longest_gap_max)));
}

void fill_list_option_boxes(Session& session, ListOptionBoxes& boxes) {
    const Settings& s = session.settings;
    const auto& alt = s.alt_options;
    for (int i = 0; i < list_option_check_count; ++i) boxes.option_checks[i] = alt[i + 1];
    // The staff-lunch option is shown only when a lunch length is set; otherwise its check is
    // cleared.
    boxes.staff_lunch_check_visible = s.lunch_length > 0;
    if (boxes.staff_lunch_check_visible)
        boxes.staff_lunch_check_caption =
            QStringLiteral("Minst") + sign_form(s.lunch_length) + QStringLiteral(" min lunch för personal");
    else
        boxes.option_checks[interval_staff_lunch_check] = 0;
    boxes.longest_lesson_edit = digits_or_empty(alt[alt_longest_lesson]);
    boxes.longest_gap_edit = digits_or_empty(alt[alt_longest_gap]);
    // The unplaced sort order is restored into the session from alt_options here.
    session.unplaced_sort_order = alt[alt_unplaced_sort_order];
    const ViewState& view = session.view;
    boxes.cross_options_enabled = view.view_kind == view_cross;
    // The interval options need a cross view and a marked interval whose end differs from its
    // start.
    boxes.interval_options_enabled =
        view.view_kind == view_cross && view.marked_interval_end != view.marked_interval_start;
    enable_staff_lunch_option(boxes, s.weekly_mode != 0);
}

void enable_staff_lunch_option(ListOptionBoxes& boxes, bool weekly_scheduling) {
    // The staff-lunch option is enabled only together with the interval options and only without
    // weekly scheduling.
    boxes.staff_lunch_check_enabled = boxes.interval_options_enabled && !weekly_scheduling;
}

bool store_placement_conditions(Session& session, PlacementConditionBoxes& boxes) {
    Settings& s = session.settings;
    auto& a = s.auto_conditions;
    bool replaced = false;
    const QString* times[] = {&boxes.earliest_start_edit, &boxes.latest_end_edit, &boxes.class_lunch_start_edit,
                              &boxes.class_lunch_end_edit};
    // The four times are stored at auto_earliest_start + 0..3, so those four constants must be
    // consecutive in this order. A time that fails to parse leaves the stored value in place and
    // marks the boxes for a refill.
    for (int i = 0; i < 4; ++i) {
        const int time = parse_time_of_day(session.dialogs, *times[i]);
        if (time < 0)
            replaced = true;
        else
            a[auto_earliest_start + i] = static_cast<int16_t>(time);
    }
    // The gap is rounded to whole five-minute steps (12 gives 5 * round(2.4) = 10), and the least
    // break is stored in fives (15 gives 3).
    ConditionNumbers n{rounded_box_number(boxes.class_lunch_minutes_edit),
                       5 * round_half_even(numeric_value(boxes.longest_class_gap_edit) / 5),
                       round_half_even(numeric_value(boxes.least_break_edit) / 5)};
    a[auto_place_whole_subject] = boxes.whole_subject_check;
    a[auto_leave_out_divided] = boxes.no_divided_lessons_check;
    a[auto_no_consecutive_days] = boxes.no_consecutive_days_check;
    a[auto_subject_once_a_day] = boxes.subject_once_a_day_check;
    a[auto_place_together] = boxes.place_together_check;
    a[auto_advanced_search] = boxes.advanced_search_check;
    read_together_lines(s, boxes.together_subjects_edit);

    // correct_conditions is called first in the expression, so it always runs and its messages
    // show even when replaced is already true.
    replaced = correct_conditions(session, n) || replaced;
    a[auto_class_lunch_minutes] = static_cast<int16_t>(n.lunch_minutes);
    a[auto_longest_class_gap] = static_cast<int16_t>(n.longest_gap);
    a[auto_least_break] = static_cast<int16_t>(n.least_break);
    // The boxes are refilled only when a value was replaced, so they show the stored values.
    if (replaced) fill_placement_condition_boxes(s, boxes);
    return replaced;
}

void mark_option_edit(Session& session) {
    // Option edits mark the session modified only when the timetable holds something to save.
    if (session.timetable.holds_something_to_save()) session.modified = true;
}

void fill_placement_condition_boxes(const Settings& settings, PlacementConditionBoxes& boxes) {
    const auto& a = settings.auto_conditions;
    boxes.earliest_start_edit = format_time_of_day(a[auto_earliest_start]);
    boxes.latest_end_edit = format_time_of_day(a[auto_latest_end]);
    boxes.class_lunch_start_edit = format_time_of_day(a[auto_class_lunch_start]);
    boxes.class_lunch_end_edit = format_time_of_day(a[auto_class_lunch_end]);
    boxes.class_lunch_minutes_edit = digits_or_empty(a[auto_class_lunch_minutes]);
    boxes.longest_class_gap_edit = digits_or_empty(a[auto_longest_class_gap]);
    // The least break is stored in fives and shown in minutes, with 0 shown as an empty box.
    boxes.least_break_edit = a[auto_least_break] > 0 ? number_text(5 * a[auto_least_break]) : QString();
    boxes.subject_once_a_day_check = a[auto_subject_once_a_day];
    boxes.whole_subject_check = a[auto_place_whole_subject];
    boxes.no_divided_lessons_check = a[auto_leave_out_divided];
    boxes.no_consecutive_days_check = a[auto_no_consecutive_days];
    boxes.place_together_check = a[auto_place_together];
    boxes.advanced_search_check = a[auto_advanced_search];
    boxes.together_subjects_edit.clear();
    // Each line is ended by CR LF, the form read_together_lines expects when it reads the box
    // back.
    const int lines = std::clamp<int>(a[auto_together_line_count], 0, max_subjects_together);
    for (int i = 1; i <= lines; ++i)
        boxes.together_subjects_edit += settings.subjects_together[i] + QStringLiteral("\r\n");
}
