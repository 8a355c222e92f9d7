/*
 * Holds the lesson dialog's logic apart from its widgets: loading subjects, decoding group codes,
 * default percentages, the length sum, clearing fields and the fixed lesson length. Every text
 * change goes through set_field, which skips unchanged text and refreshes the length sum on the
 * new-lesson position. clear_all_fields resets everything but spares the text fields during a
 * marking, while clear_for_new_lesson honours the keep boxes. Both recompute the percentages after
 * the split type and divisions are settled.
 */
#include "editing/lesson_dialog_state.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"

#include <algorithm>

namespace {

// The tim/min frame and the panel's text box of the comparison panel, in twips.
constexpr double comparison_frame_left = 10185;
constexpr double comparison_text_left = 6000;

}  // namespace

// The wide layout includes the comparison panel: 1.128 × 10185 ≈ 11489 twips, against 0.99 × 6000
// = 5940 without it.
double lesson_dialog_width(const LessonDialogLayout& layout) {
    return layout.wide ? 1.128 * comparison_frame_left : 0.99 * comparison_text_left;
}

void load_lesson_dialog(const Session& session, LessonDialogState& dialog) {
    const EntityLists& lists = session.timetable;
    dialog.fields.subject_items.clear();
    // Subjects are numbered from 1, so item i-1 of the list is subject i.
    for (int i = 1; i <= lists.subject_count; ++i) dialog.fields.subject_items << lists.subject_designations[i];
    dialog.fields.confirm_changes = session.settings.confirm_changes != 0;
}

int shown_row(const LessonDialogState& dialog) {
    // A position outside subject_lesson_rows yields row 0 instead of an index out of range.
    const int position = dialog.lesson_dialog_position;
    return position >= 0 && position < static_cast<int>(dialog.subject_lesson_rows.size())
               ? dialog.subject_lesson_rows[position]
               : 0;
}

bool on_new_lesson_position(const LessonDialogState& dialog) {
    return dialog.lesson_dialog_position > dialog.subject_lesson_count;
}

// The code's digits carry the parts: units index the split-type name (0 gives none), tens mean
// classes, hundreds staff and thousands rooms. So 1013 gives name 3, rooms and classes, but no
// staff.
GroupCodeFields decode_group_code(int group_code) {
    GroupCodeFields shown;
    int g = group_code;
    if (g % 10 > 0) shown.split_type = fixed_tables().group_part_names[g % 10];
    if (g >= 1000) {
        shown.rooms = true;
        g -= 1000;
    }
    if (g >= 100) {
        shown.staff = true;
        g -= 100;
    }
    shown.classes = g >= 10;
    return shown;
}

Percentages default_percentages(const QString& split_type, bool classes, bool staff) {
    const QString s = trim_blanks(upper_case(split_type));
    const auto& names = fixed_tables().group_part_names;
    int k = 1;
    while (k <= 9 && names[k] != s) ++k;
    // The matched index picks the share: 1–2 give 50, 3–5 give 33, 6–9 give 25, and no match gives
    // 100. An undivided side stays 100, so index 4 with only classes divided gives staff 100 and
    // class 33.
    const int share = k <= 2 ? 50 : k <= 5 ? 33 : k <= 9 ? 25 : 100;
    return {staff ? share : 100, classes ? share : 100};
}

void set_default_percentages(LessonDialogState& dialog) {
    LessonDialogFields& f = dialog.fields;
    const Percentages p = default_percentages(f.split_type, f.divided_classes, f.divided_staff);
    f.texts[field_staff_percent] = sign_form(p.staff);
    f.texts[field_class_percent] = sign_form(p.class_);
}

QString length_sum(const QString& lengths) {
    double sum = 0;
    int count = 0;
    // Walks the blank-separated lengths until both parts are empty. A sum shows only for two or
    // more lengths with a positive total, so "40 45" gives 85 and a lone "40" gives nothing.
    for (SplitResult split = split_fields(lengths); !split.split_first.isEmpty() || !split.split_rest.isEmpty();
         split = split_fields(split.split_rest)) {
        sum += numeric_value(split.split_first);
        ++count;
    }
    return count >= 2 && sum > 0 ? QStringLiteral("= ") + sign_form(sum) : QString();
}

