/*
 * Converts the list settings between their 1-based tables, where index 0 is unused, and the
 * multi-line text shown in their boxes. Each *_text function lists entries 1..count separated or
 * ended by CR LF; each parse_* function resets its table or count, reads lines through BoxLines,
 * and skips empty lines. A refused line brings a warning and a status_word code: 1 for a period or
 * special day, which is then dropped while reading goes on, and 4 for a fixed time. Fixed times
 * and day colours are all or nothing, as one bad line leaves none stored.
 */
#include "settings/settings_list_fields.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/work_groups.h"
#include "session/session.h"
#include "settings/box_lines.h"

#include <QStringList>
#include <vector>

namespace {

// Entries 1..count of a list setting, each followed by CR LF or with CR LF
// between them.
template <typename Table>
QString entries_text(const Table& table, int16_t count, bool line_end_after_each) {
    QStringList lines;
    // Stops at the table's last index as well as at count: a count of 7 with a table of size 5
    // gives entries 1..4.
    for (int i = 1; i <= std::min<int>(count, static_cast<int>(table.size()) - 1); ++i) lines << table[i];
    // Joined lines have no line end after the last one; the other form ends every entry with CR
    // LF.
    if (!line_end_after_each) return lines.join(crlf);
    QString text;
    for (const QString& line : lines) text += line + crlf;
    return text;
}

// A special day begins with a week YYWW or a date YYMMDD.
bool is_special_day(const QString& line) {
    const QString first = split_fields(line).split_first;
    const double value = numeric_value(first);
    // "1344" (1344 > 100) and "131224" (131224 > 10000) pass; "0012" fails, as its value 12 is not
    // above 100.
    return (first.size() == 4 && value > 100) || (first.size() == 6 && value > 10000);
}

bool is_colour(const QString& line) {
    // Only upper-case hex digits pass, so the caller upper-cases each line first.
    if (line.size() != 6) return false;
    for (const QChar c : line)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
    return true;
}

// A time as typed, with one leading zero dropped: 08.30 is kept as 8.30.
QString without_leading_zero(const QString& time) { return time.startsWith(u'0') ? time.mid(1) : time; }

// One line of fixed times: the refusal's message, or an empty text when the
// interval is accepted and added to the taken ones.
struct FixedTimeInterval {
    QString start, end;
    int start_code = 0, end_code = 0;
};

// The overlap check compares the new start only with the ends of earlier intervals, so intervals
// must be given in rising order: after 8.30-10.00, both 9.00-11.00 and 7.00-8.00 are refused.
QString read_fixed_time(Session& session, const QString& line, std::vector<FixedTimeInterval>& taken) {
    // The text is split at its first dash; parse_time_of_day gives -1 for either half in a wrong
    // form.
    const qsizetype dash = line.indexOf(u'-');
    if (dash < 0) return QStringLiteral("Fel form på tidsangivelse, skilj start- och sluttid med -.");
    FixedTimeInterval interval{trim_blanks(line.left(dash)), trim_blanks(line.mid(dash + 1))};
    interval.start_code = parse_time_of_day(session.dialogs, interval.start);
    interval.end_code = parse_time_of_day(session.dialogs, interval.end);
    if (interval.start_code == -1 || interval.end_code == -1)
        return QStringLiteral("Fel form på tidsangivelse. Skriv ett intervall per rad och i formen 8.30-10.00.");
    if (interval.start_code >= interval.end_code)
        return QStringLiteral("En av starttiderna är satt lika med eller senare än sluttiden.");
    for (const FixedTimeInterval& before : taken)
        if (interval.start_code < before.end_code) return QStringLiteral("Tidsintervall får inte överlappa.");
    taken.push_back(interval);
    return {};
}

}  // namespace

QString subjects_without_collision_check_text(const Timetable& t) {
    QStringList keys;
    // Subjects are read from index 1; their designations are joined with single blanks.
    for (int j = 1; j <= t.subject_count; ++j)
        if (t.subject_no_collision_check[j] == 1) keys << t.subject_designations[j];
    return keys.join(u' ');
}

void parse_subjects_without_collision_check(Session& session, const QString& text) {
    Timetable& t = session.timetable;
    // The text is padded with a blank on each side before normalizing, so its first and last words
    // also stand between blanks.
    const QString named = normalize_designation(u' ' + text + u' ');
    // Every subject is set here: one not named in the text gets 0.
    for (int j = 1; j <= t.subject_count; ++j)
        t.subject_no_collision_check[j] = contains_word(named, t.subject_designations[j]) ? 1 : 0;
}

QString periods_text(const Settings& s) { return entries_text(s.periods, s.period_count, true); }

void parse_periods(Session& session, const QString& text) {
    Settings& s = session.settings;
    s.periods.fill({});
    s.period_count = 0;
    BoxLines lines(text);
    // Reading ends once two or fewer characters are left, or once max_periods entries are stored;
    // further lines are dropped without a message.
    while (lines.left() > 2 && s.period_count < max_periods) {
        const QString line = trim_blanks(lines.next());
        if (line.isEmpty()) continue;
        if (!line.contains(u'=')) {
            warn(session,
                 QStringLiteral("Periodangivelsen ") + line +
                     QStringLiteral(" felaktig och borttagen. Skriv periodangivelser i formen") + crlf +
                     QStringLiteral("JÄMNA = 34 36 38 ..."),
                 QStringLiteral("Planora.ini"));
            // Status 1 marks a refused line, but the remaining lines are still read.
            session.status_word = 1;
            continue;
        }
        s.periods[++s.period_count] = trim_blanks(normalize_designation(line));
    }
}

