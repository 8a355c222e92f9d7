#include "workflows/file_set.h"

#include "allocation/allocation_files.h"
#include "allocation/allocation_rebuild.h"
#include "compressed/overview_commands.h"
#include "export_pages/html_timetable_export.h"
#include "export_pages/pdf_timetable_export.h"
#include "grid/list_boxes.h"
#include "grid_editing/collision_listing.h"
#include "list_exports/list_export_command.h"
#include "model/collision_index.h"
#include "model/entity_lists.h"
#include "model/export_sets.h"
#include "model/kept_allocation_reading.h"
#include "model/lesson_file.h"
#include "model/lessons.h"
#include "model/staff_conditions.h"
#include "model/students.h"
#include "model/text_rules.h"
#include "model/week_conversion.h"
#include "output/export_dialog_setup.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "platform/case_open.h"
#include "platform/side_task.h"
#include "platform/text_file.h"
#include "session/session.h"
#include "settings/settings_file.h"
#include "workflows/shared_use_log.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <future>

#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString open_title = QStringLiteral("Öppna schema");
const QString save_question = QStringLiteral("Vill du spara ändringarna?");
const QString file_filter = QStringLiteral("Schema (*.sca *.SCA)");

// The main window's caption for the open timetable: the school's name and the path.
QString timetable_caption(const Session& session) {
    if (session.timetable_path.isEmpty()) return QStringLiteral("Planora");
    return session.settings.school_name + QStringLiteral("  ") + session.timetable_path;
}

// A group list entry counts when "//" first stands at position 2 or later and
// at least four characters follow it.
bool counts_as_group_list(const QString& entry) {
    const qsizetype slashes = entry.indexOf(QLatin1String("//"));
    return slashes >= 1 && entry.size() >= slashes + 6;
}

// Reads the class group lists; false when the file holds more than the
// program keeps, the first ones read.
bool read_group_list_file(Timetable& t, const QString& path) {
    LineReader reader;
    if (!open_in_any_case(reader, path)) return true;
    int slot = 0;
    while (!reader.at_end()) {
        const QString line = reader.read_line();
        if (!counts_as_group_list(line)) continue;
        if (slot == max_class_group_lists) return false;
        t.class_group_lists[++slot] = line;
    }
    return true;
}

// Offers to save unsaved changes; false when the user cancels, or when the
// save failed, so that nothing unsaved is lost.
bool offer_to_save(Session& session, const QString& title) {
    if (!session.modified) return true;
    switch (session.dialogs.question(save_question, title, QuestionButtons::YesNoCancel)) {
    case Answer::Cancel: return false;
    case Answer::Yes: return save_timetable(session);
    default: return true;
    }
}

void read_lists(Session& session, const QString& path, int& missing) {
    Timetable& t = session.timetable;
    const struct {
        QString extension;
        QString* text;
        void (*parse)(Session&);
        int bit;
    } lists[] = {
        {QStringLiteral(".amn"), &t.subject_list_text, parse_subject_list, missing_subjects},
        {QStringLiteral(".sig"), &t.staff_list_text, parse_staff_list, missing_staff},
        {QStringLiteral(".kla"), &t.class_list_text, parse_class_list, missing_classes},
        {QStringLiteral(".sal"), &t.room_list_text, parse_room_list, missing_rooms},
    };
    for (const auto& list : lists) {
        *list.text = read_list_file(path + list.extension);
        list.parse(session);
        if (list.text->isEmpty()) missing |= list.bit;
    }
}

// Timetables before 2.82 marked lessons that are not teaching by a staff
// percentage of 0; the subject now carries that mark.
void convert_zero_staff_percentages(Session& session) {
    Timetable& t = session.timetable;
    bool converting = false;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        const LessonRow& row = std::as_const(t.lesson_table)[lesson];
        if (row[col_staff_percent] != 0) continue;
        if (!converting) {
            const Answer answer = session.dialogs.question(
                QStringLiteral("Procentuell tjänstgöring för en eller flera 'lektioner' är satt till noll. Detta "
                               "angav i Planora <2.82 att det var fråga om icke undervisning. Ska värdet sättas "
                               "till 100% och i stället 'ämnet' i ämneslistan markeras med <EU>?"),
                QStringLiteral("Möjlig versionskonflikt"), QuestionButtons::YesNo);
            if (answer != Answer::Yes) break;
            converting = true;
        }
        // Written through a new access: the question may have let the
        // collision index look at the table meanwhile.
        t.lesson_table[lesson][col_staff_percent] = 100;
        if (row[col_subject] >= 1 && row[col_subject] <= max_subjects) t.subject_kinds[row[col_subject]] = 1;
    }
    rebuild_subject_list_text(session.timetable, session.modified);
    if (converting) session.modified = true;
}

