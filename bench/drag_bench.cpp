// Dragging a lesson on the maximal school: the pick-up marks of a press, the
// staff panel during the drag, a drop with the list rebuild it runs, and the
// collision scan after opening. Goals at 60 Hz: a press under half a frame
// (8,333 us), a staff-panel redraw under a quarter (4,167 us), a drop under
// 3,000 us, under one frame (16,667 us) with the list sorted by
// "Möjliga positioner", the scan under ten frames (167 ms).

#include "bench_application.h"
#include "maximal_school.h"

#include "grid/lesson_labels.h"
#include "grid_editing/collision_listing.h"
#include "grid_editing/drop.h"
#include "grid_editing/pickup_display.h"
#include "grid_editing/staff_occupancy.h"
#include "mainwindow/main_window.h"
#include "model/collision_index.h"
#include "model/fixed_tables.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "overview/unplaced_order.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "workflows/file_set.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

struct DragSchool {
    QTemporaryDir dir;
    BenchSession bench;
    int busiest_staff = 0;
    int busiest_day = 0;
    // A placed lesson of the busiest staff member on the busiest day.
    int pressed = 0;

    DragSchool() {
        Session& s = bench.session;
        make_maximal_school(s, dir.path());
        compile_staff_conditions(s.timetable);
        s.view.current_week = s.settings.start_week;
        const Timetable& t = s.timetable;
        std::array<int, max_staff + 1> staff_lessons{};
        std::array<int, 8> day_lessons{};
        for (int i = 1; i <= t.lesson_count; ++i) {
            const int day = t.lesson_table[i][col_day];
            if (day < 1) continue;
            ++day_lessons[day];
            const QString& codes = t.lesson_staff[i];
            for (qsizetype k = 0; k + 4 <= codes.size(); k += 4)
                if (const int staff = entity_code_index(codes.mid(k, 4)); staff > 0) ++staff_lessons[staff];
        }
        busiest_staff = static_cast<int>(std::max_element(staff_lessons.begin() + 1, staff_lessons.end()) -
                                         staff_lessons.begin());
        busiest_day = static_cast<int>(std::max_element(day_lessons.begin() + 1, day_lessons.end()) -
                                       day_lessons.begin());
        const QString code = make_entity_code(busiest_staff);
        for (int i = 1; i <= t.lesson_count && pressed == 0; ++i)
            if (t.lesson_table[i][col_day] == busiest_day && t.lesson_table[i][col_subject] != block_subject &&
                t.subject_kinds[t.lesson_table[i][col_subject]] != -1 &&
                t.subject_no_collision_check[t.lesson_table[i][col_subject]] != 1 &&
                contains_code_item(t.lesson_staff[i], code) == 1)
                pressed = i;
    }
};

DragSchool& drag_school() {
    static DragSchool school;
    return school;
}

// The main window over the maximal school, showing the busiest staff
// member's week, or a cross timetable of 24 staff with that member on the
// busiest day; the press's input as the grid stands then.
struct PressWindow {
    // A school of its own: the window fills the session's hooks.
    DragSchool school;
    std::unique_ptr<MainWindow> window;
    PickupInput input;

    explicit PressWindow(bool cross) {
        bench_application();
        Session& s = school.bench.session;
        window = std::make_unique<MainWindow>(s, QSizeF(15360, 11520));
        window->first_activation_done = 1;
        window->show();
        QApplication::processEvents();
        const Timetable& t = s.timetable;
        if (cross) {
            QStringList names;
            const int first = std::min(school.busiest_staff, max_staff - day_column_count + 1);
            for (int i = first; i < first + day_column_count; ++i) names << t.staff_signatures[i];
            window->view_kind_box->setCurrentText(names.join(u' '));
            s.view.current_day = static_cast<int16_t>(school.busiest_day);
        } else {
            window->view_kind_box->setCurrentText(QStringLiteral("Personal"));
            window->object_box->setCurrentText(t.staff_signatures[school.busiest_staff]);
        }
        window->draw_time_ruler();
        window->display();
        QApplication::processEvents();
        const DisplayInput shown = window->display_input();
        const GridDrawing drawing = compute_grid_drawing(s, shown);
        for (int i = 0; i < day_column_count; ++i) {
            input.upper.visible[i] = shown.upper.visible[i];
            input.upper.header_tags[i] = shown.upper.header_tags[i];
            input.upper.columns[i] = drawing.upper.columns[i];
        }
        for (const LessonLabel& label : drawing.labels) input.label_lessons.push_back(label.lesson);
    }
};

