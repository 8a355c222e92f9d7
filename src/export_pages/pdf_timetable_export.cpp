/*
 * Drives the PDF export of timetables: pdf_timetable_steps hands the run frame its checks,
 * preparation, writing, file finishing, link-page upload and end. Writing and finishing each build
 * a fresh PdfPages, which holds only references. Everything that must survive between the two
 * lives in PdfRunState: the open document, file_state, merge, the link counters and whether the
 * overview was written. PdfPages writes the blank form, then either the class overview or the
 * class, staff and room kinds, walking the chosen weeks, days and timetables. It opens files by
 * the merge choice and calls the optional PdfPageSteps for what each page shows. in_run_order lets
 * a failure of a document ended earlier by the writer take precedence.
 */
#include "export_pages/pdf_timetable_export.h"

#include "export_pages/pdf_page_contents.h"
#include "model/settings.h"
#include "model/students.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "output/export_names.h"
#include "output/export_run.h"
#include "output/export_selection.h"
#include "output/file_export_run.h"
#include "output/pdf_file_names.h"
#include "output/pdf_page_frame.h"
#include "platform/parallel_pdf_writer.h"
#include "platform/pdf_writer.h"
#include "session/session.h"

namespace {

const QString pdf_title = QStringLiteral("PDF-export");
const QString overview_title = QStringLiteral("Pdf-export");

// The rows of the chosen weeks, each with its week code.
QList<int> chosen_weeks(const PdfTimetableExport& pdf) {
    // Only rows whose week code the spec holds are kept; an empty list writes no pages.
    QList<int> weeks;
    const ExportSelection& selection = pdf.run.selection;
    for (int row = selection.first_row; row <= selection.last_row; ++row) {
        const int week = get_row_week_code(row);
        if (is_week_in_spec(pdf.settings, week, selection.weeks)) weeks.append(week);
    }
    return weeks;
}

// Holds only references: write and finish_files each run on a fresh instance, so anything kept
// between them must live in the PdfRunState.
class PdfPages {
public:
    explicit PdfPages(PdfTimetableExport& pdf) : pdf_(pdf), run_(pdf.run), state_(pdf.state) {}

    void write();
    // Ends the last file and, once every file is in place, writes the link page.
    void finish_files();

private:
    PdfFrameContext frame_context();
    void end_file();
    void begin_page();
    void record_new_file(const PdfFileName& name, int file, bool outside);
    // Begins the page of a timetable (none: the class overview) and draws its frame and titles.
    void start_timetable_page(const PdfTimetable* timetable);
    void finish_page();
    void write_blank_form();
    void write_class_overview();
    // False when the run was cancelled.
    bool write_kind(int page_kind);
    bool write_weeks(const QList<PdfTimetable>& timetables);
    void set_merged_base_name(const QString& word);
    // Waits while the files are still being written; false when the run
    // was cancelled meanwhile.
    bool wait_for_files();

