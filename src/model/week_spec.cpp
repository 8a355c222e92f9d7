/*
 * Decides which weeks a week text names and turns such texts into week lists, spans and shorter
 * forms. A week text holds week codes, ranges "from-to" and period names that stand for their
 * definitions in the settings. Each test works on a scan form, where periods are expanded, the
 * text is framed by blanks and no blank stands beside a dash; a week holds when it stands there as
 * a whole word or lies in a range read from it. WeekSpecTest builds the scan form and ranges once
 * for many weeks, LessonWeekTest adds the empty-row and excluded-week rules, and LessonsInWeeks
 * caches per lesson which entries of a fixed week list hold. With weekly_mode 0 every test holds
 * for every week.
 */
#include "model/week_spec.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace {

// Removes every blank directly before or after a "-".
QString close_up_dashes(QString text) {
    // One pass can leave a blank: "x  -y" becomes "x -y", so the replacing repeats until neither
    // pair is left.
    while (text.contains(QLatin1String(" -")) || text.contains(QLatin1String("- "))) {
        text.replace(QLatin1String(" -"), QLatin1String("-"));
        text.replace(QLatin1String("- "), QLatin1String("-"));
    }
    return text;
}

// The form of a week text that the week test scans: periods expanded,
// framed by blanks, no blank beside a "-".
QString scan_form(const Settings& settings, const QString& week_text) {
    return close_up_dashes(u' ' + expand_periods(settings, week_text) + u' ');
}

// Calls visit(from, to) with the ranges "from-to" of a scan form, read left to
// right, until it returns true; a range that does not begin with a number,
// or runs backwards, ends the reading. True when a visit returned true.
template <typename Visit>
bool visit_ranges(const QString& s, Visit visit) {
    // The scan form begins with a blank, so the first dash is searched from index 1; after each
    // range the search resumes three characters past its dash.
    for (qsizetype dash = s.indexOf(u'-', 1); dash >= 0; dash = s.indexOf(u'-', dash + 3)) {
        // p is the dash's position counted from 1, the position word_before_dash and
        // word_after_dash expect.
        const int p = static_cast<int>(dash) + 1;
        const double from = round_half_even(numeric_value(word_before_dash(s, p)));
        const double to = round_half_even(numeric_value(word_after_dash(s, p)));
        // A range such as "1810-1805", or one whose start reads as 0, stops the reading, so no
        // range after it is ever visited.
        if (from == 0 || to < from) return false;
        if (visit(from, to)) return true;
    }
    return false;
}

// The ranges of a scan form up to the first that ends the reading.
WeekRanges scan_form_ranges(const QString& s) {
    WeekRanges ranges;
    // Returning false never stops the visit, so every range up to the one that ends the reading is
    // kept.
    visit_ranges(s, [&](double from, double to) {
        ranges.emplace_back(from, to);
        return false;
    });
    return ranges;
}

// A week is in the scan form when it stands there as a whole word, or lies in
// one of its ranges.
bool scan_form_holds(const QString& s, const WeekRanges& ranges, int week) {
    if (contains_week(s, week)) return true;
    return std::any_of(ranges.begin(), ranges.end(),
                       [&](const std::pair<double, double>& range) { return range.first <= week && week <= range.second; });
}

// The earliest calendar row whose four-digit code follows a blank in s; 0 when none.
int first_named_row(const Settings& settings, const QString& s) {
    int first = 0;
    // Every blank is tried, so range starts count too: in " 1834 1802-1805 " the codes 1834 and
    // 1802 are looked up and the smaller row wins.
    for (qsizetype blank = s.indexOf(u' '); blank >= 0; blank = s.indexOf(u' ', blank + 1)) {
        const QString code = s.mid(blank + 1, 4);
        if (code.size() != 4 || !std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }))
            continue;
        const int row = find_calendar_row(settings, code.toInt());
        if (row != 0 && (first == 0 || row < first)) first = row;
    }
    return first;
}

bool append_week(WeekList& list, int week) {
    // week_list[0] holds the count; a full list is marked truncated and the week is not stored.
    if (list.week_list[0] == WeekList::capacity) {
        list.truncated = true;
        return false;
    }
    // The count is raised before storing, so the weeks sit at indexes 1 to count.
    list.week_list[++list.week_list[0]] = static_cast<int16_t>(week);
    return true;
}

