#pragma once

#include <QString>
#include <array>
#include <optional>

struct Settings;

// The small text procedures that the exports use to name their files and head
// their weeks. None of them fails or reports anything.

// The name without any ":" and then without any "." ("7A:1" gives "7A1").
QString strip_colons_and_dots(const QString& name);

// A name made safe for a file name: the Swedish letters written out in plain
// ones ("å" "a1", "Ä" "A2", "é" "e", ...), and "_" for blanks, for "/" and for
// control characters, so that a designation never names a folder.
QString transliterate_file_name(const QString& text);

// The file extension of an export tab k (0 HTML, 1 list export, 2 PDF), given
// the tabs' "Filtillägg .aspx" boxes: ".pdf" while PDF files are being named,
// else ".aspx" when the tab's box is ticked, else ".htm".
QString export_file_extension(int k, const std::array<bool, 3>& aspx_boxes, bool pdf_naming_active);

// The text that a week label list gives a week. The list holds entries
// separated by ";", each a week code, a blank and a text ("1306 Vecka A;1308
// Vecka B"). An entry names a week when its first word is that week's code,
// compared as a number ("0806" names week 806); the first such entry gives the
// rest of the entry, trimmed, possibly empty. No value when the list holds no
// ";" or no entry names the week.
std::optional<QString> find_week_label(const QString& labels, int week);

// The heading that a week label list gives a week; empty when it names none.
QString week_label_heading(const QString& labels, int week);

// The school's name and, after a blank, the school year when there is one.
QString school_line(const Settings& settings);
