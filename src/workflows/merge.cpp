/*
 * Merges the lesson files and lists of further file sets into the open timetable. merge_timetables
 * snapshots the timetable and runs one TimetableMerge per path in the merge list, stopping at the
 * first path that fails. Each TimetableMerge first appends new entries to the subject, staff,
 * class and room lists, then staff wishes, then lessons. It skips lessons equal to earlier ones
 * and asks about collisions as it goes. Any failure puts back the whole snapshot, so either every
 * listed file set goes in or none does. The merge-list functions fill and check
 * settings.merge_list, which is 1-based, before a merge starts.
 */
#include "workflows/merge.h"

#include "allocation/allocation_files.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lesson_file.h"
#include "model/lessons.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "platform/case_open.h"
#include "platform/text_file.h"
#include "session/session.h"
#include "settings/mode_vocabulary.h"
#include "workflows/file_set.h"

#include <QSet>
#include <algorithm>
#include <span>
#include <vector>

namespace {

// Title of every message, question and file dialog shown by the merge.
const QString merge_title = QStringLiteral("Lägg till schema");

void merge_warning(Session& session, const QString& text) {
    session.dialogs.message(text, merge_title, MessageIcon::Exclamation);
}

// Why merging one timetable failed.
enum class Failure {
    // run returns 0 only while failure_ stays at this value.
    none,
    // The lesson file does not match the lists.
    lists,
    // Any other failure.
    other,
    // The user would not go on despite collisions; nothing more is said.
    refused,
};

// The merging of one file set into the open timetable.
class TimetableMerge {
public:
    // start_count_ is the lesson count before this file set, so only lessons that existed earlier
    // are compared as duplicates.
    TimetableMerge(Session& session, const QString& path)
        : s_(session), t_(session.timetable), base_(path_without_sca(path)), start_count_(t_.lesson_count) {}

    // A missing file only adds a bit to missing_ and the merge goes on; only a Failure stops it.
    // Staff wishes and lessons are read only when all four lists merged.
    int16_t run() {
        s_.status_word = 0;
        if (merge_lists()) {
            merge_staff_wishes();
            merge_lessons();
        }
        if (failure_ == Failure::lists)
            merge_warning(s_, base_ + crlf + QStringLiteral("Schemafil och listor stämmer inte med varandra! ") + crlf +
                                  QStringLiteral("Sammanslagningen avbryts."));
        if (failure_ == Failure::other) merge_warning(s_, base_ + crlf + QStringLiteral("Sammanslagningen avbryts."));
        if (missing_ != 0) merge_warning(s_, missing_files_message(base_, missing_, staff_only(s_)));
        // The failure result is the lesson count, which merge_timetables reads as nonzero because
        // it merges only into a timetable that already has lessons.
        return failure_ == Failure::none ? int16_t{0} : t_.lesson_count;
    }

private:
    // Returns false so that callers can write "return fail(...)"; an empty message sets the kind
    // without showing anything.
    bool fail(Failure kind, const QString& message = {}) {
        if (!message.isEmpty()) merge_warning(s_, message);
        failure_ = kind;
        return false;
    }

    // The designation of a line of the class, staff or room list.
    static QString entry_designation(QStringView line) {
        // The designation is the normalized first field of the line.
        return normalize_designation(split_fields(line.toString()).split_first);
    }

    // Appends the lines of the other list file whose designation the list
    // does not have yet; a designation that exists keeps the base's line.
    bool merge_list(const QString& extension, QString& text, std::span<const QString> keys, int count,
                    void (*parse)(Session&), int missing_bit,
                    QString (*designation_of)(QStringView) = entry_designation) {
        // Without a line end, the first appended line would run on from the base list's last line.
        text = ensure_line_end(text);
        const QString other = read_list_file(base_ + extension);
        // An unreadable or empty file counts as missing, and nothing is appended.
        if (other.isEmpty()) missing_ |= missing_bit;
        QSet<QString> known;
        // The key arrays are 1-based, so entries 1 to count are the existing designations.
        for (int i = 1; i <= count; ++i) known.insert(keys[i]);
        for (const QString& line : other.split(crlf, Qt::SkipEmptyParts))
            if (!known.contains(designation_of(line))) text += line + crlf;
        // Only a list that this merge makes too long ends it, not one cut earlier.
        t_.list_truncated = 0;
        // parse reads the whole list text again into the timetable's arrays and sets
        // list_truncated to 1 when the text holds more entries than fit.
        parse(s_);
        if (t_.list_truncated != 1) return true;
        t_.list_truncated = 0;
        return fail(Failure::other);
    }

