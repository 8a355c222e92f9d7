#include "settings/settings_file.h"

#include "model/option_arrays.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "output/export_dialog_setup.h"
#include "platform/case_open.h"
#include "platform/codepage.h"
#include "platform/text_file.h"
#include "session/session.h"
#include "settings/mode_vocabulary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

namespace {

constexpr int16_t default_day_start = 97;     // 8.00
constexpr int16_t default_day_end = 205;      // 17.00
constexpr int16_t default_lunch_length = 40;
// The shortest day the timetables can be drawn for: two hours.
constexpr int min_day_slots = 24;
// The option lines of the file, read and written alike: ALT0..11 and
// AUTOVILLKOR1..14 but 10, which is the count of LÄGG TILLSAMMANS:.
constexpr int last_alt_line = 11;
constexpr int last_auto_condition_line = 14;

template <typename T>
int clamped_count(int16_t count, const T& table) {
    return std::clamp<int>(count, 0, static_cast<int>(table.size()) - 1);
}

// The FTP password is never written plain: each byte of its code page text is
// mixed with a position-dependent mask and written as two hex digits.
uint8_t password_mask(int position) { return static_cast<uint8_t>(0xA7 + 53 * position); }

QString scramble_password(const QString& password) {
    const QByteArray bytes = codepage::encode(password);
    QByteArray mixed(bytes.size(), '\0');
    for (int i = 0; i < bytes.size(); ++i)
        mixed[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ password_mask(i));
    return QString::fromLatin1(mixed.toHex().toUpper());
}

// The password of a scrambled text; nothing when the text is not one.
std::optional<QString> unscramble_password(const QString& text) {
    if (text.size() % 2 != 0) return std::nullopt;
    for (const QChar c : text)
        if (!QStringLiteral("0123456789ABCDEFabcdef").contains(c)) return std::nullopt;
    QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ password_mask(i));
    return codepage::decode(bytes);
}

// Removes a student list "ELEVER:" ... "//" (the last two slashes of a longer
// run) from section 0 of an export settings set; false when there is none.
bool remove_student_list(QString& section) {
    const QString marker = QStringLiteral("ELEVER:");
    const qsizetype start = section.indexOf(marker);
    if (start < 0) return false;
    const qsizetype slashes = section.indexOf(QStringLiteral("//"), start + marker.size());
    if (slashes < 0) return false;
    qsizetype end = slashes + 2;
    while (end < section.size() && section[end] == u'/') ++end;
    section.remove(start, end - start);
    return true;
}

// One read of a settings file, line by line.
class SettingsReader {
public:
    SettingsReader(Session& session, const QString& path, LineReader& file)
        : session_(session), s_(session.settings), path_(path), file_(file) {}

    void read_all() {
        while (!file_.at_end()) read_line(file_.read_line());
    }

private:
    using Handler = void (*)(SettingsReader&);
    struct KeyHandler {
        QStringView key;  // its length counted once, with the table
        Handler handler;
    };

    Session& session_;
    Settings& s_;
    const QString& path_;
    LineReader& file_;
    QString line_;      // trimmed, tabs read as blanks
    QString key_copy_;  // the line upper-cased with commas read as blanks
    qsizetype colon_ = 0;
    bool student_lists_removed_ = false;

    void read_line(const QString& raw) {
        line_ = trim_blanks(raw);
        line_.replace(u'\t', u' ');
        if (line_.isEmpty()) return;
        key_copy_ = normalize_designation(line_);
        colon_ = key_copy_.indexOf(u':');
        if (colon_ < 0) {
            malformed();
            return;
        }
        if (const Handler handler = handler_of(QStringView(key_copy_).left(colon_ + 1))) handler(*this);
    }

    // What reads a line of the key (upper case, up to its colon); none for a key the file does not use.
    static Handler handler_of(QStringView key) {
        for (const KeyHandler& entry : key_handlers())
            if (key == entry.key) return entry.handler;
        if (key.startsWith(u"ALT")) return [](SettingsReader& r) { r.read_option(r.s_.alt_options, 3); };
        if (key.startsWith(u"AUTOVILLKOR")) return [](SettingsReader& r) { r.read_option(r.s_.auto_conditions, 11); };
        return nullptr;
    }

    // Whether the line, read as read_line reads it, has a key the file uses.
    static bool holds_key(QStringView raw) {
        QString line = trim_blanks_view(raw).toString();
        line.replace(u'\t', u' ');
        const QString key_copy = normalize_designation(line);
        const qsizetype colon = key_copy.indexOf(u':');
        return colon >= 0 && handler_of(QStringView(key_copy).left(colon + 1)) != nullptr;
    }

    // The next line of the export settings block; none where the file ends,
    // and where the block ends before it says, at a line of the file's own
    // keys (a line of the block deleted by hand), which is then read as such.
    std::optional<QString> next_export_line() {
        if (file_.at_end() || holds_key(file_.peek_line_view())) return std::nullopt;
        return file_.read_line();
    }

