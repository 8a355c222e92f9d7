/*
 * Keeps the recent class and staff lists as fixed-width codes joined without separators, oldest
 * first. add_recent_code is the one place that edits a list, and update_recent_lists feeds it a
 * picked-up lesson's staff and then its classes.
 */
#include "grid/recent_lists.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "session/view_state.h"

#include <algorithm>

namespace {

}  // namespace

void add_recent_code(QString& codes, const QString& code) {
    // The scan steps a whole code at a time, so a match can never straddle two codes; only the
    // first match is cut out.
    for (qsizetype at = 0; at + entity_code_length <= codes.size(); at += entity_code_length) {
        if (QStringView(codes).mid(at, entity_code_length) == code) {
            codes.remove(at, entity_code_length);
            break;
        }
    }
    codes += code;
    // Keeps the newest codes only: a thirteenth code pushes out the oldest, and a shorter list is
    // kept whole.
    codes = codes.right(recent_code_limit * entity_code_length);
}

int recent_code_entry(const QString& codes, int k) {
    // Only the first three characters of code k are read as the number.
    return static_cast<int>(numeric_value(codes.mid(k * entity_code_length, 3)));
}

void update_recent_lists(ViewState& view, const Timetable& timetable, int lesson) {
    const QString& staff = timetable.lesson_staff[lesson];
    // Slot 0 of dragged_staff_codes stays unused, so the count is capped at its size less one.
    // Staff past that cap go neither into the drag nor into the recent list.
    const int staff_count = std::min<int>(code_count(staff), static_cast<int>(view.dragged_staff_codes.size()) - 1);
    for (int i = 1; i <= staff_count; ++i) {
        const QString code = staff.mid((i - 1) * entity_code_length, entity_code_length);
        view.dragged_staff_codes[i] = code;
        add_recent_code(view.recent_staff_codes, code);
    }
    view.dragged_staff_count = static_cast<int16_t>(staff_count);

    const QString& classes = timetable.lesson_classes[lesson];
    // Classes have no cap: every class code of the lesson is added.
    for (int i = 0; i < code_count(classes); ++i)
        add_recent_code(view.recent_class_codes, classes.mid(i * entity_code_length, entity_code_length));
}
