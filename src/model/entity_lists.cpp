#include "model/entity_lists.h"

#include "model/settings.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/text_slab.h"
#include "model/text_table.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "platform/case_open.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <deque>
#include <span>
#include <unordered_map>
#include <vector>

namespace {

// The non-empty lines of a list text, trimmed, as views into the text. A
// line ends at CR LF, and also at a lone CR or LF, so a text typed in an
// editor reads the same way.
std::vector<QStringView> list_lines(const QString& text) {
    std::vector<QStringView> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        // Printable characters lie above both line ends: one comparison passes them.
        while (end < n && (text[end] > u'\r' || (text[end] != u'\r' && text[end] != u'\n'))) ++end;
        const QStringView line = trim_blanks_view(QStringView(text).mid(start, end - start));
        if (!line.isEmpty()) lines.push_back(line);
        if (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n') ++end;
        start = end + 1;
    }
    return lines;
}

// split_fields of a text, both parts made in the slab: the same texts,
// null and empty alike, without a copy of each step.
SplitResult split_fields_in(QStringView text, TextSlab& slab) {
    const QStringView t = trim_blanks_view(text);
    // The first blank or comma: the fields are short, a plain loop finds it soonest.
    qsizetype cut = 0;
    while (cut < t.size() && t[cut] != u' ' && t[cut] != u',') ++cut;
    SplitResult fields;
    fields.split_first = slab.add(trim_blanks_view(t.left(cut)));
    // Without a blank or comma the rest is null; after one it is a text, if empty.
    if (cut >= t.size()) return fields;
    const QStringView rest = trim_blanks_view(t.mid(cut + 1));
    qsizetype commas = 0;
    while (commas < rest.size() && rest[commas] == u',') ++commas;
    fields.split_rest = slab.add(trim_blanks_view(rest.mid(commas)));
    return fields;
}

// The line with its tabs read as blanks: a list pasted from a spreadsheet
// has its columns separated by tabs. A line with a tab is copied into buffer.
QStringView tabs_as_blanks(QStringView line, QString& buffer) {
    if (!line.contains(u'\t')) return line;
    buffer = line.toString();
    buffer.replace(u'\t', u' ');
    return buffer;
}

void show_limit_message(UserDialogs& dialogs, const QString& text, const QString& title) {
    dialogs.message(text + crlf + QStringLiteral("Inläsning av listan avbryts."), title, MessageIcon::Exclamation);
}

void show_list_error(UserDialogs& dialogs, const QString& text) {
    dialogs.message(text, QStringLiteral("Fel i lista"), MessageIcon::Exclamation);
}

// The value of the hexadecimal digits (either case) at the start of a text;
// digits tells how many there were.
struct HexReading {
    int32_t value = 0;
    int digits = 0;
};

HexReading read_hex(QStringView text) {
    HexReading r;
    for (QChar c : text) {
        const char16_t u = c.toUpper().unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9') digit = u - u'0';
        if (u >= u'A' && u <= u'F') digit = u - u'A' + 10;
        if (digit < 0) break;
        r.value = r.value * 16 + digit;
        ++r.digits;
    }
    return r;
}

// The last width characters of the value in upper-case hexadecimal, padded with zeros.
QString hex_digits(int32_t value, int width) {
    return (QString(width, u'0') + QString::number(static_cast<uint32_t>(value), 16).toUpper()).right(width);
}

// Where the tags of a subject line first occur; -1 where one does not. The
// colour and grey tags are matched as written, the other three as the line
// reads in upper case (which keeps each character in its place).
struct SubjectTags {
    qsizetype colour = -1;        // "FÄRG:"
    qsizetype colour_short = -1;  // "<F:"
    qsizetype grey = -1;          // "GRÅ:"
    qsizetype grey_short = -1;    // "<G:"
    qsizetype not_teaching = -1;  // "<EU"
    qsizetype no_check = -1;      // "<EK"
    qsizetype working_time = -1;  // "<AT"
};

// Every tag holds "<" or ":", so one pass that looks around those finds them all.
SubjectTags find_subject_tags(QStringView line) {
    SubjectTags tags;
    const auto first = [](qsizetype& found, qsizetype at) {
        if (found < 0) found = at;
    };
    const auto upper_at = [&line](qsizetype k) { return upper_case(line[k]).unicode(); };
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u':') {
            if (i >= 4 && line.mid(i - 4, 4) == u"FÄRG") first(tags.colour, i - 4);
            if (i >= 3 && line.mid(i - 3, 3) == u"GRÅ") first(tags.grey, i - 3);
        } else if (line[i] == u'<' && i + 2 < line.size()) {
            if (line[i + 2] == u':' && line[i + 1] == u'F') first(tags.colour_short, i);
            if (line[i + 2] == u':' && line[i + 1] == u'G') first(tags.grey_short, i);
            const char16_t second = upper_at(i + 1);
            const char16_t third = upper_at(i + 2);
            if (second == u'E' && third == u'U') first(tags.not_teaching, i);
            if (second == u'E' && third == u'K') first(tags.no_check, i);
            if (second == u'A' && third == u'T') first(tags.working_time, i);
        }
    }
    return tags;
}

