/*
 * Implements the quick lesson dialog's actions on QuickLessonFields: OK, "Visa lediga", the busy
 * strip's data and its scale. On OK, create_quick_lessons calls validate, which checks the fields
 * in a fixed order and returns QuickValues. quick_week_groups then splits the weeks into first,
 * middle and last groups. create_lessons appends one lesson per checked day of each group and
 * rolls the whole run back on the first refusal. find_free_entities and class_busy_intervals both
 * read the weeks and day boxes through DaySets and in_chosen_weeks, so a lesson counts only on a
 * chosen day of a chosen week. Time codes are compared with lengths divided by 5.
 */
#include "editing/quick_lessons.h"

#include "editing/lesson_storing_rules.h"
#include "editing/list_additions.h"
#include "editing/new_lesson_rows.h"
#include "model/lesson_file.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/work_groups.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

QString quick_title(const Session& session) { return QStringLiteral("Skapa ") + session.items_word; }

void quick_warning(Session& session, const QString& text) {
    session.dialogs.message(text, quick_title(session), MessageIcon::Exclamation);
}

// The length field in minutes, not yet rounded: hours notation when it holds an h.
double read_length(const QString& text) {
    // Any other text goes through numeric_value, so "45" reads as 45 minutes.
    if (text.contains(u'h', Qt::CaseInsensitive)) return parse_minutes(text);
    return numeric_value(text);
}

// Only days 1..7 of the row are counted; the row's "Alla" box at base itself is not.
bool row_has_day(const QuickLessonFields& fields, int base) {
    for (int d = 1; d <= 7; ++d)
        if (fields.chosen_days[base + d]) return true;
    return false;
}

// Compares each of the seven day boxes with the main row's box for the same day; the "Alla" boxes
// are left out of the comparison.
bool row_differs(const QuickLessonFields& fields, int base) {
    for (int d = 1; d <= 7; ++d)
        if (fields.chosen_days[base + d] != fields.chosen_days[main_row + d]) return true;
    return false;
}

// Starting at i = 0 clears the row's "Alla" box as well as its seven days.
void uncheck_row(QuickLessonFields& fields, int base) {
    for (int i = 0; i <= 7; ++i) fields.chosen_days[base + i] = false;
}

// Reads a staff or rooms field into codes, offering to add missing entries;
// nothing when the user refuses an addition or the list is full.
std::optional<QString> read_codes(Session& session, const ExtendableList& kind, const QString& text,
                                  const std::function<QString(const QString&)>& question) {
    // Codes gather in list order. A word already read adds nothing, so "AB AB" gives a single
    // code.
    QString codes;
    SplitResult cut = split_fields(text);
    bool first = true;
    // The first pass always runs, so an empty field still gets a word. Later passes run while
    // either half of the split still holds text.
    while (first || !cut.split_first.isEmpty() || !cut.split_rest.isEmpty()) {
        QString word = cut.split_first;
        // An empty field is read as "-".
        if (first && word.isEmpty()) word = QStringLiteral("-");
        first = false;
        // A "-" word, wherever it stands, ends the reading with no_entity_code and drops the codes
        // gathered before it.
        if (word == u'-') return no_entity_code;
        if (!word.isEmpty()) {
            int index = find_entry(session.timetable, kind, word);
            // find_entry gives 0 for an unknown word. add_to_list then asks the question and gives
            // the new index, or 0, which ends the whole reading.
            if (index == 0) index = add_to_list(session, kind, word, question(word), quick_title(session));
            if (index == 0) return std::nullopt;
            const QString code = make_entity_code(index);
            if (contains_code_item(codes, code) == 0) codes += code;
        }
        if (cut.split_rest.isEmpty()) break;
        cut = split_fields(cut.split_rest);
    }
    // Empty codes can only come from words that were all empty, and they read as no entity too.
    return codes.isEmpty() ? no_entity_code : codes;
}

// The checked values of one OK, filled by validate and written into each new row by fill_row.
// length is in minutes and start is a time code.
struct QuickValues {
    QString staff;
    QString rooms;
    QString note;
    double length = 0;
    int start = 0;
    WeekList weeks;
};

