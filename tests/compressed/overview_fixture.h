/*
 * Lets the overview engine tests call run_overviews without a real device and then check what the
 * engine asked for. RecordingOverviewOutput implements OverviewOutput by appending each call to a
 * typed list and a one-line text in steps, with fixed character widths so that placement is
 * predictable. Its preview flag selects the preview geometry, a single surface, no lightening, the
 * working-time pass for classes and preview_box_times. OverviewFixture holds a TestSession with a
 * small school; add() appends lessons, weeks() switches to weekly scheduling, and run() builds a
 * fresh output from the current settings for each engine call. Tests change choices, settings or
 * the timetable between runs.
 */
#pragma once

#include "compressed/overview_engine.h"
#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <QStringList>
#include <gtest/gtest.h>

// What the engine asked of its output, step by step.
struct RecordedRow {
    // Number of titles begun before the row was written, so 1 on the first sheet; it stays 0 in a
    // preview, which begins no sheet.
    int sheet = 0;
    // The number the engine gave the row on its sheet; it restarts at 1 on each entity's sheet.
    int row = 0;
    QString label;
    int load = 0;
};
struct RecordedGrid {
    int sheet = 0;
    // Row count passed to draw_grid, for example 18 for a full sheet.
    int rows = 0;
    OverviewHeader header;
};
struct RecordedNotes {
    int sheet = 0;
    QStringList notes;
};

// An output that records every step, with fixed metrics: a character is 6 ×
// the size in points wide. It lays out a landscape A4 page in twips, or one
// preview surface.
class RecordingOverviewOutput : public OverviewOutput {
public:
    // The geometry is computed once here from the settings, so settings changed later need a new
    // output, which run() makes.
    explicit RecordingOverviewOutput(const Settings& settings, bool preview = false)
        : preview_(preview),
          geometry_(preview ? preview_geometry(15000, settings.days_per_week, settings.day_start, settings.day_end)
                            : overview_geometry(16838, 11906, settings.days_per_week, settings.day_start,
                                                settings.day_end, 21.5)) {}

    OverviewGeometry& geometry() override { return geometry_; }
    bool single_surface() const override { return preview_; }
    bool lightens() const override { return !preview_; }
    bool working_time_pass_for_classes() const override { return preview_; }
    BoxTimes place_times(int length, const QString& s5, const QString& e5, double width, bool has_note) override {
        // Six times the size per character: " 8.00" at 7 points is 5 × 6 × 7 = 210 wide.
        const auto width_at = [](const QString& text, double points) { return text.size() * 6.0 * points; };
        return preview_ ? preview_box_times(width_at, length, s5, e5, width, has_note)
                        : printed_box_times(width_at, length, s5, e5, width, has_note);
    }
    void begin_sheet(const QString& title) override {
        titles.append(title);
        steps.append(QStringLiteral("sheet ") + title);
    }
    void draw_lesson_box(const OverviewLessonBox& box) override {
        boxes.append(box);
        steps.append(QStringLiteral("box %1 row %2").arg(box.lesson).arg(box.row));
    }
    void write_row_label(const OverviewSheetRow& row) override {
        // The sheet number is the count of titles so far.
        rows.append({static_cast<int>(titles.size()), row.number, row.label, row.load_minutes});
        steps.append(QStringLiteral("row %1 ").arg(row.number) + row.label);
    }
    void draw_grid(int row_count, const OverviewHeader& header) override {
        grids.append({static_cast<int>(titles.size()), row_count, header});
        steps.append(QStringLiteral("grid %1").arg(row_count));
    }
    void print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) override {
        // The engine's callback begins a sheet first, so the recorded notes carry the new sheet
        // number; an empty list never causes a break.
        if (!notes.isEmpty() && break_before_notes) begin_sheet();
        // Recorded even when the list is empty, so every run ends with a notes step such as "notes
        // 0".
        this->notes.append({static_cast<int>(titles.size()), notes});
        steps.append(QStringLiteral("notes %1").arg(notes.size()));
    }

    QStringList titles;
    // Call order as text, for example "sheet Översikt ", "row 1 7A", "grid 1", "notes 0".
    QStringList steps;
    QList<OverviewLessonBox> boxes;
    QList<RecordedRow> rows;
    QList<RecordedGrid> grids;
    QList<RecordedNotes> notes;
    // Asks for a further sheet before a notes list, as a full page would.
    bool break_before_notes = false;