    // The rest of the line after the key's colon, trimmed, as written.
    QString text() const { return trim_blanks(line_.mid(colon_ + 1)); }
    // The same from the key copy (upper case, commas read as blanks).
    QString key_text(qsizetype from, qsizetype length = -1) const { return trim_blanks(key_copy_.mid(from, length)); }
    int16_t number() const { return to_int16(numeric_value(line_.mid(colon_ + 1))); }
    // A switch of which only 1 is on.
    int16_t flag() const { return number() == 1 ? 1 : 0; }
    // A switch that any value other than 0 turns on, kept as 1 so that what is
    // read is what the next save writes.
    int16_t switch_on() const { return number() != 0 ? 1 : 0; }
    int16_t time() const { return static_cast<int16_t>(parse_time_of_day(session_.dialogs, text())); }
    // The number when it lies in lo..hi, else the fallback.
    int16_t number_in(int lo, int hi, int16_t fallback) const {
        const int16_t n = number();
        return n >= lo && n <= hi ? n : fallback;
    }

    void warn(const QString& text) { session_.dialogs.message(text, settings_message_title, MessageIcon::Exclamation); }
    QString malformed_text() const { return QStringLiteral("Felaktig rad i ") + path_ + QStringLiteral(": ") + line_; }
    void malformed() { warn(malformed_text()); }
    void over_limit(int limit) {
        warn(QStringLiteral("För många rader %1 i %2 (högst %3). Raden hoppas över: %4")
                 .arg(key_copy_.left(colon_ + 1), path_, QString::number(limit), line_));
    }

    // A list entry: the text becomes the new last entry.
    template <typename Table, typename Value>
    void add_item(Table& table, int16_t& count, Value value) {
        const int limit = static_cast<int>(table.size()) - 1;
        if (count < 0) count = 0;
        if (count >= limit) return over_limit(limit);
        table[++count] = std::move(value);
    }

    // "ARBETSENHET: name = members" and "ARBETSLAG:".
    void add_work_group(std::array<WorkGroup, max_work_groups + 1>& groups, int16_t& count) {
        const qsizetype equals = key_copy_.indexOf(u'=', colon_ + 1);
        if (equals < 0) return malformed();
        add_item(groups, count, WorkGroup{key_text(colon_ + 1, equals - colon_ - 1), key_text(equals + 1)});
    }

    // "ALT" + n or "AUTOVILLKOR" + n: n is the number in the two characters
    // after the prefix, 0 when there is none. Only the indexes that the file
    // keeps are read, so that what is read is what the next save writes.
    void read_option(std::array<int16_t, max_option_index + 1>& options, qsizetype prefix) {
        const int16_t n = to_int16(numeric_value(key_copy_.mid(prefix, 2)));
        const bool kept = &options == &s_.alt_options ? n >= 0 && n <= last_alt_line
                                                      : n >= 1 && n <= last_auto_condition_line && n != 10;
        if (!kept) return malformed();
        options[n] = number();
    }

    void read_day_start() {
        int16_t t = time();
        if (t % 2 == 0) --t;
        if (t < 1 || t > 270) {
            warn(QStringLiteral("Felaktig Starttid i Planora.ini. "));
            t = default_day_start;
        }
        s_.day_start = t;
    }

    void read_day_end() {
        int16_t t = time();
        if (t < 13 || t > 289) {
            warn(QStringLiteral("Felaktig Sluttid i Planora.ini. "));
            t = default_day_end;
        }
        s_.day_end = t;
    }

    void read_lunch_start() {
        const int16_t t = time();
        const bool refused = t < s_.day_start || t > s_.day_end;
        if (refused) warn(QStringLiteral("Felaktig angivelse av lunchtid i Planora.ini. "));
        s_.lunch_start = refused ? default_lunch_start : t;
    }

    // Equal lunch times are accepted, as the settings dialog accepts them.
    void read_lunch_end() {
        const int16_t t = time();
        if (t < s_.day_start || t > s_.day_end || t < s_.lunch_start) {
            warn(QStringLiteral("Felaktig angivelse av lunchtid i Planora.ini. "));
            s_.lunch_start = default_lunch_start;
            s_.lunch_end = default_lunch_end;
            return;
        }
        s_.lunch_end = t;
    }

    // The settings dialog accepts 0..240 minutes.
    void read_lunch_length() {
        const int16_t n = number();
        if (n < 0 || n > 240) {
            warn(QStringLiteral("Felaktig angivelse av lunchlängd i Planora.ini. "));
            s_.lunch_length = default_lunch_length;
            return;
        }
        s_.lunch_length = n;
    }

    void read_lunch_deduction() {
        const int16_t n = number();
        if (n < 0 || n > 120) {
            warn(QStringLiteral("Felaktig angivelse av lunchavdrag i Planora.ini. "));
            s_.lunch_deduction = 0;
            return;
        }
        s_.lunch_deduction = n;
    }

    // The weeks one by one, separated by blanks or commas, as the settings
    // dialog takes them. A range excludes no week: it is named, and kept for
    // the dialog to correct.
    void read_excluded_weeks() {
        const QString weeks = replace_commas(text());
        if (weeks.contains(u'-'))
            warn(malformed_text() + QStringLiteral("\r\nAnge varje enskild vecka för Ej veckorna."));
        s_.excluded_weeks = u' ' + weeks + u' ';
    }

