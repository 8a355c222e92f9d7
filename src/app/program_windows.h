#pragma once

#include "platform/user_windows.h"

#include <QPointer>

class MainWindow;
class ListEditorDialog;
class LessonDialog;
class PrintExportDialog;
class SubjectColoursDialog;
class StaffAllocationWindow;
class UndoDialog;
class CollisionDialog;
class BulkDialog;
class StudentsDialog;
class HelpPopup;
class StudentChoiceDialog;
class QuickLessonDialog;
class MergeTimetablesDialog;
class PickListDialog;
class StaffDutyWindow;
class WeekOverviewChartWindow;
class GuidesWindow;
class HelpWindow;
struct Session;

// The program's windows behind the windows seam. Each dialog is made the
// first time it is shown, over the main window, and kept while hidden.
class ProgramWindows : public UserWindows {
public:
    // The main window and its session, once they exist.
    void attach(MainWindow& main_window, Session& session) {
        main_window_ = &main_window;
        session_ = &session;
    }

    void show_print_dialog() override;
    void unload_print_dialog() override;
    void show_collision_dialog(const QString& saved_lesson_filter, bool no_enabled) override;
    void show_merge_dialog() override;
    void show_lesson_dialog(const MarkedLessonFields* marked) override;
    void unload_lesson_dialog() override;
    PickList* pick_list() override;
    void show_list_editor(int list_kind) override;
    void show_allocation_window() override;
    void show_undo_dialog() override;
    void show_bulk_dialog() override;
    void unload_bulk_dialog() override;
    void show_students_dialog() override;
    void unload_students_dialog() override;
    void show_student_choice() override;
    void show_subject_colours() override;
    void show_quick_lesson_dialog(const QString& weeks) override;
    void show_settings_dialog(int tab) override;
    void show_printer_choice() override;
    void show_manual_section(const QString& from, const QString& to, int show) override;
    void show_help_window() override;
    void show_overview_chart() override;
    void show_staff_duty_window() override;
    void unload_overview_chart() override;
    void unload_staff_duty_window() override;
    void show_guides() override;
    std::unique_ptr<PageSurface> open_printer(const QString& printer_name, const QString& document_name) override;

private:
    // The help window, loaded when first used; a load after its close box
    // unloaded it reads the manual again.
    HelpWindow* help_window();

    MainWindow* main_window_ = nullptr;
    ListEditorDialog* list_editor_ = nullptr;
    Session* session_ = nullptr;
    LessonDialog* lesson_dialog_ = nullptr;
    PrintExportDialog* print_dialog_ = nullptr;
    StaffAllocationWindow* allocation_window_ = nullptr;
    UndoDialog* undo_dialog_ = nullptr;
    CollisionDialog* collision_dialog_ = nullptr;
    QPointer<BulkDialog> bulk_dialog_;
    StudentsDialog* students_dialog_ = nullptr;
    StudentChoiceDialog* student_choice_ = nullptr;
    SubjectColoursDialog* subject_colours_ = nullptr;
    // Unloaded by its own close box, which clears the pointer.
    QPointer<QuickLessonDialog> quick_lesson_dialog_;
    MergeTimetablesDialog* merge_dialog_ = nullptr;
    PickListDialog* pick_list_ = nullptr;
    HelpPopup* help_popup_ = nullptr;
    // Unloaded by its own close box, which clears the pointer.
    QPointer<WeekOverviewChartWindow> overview_chart_;
    // Unloaded by its own close box, which clears the pointer.
    QPointer<StaffDutyWindow> staff_duty_window_;
    // Unloaded by its own close box, which clears the pointer.
    QPointer<HelpWindow> help_window_;
    // Unloaded by its own close box, which clears the pointer.
    QPointer<GuidesWindow> guides_window_;
    bool help_window_loaded_before_ = false;
};
