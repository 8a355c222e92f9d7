#include "editing/new_lesson_rows.h"
#include "grid_editing/lesson_commands.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <cmath>

namespace {

const QString separate_title = QStringLiteral("Separera");

// The i-th of k codes of a list for the i-th of k lessons: the last takes
// every code from the k-th on; none becomes "000X".
QString dealt_code(const QString& list, int i, int k) {
    const QString code = i == k ? list.mid(4 * (i - 1)) : list.mid(4 * (i - 1), 4);
    return code.isEmpty() ? QStringLiteral("000X") : code;
}

// The warning when the staff or rooms do not match the classes one to one.
QString count_problem(const Timetable& t, int lesson, int k) {
    const QString& staff = t.lesson_staff[lesson];
    const QString& rooms = t.lesson_rooms[lesson];
    const bool staff_differ = has_codes(staff) && staff.size() / 4 != k;
    const bool rooms_differ = has_codes(rooms) && rooms.size() / 4 != k;
    if (staff_differ && rooms_differ)
        return QStringLiteral("Antal personal och antal salar stämmer inte överens med antal klasser.");
    if (staff_differ) return QStringLiteral("Antal personal stämmer inte överens med antal klasser.");
    if (rooms_differ) return QStringLiteral("Antal salar stämmer inte överens med antal klasser.");
    return {};
}

// A new row with the lesson's numbers, note and weeks but no students.
int write_part(Session& s, int lesson, const QString& title) {
    Timetable& t = s.timetable;
    const int row = new_lesson_row(s, title);
    copy_lesson_columns(t, lesson, row);
    t.lesson_table[row][col_lesson_id] = next_lesson_id(s);
    t.lesson_notes[row] = t.lesson_notes[lesson];
    t.lesson_weeks[row] = t.lesson_weeks[lesson];
    t.lesson_count = static_cast<int16_t>(row);
    return row;
}

void end_renumbering(Session& s) {
    s.modified = true;
    clear_undo(s);
    call_hook(s.main_window.display);
    rebuild_overview_list(s);
}

}  // namespace

void separate_lesson(Session& session, int lesson) {
    Timetable& t = session.timetable;
    const int k = static_cast<int>(t.lesson_classes[lesson].size() / 4);
    if (k < 2 || !has_rows_for(session, k - 1, separate_title)) return;
    const QString problem = count_problem(t, lesson, k);
    if (!problem.isEmpty()) session.dialogs.message(problem, separate_title, MessageIcon::Exclamation);
    const QString question = QStringLiteral("Vill du ") + (problem.isEmpty() ? QString() : QStringLiteral("ändå ")) +
                             QStringLiteral("separera ") + lesson_name(t, lesson) + QStringLiteral(" i ") +
                             sign_form(k) + QStringLiteral(" lektioner?");
    if (session.dialogs.question(question, separate_title, QuestionButtons::YesNo) != Answer::Yes) return;
    for (int i = 2; i <= k; ++i) {
        const int row = write_part(session, lesson, separate_title);
        t.lesson_classes[row] = t.lesson_classes[lesson].mid(4 * (i - 1), 4);
        t.lesson_staff[row] = dealt_code(t.lesson_staff[lesson], i, k);
        t.lesson_rooms[row] = dealt_code(t.lesson_rooms[lesson], i, k);
    }
    for (QString* list : {&t.lesson_classes[lesson], &t.lesson_staff[lesson], &t.lesson_rooms[lesson]})
        *list = list->left(4);
    end_renumbering(session);
}

void divide_lesson(Session& session, int lesson) {
    Timetable& t = session.timetable;
    const int length = t.lesson_table[lesson][col_length];
    const QString title = QStringLiteral("Dela");
    if (length < 20 || !has_rows_for(session, 1, title)) return;
    // Starts lie on five-minute steps: the minutes past a whole step go to
    // the second half, so that it starts where the first one ends.
    const int second = (length - length % 10) / 2 + length % 5;
    const int first = length - second;
    const int row = write_part(session, lesson, title);
    t.lesson_classes[row] = t.lesson_classes[lesson];
    t.lesson_staff[row] = t.lesson_staff[lesson];
    t.lesson_rooms[row] = t.lesson_rooms[lesson];
    t.lesson_table[lesson][col_length] = static_cast<int16_t>(first);
    t.lesson_table[row][col_length] = static_cast<int16_t>(second);
    t.lesson_table[row][col_start] =
        static_cast<int16_t>(t.lesson_table[lesson][col_start] + std::nearbyint(first / 5.0));
    end_renumbering(session);
}
