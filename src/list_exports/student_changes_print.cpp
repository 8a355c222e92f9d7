/*
 * Prints an overview of the lessons each student is added to or removed from.
 * print_student_changes asks a yes/no question and opens the printer. print_student_changes_on
 * then prints a dated title, and for every student with a change, a bold heading before the first
 * change line. Once a printed line leaves the surface failed, no more lines are printed, and the
 * document is abandoned with its error shown.
 */
#include "list_exports/student_changes_print.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "platform/page_surface.h"
#include "session/session.h"

#include <QDate>

namespace {

// The designation of the first code of a code list, "..." after it when more follow.
template <typename Names>
QString first_of(const QString& codes, const Names& names) {
    // Codes are four characters each. A text shorter than one code gives index 0, and an index
    // outside names also falls back to names[0]. Eight characters, two codes, get "..." after the
    // first designation.
    const int first = codes.size() >= 4 ? entity_code_index(codes.left(4)) : 0;
    QString text = first > 0 && first < int(names.size()) ? names[first] : names[0];
    if (codes.size() > 4) text += QStringLiteral("...");
    return text;
}

QString change_line(const Timetable& t, int lesson, QChar mark) {
    const LessonRow& row = t.lesson_table[lesson];
    // A subject number outside the designations becomes 0, as does a day outside 0 to 7 below.
    const int subject = row[col_subject] >= 0 && row[col_subject] < int(t.subject_designations.size())
                            ? row[col_subject]
                            : 0;
    return mark + u' ' + t.subject_designations[subject] + u' ' +
           first_of(t.lesson_classes[lesson], t.class_designations) + u' ' +
           first_of(t.lesson_staff[lesson], t.staff_signatures) + u' ' +
           fixed_tables().day_abbreviations[row[col_day] >= 0 && row[col_day] <= 7 ? row[col_day] : 0] + u' ' +
           format_time_of_day(int(row[col_start]));
}

}  // namespace

bool print_student_changes_on(const Timetable& t, UserDialogs& dialogs, const QDate& today, PageSurface& page) {
    const int left = page.page_width() / 10;
    bool ok = true;
    // Each line begins at the left margin; a failed step ends the printout.
    auto line = [&](const QString& text) {
        if (!ok) return;
        page.set_current_x(left);
        page.print(text);
        ok = !page.failed();
    };
    page.set_font_name(QStringLiteral("Times New Roman"));
    page.set_font_size(12);
    page.set_font_bold(false);
    line(QString());
    line(QStringLiteral("Översikt över schemaändringar för enskilda elever   ") +
         today.toString(QStringLiteral("dd-MM-yyyy")));
    for (int i = 1; i <= t.student_count && ok; ++i) {
        const StudentRecord& student = t.student_table[i];
        bool heading = false;
        // The heading prints only before a student's first change, so students without changes
        // leave no lines. Size 8 then stays set for the change lines and for the empty line before
        // the next student's heading.
        auto change = [&](int lesson, QChar mark) {
            if (!heading) {
                heading = true;
                line(QString());
                page.set_font_size(10);
                page.set_font_bold(true);
                line(student.class_designation + u' ' + student.name);
                page.set_font_bold(false);
                page.set_font_size(8);
            }
            line(change_line(t, lesson, mark));
        };
        for (int l = 1; l <= t.lesson_count && ok; ++l) {
            // A lesson that lists the student as both added and removed gives two lines, "+"
            // before "-".
            if (contains_code_item(t.lesson_added_students[l], student.key) == 1) change(l, u'+');
            if (contains_code_item(t.lesson_removed_students[l], student.key) == 1) change(l, u'-');
        }
    }
    // The document is ended only when every line printed. Any failure is shown with the surface's
    // error text, which is read before abort.
    if (ok) ok = page.end_document();
    if (!ok) {
        const QString error = page.error_text();
        page.abort();
        dialogs.message(error, QStringLiteral("Fel vid utskrift"), MessageIcon::Exclamation);
    }
    return ok;
}

void print_student_changes(Session& session) {
    if (session.dialogs.question(
            QStringLiteral("Utskrift av schemaändringar för enskilda elever.\r\nVill du fortsätta?"),
            QStringLiteral("Elevöversikt"), QuestionButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return;
    const std::unique_ptr<PageSurface> page =
        session.windows.open_printer(session.current_printer, QStringLiteral("Elevöversikt"));
    if (!page) {
        session.dialogs.message(QStringLiteral("Skrivaren kunde inte öppnas."), QStringLiteral("Fel vid utskrift"),
                                MessageIcon::Exclamation);
        return;
    }
    print_student_changes_on(session.timetable, session.dialogs, session.clock.today(), *page);
}
