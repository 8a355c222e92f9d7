// Editing: the example school is opened and a sequence of editing commands
// runs on it, their arguments and the answers to their questions taken from
// the input. After every command the lesson count has changed only as the
// command may change it, and no undo entry names an empty row or a row past
// the last lesson, and the collision index kept in step with the table
// equals one built afresh. At the end the timetable must make the round trip: the
// save after the edits is the save after reopening it, unless an edit left a
// list that its reader reports (a designation twice), as the program allows.
#include "fuzz_support.h"

#include "allocation/allocation_details.h"
#include "editing/bulk_operations.h"
#include "editing/lesson_dialog_state.h"
#include "editing/lesson_dialog_steps.h"
#include "editing/lesson_storing.h"
#include "editing/list_changes.h"
#include "editing/quick_lessons.h"
#include "grid_editing/drop.h"
#include "grid_editing/marking.h"
#include "grid_editing/undo_list.h"
#include "model/collision_index.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "platform/codepage.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

namespace {

// The input read byte by byte; past its end every read gives 0.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool at_end() const { return at_ >= size_; }
    int byte() { return at_ < size_ ? data_[at_++] : 0; }
    // 0..bound-1; 0 when bound is below 1.
    int number(int bound) { return bound < 1 ? 0 : byte() % bound; }
    // The same from two bytes, for rows of a table of thousands.
    int wide_number(int bound) { return bound < 1 ? 0 : (byte() << 8 | byte()) % bound; }
    bool flag() { return byte() % 2 == 1; }