std::optional<QString> read_staff(Session& session, QuickLessonFields& fields) {
    // The field is upper-cased, and work teams are expanded into their members unless the field is
    // the lone "-". The result is written back so the dialog shows what was read.
    QString text = upper_case(fields.texts[quick_staff]);
    if (text != u'-') text = expand_work_teams(session.timetable, session.settings, text);
    // A field that expands to no words becomes "-", which read_codes turns into no_entity_code.
    if (split_fields(text).split_first.isEmpty()) text = QStringLiteral("-");
    fields.texts[quick_staff] = text;
    return read_codes(session, staff_kind(session.timetable), text, [](const QString& w) {
        return w + QStringLiteral(" saknas i personallistan.") + crlf + QStringLiteral("Vill du lägga till ") + w +
               u'?';
    });
}

std::optional<QString> read_rooms(Session& session, QuickLessonFields& fields) {
    const QString text = upper_case(fields.texts[quick_rooms]);
    // Only the field is changed to "-": text keeps its blank value, and read_codes reads an empty
    // first word as "-" anyway.
    if (split_fields(text).split_first.isEmpty()) fields.texts[quick_rooms] = QStringLiteral("-");
    const QString list = QStringLiteral(" saknas i listan på ") + session.rooms_word.toLower() + u'.';
    return read_codes(session, room_kind(session.timetable), text, [&](const QString& w) {
        return QStringLiteral("Beteckning ") + w + list + crlf + QStringLiteral("Vill du lägga till ") + w + u'?';
    });
}

// Needs values.length to be set already. The end test divides it by 5 to compare in time-code
// units, so a 45-minute lesson adds 9 to the start.
bool read_time(Session& session, const QuickLessonFields& fields, QuickValues& values) {
    const QString time = trim_blanks(fields.texts[quick_time]);
    if (time.isEmpty() || (is_time_of_day(time) && !time_reads_whole(time))) {
        quick_warning(session, QStringLiteral("Ange Tid i formen 9.00."));
        return false;
    }
    values.start = parse_time_of_day(session.dialogs, time);
    // A negative value is parse_time_of_day's refusal. It is given the dialogs, and no warning is
    // added here.
    if (values.start < 0) return false;
    const Settings& s = session.settings;
    // The lesson may start exactly at day_start and end exactly at day_end. Only a lesson reaching
    // past either is refused.
    if (values.start < s.day_start || values.start + values.length / 5 > s.day_end) {
        quick_warning(session, QStringLiteral("Lektionen ryms ej inom valda start- och sluttider för dagen."));
        return false;
    }
    return true;
}

// Steps 1.1 to 1.8 of OK.
std::optional<QuickValues> validate(Session& session, QuickLessonFields& fields) {
    // A class removed from the list since the marking would give a lesson
    // that names no class, and a lesson file that does not open.
    if (!session.timetable.current_class_listed()) {
        session.dialogs.message(QStringLiteral("Ingen klass har tilldelats lektionen. Gör om markeringen."),
                                QStringLiteral("Skapa lektion"), MessageIcon::Exclamation);
        return std::nullopt;
    }
    if (!session.timetable.current_subject_listed()) {
        session.dialogs.message(QStringLiteral("Välj ämne i huvudfönstret."),
                                session.settings.staff_only_mode != 0 ? QStringLiteral("Skapa pass")
                                                                      : QStringLiteral("Skapa lektion"),
                                MessageIcon::Exclamation);
        return std::nullopt;
    }
    // Checked first, so that a refused note adds nothing to the lists either.
    if (!note_is_storable(fields.texts[quick_note])) {
        quick_warning(session, note_refusal());
        return std::nullopt;
    }
    QuickValues values;
    // Staff before rooms. An entry added to the staff list stays there when the rooms field is
    // then refused, and both fields keep the texts written back into them.
    const auto staff = read_staff(session, fields);
    if (!staff) return std::nullopt;
    const auto rooms = read_rooms(session, fields);
    if (!rooms) return std::nullopt;
    values.staff = *staff;
    values.rooms = *rooms;
    values.note = trim_blanks(fields.texts[quick_note]);
    values.length = read_length(fields.texts[quick_length]);
    // A length of 0 gets its own message before the range check of 5 to 720 minutes.
    if (values.length == 0) {
        quick_warning(session, QStringLiteral("Längd saknas."));
        return std::nullopt;
    }
    if (values.length < 5 || values.length > 720) {
        quick_warning(session, QStringLiteral("Längd ogiltig."));
        return std::nullopt;
    }
    // The time is read after the length, since its end test uses values.length.
    if (!read_time(session, fields, values)) return std::nullopt;
    const QString weeks = trim_blanks(fields.texts[quick_weeks]);
    // An empty weeks field passes this test. It is left to expand_week_spec, and a count of 0 then
    // asks for weeks.
    if (!weeks.isEmpty() && !names_period_week(session.settings, weeks)) {
        quick_warning(session, week_field_refusal());
        return std::nullopt;
    }
    values.weeks = expand_week_spec(session.settings, weeks);
    if (values.weeks.count() == 0) {
        quick_warning(session, QStringLiteral("Ange veckor."));
        return std::nullopt;
    }
    // Days may come from the main row or the first-week row, by a day box or by its "Alla" box.
    // Boxes in the last-week row alone are not enough.
    if (!row_has_day(fields, main_row) && !fields.chosen_days[main_row] && !row_has_day(fields, first_week_row) &&
        !fields.chosen_days[first_week_row]) {
        quick_warning(session, QStringLiteral("välj dag(ar)."));
        return std::nullopt;
    }
    return values;
}

