/*
 * Names a PDF export's files and gives titles to its link pages, based on the merge option, the
 * page kind and the weeks. pdf_file_name builds a name in steps: it takes the base name (or the
 * suffix, recording the kind), may put the week code in front, may add the suffix, then strips
 * colons and dots and adds the extension. The other functions return a fixed word per page kind, a
 * link page title, or a link page kind number.
 */
#include "output/pdf_file_names.h"

#include "model/settings.h"
#include "model/week_calendar.h"
#include "output/export_names.h"

// When the base is empty the suffix becomes the name and kind is set to page_kind, so with any
// nonzero page kind the suffix is not added a second time further down.
PdfFileName pdf_file_name(const QString& base_name, const QString& suffix, int week, int page_kind,
                          bool several_weeks, int merge) {
    PdfFileName file;
    QString name = base_name;
    if (name.isEmpty()) {
        name = suffix;
        file.kind = page_kind;
    }
    file.first_name = name;
    // Weeks are told apart by name when there is one file per week, or one per timetable and week
    // (merge_none) and the run spans several weeks; a name "blankett" never gets the week prefix.
    const bool week_in_name = merge == merge_per_week || (several_weeks && merge == merge_none);
    if (name != QLatin1String("blankett") && week_in_name) name = four_digit_week(week) + u'-' + name;
    QString file_base = name;
    // The file name joins the suffix directly, while the title puts a hyphen between: base "7A",
    // suffix "b" gives file base "7Ab" and title "7A-b".
    if (!suffix.isEmpty() && file.kind == 0) {
        file_base = name + suffix;
        name += u'-' + suffix;
    }
    file.title = name;
    file.file_name = strip_colons_and_dots(file_base) + export_file_extension(2, {}, true);
    return file;
}

QString pdf_kind_word(int page_kind) {
    switch (page_kind) {
    case page_staff:
        return QStringLiteral("Personal");
    case page_room:
        return QStringLiteral("Salar");
    default:
        return QStringLiteral("Klasser");
    }
}

QString pdf_cross_word(int page_kind) {
    switch (page_kind) {
    case page_staff:
        return QStringLiteral("P-Tvärscheman");
    case page_room:
        return QStringLiteral("S-Tvärscheman");
    default:
        return QStringLiteral("K-Tvärscheman");
    }
}

QString pdf_link_title(const Settings& settings, const QString& period_text, int first_week, int last_week) {
    return link_page_title(settings, QStringLiteral("Scheman PDF"), period_text, first_week, last_week);
}

QString link_page_title(const Settings& settings, const QString& title, const QString& period_text, int first_week,
                        int last_week) {
    // A period text holding ";" is a label list, so it falls through to the week numbers; first 34
    // and last 35 give title, " v ", week 34, " - v ", week 35.
    if (settings.weekly_mode != 1) return title;
    if (!period_text.isEmpty() && !period_text.contains(u';')) return title + u' ' + period_text;
    if (first_week == last_week) return title + QStringLiteral(" vecka") + format_week_number(settings, first_week);
    return title + QStringLiteral(" v ") + format_week_number(settings, first_week) + QStringLiteral(" - v ") +
           format_week_number(settings, last_week);
}

// Everything else gives 4, merge_none with a single week included.
int pdf_link_kind(int merge, bool several_weeks) {
    if (merge == merge_per_week) return 5;
    if (merge == merge_none && several_weeks) return 3;
    return 4;
}
