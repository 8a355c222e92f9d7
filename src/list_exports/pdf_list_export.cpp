#include "list_exports/pdf_list_export.h"

#include "list_exports/html_lists.h"
#include "list_exports/pdf_list_body.h"
#include "list_exports/pdf_list_heading.h"
#include "model/settings.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/export_run.h"
#include "output/pdf_file_names.h"
#include "platform/pdf_writer.h"
#include "platform/services.h"

#include <optional>

namespace {

const QString pdf_list_title = QStringLiteral("Exportera schemalistor som PDF");
const QString merged_base = QStringLiteral("listor");

// A PDF file's extension: ".pdf", whatever "Filtillägg .aspx" says.
QString pdf_extension() { return export_file_extension(1, {false, false, false}, true); }

// One pass over the timetables of a kind: its file-name addition (0 classes
// and students, 1 staff, 2 rooms), the word of its link section, and whether
// it begins a link section of its own (students go on in the classes'
// section with their addition).
struct ListPass {
    ListKind kind;
    int addition;
    const char* section_word;
    bool new_section;
};

constexpr ListPass list_passes[] = {
    {ListKind::classes, 0, "Klasser", false},
    {ListKind::students, 0, "Elever", false},
    {ListKind::staff, 1, "Personal", true},
    {ListKind::rooms, 2, "Salar", true},
};

// The names of one timetable: the heading's title and the name in the link
// records, which also names the file.
struct ListNames {
    QString title;
    QString link_name;
};

ListNames list_names(const Timetable& t, const ListedTimetable& listed) {
    switch (listed.kind) {
    case ListKind::classes: return {listed.name, t.class_designations[listed.entity]};
    case ListKind::students: return {listed.name, listed.link_name};
    case ListKind::staff: {
        const QString& signature = t.staff_signatures[listed.entity];
        // A staff member without a name is headed by the signature.
        return {listed.page_title.isEmpty() ? signature : listed.page_title, signature};
    }
    case ListKind::rooms: return {listed.name, t.room_designations[listed.entity]};
    }
    return {};
}

class PdfListRun {
public:
    PdfListRun(FileExportRun& run, PdfWriter& writer, const ListFileInputs& inputs, const ListLinkSteps& steps)
        : run_(run), inputs_(inputs), writer_(writer), steps_(steps), merged_(inputs.merge_pdf_files) {}

    // The paper, the page size and the link records' start.
    void prepare() {
        documents_before_ = writer_.documents_written();
        writer_.set_paper(QStringLiteral("A4"));
        lists_.emplace(inputs_.timetable, inputs_.settings, inputs_.dialogs, inputs_.group_lists, inputs_.lists,
                       listed_staff_, listed_subjects_);
        pdf_.emplace(writer_, *lists_);
        pdf_->timetable_path = inputs_.timetable_path;
        pdf_->today = inputs_.clock.today();
        pdf_->start_list_page = [this] { start_list_page(); };
        LinkRecords& records = run_.records;
        records.export_kinds_mask = inputs_.settings.weekly_mode;
        records.link_section_count = 0;
        records.export_file_count = 0;
        records.link_section = 1;
        start_section();
    }

    // The four passes; each timetable is followed by a yield, and "Avbryt"
    // stops this and every later pass.
    void write() {
        for (const ListPass& pass : list_passes) {
            if (pass.new_section) {
                if (link_.wrote_file) ++run_.records.link_section;
                start_section();
            }
            addition_ = inputs_.additions[pass.addition];
            const bool go_on = lists_->for_each_candidate(pass.kind, [&](const std::optional<ListedTimetable>& listed) {
                if (!listed) return true;
                write_timetable(*listed, pass);
                return !run_.yield_stops();
            });
            if (!go_on) return;
        }
    }

    // The merged file's end (also when it holds nothing), then the link box or page.
    void finish_files() {
        if (document_open_) {
            write_list_general_note(*pdf_);
            write_appended_lists(*pdf_);
            check_pdf_writer(writer_);
        }
        if (merged_) end_document();
        LinkRecords& records = run_.records;
        records.export_kinds_mask |= pdf_->kinds_mask;
        if (!inputs_.link_page) return;
        const ExportSelection& selection = run_.selection;
        const QString title =
            link_page_title(inputs_.settings, QStringLiteral("Schemalistor"), selection.period_text,
                            get_row_week_code(selection.first_row), get_row_week_code(selection.last_row));
        const QString path = run_.folder + merged_base + link_page_extension();
        const ListLinkWriter& writer = inputs_.settings.link_box != 0 ? steps_.link_box : steps_.link_page;
        if (writer) link_written_ = writer(records, path, title, 2);
    }

    // The link box or page as the last upload entry, when it was written.
    UploadFile link_page_upload() const {
        if (!link_written_) return {};
        const QString name = merged_base + link_page_extension();
        return {name, run_.folder + name, name};
    }

    // After a cancel or an error the file in progress is dropped, so that an
    // earlier file of its name stays as it was.
    void end() {
        writer_.abandon_document();
        run_.files_written = writer_.documents_written() - documents_before_;
    }

private:
    QString link_page_extension() const { return export_file_extension(1, inputs_.aspx_boxes, false); }

    // A link section's files fill its grid from the first column of row 1.
    void start_section() {
        link_ = LinkKindCounters{};
        link_.row = 1;
        link_.first_section = run_.records.link_section;
    }