// Takes back every lesson of the run, their rows emptied too.
void roll_back(Session& session, int saved_count, int16_t saved_id) {
    Timetable& t = session.timetable;
    // Rows past saved_count are exactly the ones this run appended. Each is cleared before
    // lesson_count drops back, so none keeps stale data.
    for (int row = saved_count + 1; row <= t.lesson_count; ++row) clear_lesson(t, row);
    t.lesson_count = static_cast<int16_t>(saved_count);
    session.settings.last_lesson_id = saved_id;
    // cancel_flag stays set after the take-back.
    session.cancel_flag = true;
}

void fill_row(Session& session, int row, const QuickValues& values, int day, const QString& weeks) {
    Timetable& t = session.timetable;
    // Clearing first leaves every column not written below empty.
    clear_lesson(t, row);
    LessonRow& lesson = t.lesson_table[row];
    lesson[col_subject] = t.current_subject;
    lesson[col_length] = to_int16(values.length);
    lesson[col_day] = static_cast<int16_t>(day);
    lesson[col_start] = static_cast<int16_t>(values.start);
    // The class and staff shares are both set to 100.
    lesson[col_class_percent] = lesson[col_staff_percent] = 100;
    // The lesson names only the current class, as a single code.
    t.lesson_classes[row] = make_entity_code(t.current_class);
    t.lesson_staff[row] = values.staff;
    t.lesson_rooms[row] = values.rooms;
    t.lesson_weeks[row] = weeks;
    t.lesson_notes[row] = values.note;
}

// Step 3: the lessons of the groups; the count created, 0 after a roll-back.
int create_lessons(Session& session, const QuickValues& values, const std::vector<QuickWeekGroup>& groups,
                   const QuickLessonFields& fields) {
    Timetable& t = session.timetable;
    const int saved_count = t.lesson_count;
    const int16_t saved_id = session.settings.last_lesson_id;
    session.cancel_flag = false;
    int created = 0;
    for (const QuickWeekGroup& group : groups) {
        for (int d = 1; d <= session.settings.days_per_week; ++d) {
            // Only days 1 to days_per_week are looked at, so a checked box past that day creates
            // nothing.
            if (!fields.chosen_days[group.row_base + d]) continue;
            session.cancel_flag = false;
            // Room for one more row is asked for before each lesson. A refusal takes back every
            // lesson already made in this run.
            if (!has_rows_for(session, 1, quick_title(session))) {
                roll_back(session, saved_count, saved_id);
                return 0;
            }
            // lesson_count grows before fill_row, so check_placement sees the new row as a lesson
            // of the timetable.
            const int row = ++t.lesson_count;
            fill_row(session, row, values, d, group.weeks);
            // Any non-zero status word, including one caused by the user's answer to the
            // placement_ask question, rolls the whole run back.
            if (check_placement(session, row, placement_staff_rules | placement_ask).status_word != 0) {
                roll_back(session, saved_count, saved_id);
                return 0;
            }
            ++created;
            // The id is drawn only after the check passes. roll_back restores last_lesson_id,
            // which also takes back the ids drawn for earlier lessons of the run.
            t.lesson_table[row][col_lesson_id] = next_lesson_id(session);
        }
    }
    return created;
}

