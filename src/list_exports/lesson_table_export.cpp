#include "list_exports/lesson_table_export.h"

#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "platform/text_file.h"
#include "printing/file_export_run.h"
#include "session/session.h"

#include <cmath>

namespace {

const QString table_title = QStringLiteral("Exportera till kalkylprogram");

// The numeric value of a box's text: its leading number, 0 when it has none
// ("3 x" is 3, "x" and "" are 0, "2.5" is 2.5).
double leading_number(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    if (end < t.size() && t[end] == u'.') {
        ++end;
        while (end < t.size() && t[end].isDigit()) ++end;
    }
    bool ok = false;
    const double value = t.left(end).toDouble(&ok);
    return ok ? value : 0;
}

// Designations as written, separated by "," with "_" read as a blank; "-" stays.
QString written_list(const QString& as_written) {
    QString text = as_written;
    text.replace(u' ', u',');
    text.replace(u'_', u' ');
    return text;
}

QString single_students(const Timetable& t, const QString& keys, QChar mark) {
    QString text;
    for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
        const int student = find_student(t, keys.mid(p, 4));
        if (student == 0) continue;
        const StudentRecord& record = t.student_table[student];
        text += mark + record.class_designation + u' ' + record.name + u' ';
    }
    return text;
}

QString division_text(int group_code) {
    if (group_code == 0) return {};
    QString text = fixed_tables().group_part_names[group_code % 10];
    int rest = group_code - group_code % 10;
    if (rest >= 1000) {
        text += QStringLiteral(" SAL");
        rest -= 1000;
    }
    if (rest >= 100) {
        text += QStringLiteral(" PERSONAL");
        rest -= 100;
    }
    if (rest >= 10) text += QStringLiteral(" KLASS");
    return text;
}

QString period_text(const Session& session, int lesson) {
    const Settings& s = session.settings;
    QString text;
    if (!session.timetable.lesson_weeks[lesson].trimmed().isEmpty())
        text = expand_periods(s, session.timetable.lesson_weeks[lesson]).toUpper();
    else if (s.start_week > 0 && s.end_week > 0)
        text = QString::number(s.start_week) + u'-' + QString::number(s.end_week);
    if (session.export_dialog.Check23) text = shorten_week_spec(text);
    return text;
}

bool passes_selection(Session& session, const ExportSelection& selection, int lesson) {
    const Timetable& t = session.timetable;
    const QString classes = selection.classes.toUpper(), staff = selection.staff.toUpper(),
                  rooms = selection.rooms.toUpper();
    if (classes.trimmed().isEmpty() && staff.trimmed().isEmpty() && rooms.trimmed().isEmpty() &&
        session.selected_students.isEmpty())
        return true;
    const QString lesson_classes = list_lesson_classes(t, lesson).toUpper();
    const std::pair<const QString&, QString> kinds[] = {{classes, lesson_classes},
                                                        {staff, list_lesson_staff(t, lesson).toUpper()},
                                                        {rooms, list_lesson_rooms(t, lesson).toUpper()}};
    for (const auto& [chosen, listed] : kinds) {
        if (!find_common_word(chosen, listed).isEmpty()) return true;
        if (chosen.trimmed() == QStringLiteral("ALLA") && listed != QStringLiteral("-")) return true;
    }
    const QString& keys = session.selected_students;
    for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
        const QString key = keys.mid(p, 4);
        const int student = find_student(t, key);
        if (student == 0 || contains_code_item(t.lesson_removed_students[lesson], key) == 1) continue;
        if (contains_code_item(t.lesson_added_students[lesson], key) == 1) return true;
        const QString framed = u' ' + t.student_table[student].class_designation.toUpper() + u' ';
        if ((u' ' + lesson_classes + u' ').contains(framed)) return true;
    }
    return false;
}

bool passes_weeks(Session& session, const ExportSelection& selection, int lesson) {
    if (session.settings.weekly_mode != 1 || selection.first_row <= 1 || selection.last_row <= 1) return true;
    for (int row = selection.first_row; row <= selection.last_row; ++row) {
        const int week = get_row_week_code(row);
        if (is_week_in_spec(session.settings, week, selection.weeks) &&
            is_lesson_in_week(session.settings, session.timetable, week, lesson))
            return true;
    }
    return false;
}

