#pragma once

#include "platform/page_surface.h"

#include <QString>
#include <memory>

class PickList;
struct MarkedLessonFields;

// The one way logic opens and unloads the program's windows, beside the
// dialogs seam. The program shows its real windows; tests script them. A
// window that does not exist yet does nothing.
class UserWindows {
public:
    virtual ~UserWindows() = default;

    // The print/export dialog (PrintExportDialog): shown modally, or unloaded so that it
    // is built again from the settings.
    virtual void show_print_dialog() {}
    virtual void unload_print_dialog() {}
    // The subject colours dialog, shown without blocking.
    virtual void show_subject_colours() {}
    // The collision dialog (CollisionDialog), shown modally after a collision has been
    // listed. saved_lesson_filter is the list kind shown before the listing;
    // "Nej" is offered only when no_enabled. The dialog may recall the
    // colliding lessons and then clears status_word.
    virtual void show_collision_dialog(const QString& saved_lesson_filter, bool no_enabled) {
        (void)saved_lesson_filter;
        (void)no_enabled;
    }
    // The lesson dialog shown modally, opening on lesson_to_edit (0:
    // the new-lesson position of current_subject); with marked fields, the
    // new-lesson position shows what a marking on the grid filled in.
    virtual void show_lesson_dialog(const MarkedLessonFields* marked) { (void)marked; }
    // The lesson dialog unloaded, since its state refers to lesson rows.
    virtual void unload_lesson_dialog() {}
    // The bulk dialog unloaded, since its selection refers to lesson rows.
    virtual void unload_bulk_dialog() {}
    // The students dialog shown modally; its task is in dialog_text.
    virtual void show_students_dialog() {}
    // The students dialog unloaded, so that it is rebuilt from the new student table.
    virtual void unload_students_dialog() {}
    // The multi-week overview chart unloaded.
    virtual void unload_overview_chart() {}
    // The staff duty window unloaded, since its table and printout are of the timetable it was filled from.
    virtual void unload_staff_duty_window() {}
    // The merge dialog (MergeTimetablesDialog) shown modally: it edits merge_list and sets
    // cancel_flag when it is cancelled or closed.
    virtual void show_merge_dialog() {}
    // The help popup with the manual between the two headings (show 1), or
    // the report that the manual is missing.
    virtual void show_manual_section(const QString& from, const QString& to, int show) {
        (void)from;
        (void)to;
        (void)show;
    }
    // The shared pick list (grid/pick_list.h); none where the
    // program has no windows.
    virtual PickList* pick_list() { return nullptr; }
    // The list editor shown modally on one of the four lists of the
    // menu "Listor" (ListEditorKind: 1 subjects or activities, 2 classes,
    // 3 staff, 4 rooms or places); the mode decides the caption.
    virtual void show_list_editor(int list_kind) { (void)list_kind; }
    // The staff allocation window (StaffAllocationWindow) shown modally.
    virtual void show_allocation_window() {}
    // The bulk dialog shown.
    virtual void show_bulk_dialog() {}
    // The quick lesson dialog shown without blocking, with the weeks
    // dragged on the week overview chart (empty from elsewhere).
    virtual void show_quick_lesson_dialog(const QString& weeks) { (void)weeks; }
    // The choice of student timetables shown modally.
    virtual void show_student_choice() {}
    // The undo list dialog (UndoDialog) shown modally.
    virtual void show_undo_dialog() {}
    // The settings dialog shown modally, opening on the tab of the
    // given index (0 "Allmänt", 7 "Exportmappar").
    virtual void show_settings_dialog(int tab) { (void)tab; }
    // The printer choice dialog, shown modally.
    virtual void show_printer_choice() {}
    // Shown without blocking, over the main window: the week overview chart
    // (WeekOverviewChartWindow), the staff duty window (StaffDutyWindow), the help window with the whole
    // manual and the getting-started guides (GuidesWindow).
    virtual void show_overview_chart() {}
    virtual void show_staff_duty_window() {}
    virtual void show_help_window() {}
    virtual void show_guides() {}
    // A document on the named printer (empty: the system's default), or none
    // when no printer can be opened.
    virtual std::unique_ptr<PageSurface> open_printer(const QString& printer_name, const QString& document_name) {
        (void)printer_name;
        (void)document_name;
        return nullptr;
    }
};