// The days of a week k (1..n): the first-week row's for week 1 and the
// last-week row's for week n where they are in use, else the main row's.
struct DaySets {
    // Indexed by day 1..7; index 0 stays false.
    std::array<bool, 8> main{}, first{}, last{};
    bool has_first = false, has_last = false;

    // first is filled only for n >= 2 and last only for n >= 3. So a single week uses the main row
    // alone, and two weeks never use the last-week row.
    DaySets(const Session& session, const QuickLessonFields& fields, int n) {
        for (int d = 1; d <= session.settings.days_per_week && d <= 7; ++d) {
            main[d] = fields.chosen_days[main_row + d];
            first[d] = n >= 2 && fields.chosen_days[first_week_row + d];
            last[d] = n >= 3 && fields.chosen_days[last_week_row + d];
            has_first = has_first || first[d];
            has_last = has_last || last[d];
        }
    }
    // For example, with n = 2 and no last-week days, k = 2 falls through to the main row.
    bool holds(int k, int n, int day) const {
        if (day < 1 || day > 7) return false;
        if (k == 1 && has_first) return first[day];
        if (k == n && has_last) return last[day];
        return main[day];
    }
};

// Whether the lesson runs on a chosen day of a chosen week; counts the week tests.
bool in_chosen_weeks(const Session& session, const WeekList& weeks, const DaySets& days, int lesson,
                     long long& tests) {
    // The LessonWeekTest is built only once some chosen week's days include the lesson's day.
    // tests counts each week actually tested, so a lesson on an unchosen day costs none.
    const int n = weeks.count();
    const int day = session.timetable.lesson_table[lesson][col_day];
    std::optional<LessonWeekTest> test;
    for (int k = 1; k <= n; ++k) {
        if (!days.holds(k, n, day)) continue;
        if (!test) test.emplace(session.settings, session.timetable, lesson);
        ++tests;
        // week_list is 1-based, matching k = 1..n.
        if (test->holds(weeks.week_list[k])) return true;
    }
    return false;
}

// Rooms show designation, three blanks and description. A staff member whose name equals the
// signature shows it once; others show signature, three blanks and name.
QString entry_text(const Session& session, int index, bool rooms) {
    const Timetable& t = session.timetable;
    if (rooms) return t.room_designations[index] + QStringLiteral("   ") + t.room_descriptions[index];
    if (t.staff_names[index] == t.staff_signatures[index]) return t.staff_signatures[index];
    return t.staff_signatures[index] + QStringLiteral("   ") + t.staff_names[index];
}

}  // namespace

// Only sets boxes. A row whose "Alla" box is unchecked keeps its day boxes as they are.
void apply_all_boxes(QuickLessonFields& fields) {
    for (int base : {main_row, first_week_row, last_week_row})
        if (fields.chosen_days[base])
            for (int d = 1; d <= 7; ++d) fields.chosen_days[base + d] = true;
}

void prepare_quick_lesson_fields(QuickLessonFields& fields, const QString& weeks) {
    // With keep_contents set, the old texts and boxes stay, and only the weeks field is
    // overwritten.
    if (!fields.keep_contents) {
        fields.texts = {};
        fields.chosen_days = {};
    }
    fields.texts[quick_weeks] = weeks;
}

