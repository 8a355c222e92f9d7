#include "bench_application.h"
#include "grid/lesson_labels.h"
#include "mainwindow/main_window.h"
#include "model/text_helpers.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "platform/scripted_dialogs.h"
#include "session/session.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <memory>

// display for the busiest week of a maximal school in weekly scheduling, both
// panels in the split view: above a cross timetable of 24 classes on the
// busiest day, below a class's week. Goals: the descriptors in a tenth of a
// 60 Hz frame (1,667 us), putting them on the label pool in half a frame
// (8,333 us).

namespace {

// Four-character student keys from a number.
QString key_of(int n) {
    QString key;
    for (int i = 0; i < 4; ++i, n /= 26) key += QChar(u'A' + n % 26);
    return key;
}

// A busy school at the limits of the tables: 499 subjects, 100 classes, 200
// staff, 100 rooms, 600 students in 100 group lists, and 4,000 lessons: 40 a
// week for each class, eight a day from 8.00 on the hour, some with two
// classes or two staff, some divided, a quarter of them in some weeks only,
// a few with added students, and two blocks a day.
void fill_busy_school(Session& session) {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    s.weekly_mode = 1;
    s.start_week = 2434;
    s.end_week = 2524;
    t.subject_count = max_subjects;
    for (int i = 1; i <= max_subjects; ++i) t.subject_designations[i] = QStringLiteral("Ä%1").arg(i);
    t.subject_designations[block_subject] = QStringLiteral("SPÄRR");
    t.class_count = max_classes;
    for (int i = 1; i <= max_classes; ++i) t.class_designations[i] = QStringLiteral("%1%2").arg(1 + (i - 1) / 12).arg(QChar(u'A' + (i - 1) % 12));
    t.staff_count = max_staff;
    for (int i = 1; i <= max_staff; ++i) t.staff_signatures[i] = QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0'));
    t.room_count = max_rooms;
    for (int i = 1; i <= max_rooms; ++i) t.room_designations[i] = QStringLiteral("R%1").arg(i);
    t.student_count = max_students;
    for (int i = 1; i <= max_students; ++i)
        t.student_table[i] = {QStringLiteral("Elev %1").arg(i), key_of(i), t.class_designations[1 + (i - 1) % 100]};
    for (int g = 1; g <= max_class_group_lists; ++g) {
        QString list = t.class_designations[g] + QStringLiteral("//");
        for (int k = 0; k < 6; ++k) list += key_of(1 + (g * 7 + k * 101) % max_students);
        t.class_group_lists[g] = list;
    }

    const int blocks = 10;
    int n = 0;
    for (int c = 1; c <= max_classes; ++c) {
        for (int k = 0; k < 40 && n < max_lessons - blocks; ++k) {
            ++n;
            LessonRow& row = t.lesson_table[n];
            row[col_subject] = static_cast<int16_t>(1 + (c * 40 + k) % max_subjects);
            row[col_length] = static_cast<int16_t>(k % 3 == 0 ? 60 : 45);
            row[col_day] = static_cast<int16_t>(1 + k / 8);
            row[col_start] = static_cast<int16_t>(97 + 12 * (k % 8));
            row[col_group_code] = static_cast<int16_t>(k % 10 == 0 ? 112 : 0);
            t.lesson_classes[n] = make_entity_code(c) + (k % 5 == 0 ? make_entity_code(1 + c % max_classes) : QString());
            t.lesson_staff[n] = make_entity_code(1 + (c * 3 + k) % max_staff) +
                                (k % 7 == 0 ? make_entity_code(1 + (c * 3 + k + 1) % max_staff) : QString());
            t.lesson_rooms[n] = make_entity_code(1 + (c + k) % max_rooms);
            if (k % 4 == 1) t.lesson_weeks[n] = k % 8 == 1 ? QStringLiteral("2436-2450") : QStringLiteral("2440 2442 2444-2446");
            if (k % 20 == 3) t.lesson_added_students[n] = key_of(c) + key_of(c + 100);
        }
    }
    for (int b = 0; b < blocks; ++b) {
        ++n;
        LessonRow& row = t.lesson_table[n];
        row[col_subject] = block_subject;
        row[col_length] = 30;
        row[col_day] = static_cast<int16_t>(1 + b / 2);
        row[col_start] = static_cast<int16_t>(b % 2 == 0 ? 190 : 196);
    }
    t.lesson_count = static_cast<int16_t>(n);
}

// The week of the scheduling period in which the most lessons run.
int busiest_week(const Session& session) {
    const Settings& s = session.settings;
    int best_week = 0, best = -1;
    const int last = find_calendar_row(s, s.end_week);
    for (int row = find_calendar_row(s, s.start_week); row > 0 && row <= last; ++row) {
        const int week = get_row_week_code(row);
        int count = 0;
        for (int lesson = 1; lesson <= session.timetable.lesson_count; ++lesson)
            count += is_lesson_in_week(s, session.timetable, week, lesson) ? 1 : 0;
        if (count > best) {
            best = count;
            best_week = week;
        }
    }
    return best_week;
}

QString cross_timetable_text(const Timetable& t) {
    QStringList names;
    for (int i = 1; i <= day_column_count; ++i) names << t.class_designations[i];
    return names.join(u' ');
}

// A main window over the busy school in the split view: a cross timetable of
// 24 classes on the given day above, the week of class 30 below.
struct BusyWindow {
    ScriptedDialogs dialogs;
    UserWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
    std::unique_ptr<MainWindow> window;

