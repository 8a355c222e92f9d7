#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What one file export wrote, for the link box, the link page and the upload:
// the files in the order they were begun, and the grid of the link page.
// Each run starts from a fresh record; every table grows as needed. Files,
// sections and rows count from 1, as the exports number them.
struct LinkRecords {
    // The files: name with extension as the export named it (before
    // transliteration), the title a link page shows for it, and its kind
    // (1 class or student, 2 staff, 3 room, 4 class overview named by a
    // suffix alone, else 0). Entry 0 is unused.
    int export_file_count = 0;
    QStringList export_file_names{QString()};
    QStringList export_file_titles{QString()};
    QList<int> export_file_kinds{0};
    // Whether a file's title came from the student list, an outside file:
    // the pages escape such texts.
    QList<bool> export_file_outside{false};
    // The kind of timetable a file holds: 1 class or student, 2 staff,
    // 3 room; 0 when the export does not tell. The link box's lists look
    // up only the files of their own kind, so that a room named as a class
    // leads to the room's file.
    QList<int> export_file_timetable_kinds{0};

    // The link page grid: link_cells[section][0][0] is the section's row
    // count, link_cells[section][row][column] a file number;
    // link_column_names[section][column] the column headings.
    QList<QList<QList<int>>> link_cells;
    QList<QStringList> link_column_names;
    // Whether a column heading came from the student list.
    QList<QList<bool>> link_column_outside;
    int link_section = 0;
    // Two digits of the section number followed by the section's title.
    QStringList link_section_titles;
    int link_section_count = 0;

    // weekly_mode plus 2 (class or student pages), 4 (staff), 8 (rooms) written.
    int export_kinds_mask = 0;

    // The names of the files as they go to disk (transliterated), in lower
    // case.
    QSet<QString> export_file_names_on_disk;

    // Appends a file and returns its number.
    int add_file(const QString& name, const QString& title, int kind, bool outside_title = false,
                 int timetable_kind = 0);
    // Keeps a name that the run writes last (its link page) from the files
    // before it, which then take the next unused name.
    void reserve_file_name(const QString& name);
    // The name a new file of the run is given: name itself, or, when an
    // earlier file of the run has that name on disk in any case, name with
    // "_2", "_3", ... before its extension, so that no file of a run writes
    // over another.
    QString unused_file_name(const QString& name) const;
    // A cell of the link grid, made (as 0) when it does not exist yet.
    int& link_cell(int section, int row, int column);
    // A cell's value; 0 where nothing was written.
    int link_cell_value(int section, int row, int column) const;
    // A column heading, made (empty) when it does not exist yet.
    QString& link_column_name(int section, int column);
    QString link_column_name_value(int section, int column) const;
    bool& link_column_from_outside(int section, int column);
    bool link_column_from_outside_value(int section, int column) const;
    int file_timetable_kind(int file) const {
        return file >= 0 && file < export_file_timetable_kinds.size() ? export_file_timetable_kinds[file] : 0;
    }
    // Inline: the pages ask it for every file they write.
    bool file_from_outside(int file) const {
        return file >= 0 && file < export_file_outside.size() && export_file_outside[file];
    }
    // A section title, made (empty) when it does not exist yet.
    QString& link_section_title(int section);
};

// The counters of one kind of timetable (classes and students, staff, rooms)
// while its timetables are laid out in the link grid.
struct LinkKindCounters {
    int first_section = 0;
    int row = 0;
    int column = 0;
    // Timetables in a row whose names share the previous one's initial.
    int same_initial_count = 0;
    QString previous_name;
    bool wrote_file = false;
    bool title_recorded = false;
};

// How an export lays its timetables out in the link grid.
struct LinkGridRules {
    // A row full with ten columns goes on in a new section, not a new row.
    bool new_section_when_row_full = false;
    // In the first section, a run of more than four names with the same
    // initial ends its row when the initial changes.
    bool group_by_initial = false;
    // The first row's names head the columns.
    bool name_columns = false;
};

// Puts a timetable named name into the next cell of its kind's grid: file is
// the number of its file, or 0 when it has none (the cell stays empty).
// outside_name tells that the name came from the student list.
void record_link_cell(LinkRecords& records, LinkKindCounters& kind, const LinkGridRules& rules, const QString& name,
                      int file, bool outside_name = false);