// What reading the allocation files found, for the messages that follow it.
struct AllocationReading {
    bool staff_opened = false;
    AllocationReadResult staff;
    bool subject_opened = false;
    bool subject_complete = true;
    bool filled = false;
};

// Whether the allocation read has derived columns to fill. Staff-only mode
// keeps the posts as read: the allocation window shows only the staff
// details there.
bool fills_derived_columns(const Timetable& t, const Settings& settings) {
    return (t.staff_posts.has_posts() || t.subject_posts.has_posts() || t.staff_detail_count > 0) &&
           settings.staff_only_mode != 1;
}

// Empties the allocation and reads the staff and subject allocation files
// into it, saying nothing to the user, and fills the derived columns when
// the basis asks. It reads the lists and the settings read before it and
// writes only the allocation, the staff conditions and the work units, none
// of which the lesson file's reader or the collision index touches, so that
// it can run beside them. What a reading of the same files against the same
// basis wrote is taken from the kept reading; a reading with nothing to tell
// the user is kept.
AllocationReading read_allocation_files(Timetable& t, Settings& settings, const QString& path,
                                        KeptAllocationReading& kept, KeptAllocationReading::Basis& basis) {
    AllocationReading reading;
    KeptAllocationReading::Files files;
    files.staff_opened = read_in_any_case(files.staff, path + QStringLiteral(".tja"));
    files.subject_opened =
        settings.staff_only_mode == 0 && read_in_any_case(files.subject, path + QStringLiteral(".tim"));
    reading.staff_opened = files.staff_opened;
    reading.subject_opened = files.subject_opened;
    if (kept.holds(basis, files)) {
        reading.filled = kept.restore(t, settings);
        return reading;
    }
    clear_staff_allocation(t);
    LineReader reader;
    if (files.staff_opened) {
        reader.open_bytes(files.staff);
        reading.staff = read_staff_allocation_file(t, settings.full_time_teaching, reader);
        if (reading.staff.complete) compile_staff_conditions(t);
    }
    if (files.subject_opened) {
        reader.open_bytes(files.subject);
        reading.subject_complete = read_subject_allocation_file(t, settings, reader).complete;
    }
    // The derived columns are filled at once, so that every reader of the
    // allocation finds them.
    reading.filled = basis.fill && fills_derived_columns(t, settings);
    if (reading.filled) fill_class_lists(t, settings);
    if (reading.staff.complete && !reading.staff.details_cut && reading.subject_complete)
        kept.keep(std::move(basis), std::move(files), t, settings, reading.filled);
    else
        kept.forget();
    return reading;
}

// Tells the user what the allocation files' reading found, and fills the
// derived columns if the reading did not.
void finish_allocation(Session& session, const AllocationReading& reading, const QString& path) {
    Timetable& t = session.timetable;
    // A file cut short inside a record is read as far as it goes; the user is
    // told before a save writes only that back.
    const auto report_damage = [&](const QString& file) {
        session.dialogs.message(
            QStringLiteral("Filen %1 är ofullständig. Bara det som gick att läsa har lästs in.").arg(file),
            open_title, MessageIcon::Exclamation);
    };
    if (reading.staff_opened) {
        if (reading.staff.details_cut)
            session.dialogs.message(
                QStringLiteral("Tjänstefördelningen har fler än %1 personer med önskemål. Bara de %1 första har lästs in.")
                    .arg(max_staff_details),
                open_title, MessageIcon::Exclamation);
        if (!reading.staff.complete) report_damage(path + QStringLiteral(".tja"));
        session.allocation_files_read.staff =
            reading.staff.complete && (t.staff_posts.has_posts() || t.staff_detail_count > 0);
    }
    if (reading.subject_opened) {
        if (!reading.subject_complete) report_damage(path + QStringLiteral(".tim"));
        session.allocation_files_read.subject = reading.subject_complete && t.subject_posts.has_posts();
    }
    if (!reading.filled && fills_derived_columns(t, session.settings)) fill_class_lists(t, session.settings);
}