    BusyWindow() {
        bench_application();
        fill_busy_school(session);
        session.view.current_week = static_cast<int16_t>(busiest_week(session));
        window = std::make_unique<MainWindow>(session, QSizeF(15360, 11520));
        window->first_activation_done = 1;  // no settings file, no command line
        window->show();
        QApplication::processEvents();
        ViewState& view = session.view;
        view.split_view_state = 1;
        view.upper_grid_height = static_cast<int32_t>(0.49 * view.grid_full_height);
        view.lower.view_kind = view_class;
        view.lower.class_ = 30;
        view.lower.kind_text = QStringLiteral("Klasser");
        window->set_up_passive_panel(4, view_class);
        window->view_kind_box->setCurrentText(cross_timetable_text(session.timetable));
        window->draw_time_ruler();
        QApplication::processEvents();
    }
    GridDrawing drawing_of_day(int day) {
        session.view.current_day = static_cast<int16_t>(day);
        session.view.upper.day = static_cast<int16_t>(day);
        return compute_grid_drawing(session, window->display_input());
    }
};

void BM_DisplayDescriptors(benchmark::State& state) {
    BusyWindow busy;
    const DisplayInput input = busy.window->display_input();
    std::size_t labels = 0;
    for (auto _ : state) {
        const GridDrawing drawing = compute_grid_drawing(busy.session, input);
        labels = drawing.labels.size();
        benchmark::DoNotOptimize(labels);
    }
    state.counters["labels"] = static_cast<double>(labels);
    state.SetLabel("goal 1667 us");

}
BENCHMARK(BM_DisplayDescriptors)->Unit(benchmark::kMicrosecond);

// Each round puts the other day's drawing on the pool, so captions, colours
// and places change as they do when the user steps through the days.
void BM_DisplayApplyToLabelPool(benchmark::State& state) {
    BusyWindow busy;
    const GridDrawing drawings[2] = {busy.drawing_of_day(1), busy.drawing_of_day(2)};
    int round = 0;
    for (auto _ : state) busy.window->show_drawing(drawings[++round % 2]);
    state.counters["labels"] = static_cast<double>(drawings[0].labels.size());
    state.SetLabel("goal 8333 us");
}
BENCHMARK(BM_DisplayApplyToLabelPool)->Unit(benchmark::kMicrosecond);

}  // namespace