// Kinds 1, 2 and 3 pick the lesson's classes, staff or rooms; any other kind gives null, which
// get_week_span treats as no match.
const QString* entity_codes(const Timetable& timetable, int kind, int lesson) {
    switch (kind) {
    case 1: return &timetable.lesson_classes[lesson];
    case 2: return &timetable.lesson_staff[lesson];
    case 3: return &timetable.lesson_rooms[lesson];
    default: return nullptr;
    }
}

}  // namespace

QString expand_periods(const Settings& settings, const QString& week_text) {
    // Framing by blanks lets the search for " name " match a name at either end of the text.
    QString s = u' ' + normalize_designation(week_text) + u' ';
    // The clamp keeps the loop inside periods even when period_count is out of step with it.
    const int count = std::clamp<int>(settings.period_count, 0, static_cast<int>(settings.periods.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const QString& entry = settings.periods[i];
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 1) continue;
        const QString name = trim_blanks(entry.left(equals));
        if (name.isEmpty()) continue;
        // Only the first occurrence of each name is replaced, and periods are taken in order, so a
        // name brought in by a period's definition is expanded only when that name belongs to a
        // later period.
        const qsizetype at = s.indexOf(u' ' + name + u' ');
        if (at >= 0) s.replace(at, name.size() + 2, u' ' + entry.mid(equals + 1) + u' ');
    }
    return trim_blanks(s);
}

bool is_week_in_spec(const Settings& settings, int week, const QString& week_text) {
    // With weekly_mode 0 every text names every week.
    if (settings.weekly_mode == 0) return true;
    // One week: the ranges are read only up to the one that holds it.
    const QString s = scan_form(settings, week_text);
    return contains_week(s, week) ||
           visit_ranges(s, [week](double from, double to) { return from <= week && week <= to; });
}

// With weekly_mode 0 no scan form is built and no range is read.
WeekSpecTest::WeekSpecTest(const Settings& settings, const QString& week_text)
    : every_week_(settings.weekly_mode == 0),
      scan_form_(every_week_ ? QString() : scan_form(settings, week_text)),
      ranges_(scan_form_ranges(scan_form_)) {}

bool WeekSpecTest::holds(int week) const { return every_week_ || scan_form_holds(scan_form_, ranges_, week); }

bool is_lesson_in_week(const Settings& settings, const Timetable& timetable, int week, int lesson) {
    // LessonWeekTest's rule for one week, through the one-week text test,
    // which reads the ranges only up to the one that holds the week.
    if (timetable.lesson_table[lesson][col_subject] == 0 || contains_week(settings.excluded_weeks, week)) return false;
    const QString& text = timetable.lesson_weeks[lesson];
    return text.isEmpty() || is_week_in_spec(settings, week, text);
}

// A lesson that holds every week gets an empty text test, so no scan form is built for it.
LessonWeekTest::LessonWeekTest(const Settings& settings, const Timetable& timetable, int lesson)
    : settings_(settings),
      empty_row_(timetable.lesson_table[lesson][col_subject] == 0),
      every_week_(timetable.lesson_weeks[lesson].isEmpty() || settings.weekly_mode == 0),
      weeks_(settings, every_week_ ? QString() : timetable.lesson_weeks[lesson]) {}

bool LessonWeekTest::holds(int week) const {
    // Excluded weeks are checked first, so they never hold, even for a lesson without a week text.
    if (empty_row_ || contains_week(settings_.excluded_weeks, week)) return false;
    return every_week_ || weeks_.holds(week);
}

// by_lesson_ has one empty slot per lesson row; every_week_ lists the indexes into weeks_ of the
// weeks that are not excluded.
LessonsInWeeks::LessonsInWeeks(const Settings& settings, const Timetable& timetable, std::vector<int> weeks)
    : settings_(settings), timetable_(timetable), weeks_(std::move(weeks)), by_lesson_(timetable.lesson_table.size()) {
    for (int k = 0; k < static_cast<int>(weeks_.size()); ++k)
        if (!contains_week(settings.excluded_weeks, weeks_[k])) every_week_.push_back(k);
}

