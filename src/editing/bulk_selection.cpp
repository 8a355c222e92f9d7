/*
 * Builds the lesson selection behind the bulk dialog's "OK". select_bulk_lessons first decides
 * which rows may be chosen at all. It then lets "Alla", the subject text and the staff, class and
 * room lists add marks through a shared SelectionRun, lets the week range add or remove marks,
 * counts the marks and shows a summary. Marks from different criteria are only ever added, so a
 * lesson named by any of them is chosen, and the week rule is the only step that clears a mark.
 * For a permanent deletion, lessons that keep some of their codes or weeks get PartialRemoval
 * entries rather than marks. Those entries wait until apply_partial_removals writes them. Also
 * reads the week range, asks for a removal option and builds the criterion pick lists.
 */
#include "editing/bulk_selection.h"

#include "allocation/allocation_details.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "model/work_groups.h"
#include "session/session.h"

#include <QHash>
#include <cmath>

namespace {

// Caption of every warning and summary message that the selection shows.
const QString bulk_selection_title = QStringLiteral("Flytta/återkalla/ta bort");

// The kinds that a deletion takes from lessons, in the summary's order.
enum RemovedKind { removed_staff = 1, removed_classes = 2, removed_rooms = 4, removed_weeks = 8 };

// State of one selection, alive only inside select_bulk_lessons, since it holds references to the
// session and the request. Both vectors are indexed by lesson row, with row 0 unused.
struct SelectionRun {
    Session& session;
    const BulkRequest& request;
    BulkSelection selection;
    // Rows that any criterion may mark, set once at the start; rows outside it are never marked by
    // subjects, lists or the "eller" week rule.
    std::vector<bool> qualifies;

    // Only sets a mark; marking a row twice leaves it at 1, so the later sum counts each lesson
    // once.
    void mark(int row) { selection.selection_marks[row] = 1; }
};

// Whether each designation of a list is a word of a criterion, worked out
// once per designation.
template <std::size_t N>
class NamedDesignations {
public:
    // Keeps references to the designations and the criterion, so it must not outlive them. known_
    // caches per index: -1 not yet tested, 0 not named, 1 named.
    NamedDesignations(const std::array<QString, N>& designations, const QString& criterion)
        : designations_(designations), criterion_(criterion), known_(N, -1) {}

    bool named(int index) {
        // An index outside the table, or a slot with an empty designation, never counts as named.
        if (index < 0 || static_cast<std::size_t>(index) >= N || designations_[index].isEmpty()) return false;
        if (known_[index] < 0) known_[index] = contains_word(criterion_, designations_[index]) ? 1 : 0;
        return known_[index] == 1;
    }
    // find_common_word(designations of the list, criterion) is not empty: a
    // list that names nothing reads as "-".
    bool names_any(const QString& codes) {
        // A code list is read four characters at a time. It counts as named as soon as one code's
        // designation is a word of the criterion.
        bool any_designation = false;
        for (qsizetype i = 0; i < codes.size(); i += 4) {
            const int index = entity_code_index(codes.mid(i, 4));
            if (named(index)) return true;
            any_designation = any_designation ||
                              (index >= 0 && static_cast<std::size_t>(index) < N && !designations_[index].isEmpty());
        }
        // A list with no code that has a designation, an empty one for instance, is named only
        // when the criterion holds the word "-", so "-" picks lessons without any staff, class or
        // room.
        return !any_designation && contains_word(criterion_, QStringLiteral("-"));
    }

private:
    const std::array<QString, N>& designations_;
    const QString& criterion_;
    std::vector<int8_t> known_;
};

// The partial-removal rule for one row that the criterion names.
template <std::size_t N>
void select_part(SelectionRun& run, int row, TrackedColumn<QString> LessonStore::*texts,
                 NamedDesignations<N>& designations) {
    // Row's code list in the column that the member pointer chooses (staff, classes or rooms).
    const QString& codes = (run.session.timetable.*texts)[row];
    const int option = run.request.part_removal_option;
    // The whole lesson is marked when it has just one code, when option 1 ("delete anyway") is
    // set, or when the operation is not a deletion.
    if (codes.size() == 4 || option == 1 || !run.request.deleting()) {
        run.mark(row);
        return;
    }
    // With several codes and option 3 the lesson stays untouched. An empty or shorter list is also
    // left unmarked here.
    if (codes.size() <= 4 || option != 2) return;
    QString kept;
    // Option 2 keeps the codes the criterion does not name. Example: codes AAAABBBB with only AAAA
    // named gives kept "BBBB", so the row is not marked and BBBB is written back later.
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const QString code = codes.mid(i, 4);
        if (!designations.named(entity_code_index(code))) kept += code;
    }
    // Every code was named, so nothing would remain; the whole lesson is marked instead.
    if (kept.isEmpty()) {
        run.mark(row);
        return;
    }
    run.selection.partial_removals.push_back({row, texts, kept});
}