    // The lists merge in this order. Because of the &&, the first failing list stops the later
    // ones and leaves them unmerged.
    bool merge_lists() {
        // A subject line's designation ends at its first tag ("MA<EU>").
        return merge_list(QStringLiteral(".amn"), t_.subject_list_text, t_.subject_designations, t_.subject_count,
                          parse_subject_list, missing_subjects, subject_line_designation) &&
               merge_list(QStringLiteral(".sig"), t_.staff_list_text, t_.staff_signatures, t_.staff_count,
                          parse_staff_list, missing_staff) &&
               // In staff-only mode lessons may still name classes; a missing
               // class file is no fault there.
               merge_list(QStringLiteral(".kla"), t_.class_list_text, t_.class_designations, t_.class_count,
                          parse_class_list, staff_only(s_) ? 0 : missing_classes) &&
               merge_list(QStringLiteral(".sal"), t_.room_list_text, t_.room_designations, t_.room_count,
                          parse_room_list, missing_rooms);
    }

    // The staff wishes of ".tja" for staff members without a row yet. A file
    // that cannot be read whole adds nothing; rows beyond the table are left
    // out with a message.
    void merge_staff_wishes() {
        // status_word stays 3 while the wishes file is being read and is reset to 0 only when the
        // records were read through.
        s_.status_word = 3;
        LineReader reader;
        if (!open_in_any_case(reader, base_ + QStringLiteral(".tja")) || reader.at_end()) return;
        const QString first = reader.read_line();
        // A file whose first line lacks this header adds nothing. The header is 9 characters long,
        // so mid(9) is the record count after it.
        if (!first.startsWith(QStringLiteral("Önskemål:"))) return;
        const int records = to_int(numeric_value(first.mid(9)));

        std::vector<StaffDetailRecord> added;
        auto next_line = [&reader](QString& line) {
            if (reader.at_end()) return false;
            line = trim_blanks(reader.read_line());
            return true;
        };
        // The records run on to the next section also where their count says less.
        for (int record = 0; record < records || more_records_follow(reader, starts_staff_section); ++record) {
            // A record never starts on a staff-section line, even when the count says more records
            // follow.
            if (!reader.at_end() && starts_staff_section(reader.peek_line_view())) break;
            StaffDetailRecord detail;
            // Running out of lines returns at once, so no record of a cut-off file is added.
            if (!next_line(detail.signature)) return;
            const bool known = find_staff_detail_row(t_, detail.signature) > 0;
            // For a signature that already has a row, these two lines are not read here. The wish
            // loop below takes them in with the wishes, and the whole record is dropped at the
            // continue.
            if (!known && !(next_line(detail.service_percent) && next_line(detail.class_teacher_text))) return;
            QStringList wishes;
            while (!reader.at_end()) {
                const QString line = reader.read_line();
                if (ends_wishes(line)) break;
                wishes.append(line);
            }
            // A known record was read only so that the reader moves past it.
            if (known) continue;
            detail.service_percent = service_percent_from_file(detail.service_percent, s_.settings.full_time_teaching);
            detail.wish_text = wishes.join(crlf);
            added.push_back(detail);
        }
        s_.status_word = 0;
        if (added.empty()) return;

        // The new rows go after the last row. For example, with room for 200 rows, 198 used and 5
        // added, room is 2, left_out is 3, and the first 2 records go in.
        const int room = max_staff_details - t_.staff_detail_count;
        const int left_out = std::max(0, static_cast<int>(added.size()) - room);
        for (std::size_t i = 0; i + left_out < added.size(); ++i) t_.staff_details[++t_.staff_detail_count] = added[i];
        // Rebuilt so that the conditions include the rows just added.
        compile_staff_conditions(s_.timetable);
        if (left_out > 0)
            merge_warning(s_,
                          QStringLiteral("Tjänstefördelningen rymmer högst %1 personer med önskemål. Önskemålen för %2 "
                                         "personer i %3 har inte lagts till.")
                              .arg(max_staff_details)
                              .arg(left_out)
                              .arg(base_));
    }

