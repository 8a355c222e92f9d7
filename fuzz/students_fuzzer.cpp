// The student list: the input is the whole list, named by the settings of the
// stored set "skola" (whose group lists and lessons hold student keys). The
// set must make the round trip when it opens without a message, and the
// lookups of students, group lists and lessons run on what was read.
#include "fuzz_support.h"

#include "model/students.h"

namespace {

// Every lookup of the student module over every class, lesson and student.
void look_up_everything(Session& session) {
    Timetable& t = session.timetable;
    session.view.added_students_ticked = true;
    session.view.group_lists_ticked = true;
    for (int c = 1; c <= t.class_count; ++c) {
        get_class_group_students(session.timetable, session.group_lists, c);
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            has_class_students_in_lesson(session.timetable, session.group_lists, session.view.added_students_ticked,
                                         session.view.group_lists_ticked, c, lesson);
    }
    for (int student = 1; student <= t.student_count; ++student) {
        const QString key = t.student_table[student].key;
        find_student(t, key);
        get_student_class(t, key);
        find_student_class(t, student);
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            is_student_in_lesson_groups(session.timetable, session.group_lists, key, lesson);
    }
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
        get_lesson_students(session.timetable, session.group_lists, lesson);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::fresh_program_folder();
    const QString folder = fuzz::fresh_folder(QStringLiteral("first"));
    const QString list = folder + QStringLiteral("/elever.txt");
    fuzz::copy_stored_set(QStringLiteral("skola"), folder);
    fuzz::write_file(folder + QStringLiteral("/skola.ini"),
                     fuzz::stored_file(QStringLiteral("skola.ini")) + "ELEVLISTA: " + list.toLocal8Bit() + "\r\n");
    fuzz::write_file(list, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    const auto opened = fuzz::open_set(folder, QStringLiteral("skola"));
    if (fuzz::ended_without_message(*opened)) fuzz::check_round_trip(*opened);
    look_up_everything(opened->session);
    return 0;
}