    PdfTimetableExport& pdf_;
    FileExportRun& run_;
    PdfRunState& state_;
};

PdfFrameContext PdfPages::frame_context() {
    PdfFrameContext context{pdf_.writer, pdf_.settings, pdf_.geometry, pdf_.inputs.today, run_.error_stage, {}};
    // The callback is left empty when the run has no such step.
    if (pdf_.steps.day_headers_and_time_column)
        context.day_headers_and_time_column = [this](int week, bool blank_form) {
            pdf_.steps.day_headers_and_time_column(pdf_, week, blank_form);
        };
    return context;
}

void PdfPages::end_file() {
    // Appended lists close every file, before end_document; the writer is checked after each step.
    if (pdf_.steps.appended_lists) pdf_.steps.appended_lists(pdf_);
    check_pdf_writer(pdf_.writer);
    pdf_.writer.end_document();
    check_pdf_writer(pdf_.writer);
}

void PdfPages::record_new_file(const PdfFileName& name, int file, bool outside) {
    state_.link.wrote_file = true;
    const bool one_week = !state_.several_weeks;
    LinkGridRules rules;
    // Without merging, several weeks start a new section when a link row is full and get name
    // columns. A single week groups links by initial when not merged or when merged per timetable.
    rules.new_section_when_row_full = state_.merge == merge_none && state_.several_weeks;
    rules.group_by_initial = one_week && (state_.merge == merge_none || state_.merge == merge_per_timetable);
    rules.name_columns = state_.merge == merge_none && state_.several_weeks;
    record_link_cell(run_.records, state_.link, rules, name.first_name, file, outside);
}

void PdfPages::begin_page() {
    PdfWriter& writer = pdf_.writer;
    // file_state 2 means pages join the open file, so only a new page is added.
    if (state_.document_open) {
        if (state_.file_state == 2) {
            writer.new_page();
            check_pdf_writer(writer);
            return;
        }
        // Any other state ends the open file (the blank form's, for one) before a new file opens.
        end_file();
    }
    PdfFileName name = pdf_file_name(state_.base_name, state_.suffix, state_.week, state_.page_kind,
                                     state_.several_weeks, state_.merge);
    // A name of only ":" and "." would give a hidden file named by its extension alone.
    if (name.file_name.startsWith(u'.'))
        throw ExportFailure(QStringLiteral("Filnamnet blir tomt för ") + name.title);
    // A class and a room of one designation get files of their own.
    name.file_name = run_.records.unused_file_name(name.file_name);
    // A student's name comes from the student list, which the link pages escape.
    const bool outside = pdf_.page_timetable && pdf_.page_timetable->student;
    // Kinds from page_class to page_room record their kind with the file; others record 0.
    const bool one_kind = state_.page_kind >= page_class && state_.page_kind <= page_room;
    const int file =
        run_.records.add_file(name.file_name, name.title, name.kind, outside, one_kind ? state_.page_kind : 0);
    run_.set_status(QStringLiteral("Skapar ") + name.file_name);
    // The overview gets no cell on the link page.
    if (state_.page_kind != page_overview) record_new_file(name, file, outside);
    // The file's name is transliterated; its title keeps the name as it is.
    writer.set_file_name(run_.written_path(name.file_name));
    writer.set_title(name.title);
    writer.begin_document();
    check_pdf_writer(writer);
    // A merged file (file_state 1) turns to 2 once open, so later pages join it until a caller
    // sets 0 or 1 again.
    if (state_.file_state == 1) state_.file_state = 2;
    state_.document_open = true;
}

void PdfPages::start_timetable_page(const PdfTimetable* timetable) {
    // Set before begin_page, which reads it to mark student files.
    pdf_.page_timetable = timetable;
    begin_page();
    PdfFrameContext context = frame_context();
    draw_pdf_page_frame(context, state_.week, false);
    check_pdf_writer(pdf_.writer);
    const QString week_text = make_week_text(pdf_.settings, run_.selection.period_text, state_.week);
    // Titles are set in the header font; the box font is restored for what follows.
    pdf_.writer.set_font_name(pdf_.settings.header_font);
    pdf_.titles = pdf_.steps.page_titles ? pdf_.steps.page_titles(pdf_, timetable, week_text) : PdfPageTitles{};
    draw_pdf_title_block(context, pdf_.titles.title, pdf_.titles.sub_title);
    pdf_.writer.set_font_name(pdf_.settings.box_font);
    check_pdf_writer(pdf_.writer);
}

void PdfPages::finish_page() {
    if (pdf_.steps.below_grid) pdf_.steps.below_grid(pdf_);
    // Clears the notes and the below-grid place so the next page starts empty.
    pdf_.notes.clear();
    pdf_.below_grid = {};
    check_pdf_writer(pdf_.writer);
}

void PdfPages::write_blank_form() {
    // The blank form gets its own file, with week 0 and no timetable.
    state_.file_state = 0;
    state_.base_name = QStringLiteral("blankett");
    state_.suffix.clear();
    state_.page_kind = page_blank_form;
    state_.week = 0;
    pdf_.page_timetable = nullptr;
    begin_page();
    PdfFrameContext context = frame_context();
    draw_pdf_page_frame(context, 0, true);
    check_pdf_writer(pdf_.writer);
    if (pdf_.steps.blank_form_heading) pdf_.steps.blank_form_heading(pdf_);
    check_pdf_writer(pdf_.writer);
}

void PdfPages::write_class_overview() {
    const ExportSelection& selection = run_.selection;
    UserDialogs& dialogs = pdf_.inputs.dialogs;
    // These warnings do not stop the overview from being written.
    if (!selection.staff.trimmed().isEmpty() || !selection.rooms.trimmed().isEmpty() ||
        !pdf_.inputs.selected_students.isEmpty())
        dialogs.message(QStringLiteral("Översikten kan inte skapas tillsammans med andra schematyper. Översikten "
                                       "skapas nu. Avmarkera sedan 'Alla Klasser' för att skapa övriga önskade "
                                       "scheman."),
                        overview_title, MessageIcon::Exclamation);
    if (pdf_.choices.link_page)
        dialogs.message(QStringLiteral("Översikten medtas inte på länksida. Länk får skapas manuellt."),
                        overview_title, MessageIcon::Exclamation);
    // The overview uses the class suffix.
    state_.suffix = pdf_.choices.suffixes[0];
    // Any merge choice becomes merge_all, so one file holds every week's overview page.
    if (state_.merge == merge_none) {
        state_.file_state = 0;
    } else {
        state_.file_state = 1;
        state_.merge = merge_all;
    }
    // With a suffix the base name is left empty.
    state_.base_name = state_.suffix.isEmpty() ? QStringLiteral("Oversikt") : QString();
    state_.page_kind = page_overview;
    for (const int week : chosen_weeks(pdf_)) {
        state_.week = week;
        start_timetable_page(nullptr);
        if (pdf_.steps.class_overview_lessons) pdf_.steps.class_overview_lessons(pdf_);
        check_pdf_writer(pdf_.writer);
        state_.cross_column = 0;
        finish_page();
    }
    // Ended here directly, so no appended lists follow it. overview_written keeps finish_files
    // from ending the file again or writing a link page.
    pdf_.writer.end_document();
    check_pdf_writer(pdf_.writer);
    state_.overview_written = true;
}

void PdfPages::set_merged_base_name(const QString& word) {
    state_.file_state = 1;
    state_.base_name = state_.suffix.isEmpty() ? word : QString();
}

bool PdfPages::write_weeks(const QList<PdfTimetable>& timetables) {
    const bool cross = pdf_.choices.cross_timetables;
    const int page_kind = state_.page_kind;
    // Cross pages run per day and hold up to page_columns timetables side by side, e.g. 7 in
    // landscape.
    const int days = cross ? pdf_.settings.days_per_week : 1;
    const int page_columns = pdf_.choices.landscape ? 7 : 5;
    LinkRecords& records = run_.records;
    for (const int week : chosen_weeks(pdf_)) {
        state_.week = week;
        // Per-week merging, and cross pages, start a new file each week, and all of that week's
        // pages join it.
        if (state_.merge == merge_per_week)
            set_merged_base_name(pdf_kind_word(page_kind));
        else if (cross)
            set_merged_base_name(pdf_cross_word(page_kind));
        // Without merging, each week opens a new link row from the kind's first section.
        if (state_.merge == merge_none) {
            records.link_section = state_.link.first_section;
            ++state_.link.row;
            state_.link.column = 0;
        }
        for (int day = 1; day <= days; ++day) {
            state_.day = cross ? day : 0;
            state_.cross_column = 0;
            for (const PdfTimetable& timetable : timetables) {
                // Without merging, each timetable's page is its own file, named after the
                // timetable.
                if (state_.merge == merge_none && !cross) state_.base_name = timetable.name;
                // The kind's section title is recorded once: first section 3 gives "03" followed
                // by the kind's word.
                if (!state_.link.title_recorded) {
                    ++records.link_section_count;
                    records.link_section_title(records.link_section_count) =
                        QStringLiteral("%1").arg(state_.link.first_section, 2, 10, QLatin1Char('0')) +
                        pdf_kind_word(page_kind);
                    state_.link.title_recorded = true;
                }
                if (cross) ++state_.cross_column;
                // In cross mode a page is begun only at its first column; later timetables draw
                // into the same page.
                if (!cross || state_.cross_column == 1) {
                    records.export_kinds_mask |= export_kind_bit(page_kind);
                    start_timetable_page(&timetable);
                }
                // start_timetable_page also sets this, but later cross columns do not call it.
                pdf_.page_timetable = &timetable;
                if (pdf_.steps.timetable_lessons) pdf_.steps.timetable_lessons(pdf_, timetable);
                check_pdf_writer(pdf_.writer);
                // E.g. portrait cross pages finish after the fifth timetable; a partly filled page
                // is finished after the loop.
                if (!cross || state_.cross_column == page_columns) {
                    finish_page();
                    state_.cross_column = 0;
                }
                if (run_.yield_stops()) break;
            }
            if (cross && state_.cross_column > 0) finish_page();
            // A cancel is checked after each day and ends every loop.
            if (run_.cancelled()) return false;
        }
    }
    return true;
}

bool PdfPages::write_kind(int page_kind) {
    LinkRecords& records = run_.records;
    // Classes keep the first section; staff and room open a new one only if the kind before them
    // wrote a file.
    if (page_kind != page_class && state_.link.wrote_file) ++records.link_section;
    state_.link = LinkKindCounters{};
    state_.link.first_section = records.link_section;
    state_.page_kind = page_kind;
    // Kinds count from 1 into the three suffixes.
    state_.suffix = pdf_.choices.suffixes[size_t(page_kind - 1)];
    const QList<PdfTimetable> timetables =
        pdf_kind_timetables(pdf_.timetable, run_.selection, pdf_.inputs.selected_students, page_kind);
    // With no timetable of this kind, the link counters are reset but no file opens.
    if (timetables.isEmpty()) return true;

    state_.file_state = 0;
    // merge_all opens one new file that all of the kind's pages join.
    if (state_.merge == merge_all) set_merged_base_name(pdf_kind_word(page_kind));
    if (state_.merge != merge_none) state_.link.row = 1;
    const bool per_timetable = state_.merge == merge_per_timetable;
    // When merged per timetable in weekly scheduling, each timetable gets one file across all
    // chosen weeks.
    if (per_timetable && pdf_.settings.weekly_mode == 1 && !pdf_.choices.cross_timetables) {
        for (const PdfTimetable& timetable : timetables) {
            state_.file_state = 1;
            state_.base_name = timetable.name;
            if (!write_weeks({timetable})) return false;
        }
        return true;
    }
    // Otherwise one file, named after the first timetable, takes every timetable.
    if (per_timetable) {
        state_.file_state = 1;
        state_.base_name = timetables.front().name;
    }
    return write_weeks(timetables);
}

void PdfPages::write() {
    // The blank form comes first; the overview then excludes the three kinds.
    if (pdf_.choices.blank_form) write_blank_form();
    if (pdf_class_overview_chosen(pdf_)) {
        write_class_overview();
        return;
    }
    for (const int page_kind : {page_class, page_staff, page_room})
        if (!write_kind(page_kind)) return;
}

bool PdfPages::wait_for_files() {
    // Polls the writer, yielding to the run each time, until every file is written.
    while (pdf_.writer.busy())
        if (run_.yield_stops()) return false;
    check_pdf_writer(pdf_.writer);
    return true;
}

void PdfPages::finish_files() {
    // A selection that named no timetable opened no file to end.
    if (!state_.overview_written && state_.document_open) end_file();
    if (!wait_for_files() || state_.overview_written) return;
    LinkRecords& records = run_.records;
    // The last kind's section was opened in advance; when that kind wrote no file, the step is
    // taken back.
    if (!state_.link.wrote_file) --records.link_section;
    if (!pdf_.choices.link_page) return;
    const ExportSelection& selection = run_.selection;
    const QString title = pdf_link_title(pdf_.settings, selection.period_text, get_row_week_code(selection.first_row),
                                         get_row_week_code(selection.last_row));
    // The link page sits in the run folder as "PDF" plus the link-page extension, the same path
    // the upload step sends.
    const QString path =
        run_.folder + QStringLiteral("PDF") + export_file_extension(2, {false, false, pdf_.choices.aspx}, false);
    if (pdf_.steps.link_page)
        state_.link_page_written =
            pdf_.steps.link_page(pdf_, path, title, pdf_link_kind(state_.merge, state_.several_weeks));
}

// Runs a step of the writing. A failure waits for the files ended before
// it: when one of them failed, that failure, the first in run order, is the
// one the run reports.
void in_run_order(PdfTimetableExport& pdf, FileExportRun& run, const std::function<void()>& step) {
    try {
        step();
    } catch (const ExportFailure&) {
        // The writer ends documents alongside the run, so a failure from an earlier document
        // outranks the one caught here.
        const QString earlier = pdf.writer.wait_for_ended_documents();
        if (earlier.isEmpty()) throw;
        run.error_stage = 0;
        throw ExportFailure(earlier);
    }
}

}  // namespace

