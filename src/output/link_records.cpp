/*
 * Builds one run's LinkRecords as the export goes. add_file gives each file the next number,
 * starting at 1, and reserves its name. unused_file_name checks new names against that set of
 * reserved names. The grid setters grow their nested lists on write. The *_value getters never
 * grow a table and read 0, empty or false where nothing was written. record_link_cell moves a
 * kind's counters to the next cell and writes the file number and the column headings there.
 */
#include "output/link_records.h"

#include "output/export_names.h"

namespace {

// Grows a table so that index exists and returns that entry.
template <typename List>
auto& grown(List& list, int index) {
    // New entries take their type's default (0, an empty string, false), so a gap left by a later
    // index reads as nothing written.
    if (list.size() <= index) list.resize(index + 1);
    return list[index];
}

template <typename List>
bool has(const List& list, int index) {
    // The *_value getters use this check so that reading never grows a table.
    return index >= 0 && index < list.size();
}

// A name as it is compared: names that differ only in case are one file on
// a web server or drive that ignores case.
QString compared_name(const QString& name) { return transliterate_file_name(name).toLower(); }

} // namespace

int LinkRecords::add_file(const QString& name, const QString& title, int kind, bool outside_title,
                          int timetable_kind) {
    // Counting up first keeps file numbers from 1; every list starts with entry 0, so each list is
    // grown to the same count.
    ++export_file_count;
    grown(export_file_outside, export_file_count) = outside_title;
    grown(export_file_timetable_kinds, export_file_count) = timetable_kind;
    grown(export_file_names, export_file_count) = name;
    grown(export_file_titles, export_file_count) = title;
    grown(export_file_kinds, export_file_count) = kind;
    // The file's own name is reserved too, so a later file of the run with that name gets a
    // numbered one.
    reserve_file_name(name);
    return export_file_count;
}

void LinkRecords::reserve_file_name(const QString& name) { export_file_names_on_disk.insert(compared_name(name)); }

QString LinkRecords::unused_file_name(const QString& name) const {
    if (!export_file_names_on_disk.contains(compared_name(name))) return name;
    // The suffix goes before the last dot: "x.y.html" taken gives "x.y_2.html"; "a" without a dot
    // gives "a_2". The loop ends because the set is finite.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    for (int n = 2;; ++n) {
        const QString numbered = base + u'_' + QString::number(n) + extension;
        if (!export_file_names_on_disk.contains(compared_name(numbered))) return numbered;
    }
}

int& LinkRecords::link_cell(int section, int row, int column) {
    // Section, then row, then column are grown, each inside the one before.
    return grown(grown(grown(link_cells, section), row), column);
}

int LinkRecords::link_cell_value(int section, int row, int column) const {
    if (!has(link_cells, section) || !has(link_cells[section], row) || !has(link_cells[section][row], column))
        return 0;
    return link_cells[section][row][column];
}

QString& LinkRecords::link_column_name(int section, int column) {
    return grown(grown(link_column_names, section), column);
}

QString LinkRecords::link_column_name_value(int section, int column) const {
    if (!has(link_column_names, section) || !has(link_column_names[section], column)) return {};
    return link_column_names[section][column];
}

bool& LinkRecords::link_column_from_outside(int section, int column) {
    return grown(grown(link_column_outside, section), column);
}

bool LinkRecords::link_column_from_outside_value(int section, int column) const {
    return has(link_column_outside, section) && has(link_column_outside[section], column) &&
           link_column_outside[section][column];
}

QString& LinkRecords::link_section_title(int section) {
    return grown(link_section_titles, section);
}

void record_link_cell(LinkRecords& records, LinkKindCounters& kind, const LinkGridRules& rules, const QString& name,
                      int file, bool outside_name) {
    ++kind.column;
    // After the tenth column the column goes back to 1 and either the section or the row moves on.
    // A new section keeps kind.row as it was.
    if (kind.column == 11) {
        kind.column = 1;
        if (rules.new_section_when_row_full)
            ++records.link_section;
        else
            ++kind.row;
    }
    // Trace with Aa Ab Ac Ad Ae Bb: Aa has no previous name (count 0), Ab to Ae raise the count to
    // 4, and at Bb 4 > 3 starts a new row at column 1. A new row also clears the count.
    if (rules.group_by_initial && kind.first_section == 1) {
        if (kind.column == 1) kind.same_initial_count = 0;
        if (!name.isEmpty() && !kind.previous_name.isEmpty() && name.front() == kind.previous_name.front()) {
            ++kind.same_initial_count;
        } else {
            if (kind.same_initial_count > 3) {
                ++kind.row;
                kind.column = 1;
            }
            kind.same_initial_count = 0;
        }
        kind.previous_name = name;
    }
    if (rules.name_columns && kind.row == 1) {
        records.link_column_name(records.link_section, kind.column) = name;
        records.link_column_from_outside(records.link_section, kind.column) = outside_name;
    }
    // The row count at [0][0] is rewritten on every call, so it holds the last row used.
    records.link_cell(records.link_section, 0, 0) = kind.row;
    // A file of 0 writes no cell, so the page reads 0 there and shows an empty cell.
    if (file > 0) records.link_cell(records.link_section, kind.row, kind.column) = file;
}