    // 0 school mode, 1 staff-only mode, 9 staff-only mode with direct shifts;
    // any other value counts as staff-only mode and is kept as 1.
    void read_staff_only_mode() {
        const int16_t n = number();
        s_.staff_only_mode = n == 0 || n == 1 || n == 9 ? n : 1;
    }

    // "FAST TID: 8.00 - 8.45": the start is the six characters after the
    // colon, the end begins at the ninth. Both must be times, which the
    // writer's spacing then puts back in the same columns.
    void add_fixed_time() {
        const QString start = trim_blanks(line_.mid(colon_ + 1, 6));
        const QString end = trim_blanks(line_.mid(colon_ + 9));
        if (!is_time_of_day(start) || !is_time_of_day(end)) return malformed();
        if (s_.fixed_time_count < 0) s_.fixed_time_count = 0;
        if (s_.fixed_time_count >= max_fixed_times) return over_limit(max_fixed_times);
        s_.fixed_times[++s_.fixed_time_count] = {start, end};
    }

    void read_password() {
        const std::optional<QString> password = unscramble_password(text());
        if (!password) return malformed();
        s_.upload_password = *password;
    }

    // The "EXPORTVAL:" block: the set count on the key line, then the current
    // set and the last section index on lines of their own, then every
    // section of every set as a whole line, exactly as written.
    void read_export_sets() {
        // A later block replaces an earlier one whole.
        static_cast<ExportSettings&>(s_) = ExportSettings{};
        const int count = number();
        const std::optional<QString> current_line = next_export_line();
        if (!current_line) return export_sets_damaged();
        const int16_t current = to_int16(numeric_value(*current_line));
        const std::optional<QString> last_section_line = next_export_line();
        if (!last_section_line) return export_sets_damaged();
        const int16_t last_section = to_int16(numeric_value(*last_section_line));
        if (count <= 0) return;
        if (last_section < 0) return export_sets_damaged();

        const bool before_4_3 = s_.file_version < QStringLiteral("4.3");
        int sets_read = 0;
        bool cut_short = false;
        for (int set = 1; set <= count && !cut_short; ++set) {
            for (int section = 0; section <= last_section; ++section) {
                std::optional<QString> line = next_export_line();
                if (!line) {
                    cut_short = true;
                    break;
                }
                QString& text = *line;
                if (set > max_export_sets || section >= export_set_sections) continue;
                if (section == 0 && before_4_3 && remove_student_list(text)) student_lists_removed();
                s_.export_sets[set].sections[section] = text;
                sets_read = set;
            }
        }
        s_.export_set_count = static_cast<int16_t>(std::max(sets_read, 1));
        s_.export_set_last_section = std::min<int16_t>(last_section, export_set_sections - 1);
        s_.current_export_set = current >= 1 && current <= s_.export_set_count ? current : int16_t{1};
        if (cut_short || count > max_export_sets || last_section >= export_set_sections) export_sets_damaged();
    }

    void export_sets_damaged() {
        warn(QStringLiteral("Felaktiga utskrifts- och exportval i %1. Det som inte kunde läsas har hoppats över.")
                 .arg(path_));
    }

    void student_lists_removed() {
        if (student_lists_removed_) return;
        student_lists_removed_ = true;
        session_.dialogs.message(
            QStringLiteral("Schemat är sparat med programversion < 4.3, som hade brister i hanteringen av elever "
                           "som valts för utskrift. Dessa listor måste åter införas för alla uppsättningar "
                           "utskrifts- och exportval."),
            QStringLiteral("Utskrift/export"), MessageIcon::Exclamation);
    }

    // The keys of the file and what each line of a key sets.
    static std::span<const KeyHandler> key_handlers();
};

