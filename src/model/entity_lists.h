#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "model/fixed_tables.h"

// The subject, class, staff and room lists of a timetable: the list texts
// as the user wrote them, and the entry arrays parsed from them (index 0 holds
// no entry; subject index 500 is the block "SPÄRR").

constexpr int max_subjects = 499;
constexpr int block_subject = 500;
constexpr int max_classes = 100;
constexpr int max_staff = 200;
constexpr int max_rooms = 100;

struct EntityLists {
    QString subject_list_text;
    QString class_list_text;
    QString staff_list_text;
    QString room_list_text;

    int16_t subject_count = 0;
    std::array<QString, block_subject + 1> subject_designations{};
    std::array<QString, block_subject + 1> subject_designations_as_written{};
    std::array<QString, block_subject + 1> subject_full_names{};
    std::array<int32_t, block_subject + 1> chosen_subject_colours{};
    // True when the line gave a colour: black (0) is a chosen colour too.
    std::array<bool, block_subject + 1> subject_has_colour{};
    std::array<int32_t, block_subject + 1> subject_colours = fixed_tables().default_subject_colours;
    std::array<int32_t, block_subject + 1> chosen_subject_greys{};
    // True when the line gave a grey level: 0 is a chosen level too.
    std::array<bool, block_subject + 1> subject_has_grey{};
    std::array<int16_t, block_subject + 1> subject_kinds{};
    std::array<int16_t, block_subject + 1> subject_no_collision_check{};

    int16_t class_count = 0;
    std::array<QString, max_classes + 1> class_designations{};
    std::array<QString, max_classes + 1> class_designations_as_written{};
    std::array<QString, max_classes + 1> class_descriptions{};

    int16_t staff_count = 0;
    std::array<QString, max_staff + 1> staff_signatures{};
    std::array<QString, max_staff + 1> staff_signatures_as_written{};
    std::array<QString, max_staff + 1> staff_names{};
    std::array<int16_t, max_staff + 1> staff_service_minutes{};
    std::array<QString, max_staff + 1> staff_conditions{};

    int16_t room_count = 0;
    std::array<QString, 2 * max_rooms + 1> room_designations{};
    std::array<QString, 2 * max_rooms + 1> room_designations_as_written{};
    std::array<QString, 2 * max_rooms + 1> room_descriptions{};

    int16_t list_truncated = 0;
    int16_t current_subject = 0;
    int16_t current_class = 0;
    int16_t current_staff = 0;
    int16_t current_room = 0;

    // Whether the current subject or class is an entry of its list: a window
    // may have left it past a list shortened since.
    bool current_subject_listed() const { return current_subject >= 1 && current_subject <= subject_count; }
    bool current_class_listed() const { return current_class >= 1 && current_class <= class_count; }

    bool operator==(const EntityLists&) const = default;
};

class UserDialogs;
struct Settings;
struct Timetable;

// The four parsers rebuild the entry arrays of their kind from its list text,
// enforce the kind's limit and report designations written twice or already
// used by another kind; the subject parser makes the first subject the
// current one, the staff parser compiles the staff conditions.
void parse_subject_entries(Timetable& timetable, UserDialogs& dialogs);
// The designation a line of the subject list gives its subject, as the
// parser reads it: the first word before the line's first tag, in key form.
QString subject_line_designation(QStringView line);
void parse_class_entries(Timetable& timetable, const Settings& settings, UserDialogs& dialogs, bool& cancel_flag);
void parse_staff_entries(Timetable& timetable, const Settings& settings, UserDialogs& dialogs, bool& cancel_flag);
void parse_room_entries(Timetable& timetable, const Settings& settings, UserDialogs& dialogs, bool& cancel_flag);

// Puts every field back to what EntityLists{} holds, in place: texts
// become null, numbers and marks their defaults.
void reset_entity_lists(EntityLists& lists);

// Writes subject_list_text anew from the subject arrays (key, full name, tags),
// followed by the lines past the list's limit as they stand; sets modified
// when the text changes.
void rebuild_subject_list_text(Timetable& timetable, bool& modified);

// Index 1..subject_count of the first subject whose key equals the text
// exactly; 0 when none.
int find_subject(const Timetable& timetable, const QString& designation);
// The full name with the setting "HELA ÄMNESNAMN:" on, else the key or the
// designation as written.
QString get_subject_name(const Timetable& timetable, int subject, bool full_subject_names);
QString get_subject_name_as_written(const Timetable& timetable, int subject, bool full_subject_names);

// The non-empty lines of a list file, trimmed, each followed by CR LF; an
// empty text when the file is missing or unreadable. A tab reads as a blank.
QString read_list_file(const QString& path);

// Whose designation is checked: a subject's may not be "SPÄRR" either, the
// lesson file's word for a block, or the subject's lessons would come back
// as blocks at the next opening.
enum class DesignationOf { entry, subject };

// The refusal of a designation with a character that the timetable's files
// have no byte for: saved as "?", it could read back as another entry's
// designation. For a subject, also of "SPÄRR" (compared in key form). Empty
// when the designation can be saved.
QString unstorable_designation_refusal(const QString& designation, DesignationOf of = DesignationOf::entry);
// The same for the first line of a list text whose designation cannot be
// saved: one with such a character, or none at all (a line that begins with a
// comma), which the lesson file cannot name; after those, a subject list's
// first line of "SPÄRR".
QString unstorable_list_refusal(const QString& text, DesignationOf of = DesignationOf::entry);

// A list text as the list file gives it back: tabs read as blanks, each line
// trimmed of blanks, blank lines left out, every line followed by CR LF.
QString stored_list_text(const QString& text);

// Class, staff, room, work unit and work team designations tested by the
// bits of a clash mask.
enum ClashMask : int {
    clash_classes = 1,
    clash_staff = 2,
    clash_rooms = 4,
    clash_work_units = 8,
    clash_work_teams = 16,
};

// Reports a designation (in key form) that the lists chosen by the mask
// already use: context, a line break and the sentence naming the kind. The
// context keeps the appended sentence. cancel_flag is set on a clash and
// cleared otherwise.
void check_designation_clash(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                             bool& cancel_flag, const QString& designation, QString& context, int mask);