QString special_days_text(const Settings& s) { return entries_text(s.special_days, s.special_day_count, false); }

// Lines are read while more than six characters are left, so that a last
// line of four characters or fewer is dropped. An empty line between two
// entries is skipped.
void parse_special_days(Session& session, const QString& text) {
    const QString title = QStringLiteral("Planora.ini, speciella dagar");
    Settings& s = session.settings;
    s.special_day_count = 0;
    int beyond_table = 0;
    // The whole text is trimmed first, so trailing blanks do not count towards the characters
    // left.
    BoxLines lines(trim_blanks(text));
    while (lines.left() > 6) {
        const QString line = trim_blanks(lines.next());
        if (line.isEmpty()) continue;
        if (!is_special_day(line)) {
            warn(session,
                 QStringLiteral("Angivelsen ") + line + QStringLiteral(" felaktig. Skriv i formen") + crlf +
                     QStringLiteral("131224 Julafton") + crlf + QStringLiteral("1344 LOV"),
                 title);
            session.status_word = 1;
        } else if (s.special_day_count < max_special_days) {
            s.special_days[++s.special_day_count] = line;
        } else {
            ++beyond_table;
        }
    }
    if (beyond_table == 0) return;
    warn(session,
         QStringLiteral("Högst %1 speciella dagar kan anges. Angivelserna efter den %1:e är borttagna (%2 st).")
             .arg(max_special_days)
             .arg(beyond_table),
         title);
    session.status_word = 1;
}

QString hyphenations_text(const Settings& s) { return entries_text(s.hyphenations, s.hyphenation_count, false); }

void parse_hyphenations(Session& session, const QString& text) {
    Settings& s = session.settings;
    s.hyphenations.fill({});
    s.hyphenation_count = 0;
    BoxLines lines(text);
    while (lines.left() > 2 && s.hyphenation_count < max_hyphenations) {
        const QString line = trim_blanks(lines.next());
        // Hyphenations are stored as typed after normalizing; only empty lines are skipped.
        if (!line.isEmpty()) s.hyphenations[++s.hyphenation_count] = trim_blanks(normalize_designation(line));
    }
}

QString cross_timetables_text(const Settings& s) {
    return entries_text(s.cross_timetables, s.cross_timetable_count, false);
}

void parse_cross_timetables(Session& session, const QString& text) {
    Settings& s = session.settings;
    s.cross_timetables.fill({});
    s.cross_timetable_count = 0;
    // The whole text is normalized before it is split into lines.
    BoxLines lines(normalize_designation(text));
    while (lines.left() > 2 && s.cross_timetable_count < max_cross_timetables) {
        const QString line = trim_blanks(lines.next());
        if (line.isEmpty()) continue;
        const QString named = collect_designations(session.timetable, s, line);
        // When collect_designations finds nothing, the line is kept as typed.
        s.cross_timetables[++s.cross_timetable_count] = named.isEmpty() ? line : named;
    }
}

QString fixed_times_text(const Settings& s) {
    QString text;
    // Column 0 holds the start and column 1 the end of each interval.
    for (int i = 1; i <= std::min<int>(s.fixed_time_count, max_fixed_times); ++i)
        text += s.fixed_times[i][0] + u'-' + s.fixed_times[i][1] + crlf;
    return text;
}

void parse_fixed_times(Session& session, const QString& text) {
    Settings& s = session.settings;
    s.fixed_time_count = 0;
    std::vector<FixedTimeInterval> taken;
    BoxLines lines(text);
    // Lines after the max_fixed_times-th accepted interval are ignored.
    while (lines.left() > 0 && static_cast<int>(taken.size()) < max_fixed_times) {
        const QString line = trim_blanks(lines.next());
        if (line.isEmpty()) continue;
        const QString refusal = read_fixed_time(session, line, taken);
        if (!refusal.isEmpty()) {
            warn(session, refusal, QStringLiteral("Ange fasta tider"));
            // Nothing is stored on a refusal: fixed_time_count is already 0 and the accepted
            // intervals are discarded.
            session.status_word = 4;
            return;
        }
    }
    // The leading zero is dropped only when storing; the checks above used the parsed time codes.
    for (const FixedTimeInterval& interval : taken)
        s.fixed_times[++s.fixed_time_count] = {without_leading_zero(interval.start),
                                               without_leading_zero(interval.end)};
}

QString day_colours_text(const Settings& s) {
    QStringList colours;
    // day_colours holds the colours back to back in one string, six characters each.
    for (qsizetype i = 0; i < s.day_colours.size(); i += 6) colours << s.day_colours.mid(i, 6);
    return colours.join(crlf);
}

void parse_day_colours(Session& session, const QString& text) {
    // Seven colours of six characters each; reading stops when they are complete.
    constexpr int seven_colours = 42;
    Settings& s = session.settings;
    s.day_colours.clear();
    // A blank box leaves no colours and brings no message.
    if (trim_blanks(text).isEmpty()) return;
    BoxLines lines(text);
    while (lines.left() > 0 && s.day_colours.size() < seven_colours) {
        const QString line = upper_case(trim_blanks(lines.next()));
        if (line.isEmpty()) continue;
        if (!is_colour(line)) {
            // One bad line discards the colours accepted before it as well.
            s.day_colours.clear();
            warn(session,
                 QStringLiteral("Fel form på färgangivelse. Varje angivelse (en per rad) har sex s k hexadecimala "
                                "tecken, dvs siffror 0-9 eller bokstäver A-F, t ex 00FFFF (gul)."),
                 QStringLiteral("Ange färger för dagsmarkeringar"));
            return;
        }
        s.day_colours += line;
    }
}