std::span<const SettingsReader::KeyHandler> SettingsReader::key_handlers() {
    static const KeyHandler handlers[] = {
        {u"VERSION:", [](SettingsReader& r) { r.s_.file_version = r.text(); }},
        {u"SKOLA:", [](SettingsReader& r) { r.s_.school_name = r.text(); }},
        {u"LOGO:", [](SettingsReader& r) { r.s_.logo_file = r.text(); }},
        {u"LÄSÅR:", [](SettingsReader& r) { r.s_.school_year = r.text(); }},
        {u"VECKOVIS:", [](SettingsReader& r) { r.s_.weekly_mode = r.flag(); }},
        {u"SUMMERA TIDER:", [](SettingsReader& r) { r.s_.sum_times = r.number(); }},
        {u"SKRIV ÅR-VECKA:", [](SettingsReader& r) { r.s_.print_year_week = r.switch_on(); }},
        {u"PLANORA.LOG:", [](SettingsReader& r) { r.s_.shared_use_log = r.switch_on(); }},
        {u"SCHOOLSOFT:", [](SettingsReader& r) { r.s_.schoolsoft_mode = r.switch_on(); }},
        {u"IDMAX:",
         [](SettingsReader& r) {
             r.s_.last_lesson_id = std::max<int16_t>(r.number(), 0);
             r.s_.schoolsoft_mode = 1;
         }},
        {u"SCHEMARUBRIK:", [](SettingsReader& r) { r.s_.timetable_heading = r.text(); }},
        {u"KLASSFÖRESTÅNDARE:", [](SettingsReader& r) { r.s_.class_teacher_label = r.text(); }},
        {u"VISA SCHEMA FÖR:",
         [](SettingsReader& r) { r.add_item(r.s_.cross_timetables, r.s_.cross_timetable_count, r.text()); }},
        {u"PERIOD:", [](SettingsReader& r) { r.add_item(r.s_.periods, r.s_.period_count, r.text()); }},
        {u"SPECIELL DAG:", [](SettingsReader& r) { r.add_item(r.s_.special_days, r.s_.special_day_count, r.text()); }},
        {u"ARBETSENHET:", [](SettingsReader& r) { r.add_work_group(r.s_.work_units, r.s_.work_unit_count); }},
        {u"ARBETSLAG:", [](SettingsReader& r) { r.add_work_group(r.s_.work_teams, r.s_.work_team_count); }},
        {u"STARTTID:", [](SettingsReader& r) { r.read_day_start(); }},
        {u"SLUTTID:", [](SettingsReader& r) { r.read_day_end(); }},
        {u"LUNCH1:", [](SettingsReader& r) { r.read_lunch_start(); }},
        {u"LUNCH2:", [](SettingsReader& r) { r.read_lunch_end(); }},
        {u"LUNCHLÄNGD:", [](SettingsReader& r) { r.read_lunch_length(); }},
        {u"ANTAL DAGAR:", [](SettingsReader& r) { r.s_.days_per_week = r.number() == 7 ? 7 : 5; }},
        {u"SPECIAL:", [](SettingsReader& r) { r.s_.special_use = upper_case(r.text()); }},
        {u"STARTVECKA:", [](SettingsReader& r) { r.s_.start_week = r.number(); }},
        {u"SLUTVECKA:", [](SettingsReader& r) { r.s_.end_week = r.number(); }},
        {u"EJ VECKORNA:", [](SettingsReader& r) { r.read_excluded_weeks(); }},
        {u"BARA PERSONALSCHEMAN:", [](SettingsReader& r) { r.read_staff_only_mode(); }},
        {u"FULL U:", [](SettingsReader& r) { r.s_.full_time_teaching = std::max<int16_t>(r.number(), 0); }},
        {u"FULL EU:", [](SettingsReader& r) { r.s_.full_time_other = std::max<int16_t>(r.number(), 0); }},
        {u"LUNCHAVDRAG:", [](SettingsReader& r) { r.read_lunch_deduction(); }},
        {u"DATUM:", [](SettingsReader& r) { r.s_.print_date = r.flag(); }},
        {u"SKRIV FILNAMN:", [](SettingsReader& r) { r.s_.print_file_name = r.flag(); }},
        // The settings dialog accepts line widths up to 20.
        {u"LINJEBREDD:", [](SettingsReader& r) { r.s_.line_width = r.number_in(1, 20, 4); }},
        {u"TONINGSGRAD:", [](SettingsReader& r) { r.s_.shade_level = r.number_in(100, 255, 230); }},
        {u"FONT2BOLD:", [](SettingsReader& r) { r.s_.box_font_bold = r.flag(); }},
        {u"FONT2SIZE:", [](SettingsReader& r) { r.s_.box_font_size = r.number_in(6, 14, 10); }},
        {u"HELA ÄMNESNAMN:", [](SettingsReader& r) { r.s_.full_subject_names = r.flag(); }},
        {u"BYT KLASSBETECKNINGAR:", [](SettingsReader& r) { r.s_.replace_class_codes = r.flag(); }},
        {u"FONT1:", [](SettingsReader& r) { r.s_.header_font = r.text(); }},
        {u"FONT2:", [](SettingsReader& r) { r.s_.box_font = r.text(); }},
        {u"MAX TECKEN:", [](SettingsReader& r) { r.s_.max_characters = std::clamp<int16_t>(r.number(), 0, 10000); }},
        {u"AVSTAVA:", [](SettingsReader& r) { r.add_item(r.s_.hyphenations, r.s_.hyphenation_count, r.text()); }},
        {u"ELEVLISTA:", [](SettingsReader& r) { r.s_.student_list_file = r.text(); }},
        {u"LOGOHTML:", [](SettingsReader& r) { r.s_.link_page_logo = r.text(); }},
        {u"FONTHTMLLÄNK:", [](SettingsReader& r) { r.s_.link_page_font = r.text(); }},
        {u"FONTHTML:", [](SettingsReader& r) { r.s_.html_font = r.text(); }},
        {u"LÄGG TILL SCHEMA:", [](SettingsReader& r) { r.add_item(r.s_.merge_list, r.s_.merge_list_count, r.text()); }},
        {u"FASTA TIDER:", [](SettingsReader& r) { r.s_.fixed_times_on = r.switch_on(); }},
        {u"INGA KLASSER:", [](SettingsReader& r) { r.s_.no_classes = r.switch_on(); }},
        {u"EJ KOLLISIONSKOLL:", [](SettingsReader& r) { r.session_.view.collision_check_disabled = r.number() != 0; }},
        {u"EJ SALSKOLLISIONKOLL:",
         [](SettingsReader& r) { r.session_.view.room_collisions_unchecked = r.number() != 0; }},
        {u"EJ ELEVKOLLISIONSKOLL:",
         [](SettingsReader& r) { r.session_.view.student_collisions_unchecked = r.number() != 0; }},
        {u"FAST TID:", [](SettingsReader& r) { r.add_fixed_time(); }},
        {u"ANVÄND DAGSFÄRGER:", [](SettingsReader& r) { r.s_.use_day_colours = r.switch_on(); }},
        {u"DAGSFÄRGER:", [](SettingsReader& r) { r.s_.day_colours = r.text(); }},
        {u"EXPORTVAL:", [](SettingsReader& r) { r.read_export_sets(); }},
        {u"EXPORTMAPP_S:", [](SettingsReader& r) { r.s_.export_folder_html = r.text(); }},
        {u"EXPORTMAPP_L:", [](SettingsReader& r) { r.s_.export_folder_lists = r.text(); }},
        {u"EXPORTMAPP_P:", [](SettingsReader& r) { r.s_.export_folder_pdf = r.text(); }},
        {u"FTPURL:", [](SettingsReader& r) { r.s_.upload_url = r.text(); }},
        {u"FTPPATH_S:", [](SettingsReader& r) { r.s_.upload_folder_html = r.text(); }},
        {u"FTPPATH_L:", [](SettingsReader& r) { r.s_.upload_folder_lists = r.text(); }},
        {u"FTPPATH_P:", [](SettingsReader& r) { r.s_.upload_folder_pdf = r.text(); }},
        {u"LANK_S:", [](SettingsReader& r) { r.s_.link_html = r.text(); }},
        {u"LANK_L:", [](SettingsReader& r) { r.s_.link_lists = r.text(); }},
        {u"LANK_P:", [](SettingsReader& r) { r.s_.link_pdf = r.text(); }},
        {u"FTPID:", [](SettingsReader& r) { r.s_.upload_user = r.text(); }},
        {u"FTPL:", [](SettingsReader& r) { r.read_password(); }},
        {u"PASSERADE VECKOR:", [](SettingsReader& r) { r.s_.show_passed_weeks = r.flag(); }},
        {u"LÄNKRUTA:", [](SettingsReader& r) { r.s_.link_box = r.number(); }},
        {u"LÄNKBAKGRUND:", [](SettingsReader& r) { r.s_.link_box_background = r.text(); }},
        {u"BEKRAFTAANDRING:", [](SettingsReader& r) { r.s_.confirm_changes = r.number(); }},
        {u"LÄGG TILLSAMMANS:",
         [](SettingsReader& r) { r.add_item(r.s_.subjects_together, r.s_.auto_conditions[10], r.text()); }},
    };
    return handlers;
}