std::vector<QuickWeekGroup> quick_week_groups(Session& session, QuickLessonFields& fields, const WeekList& weeks) {
    const int n = weeks.count();
    const auto info = [&](const char* text) {
        session.dialogs.message(QString::fromUtf8(text), quick_title(session), MessageIcon::Information);
    };
    bool first_used = false;
    // The first-week row is dropped when its days equal the main row's, and always for a single
    // week, where the note is not shown. A row with no day checked is left as it is and stays
    // unused.
    if ((row_has_day(fields, first_week_row) && !row_differs(fields, first_week_row)) || n == 1) {
        uncheck_row(fields, first_week_row);
        if (n >= 2)
            info("Om inte första veckan har andra lektionsdagar än följande veckor behöver den radens rutor inte "
                 "kryssas.");
    } else {
        first_used = row_has_day(fields, first_week_row);
    }
    bool last_used = false;
    // The same for the last-week row, which is dropped for fewer than three weeks.
    if ((row_has_day(fields, last_week_row) && !row_differs(fields, last_week_row)) || n < 3) {
        uncheck_row(fields, last_week_row);
        if (n >= 3)
            info("Om inte sista veckan har andra lektionsdagar än föregående veckor behöver den radens rutor inte "
                 "kryssas.");
    } else {
        last_used = row_has_day(fields, last_week_row);
    }
    std::vector<QuickWeekGroup> groups;
    if (first_used) groups.push_back({first_week_row, four_digit_week(weeks.week_list[1])});
    QString middle;
    // The middle runs from week 2 when the first week has its own group, and up to week n - 1 when
    // the last week does. A first group needs n >= 2 and a last group n >= 3, so the main group
    // always holds at least one week. For example, n = 5 with both gives weeks 2..4.
    for (int k = first_used ? 2 : 1; k <= (last_used ? n - 1 : n); ++k)
        middle += u' ' + four_digit_week(weeks.week_list[k]);
    // The blank-separated four-digit weeks are packed by compress_week_list into the main group's
    // week text.
    groups.push_back({main_row, compress_week_list(session.settings, middle)});
    if (last_used) groups.push_back({last_week_row, four_digit_week(weeks.week_list[n])});
    return groups;
}

int create_quick_lessons(Session& session, QuickLessonFields& fields) {
    const auto values = validate(session, fields);
    if (!values) return 0;
    const std::vector<QuickWeekGroup> groups = quick_week_groups(session, fields, values->weeks);
    const int created = create_lessons(session, *values, groups, fields);
    // Nothing is created after a roll-back, and also when no checked day box falls within
    // days_per_week. Neither case shows a message or refreshes anything.
    if (created == 0) return 0;
    session.dialogs.message(u' ' + number_text(created) + QStringLiteral(" lektion(er) skapad(e)."), QString(),
                            MessageIcon::Information);
    call_hook(session.overview_chart.update_week_overview_chart);
    // The window does not block the main window, which shows the new lessons at once.
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
    session.modified = true;
    return created;
}

FreeEntities find_free_entities(Session& session, const QuickLessonFields& fields, bool rooms) {
    FreeEntities result;
    const Timetable& t = session.timetable;
    const int count = rooms ? t.room_count : t.staff_count;
    // An empty list leaves weeks_given false, so offer_free_entities shows no pick list.
    if (count == 0) return result;
    const WeekList weeks = expand_week_spec(session.settings, trim_blanks(fields.texts[quick_weeks]));
    const int n = weeks.count();
    if (n == 0) return result;
    result.weeks_given = true;
    const DaySets days(session, fields, n);
    const double length = read_length(fields.texts[quick_length]);
    // A length outside 5..720 sets start to 0. A start below day_start, including a negative
    // refusal from parse_time_of_day, skips the busy scan, so every entry counts as free.
    const int start = length >= 5 && length <= 720 ? parse_time_of_day(session.dialogs, fields.texts[quick_time]) : 0;
    std::vector<bool> busy(count + 1, false);
    if (start >= session.settings.day_start) {
        const std::vector<QString>& codes = rooms ? t.lesson_rooms : t.lesson_staff;
        for (int j = 1; j <= t.lesson_count; ++j) {
            const LessonRow& lesson = t.lesson_table[j];
            const double lesson_start = lesson[col_start];
            // The product of (new end - other start) and (new start - other end) is negative only
            // when the two intervals overlap. Touching ends give 0 and do not count: a new lesson
            // 10..19 and one starting at 19 are skipped.
            if ((start + length / 5 - lesson_start) * (start - lesson_start - lesson[col_length] / 5.0) >= 0) continue;
            if (!has_codes(codes[j])) continue;
            if (!in_chosen_weeks(session, weeks, days, j, result.week_tests)) continue;
            // Codes are read in four-character steps. An index outside 1..count is ignored.
            for (qsizetype p = 0; p + 4 <= codes[j].size(); p += 4) {
                const int index = entity_code_index(codes[j].mid(p, 4));
                if (index >= 1 && index <= count) busy[index] = true;
            }
        }
    }
    // Free entries are appended in list order, none of them preset as chosen.
    for (int i = 1; i <= count; ++i)
        if (!busy[i]) result.entries.append({entry_text(session, i, rooms), i, false});
    return result;
}