// The long form of a tag counts before the short one.
qsizetype colour_tag(const SubjectTags& tags) { return tags.colour >= 0 ? tags.colour : tags.colour_short; }
qsizetype grey_tag(const SubjectTags& tags) { return tags.grey >= 0 ? tags.grey : tags.grey_short; }

// Where the line's first tag begins, the designation and full name ending
// there; the line's length without one.
qsizetype first_tag(const SubjectTags& tags, qsizetype line_size) {
    qsizetype cut = line_size;
    for (const qsizetype at : {colour_tag(tags), grey_tag(tags), tags.not_teaching, tags.no_check, tags.working_time})
        if (at >= 0) cut = std::min(cut, at);
    return cut;
}

// Reads the tags of subject line j; returns where the first tag begins (the
// line's length without one).
qsizetype read_subject_tags(Timetable& t, int j, QStringView line) {
    const SubjectTags tags = find_subject_tags(line);

    const qsizetype colour = colour_tag(tags);
    if (colour >= 0) {
        const qsizetype length = tags.colour >= 0 ? 5 : 3;
        const HexReading r = read_hex(line.mid(colour + length, 6));
        t.chosen_subject_colours[j] = r.value;
        t.subject_colours[j] = r.value;
        t.subject_has_colour[j] = r.digits > 0;
    } else {
        t.subject_colours[j] = fixed_tables().default_subject_colours[j];
    }

    const qsizetype grey = grey_tag(tags);
    if (grey >= 0) {
        const qsizetype length = tags.grey >= 0 ? 4 : 3;
        const HexReading r = read_hex(line.mid(grey + length, 2));
        t.chosen_subject_greys[j] = r.value;
        t.subject_has_grey[j] = r.digits > 0;
    }

    if (tags.not_teaching >= 0) t.subject_kinds[j] = 1;
    if (tags.no_check >= 0) t.subject_no_collision_check[j] = 1;
    if (tags.working_time >= 0) t.subject_kinds[j] = -1;
    return first_tag(tags, line.size());
}

// Reads the tags of subject line j and stores its key, designation and full name.
void read_subject_line(Timetable& t, int j, QStringView line, TextSlab& slab) {
    // Every tag holds "<" or ":", which upper case neither makes nor takes
    // away, so most lines need no search for tags.
    const bool may_hold_tags = std::any_of(line.begin(), line.end(), [](QChar c) { return c == u'<' || c == u':'; });
    qsizetype cut = line.size();
    if (may_hold_tags)
        cut = read_subject_tags(t, j, line);
    else
        t.subject_colours[j] = fixed_tables().default_subject_colours[j];
    const SplitResult fields = split_fields_in(line.left(cut), slab);
    t.subject_designations[j] = normalize_designation(fields.split_first);
    t.subject_designations_as_written[j] = fields.split_first;
    t.subject_full_names[j] = fields.split_rest.isEmpty() ? t.subject_designations[j] : fields.split_rest;
}

// What differs between the class, staff and room lists.
struct ListRules {
    int limit;
    QString limit_message;
    QString limit_title;
    QString duplicate_before;  // the message is duplicate_before + key + duplicate_after
    QString duplicate_after;
    bool every_duplicate;  // report every earlier equal entry, not only the first
    QString clash_context;
    int clash_mask;
};

