/*
 * Writes the chosen timetable lists as HTML, one file per listed class, student, staff member and
 * room, and optionally a link box or page that points to them. write_html_lists fills a
 * FileExportSteps with closures over one HtmlListRun and hands them to run_export_frame. Those
 * closures cover the list check, preparation, writing, finishing and the link page upload.
 * HtmlListRun records every written file, with its section and grid cell, in the run's
 * LinkRecords, and finish_files later gives those records to the link writer. Classes and students
 * share the first section and suffix, while staff and rooms each open a section of their own.
 */
#include "list_exports/html_list_export.h"

#include "output/link_files.h"

#include "list_exports/html_lists.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/export_run.h"
#include "output/pdf_file_names.h"
#include "platform/text_file.h"

#include <QFile>

namespace {

// Shared by the start question and the error dialogs.
const QString html_list_title = QStringLiteral("Exportera schemalistor som HTML");
// The link page's base name; extension_ is appended wherever it is used.
const QString list_link_page_name = QStringLiteral("listor");

// The title a list's file and link carry: a class's or room's designation
// as it stands, as the PDF lists record it, so that the link box, which looks
// files up by designation, finds a designation with "_" too.
QString list_title(const Timetable& t, const ListedTimetable& listed) {
    // Students take link_name, not their designation; name is returned only for a kind outside the
    // four cases.
    switch (listed.kind) {
    case ListKind::classes: return t.class_designations[listed.entity];
    case ListKind::staff: return t.staff_signatures[listed.entity];
    case ListKind::students: return listed.link_name;
    case ListKind::rooms: return t.room_designations[listed.entity];
    }
    return listed.name;
}

QString section_word(ListKind kind) {
    switch (kind) {
    case ListKind::classes: return QStringLiteral("Klasser");
    case ListKind::students: return QStringLiteral("Elever");
    case ListKind::staff: return QStringLiteral("Personal");
    case ListKind::rooms: return QStringLiteral("Salar");
    }
    return {};
}

// A list file, in one write, as an export file.
void write_list_file(const QString& path, const QByteArray& bytes) {
    QString error;
    if (!write_export_file(path, bytes, error))
        throw ExportFailure(error);
}

class HtmlListRun {
public:
    HtmlListRun(FileExportRun& run, const ListFileInputs& inputs, const ListLinkSteps& steps)
        : run_(run), inputs_(inputs), steps_(steps), extension_(export_file_extension(1, inputs.aspx_boxes, false)) {}

    // A list named like the link page gets a file of its own.
    void reserve_link_page_name() {
        // Reserved before any list is written, so unused_file_name gives a list with this name a
        // different file name.
        if (inputs_.link_page) run_.records.reserve_file_name(list_link_page_name + extension_);
    }

    void write() {
        TimetableLists lists(inputs_.timetable, inputs_.settings, inputs_.dialogs, inputs_.group_lists, inputs_.lists,
                             listed_staff_, listed_subjects_);
        HtmlListBuilder builder(lists);
        // additions[0] serves both classes and students, [1] staff and [2] rooms.
        const std::array<QString, 3>& suffixes = inputs_.additions;
        LinkRecords& records = run_.records;
        const struct {
            ListKind kind;
            const QString& suffix;
            bool new_section;
        } kinds[] = {{ListKind::classes, suffixes[0], false},
                     {ListKind::students, suffixes[0], false},
                     {ListKind::staff, suffixes[1], true},
                     {ListKind::rooms, suffixes[2], true}};
        start_section();
        for (const auto& kind : kinds) {
            if (kind.new_section) {
                // The section number moves on only if the closing section wrote a file, so an
                // empty kind leaves no gap: with no class or student files, staff stays in section
                // 1.
                if (link_.wrote_file) ++records.link_section;
                start_section();
            }
            link_.first_section = records.link_section;
            // The callback returns false once the run is cancelled, which ends the walk and makes
            // write return at once.
            const bool go_on = lists.for_each_candidate(kind.kind, [&](const std::optional<ListedTimetable>& listed) {
                if (listed) write_list(builder, *listed, kind.suffix);
                return !run_.cancelled();
            });
            if (!go_on) return;
        }
        // This undoes the last advance when the rooms section wrote nothing, so link_section ends
        // at the last section holding a file, or 0 if no file was written at all.
        if (!link_.wrote_file) --records.link_section;
    }

    void finish_files() {
        if (!inputs_.link_page) return;
        const Settings& settings = inputs_.settings;
        const ExportSelection& selection = run_.selection;
        const QString title =
            link_page_title(settings, QStringLiteral("Schemalistor"), selection.period_text,
                            get_row_week_code(selection.first_row), get_row_week_code(selection.last_row));
        const QString path = run_.folder + list_link_page_name + extension_;
        // The if tests whether the chosen writer is set; with no writer, link_written_ stays false
        // and no upload entry follows.
        if (const ListLinkWriter& writer = link_writer()) link_written_ = writer(run_.records, path, title, 2);
    }

    // The link box or page as the last upload entry; none when it was not
    // written, so that the upload never sends a stale page or asks for a
    // file that is not there.
    UploadFile link_page_upload() const {
        if (!link_written_) return {};
        const QString name = list_link_page_name + extension_;
        return {name, run_.folder + name, name};
    }

private:
    bool link_written_ = false;

    // A section's files fill its grid from the first column of row 1.
    void start_section() {
        // Counters restart per section, so each section numbers its grid from its own start.
        link_ = LinkKindCounters{};
        link_.row = 1;
    }

    const ListLinkWriter& link_writer() const {
        // A nonzero link_box setting picks the box writer; otherwise the page writer is used.
        return inputs_.settings.link_box != 0 ? steps_.link_box : steps_.link_page;
    }

