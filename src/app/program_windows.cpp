#include "app/program_windows.h"

#include "allocation/allocation_window.h"
#include "editing/bulk_dialog.h"
#include "editing/lesson_dialog.h"
#include "editing/list_editor_dialog.h"
#include "editing/pick_list_dialog.h"
#include "editing/quick_lesson_dialog.h"
#include "editing/student_choice_dialog.h"
#include "editing/students_dialog.h"
#include "editing/subject_colours_dialog.h"
#include "grid_editing/collision_dialog.h"
#include "grid_editing/undo_dialog.h"
#include "help/context_help.h"
#include "help/guides_window.h"
#include "help/help_popup_dialog.h"
#include "help/help_window.h"
#include "mainwindow/main_window.h"
#include "output/export_dialog_setup.h"
#include "platform/page_surface.h"
#include "platform/twips.h"
#include "print_export/print_export_dialog.h"
#include "reports/staff_duty_window.h"
#include "reports/week_overview_chart_window.h"
#include "settings/printer_choice_dialog.h"
#include "settings/settings_dialog.h"
#include "workflows/file_set.h"
#include "workflows/merge_dialog.h"


void ProgramWindows::show_collision_dialog(const QString& saved_lesson_filter, bool no_enabled) {
    if (!session_) return;
    if (!collision_dialog_) {
        collision_dialog_ = new CollisionDialog(*session_, main_window_);
        collision_dialog_->show_cross_timetable = [this](const InvolvedCrossTimetable& involved) {
            main_window_->show_involved_cross_timetable(involved.names, involved.day);
        };
    }
    // Closed with its close box, the dialog is unloaded and starts afresh next time.
    if (!collision_dialog_->ask(saved_lesson_filter, no_enabled)) {
        delete collision_dialog_;
        collision_dialog_ = nullptr;
    }
}

// "Stäng" only hides the print/export dialog, which keeps its state; closed
// by its title bar it is unloaded, and its state starts again.
void ProgramWindows::show_print_dialog() {
    if (!session_) return;
    if (!print_dialog_) print_dialog_ = new PrintExportDialog(*session_, main_window_);
    print_dialog_->raise();
    if (!print_dialog_->show_modally()) unload_export_dialog(*session_);
}

void ProgramWindows::unload_print_dialog() {
    delete print_dialog_;
    print_dialog_ = nullptr;
}

void ProgramWindows::show_merge_dialog() {
    if (!session_) return;
    if (!merge_dialog_) merge_dialog_ = new MergeTimetablesDialog(*session_, main_window_);
    merge_dialog_->exec();
}

PickList* ProgramWindows::pick_list() {
    if (!session_) return nullptr;
    if (!pick_list_) pick_list_ = new PickListDialog(*session_, main_window_);
    return pick_list_;
}

void ProgramWindows::show_list_editor(int list_kind) {
    if (!session_) return;
    if (!list_editor_) list_editor_ = new ListEditorDialog(*session_, main_window_);
    // Closed by its close box, the editor is unloaded and starts afresh next time.
    if (!list_editor_->show_list(list_kind)) {
        delete list_editor_;
        list_editor_ = nullptr;
    }
}

// The allocation window is kept for the whole run, since it is only hidden.
void ProgramWindows::show_allocation_window() {
    if (!session_) return;
    if (!allocation_window_) allocation_window_ = new StaffAllocationWindow(*session_, main_window_);
    allocation_window_->show_modally();
}

void ProgramWindows::show_lesson_dialog(const MarkedLessonFields* marked) {
    if (!session_) return;
    if (!lesson_dialog_) lesson_dialog_ = new LessonDialog(*session_, main_window_);
    lesson_dialog_->show_modally(marked);
}

void ProgramWindows::unload_lesson_dialog() {
    delete lesson_dialog_;
    lesson_dialog_ = nullptr;
}

void ProgramWindows::show_undo_dialog() {
    if (!session_) return;
    if (!undo_dialog_) undo_dialog_ = new UndoDialog(*session_, main_window_);
    undo_dialog_->show_modally();
}

// The bulk dialog does not block the main window; it is unloaded, not
// hidden, so that each loading starts afresh.
void ProgramWindows::show_bulk_dialog() {
    if (!session_) return;
    if (!bulk_dialog_) {
        bulk_dialog_ = new BulkDialog(*session_, main_window_);
        bulk_dialog_->on_unload = [this] { unload_bulk_dialog(); };
    }
    bulk_dialog_->show();
    bulk_dialog_->raise();
    bulk_dialog_->activateWindow();
}

