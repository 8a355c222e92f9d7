#include "bench_application.h"
#include "maximal_school.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "overview/overview_table_model.h"
#include "overview/unplaced_order.h"
#include "platform/scripted_dialogs.h"
#include "session/session.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

// rebuild_overview_list on the maximal school, a tenth of its lessons unplaced, in
// weekly scheduling. Goals (a 60 Hz frame is 16,667 us): the rows of
// "Alla lektioner", of "Vald personal" with sums and of "Ej utlagda" in the
// order "Ämne" each under a quarter of a frame (4,167 us); "Ej utlagda" with
// a two-hour interval in a class cross timetable under two frames
// (33,333 us); the order "Möjliga positioner" under 30 frames (500 ms);
// showing 4,000 rows in the view under one frame. The counter "checks" is
// the number of collision checks one rebuild makes.

namespace {

struct OverviewSchool {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    UserWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};

    OverviewSchool() {
        make_maximal_school(session, dir.path());
        session.view.current_week = 2640;
        session.view.view_kind = view_class;
        session.timetable.current_class = 1;
    }
};

OverviewSchool& overview_school() {
    static std::optional<OverviewSchool> made;
    if (!made) made.emplace();
    return *made;
}

enum Case { all_lessons, chosen_staff, unplaced_by_subject, unplaced_in_interval, free_positions };

// The view and list state of each case; the staff member with the most lessons for "Vald personal".
void set_up(Session& s, Case c) {
    ViewState& view = s.view;
    view.view_kind = view_class;
    view.marked_interval_start = view.marked_interval_end = 0;
    s.unplaced_sort_order = sort_by_subject;
    switch (c) {
    case all_lessons: view.overview_list_kind = list_all_lessons; break;
    case chosen_staff: {
        view.overview_list_kind = list_staff;
        s.settings.sum_times = 1;
        s.timetable.current_staff = 17;
        break;
    }
    case unplaced_by_subject: view.overview_list_kind = list_unplaced; break;
    case unplaced_in_interval: {
        view.overview_list_kind = list_unplaced;
        view.view_kind = view_cross;
        view.current_day = 2;
        QStringList classes;
        for (int c = 1; c <= 24; ++c) classes << s.timetable.class_designations[c];
        view.view_kind_text = classes.join(u' ');
        view.marked_interval_start = 121;  // 10.00
        view.marked_interval_end = 145;    // 12.00
        break;
    }
    case free_positions:
        view.overview_list_kind = list_unplaced;
        s.unplaced_sort_order = sort_by_free_positions;
        break;
    }
}

// An unplaced lesson whose staff a user changes between two rebuilds of "Ej utlagda".
int edited_lesson(const Timetable& t) {
    for (int i = 1; i <= t.lesson_count; ++i)
        if (t.lesson_table[i][col_day] == 0 && t.lesson_table[i][col_subject] != block_subject) return i;
    return 0;
}

// Each rebuild of "Ej utlagda" follows a change of one unplaced lesson's
// staff, as after an edit of the lesson, so that the list is made again;
// the other lists are rebuilt as they stand.
void BM_RebuildOverviewList(benchmark::State& state) {
    Session& s = overview_school().session;
    const Case c = static_cast<Case>(state.range(0));
    set_up(s, c);
    Timetable& t = s.timetable;
    const int edited = c == unplaced_by_subject ? edited_lesson(t) : 0;
    const QString staff = t.lesson_staff[edited];
    const QString other_staff = make_entity_code(staff == make_entity_code(1) ? 2 : 1);
    if (edited > 0) rebuild_overview_list(s);
    bool other = true;
    for (auto _ : state) {
        if (edited > 0) {
            state.PauseTiming();
            t.lesson_staff[edited] = other ? other_staff : staff;
            other = !other;
            state.ResumeTiming();
        }
        rebuild_overview_list(s);
    }
    state.counters["rows"] = static_cast<double>(s.overview_list.rows.size());
    state.counters["lessons"] = s.overview_list.overview_row_count;
    state.counters["checks"] = s.overview_list.collision_checks;
    if (!overview_school().dialogs.shown.isEmpty()) state.SkipWithError("The rebuild showed a message");
    // The school stays as the other cases and runs find it.
    if (edited > 0) {
        t.lesson_staff[edited] = staff;
        rebuild_overview_list(s);
    }
}
BENCHMARK(BM_RebuildOverviewList)
    ->ArgName("case")
    ->DenseRange(all_lessons, unplaced_by_subject)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildOverviewList)->ArgName("case")->Arg(unplaced_in_interval)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildOverviewList)->ArgName("case")->Arg(free_positions)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows of "Alla lektioner" (over 4,000) put into a table view of the
// list's size through the model, scrolled halfway and painted.
void BM_ShowOverviewRows(benchmark::State& state) {
    bench_application();
    Session& s = overview_school().session;
    set_up(s, all_lessons);
    rebuild_overview_list(s);
    QTableView view;
    OverviewTableModel model(s.overview_list, {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight,
                                               Qt::AlignHCenter, Qt::AlignLeft});
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.resize(250, 400);
    view.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        model.refresh();
        view.verticalScrollBar()->setValue(static_cast<int>(s.overview_list.rows.size()) / 2);
        benchmark::DoNotOptimize(view.grab());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_ShowOverviewRows)->Unit(benchmark::kMicrosecond);

}  // namespace