template <std::size_t N>
void select_by_codes(SelectionRun& run, const QString& criterion, TrackedColumn<QString> LessonStore::*texts,
                     const std::array<QString, N>& table) {
    // One cache per call, so each designation is tested against the criterion at most once,
    // however many lessons use it.
    NamedDesignations<N> designations(table, criterion);
    const Timetable& t = run.session.timetable;
    for (int row = 1; row <= t.lesson_count; ++row)
        if (run.qualifies[row] && designations.names_any((t.*texts)[row]))
            select_part(run, row, texts, designations);
}

void select_by_subjects(SelectionRun& run) {
    // No subject text means no subject criterion; the lessons stay as the other criteria leave
    // them.
    const QString text = trim_blanks(run.request.subjects);
    if (text.isEmpty()) return;
    // Blanks around the key and each designation make this a whole-word test. A subject "MA" is
    // named only if " MA " occurs in the key, so "MAT" alone does not name it.
    const QString key = u' ' + normalize_designation(replace_commas(text)) + u' ';
    const Timetable& t = run.session.timetable;
    std::array<int8_t, block_subject + 1> named;
    named.fill(-1);
    for (int row = 1; row <= t.lesson_count; ++row) {
        const int subject = t.lesson_table[row][col_subject];
        // Non-qualifying rows and subject numbers outside 0..block_subject are skipped; named
        // caches the test per subject number.
        if (!run.qualifies[row] || subject < 0 || subject > block_subject) continue;
        if (named[subject] < 0) named[subject] = key.contains(u' ' + t.subject_designations[subject] + u' ') ? 1 : 0;
        if (named[subject] == 1) run.mark(row);
    }
}

void selection_warning(Session& session, const QString& text) {
    session.dialogs.message(text, bulk_selection_title, MessageIcon::Exclamation);
}

// A staff or class criterion: "-" or nothing after expanding is no criterion.
bool usable_criterion(Session& session, const QString& criterion, const char* message) {
    // An empty or "-" expansion is refused with the given warning, so the list's criterion is
    // skipped while the others still run.
    if (!criterion.isEmpty() && criterion != QLatin1String("-")) return true;
    selection_warning(session, QString::fromUtf8(message));
    return false;
}

void select_by_lists(SelectionRun& run) {
    Session& s = run.session;
    const Timetable& t = s.timetable;
    const BulkRequest& r = run.request;
    // Staff are expanded through work teams and classes through work units before matching. Each
    // list runs independently and adds its marks.
    if (!r.staff.isEmpty()) {
        const QString criterion = expand_work_teams(t, s.settings, r.staff);
        if (usable_criterion(s, criterion, "Inga giltiga signaturer/arbetslag angivna."))
            select_by_codes(run, criterion, &LessonStore::lesson_staff, t.staff_signatures);
    }
    if (!r.classes.isEmpty()) {
        const QString criterion = expand_work_units(t, s.settings, r.classes);
        if (usable_criterion(s, criterion, "Inga giltiga klasser/arbetsenheter angivna."))
            select_by_codes(run, criterion, &LessonStore::lesson_classes, t.class_designations);
    }
    // Rooms are normalized and trimmed but not expanded. An empty result is skipped without a
    // warning.
    const QString rooms = trim_blanks(normalize_designation(r.rooms));
    if (!rooms.isEmpty()) select_by_codes(run, rooms, &LessonStore::lesson_rooms, t.room_designations);
}

// What the week rule needs of one week text.
struct WeeksAgainstRange {
    bool in_range = false;
    QString outside;  // the other weeks, each after a blank
};

WeeksAgainstRange weeks_against_range(const Settings& settings, const QString& weeks, const WeekRange& range) {
    // in_range is true if any expanded week lies in first..last. Example: range 1340..1352 and
    // weeks 1338 and 1340 give in_range true and one outside entry for 1338.
    WeeksAgainstRange result;
    const WeekList list = expand_week_spec(settings, weeks);
    for (int k = 1; k <= list.count(); ++k) {
        const int week = list.week_list[k];
        if (week >= range.first && week <= range.last)
            result.in_range = true;
        else
            result.outside += u' ' + four_digit_week(week);
    }
    return result;
}