    // A text of a multi-line box: up to six pieces, each a word the example
    // school knows, a form the readers treat specially, or one character of
    // the code page other than a control character (a tab aside), which no
    // box of the program takes.
    QString text() {
        static const QStringList words = {
            "SV",  "MA",       "EN",   "7A",   "8B",   "ABE",       "SLA",    "A11",   "-",    "40",
            "60",  "40 60",    "1h30", "MÅN",  "9.00", "MÅN 9.00",  "TIS 13.30", "2635", "2701-2705",
            "HT",  "VT",       "%%",   "50",   "abc",  "9999",      "12345678901", " ",  "\t",   "\r\n",
            "0",   "200",      "1 AV 2", "XY", "7a",   "EJ MÅN FM", ",",     "2801",  "60",   "2635 2637"};
        QString text;
        for (int pieces = number(7); pieces > 0; --pieces) {
            const int choice = byte();
            if (choice < 200) {
                text += words[choice % words.size()];
                continue;
            }
            const char c = static_cast<char>(byte());
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') text += codepage::decode(QByteArray(1, c));
        }
        return text;
    }
    // A new line for a list: a designation, new or one that a list holds,
    // with a description after it or not.
    QString list_line() {
        static const QStringList designations = {"SV", "MA", "7A", "8B", "ABE", "SLA", "A11", "XY", "NY", "Q9"};
        QString line = designations[number(static_cast<int>(designations.size()))];
        if (flag()) line += QStringLiteral(" Beskrivning");
        return line;
    }
    // A text of a one-line box, which holds no line end (and, as typed, no tab).
    QString line() { return text().remove(QStringLiteral("\r\n")).remove(u'\t'); }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

enum Command { store, quick, bulk, move, drop, undo, list_edit, staff_detail, block, command_count };

// The answers to the questions of one command: Yes or No by the input.
void answer_from(Input& in, fuzz::FuzzSession& ts) {
    ts.dialogs.answers.clear();
    ts.dialogs.inputs.clear();
    for (int i = 0; i < 4; ++i) ts.dialogs.answers.push_back(in.flag() ? Answer::Yes : Answer::No);
}

// A row of the lesson table that holds a lesson; 0 when none is chosen.
int some_lesson(Input& in, const Timetable& t) {
    const int row = 1 + in.wide_number(t.lesson_count);
    return row <= t.lesson_count && t.lesson_table[row][col_subject] != 0 ? row : 0;
}

void store_a_lesson(Input& in, Session& session) {
    Timetable& t = session.timetable;
    // The lesson dialog never opens on a block: its openers pass blocks over
    // and the overview list shows none.
    const int lesson = in.flag() ? some_lesson(in, t) : 0;
    if (t.lesson_table[lesson][col_subject] == block_subject) return;
    LessonDialogState dialog;
    load_lesson_dialog(session, dialog);
    session.lesson_to_edit = static_cast<int16_t>(lesson);
    t.current_subject = static_cast<int16_t>(1 + in.number(t.subject_count));
    refresh_lesson_dialog(session, dialog);
    for (const int field : {field_classes, field_staff, field_rooms, field_lengths, field_day_time, field_note,
                            field_staff_percent, field_weeks, field_class_percent})
        if (in.flag()) set_field(dialog, field, in.line());
    if (in.number(4) == 0) dialog.fields.split_type = in.line();
    dialog.fields.separate_weeks = in.number(4) == 0;
    dialog.storing_marking_template = in.number(8) == 0;
    const int before = t.lesson_count;
    const bool creating = on_new_lesson_position(dialog);
    store_lesson(session, dialog);
    if (t.lesson_count < before || (!creating && t.lesson_count != before))
        fuzz::fault(QStringLiteral("storing a lesson changed the lesson count from %1 to %2")
                        .arg(before)
                        .arg(t.lesson_count));
}

void create_quick(Input& in, Session& session) {
    Timetable& t = session.timetable;
    QuickLessonFields fields;
    for (QString& text : fields.texts) text = in.line();
    for (int i = 0; i < 3; ++i) fields.chosen_days[in.number(static_cast<int>(fields.chosen_days.size()))] = true;
    t.current_subject = static_cast<int16_t>(1 + in.number(t.subject_count));
    t.current_class = static_cast<int16_t>(1 + in.number(t.class_count));
    const int before = t.lesson_count;
    const int created = create_quick_lessons(session, fields);
    if (t.lesson_count != before + created)
        fuzz::fault(QStringLiteral("quick lessons reported %1 lessons, the count went from %2 to %3")
                        .arg(created)
                        .arg(before)
                        .arg(t.lesson_count));
}

void run_bulk(Input& in, Session& session) {
    static const BulkOperation operations[] = {
        BulkOperation::delete_permanently, BulkOperation::recall_placements, BulkOperation::recall_staff,
        BulkOperation::remove_students,    BulkOperation::move_by_days,      BulkOperation::copy_by_days};
    const Timetable& t = session.timetable;
    BulkRequest request;
    request.operation = operations[in.number(static_cast<int>(std::size(operations)))];
    request.subjects = t.subject_designations[1 + in.number(t.subject_count)];
    request.all_lessons = in.number(4) == 0;
    request.day_shift = QString::number(in.number(5) - 2);
    request.start_day = QStringLiteral("Måndag");
    int16_t selected = 0;
    const int before = t.lesson_count;
    run_bulk_operation(session, request, selected);
    const bool fewer = request.operation == BulkOperation::delete_permanently;
    const bool more = request.operation == BulkOperation::copy_by_days;
    if ((!fewer && t.lesson_count < before) || (!more && t.lesson_count > before))
        fuzz::fault(QStringLiteral("a bulk operation changed the lesson count from %1 to %2")
                        .arg(before)
                        .arg(t.lesson_count));
}

// A placement as a drop on the grid leaves it: the old place kept for undo.
void move_a_lesson(Input& in, Session& session) {
    Timetable& t = session.timetable;
    const int row = some_lesson(in, t);
    if (row == 0) return;
    LessonRow& lesson = t.lesson_table[row];
    const int day = 1 + in.number(session.settings.days_per_week);
    const int start = session.settings.day_start + in.number(60);
    // A drop on the grid places a lesson only within the school day.
    if (!fits_school_day(session, start, lesson[col_length])) return;
    t.undo_before_length = lesson[col_length];
    t.undo_before_day = lesson[col_day];
    t.undo_before_start = lesson[col_start];
    lesson[col_day] = static_cast<int16_t>(day);
    lesson[col_start] = static_cast<int16_t>(start);
    push_undo(session, row, undo_moved, 0);
}

// The press on the label keeps the lesson's place for undo, then the drop.
void drop_on_the_list(Input& in, Session& session) {
    Timetable& t = session.timetable;
    DragState drag;
    drag.dragged_lesson = static_cast<int16_t>(some_lesson(in, t));
    if (drag.dragged_lesson == 0) return;
    const LessonRow& lesson = t.lesson_table[drag.dragged_lesson];
    t.undo_before_length = lesson[col_length];
    t.undo_before_day = lesson[col_day];
    t.undo_before_start = lesson[col_start];
    const int before = t.lesson_count;
    drop_on_overview_list(session, drag);
    if (t.lesson_count > before) fuzz::fault(QStringLiteral("a drop on the list added a lesson"));
}

void undo_entries(Input& in, Session& session) {
    const int before = session.timetable.lesson_count;
    restore_undo_entries(session, 1 + in.number(undo_entry_count(session.timetable)));
    if (session.timetable.lesson_count != before) fuzz::fault(QStringLiteral("undoing changed the lesson count"));
}

// An edit in the list editor: the list reordered, a line added or taken
// out, blanks and blank lines around, the last line end left off.
void edit_a_list(Input& in, Session& session) {
    static const QString captions[] = {QStringLiteral("Ämneslista"), QStringLiteral("Klasslista"),
                                       QStringLiteral("Personallista"), QStringLiteral("Salslista")};
    static QString EntityLists::*const texts[] = {&EntityLists::subject_list_text, &EntityLists::class_list_text,
                                                  &EntityLists::staff_list_text, &EntityLists::room_list_text};
    const int kind = in.number(4);
    QStringList lines = (session.timetable.*texts[kind]).split(QStringLiteral("\r\n"));
    switch (in.number(4)) {
    case 0: std::reverse(lines.begin(), lines.end()); break;
    case 1: lines.insert(in.number(static_cast<int>(lines.size()) + 1), in.list_line()); break;
    case 2:
        if (!lines.isEmpty()) lines.removeAt(in.number(static_cast<int>(lines.size())));
        break;
    default:
        for (QString& line : lines) line = QStringLiteral("  ") + line + QStringLiteral(" \r\n");
        break;
    }
    QString edited = lines.join(QStringLiteral("\r\n"));
    if (in.flag()) edited = edited.trimmed();
    const int before = session.timetable.lesson_count;
    apply_list_changes(session, captions[kind], edited);
    if (session.timetable.lesson_count != before) fuzz::fault(QStringLiteral("a list edit changed the lesson count"));
}

void store_a_detail(Input& in, Session& session) {
    Timetable& t = session.timetable;
    t.current_staff = static_cast<int16_t>(1 + in.number(t.staff_count));
    const StaffDetailField field = static_cast<StaffDetailField>(1 + in.number(3));
    // Only the wish text is a box of several lines.
    const QString text = field == StaffDetailField::wish_text ? in.text() : in.line();
    // The window refuses a percent that the file cannot keep.
    if (field == StaffDetailField::service_percent && !is_storable_service_percent(text)) return;
    store_staff_detail(session, field, text);
}

void lay_a_block(Input& in, Session& session) {
    const Settings& s = session.settings;
    MarkedRange range;
    range.day = static_cast<int16_t>(1 + in.number(s.days_per_week));
    range.start = static_cast<int16_t>(s.day_start + in.number(60));
    range.slot_count = static_cast<int16_t>(1 + in.number(12));
    // A marking lies within the school day.
    if (!fits_school_day(session, range.start, 5 * range.slot_count)) return;
    const int before = session.timetable.lesson_count;
    lay_block(session, range, in.flag());
    if (session.timetable.lesson_count > before + 1) fuzz::fault(QStringLiteral("a block added several lessons"));
}

// Whether the command's messages reported a list that the file keeps as it
// is (a designation twice, or in two lists): the next opening reports it again.
bool reported_a_list(const fuzz::FuzzSession& ts) {
    return std::any_of(ts.dialogs.messages().begin(), ts.dialogs.messages().end(), [](const auto& shown) {
        return shown.title == QStringLiteral("Fel i lista") ||
               shown.title == QStringLiteral("Dubbel användning av beteckning");
    });
}

void check_undo_entries(const Timetable& t) {
    for (int row = 1; row <= undo_entry_count(t); ++row) {
        const int lesson = t.undo_table[row][0];
        if (lesson < 1 || lesson > t.lesson_count || t.lesson_table[lesson][col_subject] == 0)
            fuzz::fault(QStringLiteral("undo entry %1 names row %2, which holds no lesson (%3 lessons)")
                            .arg(row)
                            .arg(lesson)
                            .arg(t.lesson_count));
    }
}

// The index that the collision checks keep in step, brought up to date as
// the next check would, holds what an index built afresh holds.
void check_collision_index(Session& session) {
    const CollisionIndex& kept = collision_index(session);
    CollisionIndex fresh;
    fresh.refresh(session.timetable);
    if (!kept.same_content(fresh))
        fuzz::fault(QStringLiteral("the collision index kept in step differs from one built afresh"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    fuzz::fresh_program_folder();
    const QString folder = fuzz::fresh_folder(QStringLiteral("first"));
    fuzz::copy_stored_set(QStringLiteral("exempelskolan"), folder);
    const auto opened = fuzz::open_set(folder, QStringLiteral("exempelskolan"));
    if (!fuzz::ended_without_message(*opened))
        fuzz::fault(QStringLiteral("the example school does not open"), opened.get());
    Session& session = opened->session;

    Input in(data, size);
    bool lists_reported = false;
    for (int step = 0; step < 40 && !in.at_end(); ++step) {
        answer_from(in, *opened);
        switch (in.number(command_count)) {
        case store: store_a_lesson(in, session); break;
        case quick: create_quick(in, session); break;
        case bulk: run_bulk(in, session); break;
        case move: move_a_lesson(in, session); break;
        case drop: drop_on_the_list(in, session); break;
        case undo: undo_entries(in, session); break;
        case list_edit:
            edit_a_list(in, session);
            lists_reported = lists_reported || reported_a_list(*opened);
            break;
        case staff_detail: store_a_detail(in, session); break;
        default: lay_a_block(in, session); break;
        }
        if (opened->exit.ended) return 0;
        check_undo_entries(session.timetable);
        check_collision_index(session);
        opened->dialogs.clear();
    }
    if (!lists_reported) fuzz::check_round_trip(*opened);
    return 0;
}