// The overview needs the exact selection "ALLA", no_classes 1 and no cross pages.
bool pdf_class_overview_chosen(const PdfTimetableExport& pdf) {
    return pdf.run.selection.classes == QLatin1String("ALLA") && pdf.settings.no_classes == 1 &&
           !pdf.choices.cross_timetables;
}

PdfTabChoices read_pdf_tab_choices(const ExportDialogState& state) {
    PdfTabChoices choices;
    for (size_t k = 0; k < 3; ++k) choices.suffixes[k] = state.pdf_suffix_edits[k].trimmed();
    choices.blank_form = state.checks[pdf_blank_form_check];
    choices.duty_times = state.pdf_duty_times_check;
    choices.cross_timetables = state.pdf_cross_timetables_check;
    choices.landscape = state.pdf_landscape_check;
    choices.upload = state.pdf_upload_check;
    choices.link_page = state.pdf_link_page_check;
    choices.aspx = state.aspx_checks[2];
    choices.merge = merge_none;
    // The first checked merge option wins; with none checked, merge stays merge_none.
    for (int k = 0; k < 4; ++k)
        if (state.pdf_merge_options[size_t(k)]) {
            choices.merge = k;
            break;
        }
    // With no fill option checked, fill keeps its default.
    for (int k = 0; k < 3; ++k)
        if (state.pdf_fill_options[size_t(k)]) {
            choices.fill = k;
            break;
        }
    choices.lighter_percent = state.pdf_lighter_edit;
    choices.appended_lists = {state.append_subject_list_check, state.append_staff_list_check};
    return choices;
}