// False when the week conversion ended the opening early.
bool finish_opening(Session& session, int missing, bool converted) {
    Timetable& t = session.timetable;
    if (numeric_value(session.settings.file_version) < 4 && session.settings.weekly_mode == 1) {
        session.modified = false;
        if (!convert_week_numbers(session.timetable, session.settings, session.dialogs, session.exit, session.modified))
            return false;
        converted = converted || session.modified;
    }
    // Logged once the timetable stays open: an opening that ends the program
    // (a lesson file that does not match its lists, a conversion given up)
    // or keeps nothing open leaves no line that would tell others it is in use.
    if (session.settings.shared_use_log == 1 && !session.timetable_path.isEmpty())
        log_timetable_opening(session, log_folder_of(session.timetable_path));
    session.windows.unload_lesson_dialog();
    if (missing != 0)
        session.dialogs.message(missing_files_message(session.timetable_path, missing, staff_only(session)),
                                open_title, MessageIcon::Exclamation);
    if (t.subject_count > 0) call_hook(session.main_window.set_subject_filter, t.subject_designations[1]);
    call_hook(session.main_window.set_caption, timetable_caption(session));
    call_hook(session.main_window.set_busy, false);
    // Once the timetable is whole: the week box redraws what it moves to.
    keep_current_week_within_search(session);
    session.suppress_overview_refresh = false;
    // A scan that listed collisions has rebuilt the list already; the grid
    // drawing changes nothing the list shows.
    const bool listed = scan_all_collisions(session);
    call_hook(session.main_window.display);
    if (!listed) rebuild_overview_list(session);
    // A timetable converted while it was opened differs from its files.
    session.modified = converted;
    return true;
}

}  // namespace

QString path_without_sca(QString path) {
    if (path.endsWith(QLatin1String(".sca"), Qt::CaseInsensitive)) path.chop(4);
    return path;
}

QString missing_files_message(const QString& timetable_path, int missing, bool staff_only_mode) {
    QString text = QStringLiteral("Vid inläsning av ") + timetable_path +
                   QStringLiteral("\r\ngick det inte att hitta/läsa följande filer eller så var de tomma:\r\n\r\n");
    if (missing & missing_subjects) text += QStringLiteral("ämnen (.amn)\r\n");
    if (missing & missing_staff) text += QStringLiteral("signaturer (.sig) \r\n");
    if ((missing & missing_classes) && !staff_only_mode) text += QStringLiteral("klasser (.kla)\r\n");
    if (missing & missing_rooms) text += QStringLiteral("salar (.sal)\r\n");
    if (missing & missing_settings) text += QStringLiteral("ini-fil (.ini)\r\n");
    if (missing & missing_lessons) text += QStringLiteral("schema (.sca)");
    return text;
}