    void merge_lessons() {
        // status_word is 2 while the lesson file is opened. A file that cannot be opened only sets
        // the missing bit.
        s_.status_word = 2;
        LineReader reader;
        if (!open_in_any_case(reader, base_ + QStringLiteral(".sca"))) {
            missing_ |= missing_lessons;
            return;
        }
        s_.status_word = 0;
        // The lists are complete for this timetable now; its lessons look up in them.
        classes_ = DesignationIndex(t_.class_designations, t_.class_count);
        staff_ = DesignationIndex(t_.staff_signatures, t_.staff_count);
        rooms_ = DesignationIndex(t_.room_designations, t_.room_count);
        for (;;) {
            QString line = read_lesson_file_line(reader);
            while (line.isEmpty() && !reader.at_end()) line = read_lesson_file_line(reader);
            // An empty line at the end of the file ends the merge normally; a failed record ends
            // it with failure_ set.
            if (line.isEmpty() || !read_record(reader, line)) return;
        }
    }

    // Reads the record that begins with the subject line into the row after
    // the last lesson. False after a failure.
    bool read_record(LineReader& reader, const QString& subject_line) {
        const QString word = split_fields(normalize_designation(subject_line)).split_first;
        // A record headed by the word SPÄRR uses the reserved block_subject entry, with that
        // designation and grey colour, instead of looking in the subject list.
        int subject = block_subject;
        if (word == QStringLiteral("SPÄRR")) {
            t_.subject_designations[block_subject] = word;
            t_.subject_colours[block_subject] = block_grey;
        } else {
            subject = find_subject(t_, word);
            if (subject == 0)
                return fail(Failure::lists, QStringLiteral("Ämnesbeteckning ") + word +
                                                QStringLiteral(" i schemafil saknas i ämneslistan."));
        }

        // The record is written into the row after the last lesson. lesson_count moves only when
        // the record is complete and is no duplicate.
        const int row = t_.lesson_count + 1;
        if (row > max_lessons)
            return fail(Failure::other, QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner.") +
                                            crlf + QStringLiteral("Inläsning av schemat avbryts."));
        // Nothing of an earlier use of the row may stay in the new lesson.
        clear_lesson(t_, row);
        auto& columns = t_.lesson_table[row];
        columns[col_subject] = static_cast<int16_t>(subject);

        QString message;
        // The three lines after the subject line are classes, staff and rooms, in that order.
        // read_code_list fills message, and the first failure stops the rest.
        if (!read_code_list(read_lesson_file_line(reader), classes_,
                            QStringLiteral("Klassbeteckning "), QStringLiteral(" i schemafil saknas i klasslistan."),
                            t_.lesson_classes[row], message) ||
            !read_code_list(read_lesson_file_line(reader), staff_,
                            QStringLiteral("Signatur "), QStringLiteral(" i schemafil saknas i personallistan."),
                            t_.lesson_staff[row], message) ||
            !read_code_list(read_lesson_file_line(reader), rooms_,
                            QStringLiteral("Beteckning "), QStringLiteral(" i schemafil saknas i sals-/platslistan."),
                            t_.lesson_rooms[row], message))
            return fail(Failure::lists, message);

        const double length = numeric_value(read_lesson_file_line(reader));
        // Lesson lengths run from 5 to 2000; anything else, including an unreadable value, stops
        // the merge.
        if (length < 5 || length > 2000)
            return fail(Failure::other, QStringLiteral("Felaktig lektionslängd i schemafil."));
        columns[col_length] = to_int16(length);
        // Both percentages start at 100 and change only through a NOT line.
        columns[col_class_percent] = 100;
        columns[col_staff_percent] = 100;

        // A record ends at its first empty line or at the end of the file.
        for (QString line = read_lesson_file_line(reader); !line.isEmpty(); line = read_lesson_file_line(reader))
            if (!read_further_line(line, row)) return false;

        columns[col_lesson_id] = ++s_.settings.last_lesson_id;
        // A duplicate's row is cleared again and it counts as read, so reading goes on.
        if (take_as_duplicate(row)) return true;
        t_.lesson_count = static_cast<int16_t>(row);
        // Unplaced lessons (day 0) are never tested for collisions. The count is raised first so
        // that the check sees the new lesson.
        return columns[col_day] == 0 || collision_accepted(row);
    }

