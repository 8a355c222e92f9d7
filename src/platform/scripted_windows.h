/*
 * Test double for the windows seam: each show and unload method appends its own name to calls and
 * then, through run, calls the matching on_ reaction with the same arguments when the test has set
 * one. A test can therefore check the order of window calls and act out what a dialog would
 * change. open_printer is also recorded but builds a RecordingPageSurface whose PrintRecord goes
 * into printouts, unless printer_fails or on_open_printer takes over. pick_list is the one method
 * that leaves calls unchanged.
 */
#pragma once

#include "platform/page_surface.h"
#include "platform/user_windows.h"

#include <QStringList>
#include <functional>

// A windows seam for tests: records the name of every window call in calls
// and runs the reaction a test set for it, standing in for what the window
// would do.
class ScriptedWindows : public UserWindows {
public:
    void show_print_dialog() override { run("show_print_dialog", on_print_dialog); }
    void unload_print_dialog() override { run("unload_print_dialog", on_unload_print_dialog); }
    void show_subject_colours() override { run("show_subject_colours", on_subject_colours); }
    void show_collision_dialog(const QString& saved_lesson_filter, bool no_enabled) override {
        run("show_collision_dialog", on_collision_dialog, saved_lesson_filter, no_enabled);
    }
    void show_lesson_dialog(const MarkedLessonFields* marked) override {
        run("show_lesson_dialog", on_lesson_dialog, marked);
    }
    void unload_lesson_dialog() override { run("unload_lesson_dialog", on_unload_lesson_dialog); }
    void unload_bulk_dialog() override { run("unload_bulk_dialog", on_unload_bulk_dialog); }
    void show_students_dialog() override { run("show_students_dialog", on_students_dialog); }
    void unload_students_dialog() override { run("unload_students_dialog", on_unload_students_dialog); }
    void unload_overview_chart() override { run("unload_overview_chart", on_unload_overview_chart); }
    void unload_staff_duty_window() override { run("unload_staff_duty_window", on_unload_staff_duty_window); }
    void show_merge_dialog() override { run("show_merge_dialog", on_merge_dialog); }
    void show_manual_section(const QString& from, const QString& to, int show) override {
        run("show_manual_section", on_manual_section, from, to, show);
    }
    // The pick list a test set, not recorded in calls (it records its own requests).
    PickList* pick_list() override { return pick_list_window; }
    void show_list_editor(int list_kind) override { run("show_list_editor", on_list_editor, list_kind); }
    void show_allocation_window() override { run("show_allocation_window", on_allocation_window); }
    void show_bulk_dialog() override { run("show_bulk_dialog", on_bulk_dialog); }
    void show_quick_lesson_dialog(const QString& weeks) override {
        run("show_quick_lesson_dialog", on_quick_lesson_dialog, weeks);
    }
    void show_student_choice() override { run("show_student_choice", on_student_choice); }
    void show_undo_dialog() override { run("show_undo_dialog", on_undo_dialog); }
    void show_settings_dialog(int tab) override { run("show_settings_dialog", on_settings_dialog, tab); }
    void show_printer_choice() override { run("show_printer_choice", on_printer_choice); }
    void show_overview_chart() override { run("show_overview_chart", on_overview_chart); }
    void show_staff_duty_window() override { run("show_staff_duty_window", on_staff_duty_window); }
    void show_help_window() override { run("show_help_window", on_help_window); }
    void show_guides() override { run("show_guides", on_guides); }
    // A recording surface whose record is kept in printouts; with
    // printer_fails, no printer opens; on_open_printer, when set, gives the
    // document instead.
    std::unique_ptr<PageSurface> open_printer(const QString& printer_name, const QString& document_name) override {
        // The call is recorded before either early return, so calls lists open_printer even when
        // no surface comes back.
        calls.append(QStringLiteral("open_printer"));
        // printer_fails wins over on_open_printer: with both set, nullptr is returned and the
        // reaction never runs.
        if (printer_fails) return nullptr;
        if (on_open_printer) return on_open_printer(printer_name, document_name);
        // printouts keeps its own reference to the record, so a test can still read it after the
        // surface returned here is destroyed.
        auto record = std::make_shared<PrintRecord>();
        record->printer_name = printer_name;
        record->document_name = document_name;
        printouts.append(record);
        auto surface = std::make_unique<RecordingPageSurface>(record);
        // The value is copied when the surface opens, so changing fail_at_print later affects only
        // printers opened afterwards.
        surface->fail_at_print = fail_at_print;
        return surface;
    }

    // Names of the window calls in call order, open_printer included; pick_list calls are not
    // listed.
    QStringList calls;
    // When set, replaces the built-in recording surface; its result, even nullptr, goes straight
    // to the caller and nothing is added to printouts.
    std::function<std::unique_ptr<PageSurface>(const QString& printer_name, const QString& document_name)>
        on_open_printer;
    std::function<void()> on_print_dialog;
    std::function<void()> on_unload_print_dialog;
    std::function<void()> on_subject_colours;
    std::function<void(const QString& saved_lesson_filter, bool no_enabled)> on_collision_dialog;
    std::function<void(const MarkedLessonFields* marked)> on_lesson_dialog;
    std::function<void()> on_unload_lesson_dialog;
    std::function<void()> on_unload_bulk_dialog;
    std::function<void()> on_students_dialog;
    std::function<void()> on_unload_students_dialog;
    std::function<void()> on_unload_overview_chart;
    std::function<void()> on_unload_staff_duty_window;
    std::function<void()> on_merge_dialog;
    std::function<void(const QString& from, const QString& to, int show)> on_manual_section;
    // Returned as it is by pick_list; stays nullptr unless a test supplies one, the same answer
    // the base class gives.
    PickList* pick_list_window = nullptr;
    std::function<void(int list_kind)> on_list_editor;
    std::function<void()> on_allocation_window;
    std::function<void()> on_bulk_dialog;
    std::function<void(const QString& weeks)> on_quick_lesson_dialog;
    std::function<void()> on_student_choice;
    std::function<void()> on_undo_dialog;
    std::function<void(int tab)> on_settings_dialog;
    std::function<void()> on_printer_choice;
    std::function<void()> on_overview_chart;
    std::function<void()> on_staff_duty_window;
    std::function<void()> on_help_window;
    std::function<void()> on_guides;
    // One record per surface opened by the default path, in opening order.
    QList<std::shared_ptr<PrintRecord>> printouts;
    bool printer_fails = false;
    int fail_at_print = 0;

private:
    // Shared body of the scripted window calls: the name is appended before the reaction runs, so
    // a window that a reaction opens in turn appears after it in calls. An empty std::function
    // tests false, so an unset reaction is skipped and the call is only recorded.
    template <typename Reaction, typename... Args>
    void run(const char* name, const Reaction& reaction, Args&&... args) {
        calls.append(QString::fromLatin1(name));
        if (reaction) reaction(std::forward<Args>(args)...);
    }
};
