#pragma once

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
    void show_merge_dialog() override { run("show_merge_dialog", on_merge_dialog); }
    void show_manual_section(const QString& from, const QString& to, int show) override {
        run("show_manual_section", on_manual_section, from, to, show);
    }
    // The pick list a test set, not recorded in calls (it records its own requests).
    PickList* pick_list() override { return pick_list_window; }

    QStringList calls;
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
    std::function<void()> on_merge_dialog;
    std::function<void(const QString& from, const QString& to, int show)> on_manual_section;
    PickList* pick_list_window = nullptr;

private:
    template <typename Reaction, typename... Args>
    void run(const char* name, const Reaction& reaction, Args&&... args) {
        calls.append(QString::fromLatin1(name));
        if (reaction) reaction(std::forward<Args>(args)...);
    }
};