    void write_list(HtmlListBuilder& builder, const ListedTimetable& listed, const QString& suffix) {
        LinkRecords& records = run_.records;
        // The builder calls the lambda while building, and it returns false once yield_stops
        // reports that the run should stop.
        const QByteArray bytes = builder.build_file(listed, records.export_kinds_mask, [this] {
            return !run_.yield_stops();
        });
        // A list that "Avbryt" cut short is dropped, so that an earlier
        // whole file of its name stays as it was.
        if (run_.cancelled()) return;
        // A section's title is recorded with its first written file, so a section without files
        // gets none. Section 3 with staff, for example, gives "03Personal".
        if (!link_.title_recorded) {
            ++records.link_section_count;
            records.link_section_title(records.link_section_count) =
                QStringLiteral("%1").arg(records.link_section, 2, 10, QLatin1Char('0')) + section_word(listed.kind);
            link_.title_recorded = true;
        }
        const QString title = list_title(inputs_.timetable, listed);
        // A class and a room of one designation get lists of their own.
        const QString name = records.unused_file_name(html_list_file_name(title, suffix, extension_));
        // A student's name comes from the student list, which the link pages escape.
        const bool outside = listed.kind == ListKind::students;
        // The returned index ties the link cell below to this file.
        const int file = records.add_file(name, title, 0, outside);
        write_list_file(run_.written_path(name), bytes);
        ++run_.files_written;
        link_.wrote_file = true;
        record_link_cell(records, link_, {false, true, false}, title, file, outside);
    }

    FileExportRun& run_;
    const ListFileInputs& inputs_;
    const ListLinkSteps& steps_;
    const QString extension_;
    LinkKindCounters link_;
    ListedStaff listed_staff_{};
    ListedSubjects listed_subjects_{};
};

}  // namespace

// Gathers the texts and folders the shared export frame uses for HTML lists, taking the export and
// upload folders from the list settings.
FileExportValues html_list_values(const Settings& settings, bool upload) {
    FileExportValues values;
    values.export_folder = settings.export_folder_lists;
    values.remote_folder = settings.upload_folder_lists;
    values.upload = upload;
    values.status_line = &ExportDialogState::list_status_label;
    values.title = QStringLiteral("Export av schemalistor");
    values.upload_title = QStringLiteral("Uppladdning av schemalistor");
    values.password_title = QStringLiteral("Uppladdning av PDF-filer");
    values.question_title = html_list_title;
    values.question_start = QStringLiteral("Vill du exportera valda schemalistor (");
    values.question_format = QStringLiteral("som HTML i mappen ");
    values.folder_message = QStringLiteral("Exportmapp ej vald i Planora.ini.");
    values.keep_address_slashes = true;
    values.clear_status = false;
    values.error_title = html_list_title;
    values.transfer_error_title = QStringLiteral("Fel vid uppladdning av HTML-filer");
    // Picks the message by stage. The transfer stage gives "Fel vid ftp-överföring." then CR LF
    // and the description, and any other stage gives the html-file message.
    values.error_text = [](int stage, const QString& description) {
        const QString line_end = QStringLiteral("\r\n");
        if (stage == static_cast<int>(ExportErrorStage::transfer))
            return QStringLiteral("Fel vid ftp-överföring.") + line_end + description;
        return QStringLiteral("Fel vid skapande av html-filer.") + line_end + description;
    };
    return values;
}

QString html_list_file_name(const QString& title, const QString& suffix, const QString& extension) {
    // Without a suffix the name gets the prefix "L-". Title "7A" with no suffix gives "L-7A" plus
    // the extension, and with suffix "_v" it gives "7A_v" plus the extension; colons and dots are
    // stripped from the title first.
    if (suffix.isEmpty()) return QStringLiteral("L-") + strip_colons_and_dots(title) + extension;
    return strip_colons_and_dots(title) + suffix + extension;
}

void write_html_lists(FileExportRun& run, const ListFileInputs& inputs, const ListLinkSteps& steps) {
    HtmlListRun lists(run, inputs, steps);
    FileExportSteps frame;
    // The frame receives whatever check_lists_chosen returns, using the dialog title of this run.
    frame.own_checks = [&inputs](FileExportRun& r) {
        return check_lists_chosen(inputs.dialogs, inputs.lists, r.values.title);
    };
    frame.prepare = [&inputs, &lists](FileExportRun& r) {
        // The mask is stored once here and passed to every build_file call in write_list.
        r.records.export_kinds_mask = inputs.settings.weekly_mode;
        // Sections count from 1, and write only advances this number after a section has written a
        // file.
        r.records.link_section = 1;
        lists.reserve_link_page_name();
    };
    frame.write = [&lists](FileExportRun&) { lists.write(); };
    frame.finish_files = [&lists](FileExportRun&) { lists.finish_files(); };
    frame.link_page_upload = [&lists](FileExportRun&) { return lists.link_page_upload(); };
    run_export_frame(run, frame);
}

ListLinkSteps list_link_steps(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                              const ExportSelection& selection) {
    // The writer captures references, so the timetable, settings, dialogs and selection must
    // outlive the returned steps.
    const ListLinkWriter writer = [&timetable, &settings, &dialogs, &selection](
                                      const LinkRecords& records, const QString& path, const QString& title,
                                      int link_kind) {
        const LinkFilesSource source{records, timetable, settings, dialogs, selection.first_row, selection.last_row};
        return write_link_files_page(source, path, title, link_kind);
    };
    // Both the box and page entries hold the same writer here, so link_writer's choice calls the
    // same function either way.
    return {writer, writer};
}