QList<PdfTimetable> pdf_kind_timetables(const Timetable& timetable, const ExportSelection& selection,
                                        const QString& selected_students, int page_kind) {
    QList<PdfTimetable> timetables;
    switch (page_kind) {
    case page_class: {
        for (int c = 1; c <= timetable.class_count; ++c)
            if (selection_holds(selection.classes, timetable.class_designations[size_t(c)]))
                timetables.append({page_class, c, false, timetable.class_designations[size_t(c)]});
        const QStringList names = student_page_names(timetable, selected_students);
        // Selected students come as 4-character codes: 10 characters give codes at 0 and 4, and
        // the last 2 characters are ignored.
        for (qsizetype p = 0; p + 4 <= selected_students.size(); p += 4) {
            const int student = find_student(timetable, selected_students.mid(p, 4));
            // Unknown codes are skipped; names are indexed by code position, p / 4, so each name
            // stays paired with its code.
            if (student == 0) continue;
            timetables.append({page_class, student, true, names[p / 4]});
        }
        break;
    }
    case page_staff:
        for (int s = 1; s <= timetable.staff_count; ++s)
            if (selection_holds(selection.staff, timetable.staff_signatures[size_t(s)]))
                timetables.append({page_staff, s, false, timetable.staff_signatures[size_t(s)]});
        break;
    case page_room:
        for (int r = 1; r <= timetable.room_count; ++r)
            if (selection_holds(selection.rooms, timetable.room_designations[size_t(r)]))
                timetables.append({page_room, r, false, timetable.room_designations[size_t(r)]});
        break;
    }
    return timetables;
}

