/*
 * Keeps, copies and prints the class group lists that the students dialog edits. store_class_group
 * finds the class by its upper-cased name, gets a table slot from get_class_group_students and
 * writes the entry as "CLASS//keys", marking the session changed. Single prints and
 * print_all_group_lists share print_group_document, which opens one printer document per group.
 * print_all_group_lists reads the stored entries back, splits each at "//" and turns the keys into
 * student lines.
 */
#include "editing/group_lists.h"

#include "editing/lesson_students.h"
#include "model/students.h"
#include "model/text_rules.h"
#include "platform/page_surface.h"
#include "session/session.h"

#include <cmath>
#include <memory>

namespace {

// Caption of the store warnings.
const QString group_title = QStringLiteral("Skapa grupplista");

int find_class(const Timetable& t, const QString& class_name) {
    // Exact match of the upper-cased name against the designations 1..class_count; 0 when no class
    // has it.
    const QString key = upper_case(class_name);
    for (int c = 1; c <= t.class_count; ++c)
        if (t.class_designations[c] == key) return c;
    return 0;
}

// One group list as one document; false after a reported failure.
bool print_group_document(Session& session, const QString& heading, const QStringList& member_lines) {
    // Reports the error under "Fel vid utskrift." and returns false, so each failing step can
    // simply return failure(...).
    const auto failure = [&session](const QString& error) {
        warn(session, QStringLiteral("Fel vid utskrift.") + crlf + error, QStringLiteral("Utskrift av lista"));
        return false;
    };
    const QString title = QStringLiteral("Grupplista ") + heading;
    // The page is owned here and released on every return; a null page means the printer did not
    // open.
    const std::unique_ptr<PageSurface> page = session.windows.open_printer(session.current_printer, title);
    if (!page) return failure(QStringLiteral("Skrivaren kunde inte öppnas."));

    // Left margin: a tenth of the page width, rounded.
    const int left = static_cast<int>(std::nearbyint(page->page_width() / 10.0));
    const auto print_at_left = [&page, left](const QString& text) {
        page->set_current_x(left);
        page->print(text);
    };
    page->set_font_name(QStringLiteral("Times New Roman"));
    page->set_font_size(12);
    page->set_font_bold(false);
    page->print_line();
    page->print_line();
    print_at_left(title);
    page->print_line();
    page->set_font_size(10);
    for (const QString& line : member_lines) print_at_left(line);
    page->print_line();
    // The count is the number of member lines passed in, not of stored keys.
    print_at_left(QStringLiteral("Antal: ") + sign_form(static_cast<double>(member_lines.size())));
    // A failure during printing aborts the document. Otherwise ending the document can still fail
    // and is reported the same way.
    if (page->failed()) {
        page->abort();
        return failure(page->error_text());
    }
    if (!page->end_document()) return failure(page->error_text());
    return true;
}

}  // namespace

bool store_class_group(Session& session, const QString& class_name, const QString& member_keys,
                       const QString& no_class_message) {
    Timetable& t = session.timetable;
    const int c = find_class(t, class_name);
    if (c == 0) {
        warn(session, no_class_message, group_title);
        return false;
    }
    // 0 means neither an entry for this class nor an empty one is left. The slot's sign is dropped
    // for the index.
    const int16_t slot = get_class_group_students(session.timetable, session.group_lists, c).group_list_slot;
    if (slot == 0) {
        warn(session, QStringLiteral("Max 100 klasser/grupper kan skapas."), group_title);
        return false;
    }
    // The stored form: the upper-cased name, "//", then the member keys unchanged.
    t.class_group_lists[std::abs(slot)] = upper_case(class_name) + QStringLiteral("//") + member_keys;
    session.modified = true;
    return true;
}

QString group_list_clipboard_text(const QString& class_name, const QStringList& member_lines) {
    QString text = trim_blanks(class_name) + crlf;
    for (const QString& line : member_lines) text += line + crlf;
    return text;
}

void copy_group_list(Session& session, const QString& class_name, const QStringList& member_lines) {
    if (trim_blanks(class_name).isEmpty()) {
        warn(session, QStringLiteral("Välj grupp"), QStringLiteral("Kopiera grupplista"));
        return;
    }
    session.clipboard.set_text(group_list_clipboard_text(class_name, member_lines));
}

void print_group_list(Session& session, const QString& class_name, const QStringList& member_lines) {
    const QString heading = trim_blanks(class_name);
    if (heading.isEmpty()) {
        warn(session, QStringLiteral("Välj grupp"), QStringLiteral("Skriv ut grupplista"));
        return;
    }
    print_group_document(session, heading, member_lines);
}

void print_all_group_lists(Session& session) {
    const Timetable& t = session.timetable;
    // Entries are read from 1 up to the first empty one or max_class_group_lists; entries after a
    // gap are not printed.
    for (int i = 1; i <= max_class_group_lists && !t.class_group_lists[i].isEmpty(); ++i) {
        const QString& entry = t.class_group_lists[i];
        const qsizetype cut = entry.indexOf(QLatin1String("//"));
        QStringList lines;
        // An entry without "//" prints its whole text as the heading, with no members and a count
        // of 0.
        if (cut >= 0)
            for (const int s : students_of_keys(t, entry.mid(cut + 2))) lines.append(student_entry_text(t, s));
        // The first failed document ends the loop, so later groups are not printed.
        if (!print_group_document(session, cut >= 0 ? entry.left(cut) : entry, lines)) return;
    }
}
