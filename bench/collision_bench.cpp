#include "placement_rules/collision_check.h"
#include "maximal_school.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "platform/scripted_dialogs.h"
#include "platform/services.h"
#include "session/session.h"
#include "workflows/file_set.h"
#include "workflows/merge.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <optional>

namespace {

// The maximal school with a wish text for every staff member, and a lesson
// placed on the busiest day where it collides with nothing: one class, one
// staff member, no room, in the lunch window with the lunch kept.
struct QuietLesson {
    QTemporaryDir dir;
    BenchSession bench;
    int lesson = 0;

    explicit QuietLesson(int weekly_mode) {
        Session& s = bench.session;
        make_maximal_school(s, dir.path());
        s.settings.weekly_mode = static_cast<int16_t>(weekly_mode);
        Timetable& t = s.timetable;
        for (int row = 1; row <= t.staff_detail_count; ++row)
            if (t.staff_details[row].wish_text.isEmpty()) t.staff_details[row].wish_text = QStringLiteral("EJ FRE EM");
        compile_staff_conditions(t);
        find_place(busiest_day(t));
    }

    static int busiest_day(const Timetable& t) {
        std::array<int, 8> placed{};
        for (int i = 1; i <= t.lesson_count; ++i) ++placed[std::clamp<int>(t.lesson_table[i][col_day], 0, 7)];
        return static_cast<int>(std::max_element(placed.begin() + 1, placed.end()) - placed.begin());
    }

    // Turns the last lesson into the quiet one: the first class, staff member
    // and start across the lunch window that the full check lets stand.
    void find_place(int day) {
        Session& s = bench.session;
        Timetable& t = s.timetable;
        // The generated blocks cover the whole day; that day keeps none.
        for (int i = 1; i <= t.lesson_count; ++i)
            if (t.lesson_table[i][col_day] == day && t.lesson_table[i][col_subject] == block_subject)
                t.lesson_table[i][col_day] = 0;
        lesson = t.lesson_count;
        LessonRow& row = t.lesson_table[lesson];
        row[col_subject] = 1;
        row[col_day] = static_cast<int16_t>(day);
        row[col_length] = 40;
        row[col_group_code] = 0;
        t.lesson_rooms[lesson] = QStringLiteral("000X");
        t.lesson_weeks[lesson].clear();
        t.lesson_added_students[lesson].clear();
        t.lesson_removed_students[lesson].clear();
        for (int start = s.settings.lunch_start - 6; start < s.settings.lunch_end; start += 2) {
            row[col_start] = static_cast<int16_t>(start);
            for (int staff = 1; staff <= t.staff_count; ++staff) {
                t.lesson_staff[lesson] = make_entity_code(staff);
                for (int c = 1; c <= t.class_count; ++c) {
                    t.lesson_classes[lesson] = make_entity_code(c);
                    if (check_placement(s, lesson, placement_staff_rules).status_word == 0) return;
                }
            }
        }
        lesson = 0;
    }
};

QuietLesson& quiet_lesson(int weekly_mode) {
    static std::array<std::optional<QuietLesson>, 2> lessons;
    if (!lessons[weekly_mode]) lessons[weekly_mode].emplace(weekly_mode);
    return *lessons[weekly_mode];
}

// One check of a lesson that collides with nothing: flags 0 or 1 (staff
// rules), outside (0) or inside (1) weekly scheduling. The goal is a
// hundredth of a frame at 60 Hz, 167 microseconds.
void BM_CheckPlacement(benchmark::State& state) {
    QuietLesson& quiet = quiet_lesson(static_cast<int>(state.range(1)));
    if (quiet.lesson == 0) {
        state.SkipWithError("No place without a collision was found");
        return;
    }
    const int flags = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const PlacementCheck result = check_placement(quiet.bench.session, quiet.lesson, flags);
        if (result.status_word != 0) {
            state.SkipWithError("The quiet lesson collided");
            return;
        }
    }
}
BENCHMARK(BM_CheckPlacement)
    ->ArgNames({"flags", "weekly"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// Merging the maximal school, every lesson with a week text, into an empty
// timetable: each added lesson with a day is checked against all added
// before it.
void BM_MergeWithWeekTexts(benchmark::State& state) {
    QTemporaryDir dir;
    BenchSession maker;
    make_maximal_school(maker.session, dir.path());
    Timetable& school = maker.session.timetable;
    const QString weeks[] = {QStringLiteral("HT"), QStringLiteral("VT"), QStringLiteral("2634-2651"),
                             QStringLiteral("2702-2710 2715"), QStringLiteral("2640 2642 2646"),
                             QStringLiteral("2636-2640 2705-2709")};
    for (int i = 1; i <= school.lesson_count; ++i) school.lesson_weeks[i] = weeks[i % std::size(weeks)];
    maker.session.timetable_path = dir.filePath(QStringLiteral("annan"));
    if (!save_timetable(maker.session)) {
        state.SkipWithError("The school was not saved");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        BenchSession bench;
        bench.session.settings = maker.session.settings;
        state.ResumeTiming();
        if (merge_file_set(bench.session, maker.session.timetable_path) != 0) {
            state.SkipWithError("The merge failed");
            return;
        }
    }
}
BENCHMARK(BM_MergeWithWeekTexts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