// Reads the lines into keys and designations as written, hands each line's
// rest (and the slab its texts are made in) to store_rest, and returns the
// count, cut at the limit.
template <std::size_t N, typename StoreRest>
int16_t read_entries(Timetable& t, UserDialogs& dialogs, const QString& text, const ListRules& rules,
                     std::array<QString, N>& keys, std::array<QString, N>& as_written, StoreRest store_rest) {
    int count = 0;
    // Designations and names are followed by more all over the program.
    TextSlab slab(TextSlab::small_block_characters);
    for (const QStringView line : list_lines(text)) {
        const SplitResult fields = split_fields_in(line, slab);
        if (++count > rules.limit) {
            t.list_truncated = 1;
            show_limit_message(dialogs, rules.limit_message, rules.limit_title);
            count = rules.limit;
            break;
        }
        keys[count] = normalize_designation(fields.split_first);
        as_written[count] = fields.split_first;
        store_rest(count, fields.split_rest, slab);
    }
    return static_cast<int16_t>(count);
}


// For each entry 1..count, how many earlier entries have the same key.
template <std::size_t N>
std::vector<int> earlier_equal_keys(const std::array<QString, N>& keys, int count) {
    TextTable seen(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<int> seen_count;  // of key position p at p - 1
    std::vector<int> earlier(count + 1, 0);
    for (int k = 1; k <= count; ++k) {
        bool added = false;
        const int position = seen.add(keys[k], added);
        if (added) seen_count.push_back(0);
        earlier[k] = seen_count[static_cast<std::size_t>(position - 1)]++;
    }
    return earlier;
}

// The designations that a clash check with the mask can find, so that the
// check runs only for the few keys that may clash.
class ClashCandidates {
public:
    ClashCandidates(const Timetable& t, const Settings& s, int mask) {
        bool added = false;
        auto add_keys = [this, &added](const auto& keys, int count) {
            for (int i = 1; i <= count; ++i) keys_.add(keys[i], added);
        };
        auto add_names = [this, &added](const auto& groups, int count) {
            for (int i = 1; i <= count; ++i) keys_.add(groups[i].name, added);
        };
        if (mask & clash_classes) add_keys(t.class_designations, t.class_count);
        if (mask & clash_staff) add_keys(t.staff_signatures, t.staff_count);
        if (mask & clash_rooms) add_keys(t.room_designations, t.room_count);
        if (mask & clash_work_units) add_names(s.work_units, s.work_unit_count);
        if (mask & clash_work_teams) add_names(s.work_teams, s.work_team_count);
    }
    bool may_clash(const QString& key) const { return keys_.find(key) != 0; }

private:
    TextTable keys_;
};

// Reports keys written twice and keys that other kinds already use; both
// only report, every entry stays.
template <std::size_t N>
void check_entries(const Timetable& t, const Settings& s, UserDialogs& dialogs, bool& cancel_flag,
                   const ListRules& rules, const std::array<QString, N>& keys, int count) {
    const std::vector<int> earlier = earlier_equal_keys(keys, count);
    const ClashCandidates candidates(t, s, rules.clash_mask);
    for (int k = 1; k <= count; ++k) {
        const int reports = rules.every_duplicate ? earlier[k] : std::min(earlier[k], 1);
        for (int i = 0; i < reports; ++i)
            show_list_error(dialogs, rules.duplicate_before + keys[k] + rules.duplicate_after);
        if (candidates.may_clash(keys[k])) {
            QString context = rules.clash_context;
            check_designation_clash(t, s, dialogs, cancel_flag, keys[k], context, rules.clash_mask);
        }
        cancel_flag = false;
    }
}

// Where "TJÄNST:" stands in the text read in upper case (upper_case keeps
// each character in its place); -1 when nowhere. ASCII is upper-cased inline.
qsizetype service_mark(const QString& text) {
    static const QString mark = QStringLiteral("TJÄNST:");
    const auto upper = [](QChar c) {
        const char16_t u = c.unicode();
        if (u >= 128) return upper_case(c);
        return QChar(u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u);
    };
    for (qsizetype i = 0; i + mark.size() <= text.size(); ++i) {
        qsizetype k = 0;
        while (k < mark.size() && upper(text[i + k]) == mark[k]) ++k;
        if (k == mark.size()) return i;
    }
    return -1;
}

// The name and the service time of a staff line's rest; a name cut from
// the rest is made in the slab.
void read_staff_rest(Timetable& t, int j, const QString& rest, TextSlab& slab) {
    const qsizetype p = service_mark(rest);
    QStringView service;
    if (p >= 0) service = trim_blanks_view(QStringView(rest).mid(p + 7));
    t.staff_service_minutes[j] = service.contains(u'h', Qt::CaseInsensitive)
                                     ? to_int16(parse_minutes(service.toString()))
                                     : to_int16(numeric_value(service));
    if (p < 0) {
        t.staff_names[j] = rest.isEmpty() ? t.staff_signatures[j] : rest;
        return;
    }
    const QStringView name = trim_blanks_view(QStringView(rest).left(p));
    t.staff_names[j] = name.isEmpty() ? t.staff_signatures[j] : slab.add(name);
}

}  // namespace