    // A group, note, weeks, students or position line of the record.
    bool read_further_line(const QString& line, int row) {
        auto& columns = t_.lesson_table[row];
        // The line kind is its first three characters in upper case, so "Grupp:" and "GRUPP" both
        // give GRU.
        const QString kind = upper_case(trim_blanks(line)).left(3);
        if (kind == QLatin1String("GRU")) {
            const int code = parse_group_words(split_fields(normalize_designation(line)).split_rest);
            if (code < 0) return fail(Failure::other, QStringLiteral("Felaktig form på gruppangivelse i schemafil."));
            columns[col_group_code] = static_cast<int16_t>(code);
        } else if (kind == QLatin1String("NOT")) {
            const NoteLine note = parse_note_line(line);
            t_.lesson_notes[row] = note.note;
            if (note.has_staff_percent) columns[col_staff_percent] = note.staff_percent;
            if (note.has_class_percent) columns[col_class_percent] = note.class_percent;
        } else if (kind == QLatin1String("VEC")) {
            // The weeks text is everything after the first colon, trimmed.
            t_.lesson_weeks[row] = trim_blanks(line.mid(line.indexOf(u':') + 1));
            // weeks_warned_ belongs to this TimetableMerge, so the warning comes at most once per
            // file set.
            if (s_.settings.weekly_mode == 0 && !weeks_warned_) {
                weeks_warned_ = true;
                merge_warning(
                    s_, QStringLiteral("Schemafilen innehåller lektioner som schemalagts för vissa veckor.") + crlf +
                            QStringLiteral("Inställningen i Planora.ini är dock inte gjord för periodvis "
                                           "schemaläggning.") +
                            crlf + QStringLiteral("Ändra i Planora.ini om du vill att alla lektioner ska visas."));
            }
        } else if (kind == QLatin1String("ELE")) {
            // mid(indexOf + 2) skips the colon and the character after it.
            t_.lesson_added_students[row] = line.mid(line.indexOf(u':') + 2);
        } else if (kind == QLatin1String("-EL")) {
            t_.lesson_removed_students[row] = line.mid(line.indexOf(u':') + 2);
        } else if (kind != QLatin1String("ID:")) {
            // Any line not handled above must start with the abbreviation of a day from 1 to
            // days_per_week, and never beyond day 7. An unknown word stops the merge.
            int day = 0;
            for (int d = 1; d <= s_.settings.days_per_week && d <= 7; ++d)
                if (kind == fixed_tables().day_abbreviations[d]) day = d;
            if (day == 0) return fail(Failure::other, QStringLiteral("Fel i schemafil: ") + line);
            const int start = parse_time_of_day(s_.dialogs, split_fields(line).split_rest);
            // A time that cannot be read leaves the lesson unplaced rather
            // than placed at an impossible time.
            columns[col_day] = static_cast<int16_t>(start < 0 ? 0 : day);
            columns[col_start] = static_cast<int16_t>(start < 0 ? 0 : start);
        }
        return true;
    }