private:
    bool preview_;
    OverviewGeometry geometry_;
};

// A small school: subjects MA, SV (not collision-checked), ARB (working
// time), EU (non-teaching); classes, staff and rooms from the texts given.
struct OverviewFixture : ::testing::Test {
    // Declared first, so the references below bind to a session that is already built.
    TestSession ts;
    Session& session = ts.session;
    Settings& settings = ts.session.settings;
    Timetable& t = ts.session.timetable;
    OverviewChoices choices;

    // The numbers follow the lines of the subject list that lists() installs, MA first.
    enum Subject { MA = 1, SV = 2, ARB = 3, EU = 4 };

    OverviewFixture() {
        lists("7A\r\n7B\r\n7C\r\n", "AB\r\nABC\r\nCD\r\n", "A1\r\nA12\r\nA2\r\n");
        // No lunch deduction, so the expected loads are sums of lesson minutes weighted by their
        // percentages.
        settings.lunch_deduction = 0;
        // Rows 1 to 1 serve outside weekly scheduling; weeks() replaces them with calendar rows.
        choices.selection.first_row = 1;
        choices.selection.last_row = 1;
    }

    void lists(const QString& classes, const QString& staff, const QString& rooms) {
        // Only classes, staff and rooms vary; the subject list stays the same.
        set_list_texts(session, "MA\r\nSV <EK>\r\nARB <AT>\r\nEU <EU>\r\n", classes, staff, rooms);
    }

    int add(int subject, int day, int start, int length, const QString& classes, const QString& staff = {},
            const QString& rooms = {}, const QString& note = {}) {
        // Lesson rows start at 1; setting lesson_count to 0 lets later adds overwrite the table
        // from row 1.
        const int row = ++t.lesson_count;
        auto& r = t.lesson_table[row];
        r[col_subject] = static_cast<int16_t>(subject);
        r[col_day] = static_cast<int16_t>(day);
        r[col_start] = static_cast<int16_t>(start);
        r[col_length] = static_cast<int16_t>(length);
        // Full percentages by default; tests lower them to 50 to check half loads.
        r[col_class_percent] = 100;
        r[col_staff_percent] = 100;
        t.lesson_classes[row] = classes;
        t.lesson_staff[row] = staff;
        t.lesson_rooms[row] = rooms;
        t.lesson_notes[row] = note;
        return row;
    }

    // Codes can be concatenated to name several entities in one field, as code(1) + code(2) names
    // the first two staff members.
    static QString code(int j) { return make_entity_code(j); }

    // Weekly scheduling with weeks first..last chosen.
    void weeks(int first, int last) {
        settings.weekly_mode = 1;
        // Calendar rows of the two weeks, plus the weeks text as "first-last", for example
        // "1334-1336".
        choices.selection.first_row = static_cast<int16_t>(find_calendar_row(settings, first));
        choices.selection.last_row = static_cast<int16_t>(find_calendar_row(settings, last));
        choices.selection.weeks = QString::number(first) + u'-' + QString::number(last);
    }

    RecordingOverviewOutput run(bool preview = false, bool break_before_notes = false) {
        // A fresh output for each run, so the records start empty and the geometry follows the
        // current settings.
        RecordingOverviewOutput output(settings, preview);
        output.break_before_notes = break_before_notes;
        run_overviews(t, settings, ts.dialogs, choices, output);
        return output;
    }
};