QString subject_line_designation(QStringView line) {
    const QStringView trimmed = trim_blanks_view(line);
    const qsizetype cut = first_tag(find_subject_tags(trimmed), trimmed.size());
    return normalize_designation(split_fields(trimmed.left(cut).toString()).split_first);
}

void parse_subject_entries(Timetable& t, UserDialogs& dialogs) {
    for (int i = 0; i < block_subject; ++i) {
        t.subject_colours[i] = 0;
        t.chosen_subject_colours[i] = 0;
        t.subject_has_colour[i] = false;
        t.chosen_subject_greys[i] = 0;
        t.subject_has_grey[i] = false;
        t.subject_kinds[i] = 0;
        t.subject_no_collision_check[i] = 0;
    }

    int j = 0;
    // Designations and names are followed by more all over the program.
    TextSlab slab(TextSlab::small_block_characters);
    for (const QStringView line : list_lines(t.subject_list_text)) {
        if (++j == block_subject) {
            t.list_truncated = 1;
            show_limit_message(dialogs,
                               QStringLiteral("Programmet är dimensionerat för högst ") + sign_form(max_subjects) +
                                   QStringLiteral(" ämnen."),
                               QStringLiteral("Ämneslistan"));
            j = max_subjects;
            break;
        }
        read_subject_line(t, j, line, slab);
    }
    t.subject_count = static_cast<int16_t>(j);

    const std::vector<int> earlier = earlier_equal_keys(t.subject_designations, t.subject_count);
    for (int k = 1; k <= t.subject_count; ++k)
        for (int i = 0; i < earlier[k]; ++i)
            show_list_error(dialogs, QStringLiteral("Beteckningen ") + t.subject_designations[k] +
                                         QStringLiteral(" är använd flera gånger i ämneslistan."));

    t.current_subject = t.subject_count > 0 ? 1 : 0;
}

void parse_class_entries(Timetable& t, const Settings& settings, UserDialogs& dialogs, bool& cancel_flag) {
    static const ListRules rules{max_classes,
                                 QStringLiteral("Programmet är dimensionerat för högst 100 klasser."),
                                 QStringLiteral("Klasslistan"),
                                 QStringLiteral("Beteckningen "),
                                 QStringLiteral(" är använd flera gånger i klasslistan."),
                                 false,
                                 QStringLiteral("Klasslistan:"),
                                 clash_staff | clash_rooms | clash_work_units | clash_work_teams};
    t.class_count =
        read_entries(t, dialogs, t.class_list_text, rules, t.class_designations, t.class_designations_as_written,
                     [&t](int j, const QString& rest, TextSlab&) { t.class_descriptions[j] = rest; });
    check_entries(t, settings, dialogs, cancel_flag, rules, t.class_designations, t.class_count);
}

void parse_room_entries(Timetable& t, const Settings& settings, UserDialogs& dialogs, bool& cancel_flag) {
    static const ListRules rules{max_rooms,
                                 QStringLiteral("Programmet är dimensionerat för högst 100 salar."),
                                 QStringLiteral("Salslistan"),
                                 QStringLiteral("Beteckningen "),
                                 QStringLiteral(" är använd flera gånger."),
                                 true,
                                 QStringLiteral("Salsslistan:"),
                                 clash_classes | clash_staff | clash_work_units | clash_work_teams};
    t.room_count =
        read_entries(t, dialogs, t.room_list_text, rules, t.room_designations, t.room_designations_as_written,
                     [&t](int j, const QString& rest, TextSlab&) { t.room_descriptions[j] = rest; });
    check_entries(t, settings, dialogs, cancel_flag, rules, t.room_designations, t.room_count);
}