    // A new lesson equal to a lesson that the timetable had before this file
    // is dropped; that lesson takes its note and students when it has none.
    bool take_as_duplicate(int row) {
        const auto& columns = t_.lesson_table[row];
        // Only rows 1 to start_count_ are searched, so two equal lessons within the same file are
        // both kept.
        for (int i = 1; i <= start_count_; ++i) {
            const auto& other = t_.lesson_table[i];
            if (other[col_subject] != columns[col_subject] || other[col_length] != columns[col_length] ||
                other[col_day] != columns[col_day] || other[col_start] != columns[col_start] ||
                other[col_group_code] != columns[col_group_code] || t_.lesson_staff[i] != t_.lesson_staff[row] ||
                t_.lesson_classes[i] != t_.lesson_classes[row] || t_.lesson_rooms[i] != t_.lesson_rooms[row] ||
                t_.lesson_weeks[i] != t_.lesson_weeks[row])
                continue;
            // Notes and students are not compared. They move to the old lesson only when it has
            // none of the three, and then all three move together.
            if (t_.lesson_notes[i].isEmpty() && t_.lesson_added_students[i].isEmpty() &&
                t_.lesson_removed_students[i].isEmpty()) {
                t_.lesson_notes[i] = t_.lesson_notes[row];
                t_.lesson_added_students[i] = t_.lesson_added_students[row];
                t_.lesson_removed_students[i] = t_.lesson_removed_students[row];
            }
            clear_lesson(t_, row);
            // The id given at record end is handed back, so ids stay without gaps.
            --s_.settings.last_lesson_id;
            return true;
        }
        return false;
    }

    // Tests a new placed lesson; at the first collision and at every fifth
    // the user is asked whether to go on. False when the user would not.
    bool collision_accepted(int row) {
        // A status_word of 0 or less from the check means no collision.
        if (check_placement(s_, row, placement_ask).status_word <= 0) return true;
        s_.status_word = 0;
        ++collisions_;
        // The user is asked at collisions 1, 5, 10, 15 and so on. For example, collisions 2 to 4
        // reuse the answer given at the first.
        if (collisions_ == 1 || collisions_ % 5 == 0)
            last_answer_ = s_.dialogs.question(
                QStringLiteral("Vill du fortsätta inläsningen av nya lektioner trots kollisioner?"), merge_title,
                QuestionButtons::YesNo, MessageIcon::Exclamation);
        // A refusal sets no message, so run only returns the nonzero count.
        return last_answer_ == Answer::Yes || fail(Failure::refused);
    }

    Session& s_;
    Timetable& t_;
    const QString base_;
    const int start_count_;
    // Bits of MissingFile for the files of this set that could not be read.
    int missing_ = 0;
    Failure failure_ = Failure::none;
    int collisions_ = 0;
    // Never used before it is set, because the first collision always asks.
    Answer last_answer_ = Answer::Cancel;
    bool weeks_warned_ = false;
    DesignationIndex classes_;
    DesignationIndex staff_;
    DesignationIndex rooms_;
};

QStringList text_lines(QString text) {
    // CRLF and lone CR both become LF, so text typed with any line ending splits the same way;
    // split keeps empty pieces.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text.split(u'\n');
}

bool in_merge_list(const Settings& settings, const QString& path) {
    // Paths are compared in normalized form, so two spellings that normalize alike count as one
    // entry.
    const QString key = normalize_designation(path);
    for (int i = 1; i <= settings.merge_list_count; ++i)
        if (normalize_designation(settings.merge_list[i]) == key) return true;
    return false;
}

}  // namespace

// Returns 0 when the file set merged, otherwise the nonzero lesson count at the moment it failed.
int16_t merge_file_set(Session& session, const QString& path) { return TimetableMerge(session, path).run(); }