const std::vector<int>& LessonsInWeeks::of(int lesson) {
    // known refers to the lesson's cache slot, so each assignment below also fills the cache; the
    // result lists indexes into weeks_, not weeks.
    const std::vector<int>*& known = by_lesson_[lesson];
    if (known) return *known;
    const QString& text = timetable_.lesson_weeks[lesson];
    if (timetable_.lesson_table[lesson][col_subject] == 0) {
        known = &no_week_;
    } else if (text.isEmpty() || settings_.weekly_mode == 0) {
        known = &every_week_;
    } else {
        // Lessons with the same week text share one test and one list of indexes.
        auto it = by_text_.find(text);
        if (it == by_text_.end()) {
            const WeekSpecTest test(settings_, text);
            std::vector<int> held;
            for (const int k : every_week_)
                if (test.holds(weeks_[k])) held.push_back(k);
            it = by_text_.emplace(text, std::move(held)).first;
        }
        known = &it->second;
    }
    return *known;
}

WeekList expand_week_spec(const Settings& settings, const QString& week_text) {
    WeekList list;
    // Unlike the tests, weekly_mode 0 gives an empty list here.
    if (settings.weekly_mode == 0) return list;
    if (!week_text.isEmpty()) {
        // The search for the first week sees one expansion of the periods, the
        // week test a second one, so a period named inside a later period's
        // definition counts in the test only.
        const QString s = u' ' + expand_periods(settings, week_text);
        // Weeks before the earliest named week are never listed.
        const int first = first_named_row(settings, s);
        if (first == 0) return list;
        const QString scanned = scan_form(settings, s);
        const WeekRanges ranges = scan_form_ranges(scanned);
        // At most 157 rows are scanned, and never past row 2600: a first row of 2500 gives a last
        // row of 2600.
        const int last = std::min(first + 156, calendar_search_end);
        for (int row = first; row <= last; ++row) {
            const int week = get_row_week_code(row);
            // A full list stops growing but the scan goes on; truncated records the loss.
            if (scan_form_holds(scanned, ranges, week)) append_week(list, week);
        }
        return list;
    }
    // An empty text stands for the scheduling period, start week to end week; a start row after
    // the end row lists nothing.
    if (settings.start_week == 0 || settings.end_week == 0) return list;
    const int first = find_calendar_row(settings, settings.start_week);
    const int last = find_calendar_row(settings, settings.end_week);
    if (first == 0 || last == 0) return list;
    for (int row = first; row <= last; ++row)
        if (!append_week(list, get_row_week_code(row))) break;
    return list;
}

bool names_period_week(const Settings& settings, const QString& week_text) {
    if (settings.weekly_mode == 0 || trim_blanks(week_text).isEmpty()) return true;
    const int first = find_calendar_row(settings, settings.start_week);
    const int last = find_calendar_row(settings, settings.end_week);
    // When the scheduling period is not usable, the text counts if it names any week at all.
    if (settings.start_week < 1 || settings.end_week < 1 || first == 0 || last == 0)
        return expand_week_spec(settings, week_text).count() > 0;
    const WeekSpecTest weeks(settings, week_text);
    for (int row = first; row <= last; ++row)
        if (weeks.holds(get_row_week_code(row))) return true;
    return false;
}

QString get_week_span(const Settings& settings, const Timetable& timetable, int entity, int kind, int todays_week) {
    int first = std::numeric_limits<int>::max();
    int last = 0;
    const QString code = make_entity_code(entity);
    // Many lessons share their week texts; each text is expanded once.
    QHash<QString, std::pair<int, int>> spans;
    for (int lesson = 1; lesson <= timetable.lesson_count; ++lesson) {
        if (timetable.lesson_table[lesson][col_subject] == 0) continue;
        if (entity != 0) {
            const QString* codes = entity_codes(timetable, kind, lesson);
            if (codes == nullptr || !codes->contains(code)) continue;
        }
        const QString& weeks = timetable.lesson_weeks[lesson];
        auto span = spans.constFind(weeks);
        if (span == spans.cend()) {
            const WeekList list = expand_week_spec(settings, weeks);
            const int count = list.count();
            // An empty expansion is stored as (max, 0), so it leaves first and last unchanged
            // below.
            span = spans.insert(weeks, count == 0 ? std::pair(std::numeric_limits<int>::max(), 0)
                                                  : std::pair<int, int>(list.week_list[1], list.week_list[count]));
        }
        // YYWW codes grow with calendar order, so the numeric minimum and maximum are the earliest
        // and latest weeks.
        first = std::min(first, span->first);
        last = std::max(last, span->second);
    }
    // first stays above last when no lesson gave a week.
    if (first > last) return {};
    // A span that lies wholly in the year ahead is shown from today's week.
    const int today_row = find_calendar_row(settings, todays_week);
    // Example: today 1834, span 1836-1910; the last week lies within 52 rows and the first is not
    // before today, so the text is "1834-1910".
    if (today_row != 0 && find_calendar_row(settings, last) - today_row <= 52 &&
        find_calendar_row(settings, first) >= today_row)
        first = todays_week;
    return four_digit_week(first) + u'-' + four_digit_week(last);
}