void parse_staff_entries(Timetable& t, const Settings& settings, UserDialogs& dialogs, bool& cancel_flag) {
    static const ListRules rules{max_staff,
                                 QStringLiteral("Programmet är dimensionerat för högst 200 personal."),
                                 QStringLiteral("Personallistan"),
                                 QStringLiteral("Signaturen "),
                                 QStringLiteral(" är använd flera gånger i signaturlistan."),
                                 true,
                                 QStringLiteral("Personallistan:"),
                                 clash_classes | clash_rooms | clash_work_units | clash_work_teams};
    t.staff_count =
        read_entries(t, dialogs, t.staff_list_text, rules, t.staff_signatures, t.staff_signatures_as_written,
                     [&t](int j, const QString& rest, TextSlab& slab) { read_staff_rest(t, j, rest, slab); });
    check_entries(t, settings, dialogs, cancel_flag, rules, t.staff_signatures, t.staff_count);
    compile_staff_conditions(t);
}

namespace {

void reset_texts(std::span<QString> texts) {
    for (QString& text : texts)
        if (!text.isNull()) text = QString();
}

}  // namespace

void reset_entity_lists(EntityLists& l) {
    // A field added to the struct changes its size: it must be reset here too.
    static_assert(sizeof(EntityLists) == 86680, "reset_entity_lists must reset every field of EntityLists");
    for (QString* text : {&l.subject_list_text, &l.class_list_text, &l.staff_list_text, &l.room_list_text})
        reset_texts({text, 1});
    l.subject_count = 0;
    reset_texts(l.subject_designations);
    reset_texts(l.subject_designations_as_written);
    reset_texts(l.subject_full_names);
    l.chosen_subject_colours.fill(0);
    l.subject_has_colour.fill(false);
    l.subject_colours = fixed_tables().default_subject_colours;
    l.chosen_subject_greys.fill(0);
    l.subject_has_grey.fill(false);
    l.subject_kinds.fill(0);
    l.subject_no_collision_check.fill(0);
    l.class_count = 0;
    reset_texts(l.class_designations);
    reset_texts(l.class_designations_as_written);
    reset_texts(l.class_descriptions);
    l.staff_count = 0;
    reset_texts(l.staff_signatures);
    reset_texts(l.staff_signatures_as_written);
    reset_texts(l.staff_names);
    l.staff_service_minutes.fill(0);
    reset_texts(l.staff_conditions);
    l.room_count = 0;
    reset_texts(l.room_designations);
    reset_texts(l.room_designations_as_written);
    reset_texts(l.room_descriptions);
    l.list_truncated = 0;
    l.current_subject = 0;
    l.current_class = 0;
    l.current_staff = 0;
    l.current_room = 0;
}

void rebuild_subject_list_text(Timetable& t, bool& modified) {
    QString text;
    for (int j = 1; j <= t.subject_count; ++j) {
        text += t.subject_designations[j];
        if (t.subject_full_names[j] != t.subject_designations[j]) text += u' ' + t.subject_full_names[j];
        if (t.subject_kinds[j] == 1) text += QStringLiteral("  <EU>");
        if (t.subject_kinds[j] == -1) text += QStringLiteral("  <AT>");
        if (t.subject_no_collision_check[j] == 1) text += QStringLiteral("  <EK>");
        if (t.subject_has_colour[j] || t.chosen_subject_colours[j] > 0)
            text += QStringLiteral("  <F:") + hex_digits(t.chosen_subject_colours[j], 6) + u'>';
        if (t.subject_has_grey[j] || t.chosen_subject_greys[j] > 0)
            text += QStringLiteral("  <G:") + hex_digits(t.chosen_subject_greys[j], 2) + u'>';
        text += crlf;
    }
    // Lines past the list's limit are no subjects, but stay as they were
    // written, as they do in the other lists.
    const std::vector<QStringView> lines = list_lines(t.subject_list_text);
    for (std::size_t i = max_subjects; i < lines.size(); ++i) {
        text += lines[i];
        text += crlf;
    }
    if (text == t.subject_list_text) return;
    t.subject_list_text = text;
    modified = true;
}

int find_subject(const Timetable& t, const QString& designation) {
    for (int j = 1; j <= t.subject_count; ++j)
        if (t.subject_designations[j] == designation) return j;
    return 0;
}

QString get_subject_name(const Timetable& t, int subject, bool full_subject_names) {
    return full_subject_names ? t.subject_full_names[subject] : t.subject_designations[subject];
}

QString get_subject_name_as_written(const Timetable& t, int subject, bool full_subject_names) {
    return full_subject_names ? t.subject_full_names[subject] : t.subject_designations_as_written[subject];
}