    void write_timetable(const ListedTimetable& listed, const ListPass& pass) {
        names_ = list_names(inputs_.timetable, listed);
        pdf_->list_title = names_.title;
        pdf_->list_class = listed.kind == ListKind::classes ? listed.entity : 0;
        // A student's name comes from the student list, which the link pages escape.
        outside_ = listed.kind == ListKind::students;
        start_list_page();
        write_list_body(*pdf_, listed);
        check_pdf_writer(writer_);
        if (merged_) return;
        if (!link_.title_recorded) {
            LinkRecords& records = run_.records;
            ++records.link_section_count;
            records.link_section_title(records.link_section_count) =
                QStringLiteral("%1").arg(records.link_section, 2, 10, QLatin1Char('0')) +
                QString::fromUtf8(pass.section_word);
            link_.title_recorded = true;
        }
        end_list_file();
    }

    // Begins the document with its file name, or a new page of the open one,
    // and draws the page's heading.
    void start_list_page() {
        if (document_open_) {
            writer_.new_page();
        } else {
            QString path;
            if (merged_) {
                const QString name = merged_base + pdf_extension();
                run_.records.add_file(name, QString(), 0);
                path = run_.written_path(name);
            } else {
                // A class and a room of one designation get lists of their own.
                file_name_ = run_.records.unused_file_name(pdf_list_file_name(names_.link_name, addition_));
                path = run_.written_path(file_name_);
            }
            writer_.set_file_name(path);
            writer_.begin_document();
        }
        check_pdf_writer(writer_);
        document_open_ = true;
        pdf_->list_page_number = ++page_number_;
        draw_list_page_heading(*pdf_);
        if (writer_.failed() && pdf_->status_word == 2) {
            pdf_->status_word = 0;
            run_.error_stage = static_cast<int>(ExportErrorStage::logo);
        }
        check_pdf_writer(writer_);
    }

    void end_document() {
        writer_.end_document();
        check_pdf_writer(writer_);
        document_open_ = false;
        page_number_ = 0;
    }

    // The end of a timetable's own file: the general note, the appended
    // lists, and its entry in the upload list and the link grid.
    void end_list_file() {
        write_list_general_note(*pdf_);
        write_appended_lists(*pdf_);
        check_pdf_writer(writer_);
        end_document();
        LinkRecords& records = run_.records;
        const int file = records.add_file(file_name_, names_.link_name, 0, outside_);
        link_.wrote_file = true;
        record_link_cell(records, link_, {false, true, false}, names_.link_name, file, outside_);
    }

    FileExportRun& run_;
    const ListFileInputs& inputs_;
    PdfWriter& writer_;
    const ListLinkSteps& steps_;
    const bool merged_;
    ListedStaff listed_staff_{};
    ListedSubjects listed_subjects_{};
    std::optional<TimetableLists> lists_;
    std::optional<PdfListState> pdf_;
    bool document_open_ = false;
    int documents_before_ = 0;
    int page_number_ = 0;
    // The timetable being written, its pass's addition and link section.
    ListNames names_;
    // The open timetable's file as the link records name it.
    QString file_name_;
    bool outside_ = false;
    QString addition_;
    LinkKindCounters link_;
    bool link_written_ = false;
};

}  // namespace

FileExportValues pdf_list_values(const Settings& settings, bool upload) {
    FileExportValues values;
    values.export_folder = settings.export_folder_lists;
    values.remote_folder = settings.upload_folder_lists;
    values.upload = upload;
    values.status_line = &ExportDialogState::list_status_label;
    values.title = pdf_list_title;
    values.upload_title = QStringLiteral("Uppladdning av PDF-filer");
    values.question_title = pdf_list_title;
    values.question_start = QStringLiteral("Vill du exportera valda schemalistor (");
    values.question_format = QStringLiteral("som PDF i mappen ");
    values.folder_message = QStringLiteral("Exportmapp ej vald i Planora.ini.");
    values.keep_address_slashes = true;
    values.clear_status = false;
    values.transfer_error_title = QStringLiteral("Fel vid uppladdning av PDF-filer");
    const QString logo_file = settings.logo_file;
    // Only a writing error reads apart from the PDF timetables' messages.
    values.error_text = [logo_file](int stage, const QString& description) -> QString {
        if (static_cast<ExportErrorStage>(stage) == ExportErrorStage::writing)
            return QStringLiteral("Fel vid export.\r\n") + description;
        return export_error_text(stage, logo_file, description);
    };
    return values;
}

QString pdf_list_file_name(const QString& name, const QString& addition) {
    if (addition.isEmpty()) return QStringLiteral("L-") + strip_colons_and_dots(name) + pdf_extension();
    return strip_colons_and_dots(name) + addition + pdf_extension();
}

void write_pdf_lists(FileExportRun& run, PdfWriter& writer, const ListFileInputs& inputs, const ListLinkSteps& steps) {
    PdfListRun lists(run, writer, inputs, steps);
    FileExportSteps frame;
    frame.own_checks = [&inputs](FileExportRun& r) {
        return check_lists_chosen(inputs.dialogs, inputs.lists, r.values.title);
    };
    frame.prepare = [&lists](FileExportRun&) { lists.prepare(); };
    frame.write = [&lists](FileExportRun&) { lists.write(); };
    frame.finish_files = [&lists](FileExportRun&) { lists.finish_files(); };
    frame.link_page_upload = [&lists](FileExportRun&) { return lists.link_page_upload(); };
    frame.end = [&lists](FileExportRun&, bool) { lists.end(); };
    run_export_frame(run, frame);
}