// A day shorter than two hours cannot be drawn; it is put back to 8.00-17.00
// (fit_lunch_into_day then puts the lunch window within it).
void check_day_length(Session& session) {
    Settings& s = session.settings;
    if (s.day_end - s.day_start >= min_day_slots) return;
    session.dialogs.message(QStringLiteral("Oanvändbara tidsangivelser. Tiderna satta till 8.00 respektive 17.00."),
                            settings_message_title, MessageIcon::Exclamation);
    s.day_start = default_day_start;
    s.day_end = default_day_end;
}

// The lunch window lies within the day, as the reading of the lunch lines
// wants it at the next reading too. Lunch lines read before the day's times,
// or a day put back by check_day_length, may leave it outside: such a window
// is told and set back. The default window, where the file has none, is
// fitted to a day that does not hold it.
void fit_lunch_into_day(Session& session) {
    Settings& s = session.settings;
    if (s.lunch_start >= s.day_start && s.lunch_end <= s.day_end && s.lunch_start <= s.lunch_end) return;
    if (s.lunch_start != default_lunch_start || s.lunch_end != default_lunch_end)
        session.dialogs.message(QStringLiteral("Felaktig angivelse av lunchtid i Planora.ini. "),
                                settings_message_title, MessageIcon::Exclamation);
    set_default_lunch_within_day(s);
}

// The time window and the student lunch of automatic placement (entries
// 1..5 of auto_conditions) are brought into line with the day.
void align_auto_conditions(Settings& s) {
    auto& a = s.auto_conditions;
    if (a[auto_earliest_start] < s.day_start) a[auto_earliest_start] = s.day_start;
    if (a[auto_latest_end] > s.day_end || a[auto_latest_end] == 0) a[auto_latest_end] = s.day_end;
    if (a[auto_class_lunch_start] == 0)
        a[auto_class_lunch_start] = s.lunch_start > 0 ? s.lunch_start : default_lunch_start;
    if (a[auto_class_lunch_end] == 0) a[auto_class_lunch_end] = s.lunch_end > 0 ? s.lunch_end : default_lunch_end;
    if (a[auto_class_lunch_minutes] == 0)
        a[auto_class_lunch_minutes] = s.lunch_length > 0 ? s.lunch_length : default_lunch_length;
}