QString compress_week_list(const Settings& settings, const QString& weeks) {
    // Runs are written as "first-last": "1801 1802 1803 1805" gives "1801-1803 1805", with the "-"
    // written at 1802 and "1803 " at the missing 1804.
    const int first_week = to_int(numeric_value(split_fields(weeks).split_first));
    const int first = find_calendar_row(settings, first_week);
    // When the first word is no calendar week, the result is empty, whatever the later words are.
    if (first == 0) return {};
    const int last = std::min(first + 156, calendar_last_row);
    // 0: outside a run; 1: a run of one week written; 2: a longer run, "-" written.
    int state = 0;
    QString text;
    for (int row = first; row <= last; ++row) {
        const int week = get_row_week_code(row);
        if (contains_week(weeks, week)) {
            if (state == 0) text += four_digit_week(week);
            if (state == 1) text += u'-';
            state = std::min(state + 1, 2);
            continue;
        }
        if (state == 1) text += u' ';
        if (state == 2) text += four_digit_week(get_row_week_code(row - 1)) + u' ';
        state = 0;
    }
    // A run still open at the last row scanned ends with that row's week.
    if (text.endsWith(u'-')) text += four_digit_week(get_row_week_code(last));
    return trim_blanks(text);
}

QString tidy_week_spec(const QString& week_text) {
    QString text = trim_blanks(week_text);
    QString before;
    // Repeats until nothing changes, since closing up dashes can leave double blanks and the
    // reverse.
    while (before != text) {
        before = text;
        text.replace(QLatin1String("  "), QLatin1String(" "));
        text = close_up_dashes(text);
    }
    return text;
}

// Every four-character item with a positive value keeps only its last two characters and the
// separators stay: "1834-1836 1840" gives "34-36 40".
QString shorten_week_spec(const QString& week_text) {
    QString rest = tidy_week_spec(week_text);
    QString result;
    while (!rest.isEmpty()) {
        qsizetype cut = rest.indexOf(u' ');
        if (cut < 0) cut = rest.size();
        const qsizetype dash = rest.indexOf(u'-');
        if (dash >= 0 && dash < cut) cut = dash;
        QString head = rest.left(cut);
        if (head.size() == 4 && numeric_value(head) > 0) head = head.right(2);
        result += head;
        // At the last item cut equals the size, so no separator is added and rest becomes empty.
        if (cut < rest.size()) result += rest[cut];
        rest = rest.mid(cut + 1);
    }
    return trim_blanks(result);
}

QString word_before_dash(const QString& text, int p) {
    // Starts at the character before the dash, clamped to the text's end, skips blanks and reads
    // back to the previous blank; empty when only blanks come before.
    qsizetype i = std::min<qsizetype>(p - 2, text.size() - 1);
    while (i >= 0 && text[i] == u' ') --i;
    if (i < 0) return {};
    const qsizetype end = i;
    while (i >= 0 && text[i] != u' ') --i;
    return text.mid(i + 1, end - i);
}

QString word_after_dash(const QString& text, int p) {
    // Starts at the character after the dash, skips blanks and reads up to the next blank or the
    // end.
    qsizetype i = std::max(p, 0);
    while (i < text.size() && text[i] == u' ') ++i;
    if (i >= text.size()) return {};
    qsizetype end = text.indexOf(u' ', i);
    if (end < 0) end = text.size();
    return text.mid(i, end - i);
}