void write_table(Session& session, const ExportSelection& selection) {
    ExportDialogState& state = session.export_dialog;
    const Timetable& t = session.timetable;
    const QString path = session.timetable_path + QStringLiteral(".txt");
    const QString question = QStringLiteral("Vill du exportera vald lektionslista (") + state.Combo1 +
                             QStringLiteral(")\r\ntill ") + path + u'.';
    if (session.dialogs.question(question, table_title, QuestionButtons::YesNo, MessageIcon::Question) !=
        Answer::Yes)
        return;
    const std::vector<int> columns = table_column_order(state.Text9);
    if (columns.empty()) {
        session.dialogs.message(QStringLiteral("Inga kolumnnummer angivna"), table_title, MessageIcon::Exclamation);
        return;
    }
    LineWriter file(path);
    bool written = file.open();
    if (written) {
        QStringList fields;
        for (int k : columns) fields << state.Label16[k];
        file.write_line(fields.join(u'\t'));
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
            const int subject = t.lesson_table[lesson][col_subject];
            if (subject < 1 || subject > 499) continue;
            if (!lesson_table_selected(session, selection, lesson)) continue;
            fields.clear();
            for (int k : columns) fields << lesson_table_field(session, lesson, k);
            file.write_line(fields.join(u'\t'));
        }
        written = file.commit();
    }
    if (!written)
        session.dialogs.message(QStringLiteral("Kan inte skriva ") + path + QStringLiteral(".\r\n") + file.error(),
                                table_title, MessageIcon::Exclamation);
}

}  // namespace

std::vector<int> table_column_order(const std::array<QString, table_column_count>& boxes) {
    std::array<double, table_column_count> numbers{};
    for (int k = 0; k < table_column_count; ++k) numbers[k] = leading_number(boxes[k]);
    std::vector<int> order;
    for (int n = 1; n <= 100; ++n)
        for (int k = 0; k < table_column_count; ++k)
            if (numbers[k] == n) order.push_back(k);
    return order;
}

QString lesson_table_field(Session& session, int lesson, int column) {
    const Timetable& t = session.timetable;
    const LessonRow& row = t.lesson_table[lesson];
    const bool placed = row[col_day] > 0;
    QString field;
    switch (column) {
    case 0:
        field = get_subject_name_as_written(t, row[col_subject], session.settings.full_subject_names != 0);
        field.replace(u'_', u' ');
        break;
    case 1: field = placed ? fixed_tables().day_abbreviations[row[col_day]] : QString(); break;
    case 2: field = placed ? format_time_of_day(int(row[col_start])) : QString(); break;
    case 3: field = QString::number(row[col_length]); break;
    case 4: field = written_list(list_lesson_staff_as_written(t, lesson)); break;
    case 5: field = written_list(list_lesson_classes_as_written(t, lesson)); break;
    case 6: field = written_list(list_lesson_rooms_as_written(t, lesson)); break;
    case 7: field = period_text(session, lesson); break;
    case 8: field = division_text(row[col_group_code]); break;
    case 9: field = QString::number(row[col_class_percent]); break;
    case 10: field = QString::number(row[col_staff_percent]); break;
    case 11: {
        const QString students = single_students(t, t.lesson_added_students[lesson], u'+') +
                                 single_students(t, t.lesson_removed_students[lesson], u'-');
        field = students.isEmpty() ? t.lesson_notes[lesson].trimmed()
                                   : (t.lesson_notes[lesson] + u' ' + students).trimmed();
        break;
    }
    case 12: field = QString::number(row[col_lesson_id]).rightJustified(6, u'0'); break;
    default: break;
    }
    // A TAB or line break inside a field would shift the columns.
    for (QChar& c : field)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return field;
}

bool lesson_table_selected(Session& session, const ExportSelection& selection, int lesson) {
    return passes_selection(session, selection, lesson) && passes_weeks(session, selection, lesson);
}

void export_lesson_table(Session& session, const std::function<void()>& save_as) {
    if (session.timetable.lesson_count == 0) return;
    if (session.timetable_path.isEmpty()) {
        if (save_as) save_as();
        if (session.timetable_path.isEmpty()) return;
    }
    run_file_export(session, [&session](const ExportSelection& selection) { write_table(session, selection); });
}

void clear_table_columns(ExportDialogState& state) {
    for (QString& box : state.Text9) box.clear();
}