// What a read does after the last line: derived values, then the main window.
void finish_read(Session& session) {
    Settings& s = session.settings;
    MainWindowHooks& hooks = session.main_window;
    check_day_length(session);
    fit_lunch_into_day(session);
    if (s.weekly_mode == 1) s.calendar_start_row = calendar_start_row_for(s.school_year);
    if (s.sum_times == 2) s.sum_times = 1;
    if (numeric_value(s.file_version) < 3.23) {
        s.alt_options[alt_unplaced_sort_order] = 0;
        s.alt_options[alt_last_cleared] = 0;
    }
    align_auto_conditions(s);

    call_hook(hooks.show_collision_switches);
    call_hook(hooks.show_staff_day_sums_menu, s.special_use == QStringLiteral("DROMKVIST LÄRUM"));
    unload_export_dialog(session);
    call_hook(session.overview.show_placement_conditions);
    if (!s.student_list_file.isEmpty())
        read_student_list(session.timetable, session.settings, session.dialogs, session.windows, session.clock,
                          session.clipboard, session.config_folder);
    call_hook(hooks.clear_subject_filter);
    apply_weekly_mode_controls(session);
    apply_mode_vocabulary(session);
    fill_view_list(session);
    call_hook(hooks.draw_time_ruler);
    call_hook(hooks.set_option_panel, 1);
    call_hook(session.overview.show_list_options);
}

}  // namespace