PdfTimetableExport::PdfTimetableExport(FileExportRun& run, const ExportPageInputs& inputs,
                                       const PdfTabChoices& choices, PdfWriter& writer, const PdfPageSteps& steps)
    : run(run),
      inputs(inputs),
      timetable(inputs.timetable),
      settings(inputs.settings),
      writer(writer),
      steps(steps),
      choices(choices) {}

FileExportSteps pdf_timetable_steps(PdfTimetableExport& pdf) {
    FileExportSteps steps;
    // Refuses a run with nothing chosen, cross pages with merging, or a school day that does not
    // end after it starts.
    steps.own_checks = [&pdf](FileExportRun& run) {
        UserDialogs& dialogs = pdf.inputs.dialogs;
        const ExportSelection& selection = run.selection;
        if (selection.names_no_timetable() && pdf.inputs.selected_students.isEmpty() && !pdf.choices.blank_form) {
            dialogs.message(QStringLiteral("Inga val gjorda."), pdf_title, MessageIcon::Exclamation);
            return false;
        }
        if (pdf.choices.cross_timetables && pdf.choices.merge != merge_none) {
            dialogs.message(QStringLiteral("Tvärscheman kan bara skapas med sammanslagningsvalet Ingen."), pdf_title,
                            MessageIcon::Exclamation);
            return false;
        }
        // No page can be laid out for a school day without length.
        if (pdf.settings.day_end <= pdf.settings.day_start) {
            dialogs.message(export_error_text(0, QString(), QStringLiteral("Skoldagens sluttid måste ligga efter "
                                                                           "starttiden.")),
                            pdf_title, MessageIcon::Exclamation);
            return false;
        }
        return true;
    };
    steps.prepare = [&pdf](FileExportRun& run) {
        const Settings& settings = pdf.settings;
        ExportSelection& selection = run.selection;
        // several_weeks below reads the rows after this call, which receives the selection to
        // change.
        start_at_todays_week(settings, pdf.inputs.todays_week, settings.show_passed_weeks == 1, selection);
        // The mask starts at weekly_mode, and write_weeks adds each kind's bit.
        run.records.export_kinds_mask = settings.weekly_mode;
        // The orientation and the document count are restored and compared in the end step.
        pdf.saved_orientation = pdf.writer.orientation();
        pdf.documents_before = pdf.writer.documents_written();
        pdf.geometry = set_up_pdf_page_geometry(pdf.writer, settings, pdf.choices.cross_timetables,
                                                pdf.choices.landscape);
        // Fixed times are read only when the time column or the overview needs them.
        if (settings.fixed_times_on == 1 || pdf_class_overview_chosen(pdf))
            pdf.fixed_times = read_pdf_fixed_times(settings, pdf.inputs.dialogs);
        pdf.state.merge = pdf.choices.merge;
        pdf.state.several_weeks = selection.last_row > selection.first_row;
        run.records.export_file_count = 0;
        run.records.link_section_count = 0;
        run.records.link_section = 1;
    };
    // Each step runs a fresh PdfPages over the same state.
    steps.write = [&pdf](FileExportRun& run) { in_run_order(pdf, run, [&pdf] { PdfPages(pdf).write(); }); };
    steps.finish_files = [&pdf](FileExportRun& run) {
        in_run_order(pdf, run, [&pdf] { PdfPages(pdf).finish_files(); });
    };
    steps.link_page_upload = [&pdf](FileExportRun& run) {
        // There is nothing to upload unless the link page was chosen and written.
        if (!pdf.choices.link_page || !pdf.state.link_page_written) return UploadFile{};
        const QString extension = export_file_extension(2, {false, false, pdf.choices.aspx}, false);
        const QString name = QStringLiteral("pdf") + extension;
        return UploadFile{name, run.folder + QStringLiteral("PDF") + extension, name};
    };
    steps.end = [&pdf](FileExportRun& run, bool) {
        // After an error or a cancel the file in progress is dropped.
        pdf.writer.abandon_document();
        // Counted from the writer's total at prepare, so documents of earlier runs are left out.
        run.files_written = pdf.writer.documents_written() - pdf.documents_before;
        pdf.writer.set_bold(false);
        pdf.writer.set_orientation(pdf.saved_orientation);
    };
    return steps;
}

