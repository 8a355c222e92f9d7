#pragma once

#include "compressed/overview_geometry.h"
#include "session/export_dialog_state.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <stdexcept>

struct Settings;
struct Timetable;
class UserDialogs;

// The compressed overviews: every lesson of a class, staff member or room in
// one week as a small box in one row, many rows to a landscape sheet. One
// engine walks the kinds, entities, weeks, rows and lessons and lays the
// sheets out; an output (printer, PDF file, screen preview) puts them down
// through a few drawing steps and decides the few rules in which it differs.

// PerEntity: each entity on sheets of its own, one row per chosen week.
// PerWeek: each week on sheets of its own, one row per chosen entity.
enum class OverviewLayout { PerEntity, PerWeek };

enum class OverviewKind { classes = 0, staff = 1, rooms = 2 };

// What one overview run reads of the print/export dialog and the main window.
struct OverviewChoices {
    ExportSelection selection;
    OverviewLayout layout = OverviewLayout::PerWeek;
    bool only_active = false;  // "Visa bara klasser/personal/salar med verksamhet valda veckor"
    int fill = 1;              // 1 the default grey, 2 own greys, 3 colour
    QString lighter_percent;   // "% ljusare" of the "Skriv ut" tab
    bool hide_unchecked = false;  // the main window hides lessons not collision-checked
};

// The choices as the dialog holds them, with the selection already read.
OverviewChoices overview_choices(const ExportDialogState& dialog, const ExportSelection& selection,
                                 bool hide_unchecked);

// What an overview printout, PDF file or preview is made from, filled once
// by its command: the timetable and the settings, where its messages go, the
// choices, and the little it reads of the program besides.
struct OverviewRunInputs {
    const Timetable& timetable;
    const Settings& settings;
    UserDialogs& dialogs;
    OverviewChoices choices;
    // The date in the sheets' header.
    QDate today;
    // The folder a relative logo or PDF export folder is taken from.
    QString working_folder;
    // The current week, where a PDF file's weeks may start.
    int todays_week = 0;
    // The wait cursor; empty where there is none.
    std::function<void(bool on)> set_busy;
    void busy(bool on) const {
        if (set_busy) set_busy(on);
    }
};

// One lesson in one row. Positions are unrounded, in the output's units.
struct OverviewLessonBox {
    int lesson = 0;
    int row = 0;
    int day = 0;
    double left = 0, right = 0, top = 0, bottom = 0;
    double width = 0;  // length × day width / (5 × slots)
    QColor fill;
    QString subject;      // line 1, cut by the output to the box
    QString second_line;  // line 2: the first room, or the first staff member in room rows
    QString line3_start;  // the start time, or empty
    QString line3_end;    // "-" + the end time continuing line 3, or empty
    QString line4;        // the end time alone or the note reference "n)"
};

// One entity in one week on a sheet (the overview list beside the grid has
// its own OverviewRow): its row number on the sheet, its label and the
// minutes of its lessons.
struct OverviewSheetRow {
    int number = 0;
    QString label;
    int load_minutes = 0;
};

// The sheet being built: its number within the week or entity (from 1), the
// rows used so far, and whether the week's or entity's first sheet has begun.
struct OverviewSheet {
    int number = 0;
    int rows = 0;
    bool begun = false;
};

// Where an output puts a lesson's times.
struct BoxTimes {
    QString line3_start;
    QString line3_end;
    QString line4_end;
    bool to_notes = false;
};

// The width of a text in the output's font at a size in points.
using TextWidthAt = std::function<double(const QString& text, double points)>;

// The three outputs' rules for the times of a lesson whose box is width
// wide; s5 and e5 are the start and end, five characters each.
// On paper: the start when it fits at 7 points or the lesson is an hour or
// longer, then the end beside it when both fit at 6 points or the lesson is
// over two hours.
BoxTimes printed_box_times(const TextWidthAt& width_at, int length, const QString& s5, const QString& e5,
                           double width, bool has_note);
// In a PDF file: the whole range first, then the start alone, both measured
// at 7 points.
BoxTimes pdf_box_times(const TextWidthAt& width_at, int length, const QString& s5, const QString& e5,
                       double width, bool has_note);
// On screen: the start when "00.00" fits at 7 points or the lesson is an hour
// or longer; without a note, times that do not fit are not shown at all.
BoxTimes preview_box_times(const TextWidthAt& width_at, int length, const QString& s5, const QString& e5,
                           double width, bool has_note);

// The texts of the header row of a finished sheet.
struct OverviewHeader {
    bool week_heading = false;  // "Vecka" over the label column
    std::array<QString, 8> day_headings{};
    std::array<QString, 8> special_days{};
};

// A failure that ends an overview run, with the description shown.
class OverviewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An output of the engine: its rules and its drawing steps.
class OverviewOutput {
public:
    virtual ~OverviewOutput() = default;

    virtual OverviewGeometry& geometry() = 0;
    // One surface without sheets (the preview): the first chosen week only,
    // rows of all kinds one under the other, one grid and one notes list at
    // the end; otherwise sheets of 18 rows.
    virtual bool single_surface() const { return false; }
    // Whether the colour fill is lightened by "% ljusare".
    virtual bool lightens() const { return true; }
    // Whether working-time lessons come first in class rows too.
    virtual bool working_time_pass_for_classes() const { return false; }
    // Where the times of a lesson go: s5 and e5 are the five-character start
    // and end, width the box width.
    virtual BoxTimes place_times(int length, const QString& s5, const QString& e5, double width,
                                 bool has_note) = 0;
    // The times written before the note in a notes entry.
    virtual QString note_times(const QString& s5, const QString& e5) const { return s5 + u'-' + e5; }

    // A sheet begins, with its title.
    virtual void begin_sheet(const QString& title) = 0;
    virtual void draw_lesson_box(const OverviewLessonBox& box) = 0;
    // The row's label and, when above 0, its load.
    virtual void write_row_label(const OverviewSheetRow& row) = 0;
    // The grid over the header row and rows 1..rows, and the header texts.
    virtual void draw_grid(int rows, const OverviewHeader& header) = 0;
    // The notes list of a week or entity; begin_sheet starts a further sheet
    // (with its title) when the list needs one.
    virtual void print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) = 0;
};

// The numbered notes of one week or entity, each text once.
class OverviewNotes {
public:
    // The number of the text, appending it when new.
    int number_of(const QString& text);
    void clear();
    const QStringList& texts() const { return texts_; }

private:
    QStringList texts_;
    QHash<QString, int> numbers_;
};

// Runs the overviews of the chosen kinds onto the output. Throws
// OverviewError or what the output throws.
void run_overviews(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                   const OverviewChoices& choices, OverviewOutput& output);

// Whether the selection chooses nothing at all.
bool overview_selection_empty(const ExportSelection& selection);

// The title of the overview commands' messages about the selection.
inline const QString overview_selection_title = QStringLiteral("Skriv ut/exportera översikt");

// The check that a chosen selection holds something; nothing chosen shows
// the message given.
bool overview_selection_chosen(UserDialogs& dialogs, const ExportSelection& selection, const QString& nothing_chosen);

// Whether the timetable has no class, staff member or room at all.
bool no_overview_entities(const Timetable& timetable);

// The rows an 18-row sheet holds.
constexpr int overview_sheet_rows = 18;