void ProgramWindows::unload_bulk_dialog() {
    if (!bulk_dialog_) return;
    bulk_dialog_->hide();
    // Its own "Stäng" may be what asks, so it goes once that handler returns.
    bulk_dialog_->deleteLater();
    bulk_dialog_ = nullptr;
}

// Closed by its close box, the students dialog is unloaded and starts afresh next time.
void ProgramWindows::show_students_dialog() {
    if (!session_) return;
    if (!students_dialog_) students_dialog_ = new StudentsDialog(*session_, main_window_);
    if (!students_dialog_->show_modally()) unload_students_dialog();
}

void ProgramWindows::unload_students_dialog() {
    delete students_dialog_;
    students_dialog_ = nullptr;
}

void ProgramWindows::show_student_choice() {
    if (!session_) return;
    if (!student_choice_) student_choice_ = new StudentChoiceDialog(*session_, main_window_);
    if (!student_choice_->show_modally()) {
        delete student_choice_;
        student_choice_ = nullptr;
    }
}

// The subject colours window is only hidden, so it keeps its state for the whole run.
void ProgramWindows::show_subject_colours() {
    if (!session_) return;
    if (!subject_colours_) subject_colours_ = new SubjectColoursDialog(*session_, main_window_);
    subject_colours_->show_window();
}

void ProgramWindows::show_quick_lesson_dialog(const QString& weeks) {
    if (!session_) return;
    if (!quick_lesson_dialog_) quick_lesson_dialog_ = new QuickLessonDialog(*session_, main_window_);
    quick_lesson_dialog_->open_with_weeks(weeks);
}

void ProgramWindows::show_settings_dialog(int tab) {
    if (!session_) return;
    ::show_settings_dialog(*session_, main_window_, tab);
    read_subject_allocation_left_unread(*session_);
}

void ProgramWindows::show_printer_choice() {
    if (session_) ::show_printer_choice(*session_, main_window_);
}

std::unique_ptr<PageSurface> ProgramWindows::open_printer(const QString& printer_name, const QString& document_name) {
    if (!session_) return nullptr;
    return open_printer_document(*session_, printer_name, document_name, !SystemPrinters().printer_names().isEmpty());
}

HelpWindow* ProgramWindows::help_window() {
    if (!help_window_) {
        help_window_ = new HelpWindow(*session_, main_window_, help_window_loaded_before_);
        help_window_loaded_before_ = true;
    }
    return help_window_;
}

// Every help button: the popup with the section, after the help window (and
// with it the manual) has been loaded again if its close box unloaded it.
void ProgramWindows::show_manual_section(const QString& from, const QString& to, int show) {
    if (!session_) return;
    if (!manual_missing(*session_)) help_window();
    const auto section = select_manual_section(*session_, from, to, show);
    if (!section || show != 1) return;
    if (!help_popup_) help_popup_ = new HelpPopup(*session_, main_window_);
    help_popup_->open_modally(manual_store(*session_).fragment(*section));
}

void ProgramWindows::show_help_window() {
    if (!session_) return;
    HelpWindow* window = help_window();
    window->show();
    window->raise();
    window->activateWindow();
}

// The week overview chart is one modeless window over the main window; its
// close box unloads it, and the next showing loads it afresh.
void ProgramWindows::show_overview_chart() {
    if (!session_) return;
    if (!overview_chart_) overview_chart_ = new WeekOverviewChartWindow(*session_, main_window_);
    overview_chart_->show();
    overview_chart_->raise();
    overview_chart_->activateWindow();
}

void ProgramWindows::unload_overview_chart() {
    if (!overview_chart_) return;
    overview_chart_->hide();
    overview_chart_->deleteLater();
    overview_chart_ = nullptr;
}

// The staff duty window loads and fills itself when shown after its close
// box unloaded it; shown while open, it only comes to the front.
void ProgramWindows::show_staff_duty_window() {
    if (!session_) return;
    if (!staff_duty_window_)
        staff_duty_window_ = new StaffDutyWindow(*session_, main_window_, pixels_to_twips(main_window_->width()),
                                                 pixels_to_twips(main_window_->height()));
    staff_duty_window_->show();
    staff_duty_window_->raise();
    staff_duty_window_->activateWindow();
}

void ProgramWindows::unload_staff_duty_window() {
    if (!staff_duty_window_) return;
    staff_duty_window_->hide();
    staff_duty_window_->deleteLater();
    staff_duty_window_ = nullptr;
}

// The guides are loaded afresh at each opening; while open, they are only
// brought to the front.
void ProgramWindows::show_guides() {
    if (!session_) return;
    if (!guides_window_) guides_window_ = new GuidesWindow(*session_, main_window_);
    guides_window_->show();
    guides_window_->raise();
    guides_window_->activateWindow();
}