void offer_free_entities(Session& session, QuickLessonFields& fields, bool rooms) {
    const FreeEntities free = find_free_entities(session, fields, rooms);
    if (!free.weeks_given) return;
    // The staff or rooms field that the pick list's answer replaces, whatever the answer is.
    QString& field = fields.texts[rooms ? quick_rooms : quick_staff];
    PickListRequest request;
    request.entries = free.entries;
    request.caption = rooms ? session.rooms_word : QStringLiteral("Personal");
    // A "-" field opens the pick list with no preset text. session.dialog_text is given the same
    // text.
    request.dialog_text = field == u'-' ? QString() : field;
    session.dialog_text = request.dialog_text;
    field = show_pick_list(session, request);
}

std::vector<BusyInterval> class_busy_intervals(const Session& session, const QuickLessonFields& fields) {
    std::vector<BusyInterval> intervals;
    const WeekList weeks = expand_week_spec(session.settings, trim_blanks(fields.texts[quick_weeks]));
    const int n = weeks.count();
    if (n == 0) return intervals;
    const Timetable& t = session.timetable;
    const DaySets days(session, fields, n);
    const QString code = make_entity_code(t.current_class);
    // Only a counter that in_chosen_weeks needs; the total is not used here.
    long long tests = 0;
    for (int j = 1; j <= t.lesson_count; ++j) {
        // A lesson whose class list holds the current class among other classes counts as busy
        // too.
        if (contains_code_item(t.lesson_classes[j], code) == 0) continue;
        if (!in_chosen_weeks(session, weeks, days, j, tests)) continue;
        const double start = t.lesson_table[j][col_start];
        // The end is start + length / 5, so a 45-minute lesson at code 100 spans 100 to 109.
        intervals.push_back({start, start + t.lesson_table[j][col_length] / 5.0});
    }
    return intervals;
}

double strip_x(const Session& session, double time_code, double width) {
    const int span = session.settings.day_end - session.settings.day_start;
    if (span <= 0) return 0;
    // Linear: day_start maps to 0 and day_end to width. A time before day_start gives a negative
    // x.
    return (time_code - session.settings.day_start) * width / span;
}

std::vector<int> strip_hour_ticks(const Session& session) {
    std::vector<int> ticks;
    for (int t = session.settings.day_start; t <= session.settings.day_end; ++t)
        if ((t - 1) % 12 == 0) ticks.push_back(t);
    return ticks;
}

QString strip_hour_label(int time_code) {
    QString text = trim_blanks(format_time_of_day(time_code));
    // Only a text with a point is trimmed: trailing zeros go, then a bare point, so "9.00" becomes
    // "9" while "10" keeps its zero.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

QString strip_time_at(const Session& session, double x, double width) {
    const int span = session.settings.day_end - session.settings.day_start;
    if (span <= 0 || width <= 0) return {};
    // floor picks the code whose span holds x. For example, width 300, span 120 and x 151 give
    // floor(60.4) = 60, that is day_start + 60.
    return format_time_of_day(static_cast<int>(std::floor(x / width * span)) + session.settings.day_start);
}

QString quick_lesson_caption(const Session& session) {
    const Timetable& t = session.timetable;
    return QStringLiteral("Skapa lektion för ") + t.class_designations[t.current_class] + QStringLiteral(", ") +
           t.subject_designations[t.current_subject];
}