void apply_week_rule(SelectionRun& run, const WeekRange& range) {
    const Timetable& t = run.session.timetable;
    const BulkRequest& r = run.request;
    // Lessons share their week texts; each text is expanded once.
    QHash<QString, WeeksAgainstRange> known;
    // Runs over every lesson row, qualifying or not, since "och" must clear marks and removals
    // wherever they came from.
    for (int row = 1; row <= t.lesson_count; ++row) {
        auto found = known.constFind(t.lesson_weeks[row]);
        if (found == known.cend())
            found = known.insert(t.lesson_weeks[row],
                                 weeks_against_range(run.session.settings, t.lesson_weeks[row], range));
        int16_t& marked = run.selection.selection_marks[row];
        // "eller": the range adds qualifying lessons that have a week in it, and leaves every
        // other mark as it is.
        if (r.weeks_or) {
            if (found->in_range && run.qualifies[row]) marked = 1;
            continue;
        }
        // "och": a lesson with no week in the range loses its mark.
        if (!found->in_range) {
            marked = 0;
            // A lesson outside the weeks keeps the staff, classes and rooms
            // the criteria named too: "och" leaves it as it is.
            std::erase_if(run.selection.partial_removals,
                          [row](const PartialRemoval& removal) { return removal.row == row; });
            continue;
        }
        // Not a deletion, all weeks inside the range, or option 1: the mark, and any partial
        // removals, stay as they are.
        if (!r.deleting() || found->outside.isEmpty() || r.week_removal_option == 1) continue;
        // A lesson that stays for weeks outside the range loses none of its
        // staff, classes or rooms: they would go from those weeks too.
        std::erase_if(run.selection.partial_removals,
                      [row](const PartialRemoval& removal) { return removal.row == row; });
        // The row was chosen by no other criterion, so no week removal is added for it.
        if (marked == 0) continue;
        marked = 0;
        // Option 3 leaves the lesson unmarked and whole. Option 2 keeps it with only its outside
        // weeks, compressed back into a week text.
        if (r.week_removal_option != 2) continue;
        run.selection.partial_removals.push_back(
            {row, &LessonStore::lesson_weeks, compress_week_list(run.session.settings, found->outside)});
    }
}

// The kinds that the waiting removals take from some lesson.
int removed_kinds(const BulkSelection& selection) {
    // ORs one kind per waiting removal. Any column other than staff, classes or rooms counts as
    // weeks, which is the only other column a removal is made for.
    int kinds = 0;
    for (const PartialRemoval& removal : selection.partial_removals) {
        const auto texts = removal.texts;
        kinds |= texts == &LessonStore::lesson_staff     ? removed_staff
                 : texts == &LessonStore::lesson_classes ? removed_classes
                 : texts == &LessonStore::lesson_rooms   ? removed_rooms
                                                         : removed_weeks;
    }
    return kinds;
}

void show_summary(SelectionRun& run) {
    Session& s = run.session;
    const int removed = removed_kinds(run.selection);
    // Nothing marked and nothing to take away: one warning built from the session's items word.
    if (run.selection.count == 0 && removed == 0) {
        selection_warning(s, QStringLiteral("Inga ") + s.items_word + QStringLiteral(" valda."));
        return;
    }
    // Marked lessons and no partial removals need no message.
    if (removed == 0) return;
    QStringList kinds;
    if (removed & removed_staff) kinds << QStringLiteral("Personal");
    if (removed & removed_classes) kinds << QStringLiteral("Klasser");
    if (removed & removed_rooms) kinds << QStringLiteral("Salar");
    if (removed & removed_weeks) kinds << QStringLiteral("Veckor");
    QString text = kinds.join(QStringLiteral(", ")) + QStringLiteral(" är borttagna från vissa lektioner.\r\n");
    // Only partial removals: the message also says that no whole lesson goes.
    if (run.selection.count == 0) text += QStringLiteral("Inga lektioner tas bort.\r\n");
    selection_warning(s, text);
}

// A week number as the integer value of the text's number.
int whole_week(QStringView text) { return to_int(numeric_value(text)); }

}  // namespace

std::optional<WeekRange> read_week_range_filter(const Settings& settings, const QString& text) {
    // Accepts one week (at most four characters) or "first-last" of at most nine, for example
    // "1340-1352". Longer text, or more than four characters without a dash, is refused.
    const QString range = trim_blanks(text);
    const qsizetype dash = range.indexOf(u'-');
    if (range.size() > 9 || (range.size() > 4 && dash < 0)) return std::nullopt;
    WeekRange result;
    result.first = whole_week(range);
    // Without a dash both ends are the same week, so "1340" gives 1340..1340.
    result.last = dash < 0 ? result.first : whole_week(QStringView(range).mid(dash + 1));
    // Both weeks must have a calendar row (row 0 means not found), and the range must not run
    // backwards.
    if (find_calendar_row(settings, result.first) == 0 || find_calendar_row(settings, result.last) == 0)
        return std::nullopt;
    if (result.first > result.last) return std::nullopt;
    return result;
}