FileExportValues pdf_export_values(const Settings& settings, const ExportDialogState& state) {
    FileExportValues values;
    values.export_folder = settings.export_folder_pdf;
    values.remote_folder = settings.upload_folder_pdf;
    values.upload = state.pdf_upload_check;
    values.status_line = &ExportDialogState::pdf_status_label;
    values.title = pdf_title;
    values.upload_title = QStringLiteral("Uppladdning av PDF-filer");
    values.question_title = QStringLiteral("Exportera scheman som PDF");
    values.question_start = QStringLiteral("Vill du exportera valda scheman (");
    values.question_format = QStringLiteral("som PDF i mappen ");
    return values;
}

void export_pdf_timetables(Session& session, PdfWriter& writer, const PdfPageSteps& steps,
                           const ExportRunControls& controls) {
    // The values and the tab's choices are read once the export settings
    // set of an automatic export is in the dialog.
    run_file_export(session, [&](const ExportSelection& selection) {
        // Values and choices are read anew for each selection the run is given.
        const FileExportValues values = pdf_export_values(session.settings, session.export_dialog);
        FileExportRun run(session, values, controls);
        run.selection = selection;
        const ExportPageInputs inputs = export_page_inputs(session);
        PdfTimetableExport pdf(run, inputs, read_pdf_tab_choices(session.export_dialog), writer, steps);
        run_export_frame(run, pdf_timetable_steps(pdf));
    });
}

void export_pdf_timetables(Session& session, const ExportRunControls& controls) {
    // The standard run uses a parallel writer and the program's page steps.
    ParallelPdfWriter writer;
    export_pdf_timetables(session, writer, pdf_page_steps(), controls);
}