void lengths_changed(LessonDialogState& dialog) {
    if (on_new_lesson_position(dialog)) dialog.fields.length_sum_text = length_sum(dialog.fields.texts[field_lengths]);
}

void set_field(LessonDialogState& dialog, int field, const QString& text) {
    QString& shown = dialog.fields.texts[field];
    // Unchanged text returns early, so the sum is recomputed only on a real change.
    if (shown == text) return;
    shown = text;
    if (field == field_lengths) lengths_changed(dialog);
}

void clear_all_fields(Session& session, LessonDialogState& dialog) {
    LessonDialogFields& f = dialog.fields;
    // During a day-column marking or an overview drag, the text fields hold the marking and are
    // kept; everything else is still reset.
    const bool marking = session.view.day_column_mouse_mode == 1 || session.overview_drag_active;
    if (!marking) {
        for (int i = 0; i <= field_weeks; ++i) set_field(dialog, i, QString());
        const EntityLists& lists = session.timetable;
        // A subject of kind -1 gets "-" in the three designation fields; the index is clamped to
        // 0..block_subject.
        if (lists.subject_kinds[std::clamp<int>(lists.current_subject, 0, block_subject)] == -1) {
            for (int i : {field_classes, field_staff, field_rooms}) set_field(dialog, i, QStringLiteral("-"));
        }
    }
    f.split_type.clear();
    dialog.dialog_added_students.clear();
    dialog.dialog_removed_students.clear();
    f.divided_classes = f.divided_staff = f.divided_rooms = false;
    set_default_percentages(dialog);
    f.length_sum_text.clear();
    f.comparison_text.clear();
    session.marking = MarkingTemplate{};
}

void clear_for_new_lesson(LessonDialogState& dialog) {
    LessonDialogFields& f = dialog.fields;
    for (int i = 0; i < keep_box_count; ++i) {
        // Keep box i guards field i for the first keep_box_count fields. The box at field_hidden
        // also guards the split type and the divisions.
        if (!f.keep[i]) set_field(dialog, i, QString());
    }
    dialog.dialog_added_students.clear();
    dialog.dialog_removed_students.clear();
    if (!f.keep[field_hidden]) {
        f.split_type.clear();
        f.divided_classes = f.divided_staff = f.divided_rooms = false;
    }
    // Weeks are emptied whatever the keep boxes say.
    set_field(dialog, field_weeks, QString());
    set_default_percentages(dialog);
}

void keep_box_clicked(LessonDialogState& dialog, int box) {
    // Unticking any box drops "Alla"; unticking "Alla" itself leaves the boxes as they are.
    if (!dialog.fields.keep[box]) dialog.fields.keep_all = false;
}

void keep_all_clicked(LessonDialogState& dialog) {
    if (dialog.fields.keep_all) dialog.fields.keep.fill(true);
}

void clear_keep_boxes(LessonDialogState& dialog) {
    dialog.fields.keep.fill(false);
    dialog.fields.keep_all = false;
}

std::optional<int> fixed_lesson_length(const Session& session) {
    const Settings& s = session.settings;
    // Applies only with fixed times switched on (exactly 1) and at least one interval.
    if (s.fixed_times_on != 1 || s.fixed_time_count < 1) return std::nullopt;
    const auto interval_length = [&](int j) -> std::optional<int> {
        const auto& times = s.fixed_times[j];
        if (!is_time_of_day(times[0]) || !is_time_of_day(times[1])) return std::nullopt;
        return parse_time_of_day(session.dialogs, times[1]) - parse_time_of_day(session.dialogs, times[0]);
    };
    const std::optional<int> length = interval_length(1);
    if (!length || *length < 1) return std::nullopt;
    // Every interval up to the smaller of the count and max_fixed_times must match the first. An
    // unparsable interval gives nullopt, which never equals a length.
    for (int j = 2; j <= std::min<int>(s.fixed_time_count, max_fixed_times); ++j) {
        if (interval_length(j) != length) return std::nullopt;
    }
    // The common interval length times five, so 9 gives 45.
    return *length * 5;
}