QStringList settings_file_lines(const Session& session, SettingsFileKind kind) {
    const Settings& s = session.settings;
    QStringList out;
    const auto text_if_set = [&](const QString& key, const QString& value) {
        if (!value.isEmpty()) out << key + value;
    };
    const auto one_if_on = [&](const QString& key, int16_t value) {
        if (value == 1) out << key + QStringLiteral("1");
    };
    const auto items = [&](const QString& key, const auto& table, int16_t count) {
        for (int i = 1; i <= clamped_count(count, table); ++i) out << key + table[i];
    };
    const auto work_groups = [&](const QString& key, const auto& groups, int16_t count) {
        for (int i = 1; i <= clamped_count(count, groups); ++i)
            out << key + groups[i].name + QStringLiteral(" = ") + groups[i].members;
    };
    const auto collision_line = [&](const QString& key, bool off) {
        out << key + (off ? QStringLiteral("-1") : QStringLiteral("0"));
    };

    text_if_set(QStringLiteral("VERSION: "), session.program_version);
    out << QStringLiteral("SKOLA: ") + s.school_name;
    text_if_set(QStringLiteral("LOGO: "), s.logo_file);
    // Also when empty: a missing line would bring the default school year back.
    out << QStringLiteral("LÄSÅR: ") + s.school_year;
    one_if_on(QStringLiteral("VECKOVIS: "), s.weekly_mode);
    out << QStringLiteral("SUMMERA TIDER:") + print_form(s.sum_times);
    one_if_on(QStringLiteral("SKRIV ÅR-VECKA: "), s.print_year_week);
    one_if_on(QStringLiteral("PLANORA.LOG: "), s.shared_use_log);
    one_if_on(QStringLiteral("SCHOOLSOFT: "), s.schoolsoft_mode);
    if (s.schoolsoft_mode == 1 && s.last_lesson_id > 0) out << QStringLiteral("IDMAX:") + sign_form(s.last_lesson_id);
    out << QStringLiteral("SCHEMARUBRIK: ") + s.timetable_heading;
    text_if_set(QStringLiteral("KLASSFÖRESTÅNDARE: "), s.class_teacher_label);
    items(QStringLiteral("VISA SCHEMA FÖR: "), s.cross_timetables, s.cross_timetable_count);
    items(QStringLiteral("PERIOD: "), s.periods, s.period_count);
    items(QStringLiteral("SPECIELL DAG: "), s.special_days, s.special_day_count);
    work_groups(QStringLiteral("ARBETSENHET: "), s.work_units, s.work_unit_count);
    work_groups(QStringLiteral("ARBETSLAG: "), s.work_teams, s.work_team_count);
    out << QStringLiteral("STARTTID: ") + format_time_of_day(s.day_start);
    out << QStringLiteral("SLUTTID: ") + format_time_of_day(s.day_end);
    out << QStringLiteral("LUNCH1: ") + format_time_of_day(s.lunch_start);
    out << QStringLiteral("LUNCH2: ") + format_time_of_day(s.lunch_end);
    out << QStringLiteral("LUNCHLÄNGD: ") + sign_form(s.lunch_length);
    if (s.days_per_week == 7) out << QStringLiteral("ANTAL DAGAR: 7");
    text_if_set(QStringLiteral("SPECIAL: "), s.special_use);
    if (s.start_week > 0) out << QStringLiteral("STARTVECKA:") + sign_form(s.start_week);
    if (s.end_week > 0) out << QStringLiteral("SLUTVECKA:") + sign_form(s.end_week);
    text_if_set(QStringLiteral("EJ VECKORNA: "), trim_blanks(s.excluded_weeks));
    // The value itself, so that staff-only mode 9 survives a save.
    if (s.staff_only_mode != 0) out << QStringLiteral("BARA PERSONALSCHEMAN: ") + number_text(s.staff_only_mode);
    out << QStringLiteral("FULL U: ") + sign_form(s.full_time_teaching);
    out << QStringLiteral("FULL EU: ") + sign_form(s.full_time_other);
    if (s.lunch_deduction > 0) out << QStringLiteral("LUNCHAVDRAG: ") + sign_form(s.lunch_deduction);
    one_if_on(QStringLiteral("DATUM: "), s.print_date);
    one_if_on(QStringLiteral("SKRIV FILNAMN: "), s.print_file_name);
    out << QStringLiteral("LINJEBREDD: ") + sign_form(s.line_width);
    out << QStringLiteral("TONINGSGRAD: ") + sign_form(s.shade_level);
    one_if_on(QStringLiteral("FONT2BOLD: "), s.box_font_bold);
    if (s.box_font_size != 10) out << QStringLiteral("FONT2SIZE:") + sign_form(s.box_font_size);
    one_if_on(QStringLiteral("HELA ÄMNESNAMN: "), s.full_subject_names);
    one_if_on(QStringLiteral("BYT KLASSBETECKNINGAR: "), s.replace_class_codes);
    out << QStringLiteral("FONT1: ") + s.header_font;
    out << QStringLiteral("FONT2: ") + s.box_font;
    if (s.max_characters > 0) out << QStringLiteral("MAX TECKEN: ") + sign_form(s.max_characters);
    items(QStringLiteral("AVSTAVA: "), s.hyphenations, s.hyphenation_count);
    text_if_set(QStringLiteral("ELEVLISTA: "), s.student_list_file);
    text_if_set(QStringLiteral("LOGOHTML: "), s.link_page_logo);
    out << QStringLiteral("FONTHTMLLÄNK: ") + s.link_page_font;
    out << QStringLiteral("FONTHTML: ") + s.html_font;
    items(QStringLiteral("LÄGG TILL SCHEMA: "), s.merge_list, s.merge_list_count);
    one_if_on(QStringLiteral("FASTA TIDER: "), s.fixed_times_on);
    one_if_on(QStringLiteral("INGA KLASSER: "), s.no_classes);
    collision_line(QStringLiteral("EJ KOLLISIONSKOLL: "), session.view.collision_check_disabled);
    collision_line(QStringLiteral("EJ SALSKOLLISIONKOLL: "), session.view.room_collisions_unchecked);
    collision_line(QStringLiteral("EJ ELEVKOLLISIONSKOLL: "), session.view.student_collisions_unchecked);
    for (int i = 1; i <= clamped_count(s.fixed_time_count, s.fixed_times); ++i)
        out << QStringLiteral("FAST TID: ") + trim_blanks(s.fixed_times[i][0]) + QStringLiteral(" - ") +
                   trim_blanks(s.fixed_times[i][1]);
    one_if_on(QStringLiteral("ANVÄND DAGSFÄRGER: "), s.use_day_colours);
    text_if_set(QStringLiteral("DAGSFÄRGER: "), s.day_colours);

    const int set_count = clamped_count(s.export_set_count, s.export_sets);
    const int last_section = std::clamp<int>(s.export_set_last_section, 0, export_set_sections - 1);
    out << QStringLiteral("EXPORTVAL:") + print_form(set_count);
    out << print_form(s.current_export_set);
    out << print_form(last_section);
    for (int set = 1; set <= set_count; ++set)
        for (int section = 0; section <= last_section; ++section) out << s.export_sets[set].sections[section];

    text_if_set(QStringLiteral("EXPORTMAPP_S: "), s.export_folder_html);
    text_if_set(QStringLiteral("EXPORTMAPP_L: "), s.export_folder_lists);
    text_if_set(QStringLiteral("EXPORTMAPP_P: "), s.export_folder_pdf);
    text_if_set(QStringLiteral("FTPURL: "), s.upload_url);
    text_if_set(QStringLiteral("FTPPATH_S: "), s.upload_folder_html);
    text_if_set(QStringLiteral("FTPPATH_L: "), s.upload_folder_lists);
    text_if_set(QStringLiteral("FTPPATH_P: "), s.upload_folder_pdf);
    text_if_set(QStringLiteral("LANK_S: "), s.link_html);
    text_if_set(QStringLiteral("LANK_L: "), s.link_lists);
    text_if_set(QStringLiteral("LANK_P: "), s.link_pdf);
    text_if_set(QStringLiteral("FTPID: "), s.upload_user);
    if (kind == SettingsFileKind::Global && !s.upload_password.isEmpty())
        out << QStringLiteral("FTPL: ") + scramble_password(s.upload_password);
    one_if_on(QStringLiteral("PASSERADE VECKOR: "), s.show_passed_weeks);
    out << QStringLiteral("LÄNKRUTA:") + sign_form(s.link_box);
    text_if_set(QStringLiteral("LÄNKBAKGRUND: "), s.link_box_background);
    out << QStringLiteral("BEKRAFTAANDRING: ") + sign_form(s.confirm_changes);

    for (int i = 0; i <= last_alt_line; ++i) out << QStringLiteral("ALT%1: %2").arg(i).arg(s.alt_options[i]);
    for (int i = 1; i <= last_auto_condition_line; ++i)
        if (i != 10) out << QStringLiteral("AUTOVILLKOR%1: %2").arg(i).arg(s.auto_conditions[i]);
    items(QStringLiteral("LÄGG TILLSAMMANS: "), s.subjects_together, s.auto_conditions[10]);
    return out;
}