void merge_timetables(Session& session) {
    Timetable& t = session.timetable;
    Settings& settings = session.settings;
    // A merge needs a base timetable with at least one lesson. This also keeps a failure result
    // from being 0.
    if (t.lesson_count <= 0) {
        merge_warning(session, QStringLiteral("Använd bara 'Lägg till schema' efter att ett grundschema öppnats."));
        return;
    }
    session.windows.show_merge_dialog();
    // Nothing is merged after a cancelled dialog or with an empty list; cancel_flag is reset
    // either way.
    if (session.cancel_flag || settings.merge_list_count == 0) {
        session.cancel_flag = false;
        return;
    }
    session.cancel_flag = false;
    call_hook(session.main_window.set_busy, true);

    // Everything the merge may change, for putting the timetable back whole.
    const Timetable before = t;
    // These are not part of Timetable, so they are saved beside the copy.
    const int16_t last_lesson_id = settings.last_lesson_id;
    const bool modified = session.modified;

    int16_t failed_at = 0;
    // Paths beyond max_merge_paths are never merged, and a nonzero result ends the loop.
    for (int i = 1; i <= std::min<int>(settings.merge_list_count, max_merge_paths) && failed_at == 0; ++i)
        failed_at = merge_file_set(session, settings.merge_list[i]);

    if (failed_at == 0) {
        settings.merge_list_count = 0;
        // The path is cleared, so the next save asks for a new name instead of overwriting the
        // base set.
        session.timetable_path.clear();
        // The merged timetable exists only in memory until it is saved.
        session.modified = true;
    } else {
        // One failing file set also takes back every set merged before it.
        t = before;
        settings.last_lesson_id = last_lesson_id;
        session.modified = modified;
        // The lists were parsed again during the merge, so they are shown anew from the restored
        // timetable.
        show_entity_lists(session);
    }

    call_hook(session.main_window.set_busy, false);
    session.cancel_flag = false;
    session.status_word = 0;
    // The undo store is emptied whether the merge succeeded or not.
    clear_undo(session);
    fill_view_list(session);
    session.windows.unload_lesson_dialog();
    session.windows.unload_overview_chart();
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

// One path per line, for showing the list in the merge dialog.
QString merge_list_text(const Settings& settings) {
    QStringList entries;
    for (int i = 1; i <= settings.merge_list_count; ++i) entries.append(settings.merge_list[i]);
    return entries.join(crlf);
}

bool store_merge_list(Session& session, const QString& text) {
    Settings& settings = session.settings;
    // The list is built anew from the text, not added to.
    settings.merge_list_count = 0;
    bool complete = true;
    for (const QString& typed : text_lines(text)) {
        const QString path = trim_blanks(typed);
        // Empty lines and paths already taken, including ones earlier in the same text, are
        // skipped.
        if (path.isEmpty() || in_merge_list(settings, path)) continue;
        // With max_merge_paths at 10, for example, the eleventh distinct path stops the reading,
        // so the first ten are kept and false is returned.
        if (settings.merge_list_count == max_merge_paths) {
            complete = false;
            break;
        }
        settings.merge_list[++settings.merge_list_count] = path;
    }
    if (!complete)
        merge_warning(session,
                      QStringLiteral("Högst %1 scheman kan läggas till. Bara de %1 första i listan har tagits med.")
                          .arg(max_merge_paths));
    return complete;
}

bool browse_merge_list(Session& session) {
    Settings& settings = session.settings;
    // Starts in the current directory and shows .sca files in either case.
    const QString path = session.dialogs.open_file_name(
        {merge_title, QStringLiteral("*.sca (*.sca *.SCA)"), QStringLiteral("."), QString()});
    // A cancelled dialog returns an empty path. That and a path already in the list both return
    // false without a message.
    if (path.isEmpty() || in_merge_list(settings, path)) return false;
    if (settings.merge_list_count >= max_merge_paths) {
        merge_warning(session, QStringLiteral("Högst %1 scheman kan läggas till. %2 har inte lagts till i listan.")
                                   .arg(max_merge_paths)
                                   .arg(path));
        return false;
    }
    settings.merge_list[++settings.merge_list_count] = path;
    return true;
}

bool accept_merge_list(Session& session, const QString& text) {
    store_merge_list(session, text);
    // An empty list opens the file dialog once before giving up.
    if (session.settings.merge_list_count == 0) browse_merge_list(session);
    if (session.settings.merge_list_count == 0) return false;
    if (session.modified) {
        switch (session.dialogs.question(QStringLiteral("Vill du spara ändringarna i nuvarande schema") + crlf +
                                             QStringLiteral("(före sammanslagningen)?"),
                                         merge_title, QuestionButtons::YesNoCancel, MessageIcon::Question)) {
        // Cancel stops the merge; No merges without saving.
        case Answer::Cancel: return false;
        case Answer::Yes:
            // Nothing is merged into a timetable whose changes could not be saved.
            if (!save_timetable(session)) return false;
            break;
        default: break;
        }
    }
    return true;
}