namespace {

// clear_timetable, the lesson rows aside: they keep what they hold, unseen while the
// lesson count is 0, for the lesson file's reader, which writes each row it
// reads whole and empties those after.
void reset_keeping_lesson_rows(Session& session, bool clear_allocation = true) {
    Timetable& t = session.timetable;
    clear_run_time_marks(t);
    end_requested_listing(session);
    t.lesson_count = 0;
    static_cast<UndoStore&>(t) = UndoStore{};
    // Reset in place: no second set of lists made and swapped in.
    reset_entity_lists(t);
    reset_student_data(t);
    // The allocation itself may be emptied later, by its reader; its staff
    // wishes go now, so that the staff list read next finds none of them to
    // make conditions of.
    if (clear_allocation)
        clear_staff_allocation(t);
    else
        t.staff_detail_count = 0;
    call_hook(session.allocation_window.clear_allocation_window, true);
    Settings& s = session.settings;
    s.last_lesson_id = 0;
    s.work_unit_count = 0;
    s.work_team_count = 0;
    s.fixed_times_on = 0;
    s.fixed_time_count = 0;
    session.current_lesson = 0;
    if (!s.student_list_file.isEmpty()) {
        s.student_list_file.clear();
        session.windows.unload_students_dialog();
    }
    call_hook(session.main_window.reset_main_window);
    clear_undo(session);
    session.modified = false;
}

// Whether two set names reach the same lesson file, however they are spelt
// (a linked folder, another letter case).
bool same_lesson_file(const QString& base, const QString& other_base) {
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(resolve_path_case(base + QStringLiteral(".sca"))).constData(), &a) == 0 &&
           ::stat(QFile::encodeName(resolve_path_case(other_base + QStringLiteral(".sca"))).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

void clear_timetable(Session& session) {
    // The lesson tables and the allocation grids keep their storage.
    clear_lesson_rows(session.timetable, 0);
    reset_keeping_lesson_rows(session);
}

bool open_timetable(Session& session) {
    // The redraw and the list rebuild of the opening report a group list once.
    const GroupListReport::Command command(session.group_lists);
    session.status_word = 0;
    QString path;
    if (!session.command_line_file.isEmpty()) {
        path = session.command_line_file;
        session.command_line_file.clear();
    } else {
        if (!offer_to_save(session, QStringLiteral("Öppna nytt schema"))) return false;
        path = session.dialogs.open_file_name({QStringLiteral("Öppna schema"), file_filter, QStringLiteral("."), {}});
        if (path.isEmpty()) return false;
    }
    path = path_without_sca(path);

    call_hook(session.main_window.set_busy, true);
    // The allocation is emptied by its reader, on the reader's thread, or
    // below when no lesson file is read.
    reset_keeping_lesson_rows(session, false);
    session.timetable_path = path;
    session.allocation_files_read = {path};
    session.suppress_overview_refresh = true;

    int missing = 0;
    read_lists(session, path, missing);
    if (!read_group_list_file(session.timetable, path + QStringLiteral(".elv")))
        session.dialogs.message(
            QStringLiteral("Grupplistorna har fler än %1 listor. Bara de %1 första har lästs in.")
                .arg(max_class_group_lists),
            open_title, MessageIcon::Exclamation);

    read_settings_file(session, path + QStringLiteral(".ini"));
    if (staff_only(session) || session.settings.special_use == QStringLiteral("VIBBLOSA"))
        missing &= ~missing_classes;
    if (session.status_word != 0) {
        session.status_word = 0;
        missing |= missing_settings;
    }
    // Our line for the timetable open before goes, also when this one keeps no log.
    remove_own_log_entry(session);

    bool converted = false;
    QByteArray lessons;
    if (!read_in_any_case(lessons, path + QStringLiteral(".sca"))) {
        clear_staff_allocation(session.timetable);
        clear_all_lessons(session.timetable);
        missing |= missing_lessons;
    } else {
        // Timetables before 2.82 convert lessons and subject kinds first, which the derived columns read.
        const bool old_version = numeric_value(session.settings.file_version) < 2.82;
        // While the lesson file is read, a thread of the pool has the
        // collision index take in the students and group lists, then reads
        // the allocation files. The index's first build, which the scan after
        // opening needs first and which reads the lessons and students only,
        // follows the lesson file at once; meanwhile that thread keeps the
        // lesson file's reading for a reopen once it has read the allocation.
        // One thread does it all: a second costs more to wake than it saves.
        CollisionIndex& index = index_as_it_stands(session);
        if (!session.kept_allocation_reading)
            session.kept_allocation_reading = std::make_shared<KeptAllocationReading>();
        if (!session.kept_lesson_reading) session.kept_lesson_reading = std::make_shared<KeptLessonReading>();
        // Taken here, before the lesson file's reader writes the block's
        // entry in the subject list and the last lesson id.
        KeptAllocationReading::Basis basis{session.timetable, session.settings, !old_version};
        std::promise<void> students_taken_in;
        const std::future<void> students_ready = students_taken_in.get_future();
        std::promise<void> lessons_read;
        const std::future<void> lessons_ready = lessons_read.get_future();
        SideTask<AllocationReading> allocation([&] {
            {
                const auto ready = qScopeGuard([&] { students_taken_in.set_value(); });
                index.prepare_students(session.timetable);
            }
            AllocationReading reading = read_allocation_files(session.timetable, session.settings, path,
                                                              *session.kept_allocation_reading, basis);
            lessons_ready.wait();
            session.kept_lesson_reading->keep_last_read(session.timetable, session.settings);
            return reading;
        });
        LessonFileResult result;
        {
            // Told also when the reading ends in an error, so that the
            // thread never waits for it in vain.
            const auto told = qScopeGuard([&] { lessons_read.set_value(); });
            result = session.kept_lesson_reading->read(session.timetable, session.settings, session.dialogs, lessons);
        }
        students_ready.wait();
        if (result.status == LessonFileResult::Status::Read) index.refresh(session.timetable);
        // A refused lesson file is told of with nothing running beside.
        const AllocationReading allocation_read = allocation.result();
        switch (result.status) {
        case LessonFileResult::Status::Refused:
            call_hook(session.main_window.set_busy, false);
            session.dialogs.message(result.message, open_title, MessageIcon::Exclamation);
            session.dialogs.message(
                QStringLiteral("Schemafil och listor stämmer inte med varandra! \r\nProgrammet avslutas nu. Rätta "
                               "schemafil/listor i valfri texteditor, t ex Anteckningar, innan du öppnar dem igen."),
                open_title, MessageIcon::Critical);
            session.exit.end_program(1);
            return false;
        case LessonFileResult::Status::TooManyLessons:
            // Nothing of such a timetable is kept open, so that no later save
            // can write its set back without its lessons.
            session.dialogs.message(result.message, open_title, MessageIcon::Exclamation);
            clear_timetable(session);
            session.timetable_path.clear();
            return finish_opening(session, 0, false);
        case LessonFileResult::Status::Read:
            break;
        }
        if (old_version) {
            const bool was_modified = session.modified;
            convert_zero_staff_percentages(session);
            converted = session.modified && !was_modified;
        }
        finish_allocation(session, allocation_read, path);
    }
    return finish_opening(session, missing, converted);
}

void read_subject_allocation_left_unread(Session& session) {
    const QString& path = session.timetable_path;
    const AllocationFilesRead& read = session.allocation_files_read;
    if (staff_only(session) || path.isEmpty() || read.base != path || read.subject ||
        session.timetable.subject_posts.has_posts())
        return;
    AllocationReading reading;
    LineReader reader;
    reading.subject_opened = open_in_any_case(reader, path + QStringLiteral(".tim"));
    if (!reading.subject_opened) return;
    reading.subject_complete = read_subject_allocation_file(session.timetable, session.settings, reader).complete;
    finish_allocation(session, reading, path);
    call_hook(session.allocation_window.refresh_staff_allocation);
}

bool save_timetable(Session& session) {
    Timetable& t = session.timetable;
    if (!t.holds_something_to_save()) {
        session.dialogs.message(QStringLiteral("Det finns inget att spara!"), QStringLiteral("Spara"),
                                MessageIcon::Exclamation);
        return false;
    }
    if (session.timetable_path.isEmpty()) return save_timetable_as(session);

    // The automatic-placement panel is checked into its array before the settings are written.
    call_hook(session.overview.store_placement_conditions);
    call_hook(session.main_window.set_busy, true);
    const QString& path = session.timetable_path;
    std::vector<std::unique_ptr<LineWriter>> files;
    QString error;
    auto start = [&](const QString& extension) -> LineWriter* {
        if (!error.isEmpty()) return nullptr;
        auto writer = std::make_unique<LineWriter>(resolve_path_case(path + extension));
        if (!writer->open()) {
            error = writer->error();
            return nullptr;
        }
        files.push_back(std::move(writer));
        return files.back().get();
    };
    auto write_list = [&](const QString& extension, const QString& text) {
        if (LineWriter* w = start(extension)) {
            w->write(text);
            w->write_line(QString());
        }
    };

    write_list(QStringLiteral(".amn"), t.subject_list_text);
    write_list(QStringLiteral(".sig"), t.staff_list_text);
    // In staff-only mode lessons may still name classes; the set must open again.
    const bool has_class_file = !staff_only(session) || t.class_count > 0;
    if (has_class_file) write_list(QStringLiteral(".kla"), t.class_list_text);
    const bool has_group_lists =
        std::any_of(t.class_group_lists.begin() + 1, t.class_group_lists.end(), counts_as_group_list);
    if (has_group_lists) {
        if (LineWriter* w = start(QStringLiteral(".elv")))
            for (int slot = 1; slot <= max_class_group_lists; ++slot)
                if (counts_as_group_list(t.class_group_lists[slot])) w->write_line(t.class_group_lists[slot]);
    }
    write_list(QStringLiteral(".sal"), t.room_list_text);
    if (LineWriter* w = start(QStringLiteral(".ini")))
        for (const QString& line : settings_file_lines(session, SettingsFileKind::Timetable)) w->write_line(line);
    if (LineWriter* w = start(QStringLiteral(".sca"))) write_lesson_file(session.timetable, session.settings, *w);
    const bool has_staff_allocation = has_staff_allocation_file(t);
    if (has_staff_allocation)
        if (LineWriter* w = start(QStringLiteral(".tja"))) write_staff_allocation_file(t, *w);
    const bool has_subject_allocation = !staff_only(session) && t.subject_posts.has_posts();
    if (has_subject_allocation)
        if (LineWriter* w = start(QStringLiteral(".tim"))) write_subject_allocation_file(t, *w);
    // Staff-only mode never reads the subject allocation: a set saved under
    // another name takes the open set's file as it stands, in place of any
    // file of that name, so that school mode finds it there.
    const AllocationFilesRead& read = session.allocation_files_read;
    const bool other_set = read.base != path;
    bool carried_subject_allocation = false;
    if (staff_only(session) && other_set && !read.base.isEmpty()) {
        QFile source(resolve_path_case(read.base + QStringLiteral(".tim")));
        if (source.open(QIODevice::ReadOnly))
            if (LineWriter* w = start(QStringLiteral(".tim"))) {
                w->write_bytes(source.readAll());
                carried_subject_allocation = true;
            }
    }

    // Every file is whole on the disk before the first one replaces its old
    // version, and the set goes in place together or not at all.
    std::vector<AtomicFile*> finished;
    for (auto& file : files) {
        if (!error.isEmpty()) break;
        if (!file->finish()) error = file->error();
        finished.push_back(&file->file());
    }
    if (error.isEmpty()) put_all_in_place(finished, error);
    // The set that was opened, written under another spelling of its name, is
    // still the open set: its unread files stay.
    const bool written_over_other_set = other_set && !same_lesson_file(read.base, path);
    // An old file of a kind not written now would bring deleted group lists,
    // classes or a cleared allocation back at the next opening. A file the
    // program did not read stays, since nothing of it was read to be written
    // again: an unreadable one, and in the set that was opened an allocation
    // file that was not read whole (or not at all, without the lesson file).
    // Staff-only mode never reads the subject allocation, so the open set's
    // file stays for school mode (and went with the set above).
    for (const auto& [kept, extension] :
         {std::pair{has_group_lists, QStringLiteral(".elv")}, std::pair{has_class_file, QStringLiteral(".kla")},
          std::pair{has_staff_allocation || !(written_over_other_set || read.staff), QStringLiteral(".tja")},
          std::pair{has_subject_allocation || carried_subject_allocation ||
                        (!written_over_other_set && (staff_only(session) || !read.subject)),
                    QStringLiteral(".tim")}}) {
        if (!error.isEmpty() || kept) continue;
        const QByteArray old_file = QFile::encodeName(resolve_path_case(path + extension));
        if (::access(old_file.constData(), R_OK) != 0) continue;
        if (::unlink(old_file.constData()) != 0 && errno != ENOENT)
            error = QStringLiteral("Kan inte ta bort filen %1. %2")
                        .arg(QFile::decodeName(old_file), file_error_cause(errno));
    }
    if (!error.isEmpty()) {
        call_hook(session.main_window.set_busy, false);
        session.dialogs.message(QStringLiteral("Fel vid skrivning av fil.\r\n") + error, QStringLiteral("Spara"),
                                MessageIcon::Exclamation);
        return false;
    }

    session.modified = false;
    // The files written stand for the allocation now; a file kept in the set
    // that was opened keeps what its reading said.
    const AllocationFilesRead& before = session.allocation_files_read;
    const bool same_set = before.base == path;
    session.allocation_files_read = {path, has_staff_allocation || (same_set && before.staff),
                                     has_subject_allocation || (same_set && before.subject)};
    call_hook(session.main_window.set_caption, timetable_caption(session));
    // The files hold "?" for a character that the code page has none for: the user is told which.
    QStringList unwritable;
    for (const auto& file : files)
        for (const QString& character : file->unwritable_characters())
            if (!unwritable.contains(character)) unwritable << character;
    if (!unwritable.isEmpty())
        session.dialogs.message(unwritable_characters_message(QStringLiteral("schemats filer"), unwritable),
                                QStringLiteral("Spara"), MessageIcon::Exclamation);
    const std::function<void()> export_pdf = [&session] {
        export_pdf_timetables(session, automatic_export_controls());
    };
    const struct {
        int section;
        std::function<void()> run;
    } exports[] = {
        {1, export_pdf}, {2, [&session] { export_html_timetables(session, automatic_export_controls()); }},
        {3, [&session] { export_lists(session, automatic_export_controls()); }},
        {4, session.exports.export_lesson_table},
        {7, [&session] { export_overviews_pdf(session); }},
    };
    for (int set = 1; set <= session.settings.export_set_count; ++set) {
        for (const auto& exported : exports) {
            if (!marked_for_autoexport(session.settings.export_sets[set].sections[exported.section])) continue;
            session.autoexport_set = static_cast<int16_t>(set);
            call_hook(exported.run);
        }
    }
    session.autoexport_set = 0;
    call_hook(session.main_window.set_busy, false);
    return true;
}

bool save_timetable_as(Session& session) {
    session.status_word = 1;
    const QString chosen =
        session.dialogs.save_file_name({QStringLiteral("Spara schemat som"), file_filter, QStringLiteral("."), {}});
    session.status_word = 0;
    if (chosen.isEmpty()) return false;
    const QString path = path_without_sca(chosen);
    if (QFileInfo::exists(resolve_path_case(path + QStringLiteral(".sca")))) {
        const Answer answer = session.dialogs.question(
            path + QStringLiteral(".sca. Schema med detta namn finns redan. Vill du ersätta befintligt schema?"),
            QStringLiteral("Spara schemat som"), QuestionButtons::YesNo);
        if (answer != Answer::Yes) return false;
    }
    // A set that could not be saved under the new name keeps the name it had.
    const QString previous_path = std::exchange(session.timetable_path, path);
    if (save_timetable(session)) return true;
    session.timetable_path = previous_path;
    return false;
}

void new_timetable(Session& session) {
    if (!offer_to_save(session, QStringLiteral("Påbörja nytt schema"))) return;
    remove_own_log_entry(session);
    call_hook(session.main_window.set_caption, QStringLiteral("Planora"));

    Timetable& t = session.timetable;
    // Rows above the count are kept empty: later steps add lessons there.
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) clear_lesson(t, lesson);
    // The collisions and listings were of the lessons gone, not of those made in their rows.
    clear_run_time_marks(t);
    end_requested_listing(session);
    t.lesson_count = 0;
    t.student_count = 0;
    session.current_lesson = 0;
    Settings& s = session.settings;
    s.last_lesson_id = 0;
    session.timetable_path.clear();
    if (!s.student_list_file.isEmpty()) {
        s.student_list_file.clear();
        session.windows.unload_students_dialog();
    }
    session.windows.unload_overview_chart();
    session.windows.unload_staff_duty_window();

    s.export_set_count = 1;
    s.current_export_set = 1;
    s.export_set_last_section = 8;
    s.export_sets[1] = new_timetable_export_set();
    // The print/export dialog, which "Stäng" only hides, held the sets before.
    unload_export_dialog(session);

    clear_staff_allocation(t);
    // The staff conditions came from the wishes that went with the allocation.
    compile_staff_conditions(t);
    call_hook(session.allocation_window.clear_allocation_window, false);
    clear_undo(session);
    call_hook(session.main_window.clear_main_window);
    // A student timetable no longer has students to show: its box lists none.
    if (session.view.view_kind == view_student) {
        session.view.current_student = 0;
        call_hook(session.main_window.apply_view_kind);
    }
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
    session.modified = false;
}

bool quit_program(Session& session) {
    if (!offer_to_save(session, QStringLiteral("Avsluta"))) return false;
    // Only now is it certain that the program ends.
    remove_own_log_entry(session);
    return true;
}