namespace {

QString unencodable_refusal(const QString& designation) {
    const QStringList characters = codepage::unencodable_characters(designation);
    if (characters.isEmpty()) return {};
    return QStringLiteral("Beteckningen ") + designation +
           QStringLiteral(" har tecken som inte kan sparas i schemats filer: ") + characters.join(u' ') +
           QStringLiteral("\r\nVälj en annan beteckning.");
}

QString block_word_refusal(const QString& designation) {
    if (split_fields(normalize_designation(designation)).split_first != QStringLiteral("SPÄRR")) return {};
    return QStringLiteral("Beteckningen SPÄRR står för en spärr i schemafilen och kan inte användas för ett ämne.\r\n"
                          "Välj en annan beteckning.");
}

}  // namespace

QString unstorable_designation_refusal(const QString& designation, DesignationOf of) {
    QString refusal = unencodable_refusal(designation);
    if (refusal.isEmpty() && of == DesignationOf::subject) refusal = block_word_refusal(designation);
    return refusal;
}

QString unstorable_list_refusal(const QString& text, DesignationOf of) {
    QString block_word;
    for (const QStringView line : list_lines(text)) {
        // The designation as the list's reader takes it.
        const QString designation = split_fields(line.toString()).split_first;
        if (designation.isEmpty())
            return QStringLiteral("Raden ") + line.toString() +
                   QStringLiteral(" saknar beteckning. Skriv beteckningen först på raden, följd av ett mellanslag.");
        const QString refusal = unencodable_refusal(designation);
        if (!refusal.isEmpty()) return refusal;
        if (of == DesignationOf::subject && block_word.isEmpty()) block_word = block_word_refusal(designation);
    }
    return block_word;
}

QString stored_list_text(const QString& text) {
    QString stored;
    QString untabbed;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        line = trim_blanks_view(tabs_as_blanks(line, untabbed));
        if (line.isEmpty()) continue;
        stored += line;
        stored += crlf;
    }
    return stored;
}

QString read_list_file(const QString& path) {
    LineReader reader;
    if (!open_in_any_case(reader, path)) return {};
    // The lines first, so that the text is made in one piece.
    std::vector<QStringView> lines;
    // The lines that held a tab, with blanks for the tabs; a deque keeps
    // them in place as it grows.
    std::deque<QString> untabbed;
    qsizetype length = 0;
    while (!reader.at_end()) {
        QStringView line = reader.read_line_view();
        if (line.contains(u'\t')) line = tabs_as_blanks(line, untabbed.emplace_back());
        line = trim_blanks_view(line);
        if (line.isEmpty()) continue;
        lines.push_back(line);
        length += line.size() + 2;
    }
    if (length == 0) return {};
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    for (const QStringView line : lines) {
        out = std::copy(line.begin(), line.end(), out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return text;
}

void check_designation_clash(const Timetable& t, const Settings& s, UserDialogs& dialogs, bool& cancel_flag,
                             const QString& designation, QString& context, int mask) {
    cancel_flag = false;
    if (!context.isEmpty()) context += crlf;
    context += QStringLiteral("Beteckningen ") + designation + QStringLiteral(" är redan använd för ");

    auto in_keys = [&designation](const auto& keys, int count) {
        for (int i = 1; i <= count; ++i)
            if (keys[i] == designation) return true;
        return false;
    };
    auto in_names = [&designation](const auto& groups, int count) {
        for (int i = 1; i <= count; ++i)
            if (groups[i].name == designation) return true;
        return false;
    };

    QString kind;
    if ((mask & clash_classes) && in_keys(t.class_designations, t.class_count))
        kind = QStringLiteral("en klass.");
    else if ((mask & clash_staff) && in_keys(t.staff_signatures, t.staff_count))
        kind = QStringLiteral("en signatur.");
    else if ((mask & clash_rooms) && in_keys(t.room_designations, t.room_count))
        kind = QStringLiteral("en sal.");
    else if ((mask & clash_work_units) && in_names(s.work_units, s.work_unit_count))
        kind = QStringLiteral("en arbetsenhet.");
    else if ((mask & clash_work_teams) && in_names(s.work_teams, s.work_team_count))
        kind = QStringLiteral("ett arbetslag.");
    if (kind.isEmpty()) return;

    dialogs.message(context + kind, QStringLiteral("Dubbel användning av beteckning"), MessageIcon::Exclamation);
    cancel_flag = true;
}