// The pick-up marks of a press on the lesson: week timetable (0) or cross timetable (1).
void BM_PressPickupDisplay(benchmark::State& state) {
    PressWindow press(state.range(0) == 1);
    DragSchool& school = press.school;
    PickupMemory memory;
    std::size_t red = 0;
    int overflow = 0;
    for (auto _ : state) {
        const PickupDisplay d = compute_pickup_display(school.bench.session, memory, press.input, school.pressed);
        red = d.red_labels.size();
        overflow = d.overflow;
        benchmark::DoNotOptimize(red);
    }
    state.counters["red_labels"] = static_cast<double>(red);
    state.counters["overflow"] = overflow;
    state.counters["grid_labels"] = static_cast<double>(press.input.label_lessons.size());
    state.SetLabel("goal 8333 us");
}
BENCHMARK(BM_PressPickupDisplay)->ArgName("cross")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The staff panel for a held lesson of three staff, the busiest member
// first, redrawn for the busiest day.
void BM_StaffPanelRedraw(benchmark::State& state) {
    DragSchool& school = drag_school();
    Session& s = school.bench.session;
    s.view.slot_height = 60;
    s.view.dragged_staff_count = 3;
    for (int c = 1; c <= 3; ++c)
        s.view.dragged_staff_codes[c] = make_entity_code(1 + (school.busiest_staff + c - 2) % max_staff);
    std::size_t boxes = 0;
    for (auto _ : state) {
        s.view.occupancy_panel_day = 0;
        const StaffOccupancy d = compute_staff_occupancy(s, school.busiest_day, 1500, 8000);
        boxes = d.boxes.size();
        benchmark::DoNotOptimize(boxes);
    }
    state.counters["boxes"] = static_cast<double>(boxes);
    state.SetLabel("goal 4167 us");
}
BENCHMARK(BM_StaffPanelRedraw)->Unit(benchmark::kMicrosecond);

// A lesson placed where it collides with nothing on the busiest day: the
// last row, given one class and one staff member, no room, no weeks.
int quiet_place(Session& s, int day) {
    Timetable& t = s.timetable;
    const int lesson = t.lesson_count;
    LessonRow& row = t.lesson_table[lesson];
    row[col_subject] = 1;
    row[col_length] = 40;
    row[col_group_code] = 0;
    row[col_day] = static_cast<int16_t>(day);
    t.lesson_rooms[lesson] = QStringLiteral("000X");
    t.lesson_weeks[lesson].clear();
    t.lesson_added_students[lesson].clear();
    t.lesson_removed_students[lesson].clear();
    for (int start = s.settings.day_start; start + 8 <= s.settings.day_end; start += 2) {
        row[col_start] = static_cast<int16_t>(start);
        for (int staff = 1; staff <= t.staff_count; ++staff) {
            t.lesson_staff[lesson] = make_entity_code(staff);
            for (int c = 1; c <= t.class_count; ++c) {
                t.lesson_classes[lesson] = make_entity_code(c);
                if (check_placement(s, lesson, placement_staff_rules).status_word == 0) return start;
            }
        }
    }
    return 0;
}

// A drop of an unplaced lesson on a day column of a class timetable, where
// it fits and collides with nothing: the position, the fit, the check with
// flags 7, the undo entry "Utlagd" and the rebuild of the overview list
// "Ej utlagda", sorted by subject (0) or by "Möjliga positioner" (1). Before
// each drop the lesson is unplaced and the list shows it so. The redraws are
// the window's.
void BM_DropOnDayColumn(benchmark::State& state) {
    QTemporaryDir dir;
    BenchSession bench;
    Session& s = bench.session;
    make_maximal_school(s, dir.path());
    compile_staff_conditions(s.timetable);
    Timetable& t = s.timetable;
    const int day = drag_school().busiest_day;
    const int start = quiet_place(s, day);
    if (start == 0) {
        state.SkipWithError("No place without a collision was found");
        return;
    }
    const int lesson = t.lesson_count;
    s.view.slot_height = 60;
    s.view.upper.view_kind = view_class;
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = static_cast<int16_t>(state.range(0) == 1 ? sort_by_free_positions : sort_by_subject);
    const DragState drag{.grab_offset = 0, .dragged_lesson = static_cast<int16_t>(lesson)};
    const ColumnDrop drop{.column = day - 1, .y = (start - s.settings.day_start) * s.view.slot_height};
    for (auto _ : state) {
        state.PauseTiming();
        t.lesson_table[lesson][col_day] = 0;
        t.lesson_table[lesson][col_start] = 0;
        t.undo_before_day = 0;
        t.undo_before_start = 0;
        t.undo_before_length = t.lesson_table[lesson][col_length];
        rebuild_overview_list(s);
        state.ResumeTiming();
        drop_on_day_column(s, drag, drop);
    }
    if (s.status_word != 0 || t.undo_texts[1] != undo_placed) state.SkipWithError("The drop was refused");
    state.counters["listed"] = s.overview_list.overview_row_count;
    state.SetLabel(state.range(0) == 1 ? "goal 16667 us" : "goal 3000 us");
}
BENCHMARK(BM_DropOnDayColumn)->ArgName("free_positions")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The scan after opening, over the maximal school with its collisions as
// saved and opened again.
void BM_ScanAllCollisions(benchmark::State& state) {
    DragSchool& school = drag_school();
    school.bench.session.timetable_path = school.dir.filePath(QStringLiteral("maximal"));
    BenchSession opened;
    Session& s = opened.session;
    s.command_line_file = school.bench.session.timetable_path;
    if (!save_timetable(school.bench.session) || (open_timetable(s), s.timetable.lesson_count != max_lessons)) {
        state.SkipWithError("The maximal school did not open");
        return;
    }
    for (auto _ : state) {
        opened.dialogs.clear();
        scan_all_collisions(s);
    }
    int marked = 0;
    for (int i = 1; i <= s.timetable.lesson_count; ++i) marked += s.timetable.listing_marks[i] == 1 ? 1 : 0;
    state.counters["colliding"] = marked;
    state.counters["index_bytes"] = static_cast<double>(collision_index(s).memory_bytes());
    state.SetLabel("goal 167 ms");
}
BENCHMARK(BM_ScanAllCollisions)->Unit(benchmark::kMillisecond);

}  // namespace
