#pragma once

#include <QString>

struct Settings;
struct Timetable;

// How the PDF timetable export gathers pages into files: one file per
// timetable and week, per timetable, per kind and week, or per kind.
enum PdfMerge : int { merge_none = 0, merge_per_timetable = 1, merge_per_week = 2, merge_all = 3 };

// What a page shows and what a file is recorded as: 0 blank form, 1 class
// or student, 2 staff, 3 room, 4 class overview.
enum PdfPageKind : int { page_blank_form = 0, page_class = 1, page_staff = 2, page_room = 3, page_overview = 4 };

// The bit of a run's export_kinds_mask that a page kind sets: 4 staff, 8 rooms, 2 class or student pages.
inline int export_kind_bit(int page_kind) {
    switch (page_kind) {
    case page_staff:
        return 4;
    case page_room:
        return 8;
    default:
        return 2;
    }
}

// The name of a new PDF file.
struct PdfFileName {
    // The file's first name: the base name, or the suffix when there is none.
    QString first_name;
    // The title a link page shows for it, and the name with its extension
    // as the export records it (before transliteration).
    QString title;
    QString file_name;
    // The page kind when the file is named by its suffix alone, else 0.
    int kind = 0;
};

// The file that a page begins: the base name (or, when it is empty, the
// suffix), the week code in front when weeks are told apart by file, the
// suffix behind, without ":" and ".", and ".pdf".
PdfFileName pdf_file_name(const QString& base_name, const QString& suffix, int week, int page_kind,
                          bool several_weeks, int merge);

// The word a kind's merged files are named by ("Klasser", "Personal",
// "Salar"), and the one of its cross timetables ("K-Tvärscheman", ...).
QString pdf_kind_word(int page_kind);
QString pdf_cross_word(int page_kind);

// The title of the link page or link box of the run's files.
QString pdf_link_title(const Settings& settings, const QString& period_text, int first_week, int last_week);

// A link page's title followed, in weekly scheduling, by the period
// designation (without ";"), " vecka34" for one week, or " v 34 - v 35".
QString link_page_title(const Settings& settings, const QString& title, const QString& period_text, int first_week,
                        int last_week);
// The kind of link page the merge option and the weeks give (3 to 5).
int pdf_link_kind(int merge, bool several_weeks);
