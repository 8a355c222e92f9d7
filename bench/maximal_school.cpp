/*
 * Builds the maximal benchmark school into a session in a fixed order: settings, the four entity
 * lists, a student list file read back into the timetable, lessons, block-subject details, then
 * the staff allocation. One std::mt19937 seeded by the caller feeds both the lessons and the
 * allocation, so the same seed and lesson kind always give the same school. save_maximal_school
 * then writes that school through the program's own save, opens it in a second session and saves
 * it again, checking that only the collision report was shown.
 */
#include "maximal_school.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "platform/text_file.h"
#include "session/session.h"
#include "workflows/file_set.h"

#include <QDir>
#include <random>

namespace {

// Integer division, so any students beyond an even share per class are never made.
constexpr int students_per_class = max_students / max_classes;

// The number is zero-padded to three digits: numbered("K", 7) gives "K007", which is also the form
// fill_settings uses to name classes and staff in work units and teams.
QString numbered(const QString& prefix, int n) { return prefix + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// Every line, the last included, ends in CRLF; an empty list gives a lone "\r\n".
QString list_text(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

const QStringList first_names = {"Anna", "Björn", "Cecilia", "David", "Eva", "Fredrik", "Gunilla", "Henrik",
                                 "Ingrid", "Johan", "Karin", "Lars", "Maria", "Nils", "Olivia", "Per",
                                 "Rebecka", "Sofia", "Tomas", "Ulrika", "Viktor", "Ylva", "Åsa", "Östen"};
const QStringList last_names = {"Andersson", "Berglund", "Eriksson", "Forsberg", "Gustafsson", "Holm",
                                "Johansson", "Karlsson", "Lindgren", "Lindqvist", "Magnusson", "Nilsson",
                                "Nyberg", "Olsson", "Persson", "Sandberg", "Svensson", "Åberg"};

// The first name cycles with n and the last name moves on every 24 numbers: n = 25 gives "Björn
// Berglund". After 24 × 18 = 432 numbers the names repeat.
QString person_name(int n) {
    return first_names[n % first_names.size()] + u' ' + last_names[(n / first_names.size()) % last_names.size()];
}

// The identity number of student n (from 0): born 2010, with a serial number
// that is the student's own, so that no two students get the same key.
QString identity_number(int n) {
    // Month is 1 + n % 12, day 1 + (n / 12) % 28, serial n·10 + n % 10. For n = 13 this gives
    // "100202-0133". The serial strictly grows with n, which keeps every key distinct.
    return QStringLiteral("10%1%2-%3")
        .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
        .arg(1 + (n / 12) % 28, 2, 10, QLatin1Char('0'))
        .arg(n * 10 + n % 10, 4, 10, QLatin1Char('0'));
}

void fill_lists(Session& session) {
    QStringList subjects;
    for (int n = 1; n <= max_subjects; ++n) {
        // Subject n is "Ännn Ämne nummer n"; every 50th gets <EU>, every 97th <EK>, every 7th an
        // <F:…> tag of six upper-case hex digits computed from n.
        QString line = numbered(QStringLiteral("Ä"), n) + QStringLiteral(" Ämne nummer ") + QString::number(n);
        if (n % 50 == 0) line += QStringLiteral("  <EU>");
        if (n % 97 == 0) line += QStringLiteral("  <EK>");
        if (n % 7 == 0) line += QStringLiteral("  <F:%1>").arg(n * 40503 % 0x1000000, 6, 16, QLatin1Char('0')).toUpper();
        subjects << line;
    }
    QStringList classes;
    for (int n = 1; n <= max_classes; ++n)
        classes << numbered(QStringLiteral("K"), n) + QStringLiteral(" Årskurs %1").arg(1 + (n - 1) / 12);
    QStringList staff;
    for (int n = 1; n <= max_staff; ++n)
        staff << numbered(QStringLiteral("P"), n) + u' ' + person_name(n) + QStringLiteral(" TJÄNST: ") +
                     (n % 3 == 0 ? QStringLiteral("16h40") : QString::number(600 + n * 2));
    QStringList rooms;
    for (int n = 1; n <= max_rooms; ++n)
        rooms << numbered(QStringLiteral("R"), n) + QStringLiteral(" Sal %1").arg(n) +
                     (n % 4 == 0 ? QStringLiteral(" MAX 30") : QString());
    set_list_texts(session, list_text(subjects), list_text(classes), list_text(staff), list_text(rooms));
}

// The student list file, and a group list per class of its students' keys.
void fill_students(Session& session, const QString& folder) {
    Timetable& t = session.timetable;
    const QString path = maximal_student_list(folder);
    LineWriter list(path);
    list.open();
    list.write_line(QStringLiteral("Namn\tPersonnummer\tKlass"));
    for (int c = 1; c <= max_classes; ++c) {
        QString keys;
        for (int i = 0; i < students_per_class; ++i) {
            // Students are numbered across classes: class c takes n = (c - 1)·students_per_class
            // to c·students_per_class - 1.
            const int n = (c - 1) * students_per_class + i;
            list.write_line(QStringLiteral("Elev %1 %2\t%3\t%4")
                                .arg(person_name(n))
                                .arg(n + 1)
                                .arg(identity_number(n), t.class_designations[c]));
            // The same identity number goes both into the file and into the class's key string, so
            // each group list names exactly the students written for that class.
            keys += student_key(identity_number(n), QString());
        }
        t.class_group_lists[c] = t.class_designations[c] + QStringLiteral("//") + keys;
    }
    // The file is committed before its path enters the settings and read_student_list reads it.
    list.commit();
    session.settings.student_list_file = path;
    read_student_list(session.timetable, session.settings, session.dialogs, session.windows, session.clock,
                      session.clipboard, session.config_folder);
}

void fill_settings(Settings& s) {
    s.school_name = QStringLiteral("Största skolan");
    s.school_year = QStringLiteral("lå 26/27");
    s.weekly_mode = 1;
    s.start_week = 2634;
    s.end_week = 2723;
    s.excluded_weeks = QStringLiteral(" 2644 2708 ");
    s.periods[1] = QStringLiteral("HT = 2634-2651");
    s.periods[2] = QStringLiteral("VT = 2702-2723");
    s.period_count = 2;
    // Unit n holds classes 5n - 4 to 5n, team n only staff 10n - 9 to 10n - 5: for n = 3, K011 to
    // K015 and P021 to P025. Twenty units cover all 100 classes.
    for (int n = 1; n <= 20; ++n) {
        QStringList classes;
        QStringList staff;
        for (int k = 0; k < 5; ++k) {
            classes << numbered(QStringLiteral("K"), (n - 1) * 5 + k + 1);
            staff << numbered(QStringLiteral("P"), (n - 1) * 10 + k + 1);
        }
        s.work_units[n] = {QStringLiteral("ENHET%1").arg(n), classes.join(u' ')};
        s.work_teams[n] = {QStringLiteral("LAG%1").arg(n), staff.join(u' ')};
    }
    s.work_unit_count = 20;
    s.work_team_count = 20;
    // Copies day and lunch times from a freshly reset Settings, so the conditions take whatever
    // defaults those fields hold.
    s.auto_conditions[1] = s.day_start;
    s.auto_conditions[2] = s.day_end;
    s.auto_conditions[3] = s.lunch_start;
    s.auto_conditions[4] = s.lunch_end;
    s.auto_conditions[5] = s.lunch_length;
}

void fill_lessons(Timetable& t, std::mt19937& random) {
    // Bounds are inclusive, and every call advances the shared generator; adding or moving a draw
    // changes all later lessons and the allocation for the same seed.
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };
    // Duplicate codes are skipped, so a lesson may get fewer entities than count.
    auto codes = [&](int count, int most) {
        QString result;
        for (int i = 0; i < count; ++i) {
            const QString code = make_entity_code(pick(1, most));
            if (!contains_code_item(result, code)) result += code;
        }
        return result.isEmpty() ? QStringLiteral("000X") : result;
    };
    auto student_keys = [&](int count) {
        QString keys;
        for (int i = 0; i < count; ++i) keys += t.student_table[pick(1, t.student_count)].key;
        return keys;
    };
    const int lengths[] = {40, 45, 50, 60, 80};
    // What a divided lesson divides: classes 10, staff 100, rooms 1000.
    const int scopes[] = {10, 100, 110, 1000, 1010, 1100, 1110};
    const QString weeks[] = {QStringLiteral("HT"), QStringLiteral("VT"), QStringLiteral("2634-2651"),
                             QStringLiteral("2702-2710 2715"), QStringLiteral("2640")};

    for (int row = 1; row <= max_lessons; ++row) {
        LessonRow& columns = t.lesson_table[row];
        // Every 40th row is a block: always placed, with "000X" for classes, staff and rooms.
        const bool block = row % 40 == 0;
        columns[col_subject] = static_cast<int16_t>(block ? block_subject : pick(1, max_subjects));
        columns[col_length] = static_cast<int16_t>(lengths[pick(0, 4)]);
        const bool placed = block || chance(90);
        columns[col_day] = static_cast<int16_t>(placed ? pick(1, 5) : 0);
        // Start is 97 + 2·pick(0, 40), an odd value from 97 to 177; unplaced lessons keep day and
        // start 0.
        columns[col_start] = static_cast<int16_t>(placed ? 97 + 2 * pick(0, 40) : 0);
        columns[col_lesson_id] = static_cast<int16_t>(row);
        columns[col_class_percent] = 100;
        columns[col_staff_percent] = 100;
        // Drawn before the block test, so blocks too may get a week range.
        if (chance(20)) t.lesson_weeks[row] = weeks[pick(0, 4)];
        if (block) {
            t.lesson_classes[row] = t.lesson_staff[row] = t.lesson_rooms[row] = QStringLiteral("000X");
            continue;
        }
        t.lesson_classes[row] = chance(3) ? QStringLiteral("000X") : codes(pick(1, 3), max_classes);
        t.lesson_staff[row] = codes(pick(1, 2), max_staff);
        t.lesson_rooms[row] = chance(10) ? QStringLiteral("000X") : codes(1, max_rooms);
        // The group code adds a number 1 to 9 to a scope: 5 + 110 gives 115, dividing classes and
        // staff.
        if (chance(10)) columns[col_group_code] = static_cast<int16_t>(pick(1, 9) + scopes[pick(0, 6)]);
        if (chance(25)) t.lesson_notes[row] = QStringLiteral("Notering till lektion %1").arg(row);
        // Staff percent becomes 25, 50, 75 or 100.
        if (chance(5)) columns[col_staff_percent] = static_cast<int16_t>(pick(1, 4) * 25);
        // Keys are drawn with replacement, so the same student can appear twice.
        if (chance(5)) t.lesson_added_students[row] = student_keys(pick(1, 4));
        if (chance(2)) t.lesson_removed_students[row] = student_keys(pick(1, 2));
    }
    t.lesson_count = max_lessons;
}

// Lessons that fit the week. Class c has rows 40(c - 1) + 1 to 40c: 39
// lessons of 40 or 45 minutes over ten subjects, four or fewer a subject (at
// most one a day), in room c, each taught by one of the ten staff members of
// the class's work team (classes 5n - 4 to 5n share staff 10n - 9 to 10n),
// and a block. Nothing is placed.
void fill_fitting_lessons(Timetable& t, std::mt19937& random) {
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    const QString weeks[] = {QStringLiteral("HT"), QStringLiteral("VT"), QStringLiteral("2634-2651"),
                             QStringLiteral("2702-2710 2715"), QStringLiteral("2640")};
    constexpr int rows_per_class = max_lessons / max_classes;
    for (int row = 1; row <= max_lessons; ++row) {
        LessonRow& columns = t.lesson_table[row];
        // With 40 rows a class, row 85 gives c = 3 and k = 4.
        const int c = (row - 1) / rows_per_class + 1;
        const int k = (row - 1) % rows_per_class;
        columns[col_lesson_id] = static_cast<int16_t>(row);
        columns[col_class_percent] = 100;
        columns[col_staff_percent] = 100;
        // Length is drawn before the block test, so blocks consume a draw too and keep the
        // sequence aligned.
        columns[col_length] = static_cast<int16_t>(pick(0, 1) == 0 ? 40 : 45);
        if (k == rows_per_class - 1) {
            columns[col_subject] = block_subject;
            t.lesson_classes[row] = t.lesson_staff[row] = t.lesson_rooms[row] = QStringLiteral("000X");
            continue;
        }
        // Class 3, k = 4 gives subject 25; the modulo wraps the index inside max_subjects.
        columns[col_subject] = static_cast<int16_t>(((c - 1) * 10 + k % 10) % max_subjects + 1);
        t.lesson_classes[row] = make_entity_code(c);
        // Staff come from the class's group of ten: classes 1 to 5 draw 1 to 10, classes 6 to 10
        // draw 11 to 20.
        t.lesson_staff[row] = make_entity_code(10 * ((c - 1) / 5) + pick(1, 10));
        t.lesson_rooms[row] = make_entity_code(c);
        if (pick(1, 100) <= 20) t.lesson_weeks[row] = weeks[pick(0, 4)];
        if (pick(1, 100) <= 25) t.lesson_notes[row] = QStringLiteral("Notering till lektion %1").arg(row);
    }
    t.lesson_count = max_lessons;
}

// Staff posts, subject posts, and a detail row with service, mentor class
// and wishes for every staff member.
void fill_allocation(Timetable& t, std::mt19937& random) {
    auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    for (int post = 1; post <= 1500; ++post) {
        const QString signature = t.staff_signatures[pick(1, max_staff)];
        const QString classes = t.class_designations[pick(1, max_classes)];
        // Hours are 20 to 240 in steps of 20; the braced list evaluates its picks left to right,
        // so the draw order is fixed.
        t.staff_posts.add_row(QStringList{QString(), signature, t.subject_designations[pick(1, max_subjects)], classes,
                                          QString::number(20 * pick(1, 12)),
                                          post % 5 == 0 ? QStringLiteral("Delad tjänst") : QString(), classes,
                                          signature});
    }
    for (int post = 1; post <= 1000; ++post) {
        const QString subject = t.subject_designations[pick(1, max_subjects)];
        const QString classes = t.class_designations[pick(1, max_classes)];
        // Only every fourth post draws an extra 1 to 60, written as "+n".
        const int extra = post % 4 == 0 ? pick(1, 60) : 0;
        t.subject_posts.add_row(QStringList{QString(), subject, classes, QString::number(20 * pick(1, 12)),
                                            extra > 0 ? u'+' + QString::number(extra) : QString(), QString(),
                                            QString(), post % 3 == 0 ? QStringLiteral("Enligt timplan") : QString(),
                                            classes, subject});
    }
    const QStringList wishes = {QStringLiteral("EJ FRE EM"), QStringLiteral("EJ MÅN FM"), QStringLiteral("2 DAGAR"),
                                QStringLiteral("OBS"), QStringLiteral("Vill gärna undervisa i årskurs 9")};
    for (int row = 1; row <= max_staff_details; ++row) {
        StaffDetailRecord& detail = t.staff_details[row];
        detail.signature = t.staff_signatures[row];
        // Service runs from 50 to 100 percent as row % 51 cycles.
        detail.service_percent = QString::number(50 + row % 51);
        // Staff member r is mentor of class r for the first max_classes rows; later rows have
        // none.
        detail.class_teacher_text = row <= max_classes ? t.class_designations[row] : QString();
        QStringList lines;
        // The count is drawn once; wishes may repeat and are joined by CRLF.
        for (int i = pick(0, 3); i > 0; --i) lines << wishes[pick(0, wishes.size() - 1)];
        detail.wish_text = lines.join(QStringLiteral("\r\n"));
    }
    t.staff_detail_count = max_staff_details;
}

}  // namespace

void make_maximal_school(Session& session, const QString& folder, unsigned lesson_seed, SchoolLessons lessons) {
    // Both are reset, so nothing from an earlier school in the session survives.
    session.timetable = Timetable{};
    session.settings = Settings{};
    fill_settings(session.settings);
    fill_lists(session);
    fill_students(session, folder);
    std::mt19937 random(lesson_seed);
    // The fitting lessons use fewer draws than the random ones, so the same seed gives a different
    // allocation for each lesson kind.
    if (lessons == SchoolLessons::fitting)
        fill_fitting_lessons(session.timetable, random);
    else
        fill_lessons(session.timetable, random);
    // Set after fill_lists, so it replaces any list entry at the block subject's index.
    session.timetable.subject_designations[block_subject] = QStringLiteral("SPÄRR");
    session.timetable.subject_colours[block_subject] = colour_value(150, 150, 150);
    session.settings.last_lesson_id = max_lessons;
    fill_allocation(session.timetable, random);
}

QString maximal_student_list(const QString& folder) { return QDir(folder).filePath(QStringLiteral("elever.txt")); }

bool shows_only_collisions(const BenchSession& bench) {
    const auto& shown = bench.dialogs.shown;
    // A single dialog passes only when its title is exactly "Kollisionskoll".
    return shown.isEmpty() || (shown.size() == 1 && shown[0].title == "Kollisionskoll");
}

bool save_maximal_school(const QString& folder, unsigned lesson_seed) {
    const QString base = QDir(folder).filePath(QStringLiteral("maximal"));
    BenchSession maker;
    make_maximal_school(maker.session, folder, lesson_seed);
    maker.session.timetable_path = base;
    // Any dialog during the first save counts as failure, not even the collision report is
    // allowed.
    if (!save_timetable(maker.session) || !maker.dialogs.shown.isEmpty()) return false;
    BenchSession user;
    user.session.command_line_file = base;
    // A fresh session opens the set the way a command-line file is opened, reading the student
    // list file from the folder.
    open_timetable(user.session);
    // Short-circuits: the second save is not attempted once the open showed something else.
    return shows_only_collisions(user) && save_timetable(user.session) && shows_only_collisions(user);
}