std::optional<BulkSelection> select_bulk_lessons(Session& session, const BulkRequest& request,
                                                 int16_t& selected_count) {
    // Cleared at the start so that only an invalid week range in this run leaves it set.
    session.cancel_flag = false;
    const Timetable& t = session.timetable;
    // qualifies is sized to the lesson count; selection_marks already spans max_lessons + 1 rows.
    SelectionRun run{session, request, {}, std::vector<bool>(t.lesson_count + 1, false)};
    for (int row = 1; row <= t.lesson_count; ++row) {
        const LessonRow& lesson = t.lesson_table[row];
        // Placed lessons (day > 0) always qualify. A deletion also takes unplaced lessons whose
        // subject is not 0.
        run.qualifies[row] = lesson[col_day] > 0 || (request.deleting() && lesson[col_subject] != 0);
        if (request.all_lessons && run.qualifies[row]) run.mark(row);
    }
    select_by_subjects(run);
    select_by_lists(run);
    // The week rule runs only while the weeks frame is visible and its text is not blank, and it
    // runs after all the other criteria.
    if (request.weeks_shown && !trim_blanks(request.weeks).isEmpty()) {
        const std::optional<WeekRange> range = read_week_range_filter(session.settings, request.weeks);
        if (!range) {
            selection_warning(session, QStringLiteral("Ange giltiga veckor, tex 1340 eller 1340-1352."));
            // A bad range ends the selection: no summary, selected_count untouched, and
            // cancel_flag tells the caller to stop.
            session.cancel_flag = true;
            return std::nullopt;
        }
        apply_week_rule(run, *range);
    }
    // Marks are 0 or 1, so the sum is the number of selected lessons.
    for (int row = 1; row <= t.lesson_count; ++row) run.selection.count += run.selection.selection_marks[row];
    show_summary(run);
    selected_count = run.selection.count;
    return std::move(run.selection);
}

void apply_partial_removals(Session& session, const BulkSelection& selection) {
    // Writes each kept code list or week text over the lesson's column, in the order the removals
    // were found.
    for (const PartialRemoval& removal : selection.partial_removals)
        (session.timetable.*removal.texts)[removal.row] = removal.kept;
}

void ask_removal_option(Session& session, int& option, bool weeks) {
    const QString question =
        weeks ? QStringLiteral("Om lektion lagts fler veckor än de(n) som angivits som kriterium för borttagning:")
              : QStringLiteral(
                    "Om lektion innehåller fler klasser/personal/salar än de(n) som angivits som "
                    "kriterium för borttagning:");
    const QString second = weeks ? QStringLiteral("2. Ta bort angiv/en/na veck/a/or etc från lektionen (förvalt)")
                                 : QStringLiteral("2. Ta bort angiv/en/na klass(er) etc från lektionen (förvalt)");
    const QString prompt = question + QStringLiteral("\r\n\r\n1. Ta ändå bort lektionen\r\n") + second +
                           QStringLiteral("\r\n3. Låt lektionen kvarstå som den är\r\n\r\nSkriv 1, 2 eller 3:");
    // The current option is the answer's default.
    const QString answer = session.dialogs.input(prompt, QStringLiteral("Välj alternativ för borttagning av lektioner"),
                                                 number_text(option));
    // The answer's number is rounded down, so "2.7" chooses 2.
    const double choice = std::floor(numeric_value(answer));
    // 0 keeps the option unchanged and shows nothing.
    if (choice == 0) return;
    if (choice >= 1 && choice <= 3) {
        option = static_cast<int>(choice);
        return;
    }
    // A number outside 1..3 gets "Ej giltigt val." and leaves the option unchanged.
    session.dialogs.message(QStringLiteral("Ej giltigt val."), QStringLiteral("Borttagning av lektioner"),
                            MessageIcon::Exclamation);
}

PickListRequest bulk_pick_request(const Session& session, int kind, const QString& field_text) {
    const EntityLists& lists = session.timetable;
    PickListRequest request;
    request.dialog_text = field_text;
    if (kind == 1) {
        request.caption = QStringLiteral("Klasser");
        // Classes 1..class_count, each entry with its class number.
        for (int i = 1; i <= lists.class_count; ++i) request.entries.append({lists.class_designations[i], i});
    } else if (kind == 2) {
        request.caption = QStringLiteral("Personal");
        // Staff entries come from the staff pick request built from the field's text; only its
        // entries are used here, under this caption.
        request.entries = staff_pick_request(session.timetable, field_text).entries;
    } else {
        // Any kind other than 1 or 2 gives the room list, captioned with the session's rooms word.
        request.caption = session.rooms_word;
        for (int i = 1; i <= lists.room_count; ++i) request.entries.append({lists.room_designations[i], i});
    }
    return request;
}