QString default_school_year(const QDate& today) {
    const int first = today.month() <= 6 ? today.year() - 1 : today.year();
    const auto two_digits = [](int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("lå ") + two_digits(first) + u'/' + two_digits(first + 1);
}

int16_t calendar_start_row_for(const QString& school_year) {
    const SplitResult split = split_fields(school_year);
    QString year = split.split_rest.isEmpty() ? split.split_first : split.split_rest;
    if (year.size() == 5 && year[2] == u'/' && numeric_value(year) > 10) year = QStringLiteral("20") + year.left(2);
    const double number = numeric_value(year);
    if (year.size() == 4 && number > 2010 && number < 2050) return to_int16((number - 2001) * 52);
    return 1;
}

void keep_current_week_within_search(Session& session) {
    const Settings& s = session.settings;
    // No week yet before the clock has given today's.
    const int week = session.view.current_week;
    if (s.weekly_mode != 1 || week == 0) return;
    const int reached = week_within_search(s, week);
    if (reached == week) return;
    session.view.current_week = static_cast<int16_t>(reached);
    call_hook(session.main_window.show_week_code, session.view.current_week);
}

void set_default_lunch_within_day(Settings& s) {
    s.lunch_end = std::clamp(default_lunch_end, s.day_start, s.day_end);
    s.lunch_start = std::clamp(default_lunch_start, s.day_start, s.lunch_end);
}

void restore_default_settings(Settings& settings, const QDate& today) {
    Settings defaults;
    defaults.school_year = default_school_year(today);
    defaults.school_name = std::move(settings.school_name);
    defaults.calendar_start_row = settings.calendar_start_row;
    for (int i = 1; i <= 5; ++i) defaults.auto_conditions[i] = settings.auto_conditions[i];
    for (int i = 13; i <= max_option_index; ++i) defaults.alt_options[i] = settings.alt_options[i];
    settings = std::move(defaults);
}

void read_settings_file(Session& session, const QString& path) {
    session.status_word = 0;
    // The password lives in the global file only. It stays in force after a
    // timetable's own file is read, but only for the same server and user.
    const QString password_before = session.settings.upload_password;
    const QString url_before = session.settings.upload_url;
    const QString user_before = session.settings.upload_user;
    restore_default_settings(session.settings, session.clock.today());
    LineReader file;
    if (open_in_any_case(file, path)) {
        SettingsReader(session, path, file).read_all();
    } else {
        session.status_word = -1;
    }
    Settings& s = session.settings;
    if (s.upload_password.isEmpty() && !password_before.isEmpty() && s.upload_url == url_before &&
        s.upload_user == user_before)
        s.upload_password = password_before;
    finish_read(session);
}

QString settings_text_as_read(const QString& text) {
    QString read = text;
    read.replace(u'\t', u' ');
    return trim_blanks(read);
}

QString global_settings_path(const Session& session) {
    return QDir(session.config_folder).filePath(QStringLiteral("Planora.ini"));
}

SettingsWriteResult write_settings_file(Session& session, const QString& path, SettingsFileKind kind) {
    // The global file is the user's own: its folder is made when it is first
    // written, and only its owner may read it, since it holds the FTP password.
    if (kind == SettingsFileKind::Global) QDir().mkpath(QFileInfo(path).absolutePath());
    call_hook(session.overview.store_placement_conditions);
    LineWriter file(resolve_path_case(path));
    SettingsWriteResult result;
    if (file.open()) {
        const QStringList lines = settings_file_lines(session, kind);
        if (kind == SettingsFileKind::Global) file.set_private();
        for (const QString& line : lines) file.write_line(line);
        result.ok = file.commit();
    } else {
        result.ok = false;
    }
    if (result.ok) {
        // The file holds "?" for a character that the code page has none for,
        // also inside the scrambled password: the user is told which, but
        // never the password's own characters.
        const QStringList unwritable = file.unwritable_characters();
        const bool password_cut = kind == SettingsFileKind::Global &&
                                  std::any_of(session.settings.upload_password.begin(),
                                              session.settings.upload_password.end(),
                                              [](QChar c) { return !codepage::is_encodable(c); });
        QStringList text;
        if (!unwritable.isEmpty()) text << unwritable_characters_message(path, unwritable);
        if (password_cut)
            text << QStringLiteral("Lösenordet för ftp-uppladdning har tecken som inte kan sparas i ") + path +
                        QStringLiteral(" och som har ersatts med ?.");
        if (!text.isEmpty())
            session.dialogs.message(text.join(QStringLiteral("\r\n")), QStringLiteral("Skriv ") + path,
                                    MessageIcon::Exclamation);
    }
    if (!result.ok) {
        result.error = file.file().cause();
        session.dialogs.message(QStringLiteral("Fel vid skrivning av ") + path + QStringLiteral("\r\n") + result.error,
                                QStringLiteral("Skriv ") + path, MessageIcon::Exclamation);
    }
    return result;
}
