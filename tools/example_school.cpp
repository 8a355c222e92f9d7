/*
 * Builds a complete sample timetable for a lower secondary school from fixed lists of subjects,
 * classes, teachers and rooms and a weekly course plan for each year. plan_lessons turns the
 * course plan into units of lessons that share a time, sorted by rank, and picks a teacher for
 * each class and subject through Assignments. Week places each unit greedily: it orders the days
 * by subject repeats and then load, and takes the first 5-minute start where the classes, staff,
 * rooms, lunches, wishes and school-wide blocks all allow it. make_example_school writes the
 * lists, the blocks and every placed or unplaced lesson into the session, then derives the staff
 * allocation from those lessons. save_example_school does the same and then writes the timetable
 * and a global settings file into a folder.
 */
#include "tools/example_school.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"
#include "settings/settings_file.h"
#include "workflows/file_set.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <bitset>
#include <map>
#include <tuple>
#include <vector>

namespace {

// ---- The school ----

const QStringList subject_lines = {
    QStringLiteral("SV Svenska  <F:80C0FF>"),
    QStringLiteral("SVA Svenska som andraspråk"),
    QStringLiteral("MA Matematik  <F:FFC080>"),
    QStringLiteral("EN Engelska  <F:C0FFC0>"),
    QStringLiteral("ML Moderna språk"),
    QStringLiteral("NO Naturorienterande ämnen"),
    QStringLiteral("BI Biologi"),
    QStringLiteral("KE Kemi"),
    QStringLiteral("FY Fysik"),
    QStringLiteral("SO Samhällsorienterande ämnen"),
    QStringLiteral("HI Historia"),
    QStringLiteral("GE Geografi"),
    QStringLiteral("RE Religionskunskap"),
    QStringLiteral("SH Samhällskunskap"),
    QStringLiteral("TK Teknik"),
    QStringLiteral("IDH Idrott och hälsa"),
    QStringLiteral("BL Bild"),
    QStringLiteral("MU Musik"),
    QStringLiteral("SL Slöjd"),
    QStringLiteral("HKK Hem- och konsumentkunskap"),
    QStringLiteral("EV Elevens val"),
    QStringLiteral("SYV Studie- och yrkesvägledning  <EU>"),
    QStringLiteral("MENT Mentorstid  <EU>"),
    QStringLiteral("EHT Elevhälsoteam  <EU>"),
};

// The index of a name is the class number used by every other table here; entity codes add 1 to
// it.
const QStringList class_names = {"7A", "7B", "7C", "8A", "8B", "8C", "9A", "9B", "9C", "9D"};
// Takes the year from the first character of the name, e.g. "8B" gives 8; the class number must be
// within class_names.
int year_of(int school_class) { return class_names[school_class].left(1).toInt(); }

// The index of a line is the room number. Its first field is the designation that room_number
// searches for.
const QStringList room_lines = {
    QStringLiteral("A11 Klassrum 7A MAX 30"), QStringLiteral("A12 Klassrum 7B MAX 30"),
    QStringLiteral("A13 Klassrum 7C"),        QStringLiteral("B21 Klassrum 8A MAX 30"),
    QStringLiteral("B22 Klassrum 8B"),        QStringLiteral("B23 Klassrum 8C"),
    QStringLiteral("C31 Klassrum 9A MAX 30"), QStringLiteral("C32 Klassrum 9B"),
    QStringLiteral("C33 Klassrum 9C"),        QStringLiteral("C34 Klassrum 9D"),
    QStringLiteral("NO1 NO-sal MAX 30"),      QStringLiteral("NO2 NO-sal med dragskåp MAX 28"),
    QStringLiteral("BILD Bildsal"),           QStringLiteral("MUSIK Musiksal"),
    QStringLiteral("TRÄ Trä- och metallslöjd MAX 16"),
    QStringLiteral("TEXTIL Textilslöjd MAX 16"),
    QStringLiteral("HEM Hemkunskap MAX 20"),  QStringLiteral("IDROTT Idrottshall"),
    QStringLiteral("BIB Bibliotek"),          QStringLiteral("KONF Konferensrum"),
};
// Rooms 0..9 are the classrooms of classes 0..9. The number of a room; -1 when none.
int room_number(const QString& designation) {
    // Compares only the first field of each line, so with a duplicate designation the earlier room
    // wins.
    for (int r = 0; r < room_lines.size(); ++r)
        if (split_fields(room_lines[r]).split_first == designation) return r;
    // fits and make_example_school use the result as an index without checking it, so every
    // designation they pass must appear in room_lines.
    return -1;
}

// A teacher's index in teachers is the staff number used by Week, Assignments and the entity
// codes.
struct Teacher {
    QString signature;
    QString name;
    QString service;  // the duty target after "TJÄNST:", empty when none
    int team;         // the year whose teachers' team the person belongs to; 0 the whole school
    QStringList subjects;
    QStringList wishes;  // the lines of the wish text
};

// Service is either plain minutes such as "1000" or an hour form such as "16h40"; fill_allocation
// reads the two forms differently.
const std::vector<Teacher> teachers = {
    {"ABE", "Anna Berglund", "16h40", 7, {"SV", "EN"}, {}},
    {"BLI", "Björn Lindgren", "1000", 7, {"MA", "NO", "TK"}, {}},
    {"CHO", "Cecilia Holm", "16h40", 7, {"SO", "SV"}, {}},
    {"SLA", "Sofia Larsson", "750", 7, {"MA", "NO", "BI"}, {"Arbetar 75 %", "EJ MÅN FM"}},
    {"RER", "Rebecka Eriksson", "16h40", 8, {"SV", "HI", "RE"}, {}},
    {"EMA", "Eva Magnusson", "1000", 8, {"MA", "BI", "KE"}, {}},
    {"FNY", "Fredrik Nyberg", "1000", 8, {"GE", "SH", "HI"}, {}},
    {"ULJ", "Ulrika Ljung", "15h00", 8, {"EN", "SV"}, {}},
    {"LPE", "Lars Persson", "1000", 8, {"MA", "FY", "TK"}, {}},
    {"TGU", "Tomas Gustafsson", "1000", 9, {"HI", "RE", "SH"}, {}},
    {"VAX", "Viktor Axelsson", "1000", 9, {"MA", "KE"}, {}},
    {"ZAH", "Zara Hussein", "16h40", 9, {"MA", "FY"}, {}},
    {"ÅST", "Åsa Strand", "16h40", 9, {"SV"}, {}},
    {"ÖHL", "Östen Hallberg", "800", 9, {"SV", "GE"}, {"Önskar sammanhållen arbetsvecka"}},
    {"DSA", "David Sandberg", "1000", 0, {"IDH"}, {}},
    {"PNI", "Per Nilsson", "1000", 0, {"IDH"}, {}},
    {"GLU", "Gunilla Lundqvist", "900", 0, {"BL"}, {"EJ FRE EM"}},
    {"HEK", "Henrik Ek", "700", 0, {"MU"}, {"Leder skolkören onsdagar efter skoltid", "EJ TIS"}},
    {"IFO", "Ingrid Forsberg", "1000", 0, {"SL"}, {}},
    {"JSV", "Johan Svensson", "1000", 0, {"SL", "TK"}, {}},
    {"KAN", "Karin Andersson", "800", 0, {"HKK"}, {"EJ ONS EM"}},
    {"MJO", "Maria Johansson", "1000", 0, {"ML", "EN"}, {}},
    {"NOL", "Nils Olsson", "800", 0, {"ML"}, {"Arbetar 80 %", "EJ FRE"}},
    {"OKA", "Olivia Karlsson", "1000", 0, {"ML", "EN"}, {}},
    {"YLI", "Ylva Lindström", "16h40", 0, {"EN", "ML"}, {}},
    {"LHA", "Linnea Hansson", "1000", 0, {"SVA", "SV"}, {}},
    {"HBJ", "Helena Björk, rektor", "", 0, {"EHT"}, {}},
    {"PWE", "Petra Westin, studie- och yrkesvägledare", "", 0, {"EHT", "SYV"}, {}},
    {"KSU", "Kerstin Sundberg, specialpedagog", "", 0, {"EHT"}, {}},
    {"AMO", "Amir Mohammadi, kurator", "", 0, {"EHT"}, {}},
};

// Linear search that returns -1 for an unknown signature; plan_lessons calls it through sig only
// with signatures listed above.
int teacher_number(const QString& signature) {
    for (int s = 0; s < static_cast<int>(teachers.size()); ++s)
        if (teachers[s].signature == signature) return s;
    return -1;
}

// Mentors, class by class: they hold the mentor time and the class's elective.
const QStringList mentors = {"ABE", "CHO", "SLA", "RER", "ULJ", "FNY", "TGU", "ÅST", "ÖHL", "VAX"};

// The week of each year: a subject and the lengths of its lessons.
struct Course {
    // A subject designation from subject_lines.
    QString subject;
    // Minutes of each weekly lesson. The index is the round in plan_lessons, which runs four
    // rounds, so a course has at most four lessons.
    std::vector<int> lengths;
};
// For example, Swedish in year 7 has four lessons a week, 60 + 60 + 50 + 40 = 210 minutes.
const std::vector<Course> year_7 = {
    {"SV", {60, 60, 50, 40}}, {"MA", {60, 60, 50}}, {"EN", {60, 50}}, {"NO", {60, 60, 50}},
    {"SO", {60, 60, 50}},     {"TK", {50}},         {"IDH", {60, 60}}, {"BL", {60}},
    {"MU", {50}},             {"HKK", {60}},        {"MENT", {20}},    {"EV", {40}},
};
const std::vector<Course> year_8 = {
    {"SV", {60, 60, 50}}, {"MA", {60, 60, 50}}, {"EN", {60, 50, 40}}, {"BI", {50}},  {"KE", {50}},
    {"FY", {50}},         {"HI", {50}},         {"GE", {40}},         {"RE", {40}},  {"SH", {50}},
    {"TK", {50}},         {"IDH", {60, 60}},    {"BL", {60}},         {"MU", {50}},  {"HKK", {60}},
    {"MENT", {20}},       {"EV", {40}},
};
const std::vector<Course> year_9 = {
    {"SV", {60, 60, 50}}, {"MA", {60, 60, 50}}, {"EN", {60, 50, 40}}, {"BI", {50}},  {"KE", {50}},
    {"FY", {50}},         {"HI", {50}},         {"GE", {40}},         {"RE", {40}},  {"SH", {50}},
    {"TK", {50}},         {"IDH", {60, 60}},        {"BL", {60}},         {"MU", {50}},  {"HKK", {60}},
    {"MENT", {20}},       {"EV", {40}},             {"SYV", {40}},
};
// Any year other than 7 or 8 gets the year 9 plan.
const std::vector<Course>& courses_of(int year) { return year == 7 ? year_7 : year == 8 ? year_8 : year_9; }

// Rooms other than the class's own classroom.
QStringList rooms_for(const QString& subject) {
    // The two science rooms are tried in this order, so NO2 is used only when NO1 is taken.
    if (subject == "NO" || subject == "BI" || subject == "KE" || subject == "FY") return {"NO1", "NO2"};
    if (subject == "IDH") return {"IDROTT"};
    if (subject == "BL") return {"BILD"};
    if (subject == "MU") return {"MUSIK"};
    if (subject == "HKK") return {"HEM"};
    if (subject == "SYV") return {"BIB"};
    // An empty list makes plan_lessons fall back to the class's own classroom.
    return {};
}

// Weeks of some courses that run one term only.
QString weeks_for(const QString& subject, int year) {
    // An empty result leaves the lesson in every week. "HT" and "VT" are the period names that
    // fill_settings defines.
    if (year == 8 && subject == "HKK") return QStringLiteral("HT");
    if (year == 8 && subject == "TK") return QStringLiteral("VT");
    if (year == 9 && subject == "SYV") return QStringLiteral("VT");
    if (year == 9 && subject == "MU") return QStringLiteral("2634-2651 2702-2710");
    return {};
}

// ---- Placing ----

constexpr int days = 5;
// Both ends of the day are fixed for every day of the week; fill_settings uses the same bounds.
constexpr int day_minutes = 480;  // 8.00 to 16.00
// 96 slots of 5 minutes. This is the width of every DayMask.
constexpr int day_slots = day_minutes / 5;
// Added on both sides of a lesson when checking classes and staff, but not rooms.
constexpr int change_minutes = 10;  // between two lessons of a class or a teacher
// 12.00. It splits the " FM" and " EM" wishes into morning and afternoon masks.
constexpr int noon = 240;
constexpr int staff_lunch_from = 180;  // 11.00 to 13.00, as the settings' lunch window
constexpr int staff_lunch_to = 300;
// keeps_lunch needs this many consecutive free minutes between staff_lunch_from and
// staff_lunch_to.
constexpr int staff_lunch_minutes = 40;

using DayMask = std::bitset<day_slots>;

// The 5-minute slots from minute `from` up to minute `to` after 8.00, cut to the day.
DayMask span(int from, int to) {
    DayMask mask;
    // Both ends are divided by 5 and rounded down, and the range is clipped to the day. For
    // example, span(-10, 70) sets slots 0..13 (8.00–9.10), and span(470, 490) sets slots 94..95.
    for (int slot = std::max(0, from / 5); slot < std::min(day_slots, to / 5); ++slot) mask.set(slot);
    return mask;
}

// Serves both for planned lessons and for blocks. Day, start and room are filled in by
// Week::occupy or by blocks().
struct Lesson {
    QString subject;  // key; "SPÄRR" for a block
    std::vector<int> classes;
    std::vector<int> staff;
    QStringList rooms;  // the lesson takes the first of them that is free
    int length = 60;
    // 0 means an undivided lesson. fill_allocation counts the groups of a divided lesson once for
    // each time they share.
    int group_code = 0;
    QString note;
    QString weeks;
    // Copied unchanged into the staff-percent column. fill_allocation scales each teacher's post
    // minutes by it.
    int16_t staff_percent = 100;
    int day = 0;    // 1..5; 0 not placed
    int start = 0;  // minutes after 8.00
    // Index into room_lines, -1 when the lesson has no room.
    int room = -1;
};

// Lessons that are placed together, at the same time: the parallel groups
// of a divided lesson, or a single lesson.
struct Unit {
    std::vector<Lesson> lessons;
    // 0 for language groups and the health team, 1 for crafts, 2 for physical education, 3 for the
    // rest.
    int rank = 3;  // the hardest are placed first
    // make_example_school skips place for such a unit, so its lessons keep day 0.
    bool leave_unplaced = false;
};

// Holds the per-day occupancy of every class, staff member and room, plus slots blocked for the
// whole school. It is built first, then block is called for each block, then place for each unit.
class Week {
public:
    // Year 7 lunches 180–220 (11.00–11.40), year 8 220–260 and year 9 260–300. Staff wishes must
    // match a form such as "EJ FRE EM" exactly; any other wish, such as "Arbetar 75 %", is
    // ignored.
    Week() : classes_(class_names.size()), staff_(teachers.size()), rooms_(room_lines.size()) {
        for (int c = 0; c < class_names.size(); ++c) {
            // Each year has its own lunch in the dining hall.
            const int lunch = 180 + 40 * (year_of(c) - 7);
            // Lunch goes into busy, so lessons also keep the change time away from it.
            for (auto& day : classes_[c].busy) day |= span(lunch, lunch + 40);
        }
        for (int s = 0; s < static_cast<int>(teachers.size()); ++s) {
            for (const QString& wish : teachers[s].wishes) {
                for (int d = 0; d < days; ++d) {
                    const QString not_on = QStringLiteral("EJ ") + day_abbreviation(d);
                    // Plain assignment, so a later matching wish for the same day replaces an
                    // earlier one instead of adding to it.
                    if (wish == not_on) staff_[s].unwanted[d] = span(0, day_minutes);
                    if (wish == not_on + QStringLiteral(" FM")) staff_[s].unwanted[d] = span(0, noon);
                    if (wish == not_on + QStringLiteral(" EM")) staff_[s].unwanted[d] = span(noon, day_minutes);
                }
            }
        }
    }

    // The day is 1-based. fits checks blocked slots only against the lesson's own span, without
    // change time.
    void block(int day, int from, int to) { blocked_[day - 1] |= span(from, to); }

    // Places the unit at the first free time of the day that suits it best;
    // false when it fits nowhere.
    bool place(Unit& unit) {
        // Days are sorted by day_cost, comparing repeats first and load second; stable_sort keeps
        // the Monday-first order among ties.
        std::array<int, days> order{0, 1, 2, 3, 4};
        std::array<std::pair<int, int>, days> cost{};
        for (int d = 0; d < days; ++d) cost[d] = day_cost(unit, d);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cost[a] < cost[b]; });
        for (int d : order) {
            // The first free start wins, so placed lessons gather early in the day.
            for (int start = 0; start + unit.lessons.front().length <= day_minutes; start += 5) {
                // Fresh for each attempt, because fits appends one room per lesson as it goes.
                std::vector<int> rooms;
                if (!fits(unit, d, start, rooms)) continue;
                occupy(unit, d, start, rooms);
                return true;
            }
        }
        // The unit's lessons stay at day 0.
        return false;
    }

private:
    // busy holds taken slots, unwanted holds the slots a staff member wished away, minutes holds
    // the taught minutes, and subjects holds the subjects placed, all per day. day_cost reads
    // minutes and subjects.
    struct Resource {
        std::array<DayMask, days> busy{};
        std::array<DayMask, days> unwanted{};
        std::array<int, days> minutes{};
        std::array<QStringList, days> subjects{};
    };
    std::vector<Resource> classes_;
    std::vector<Resource> staff_;
    std::vector<Resource> rooms_;
    // Shared by every class, staff member and room.
    std::array<DayMask, days> blocked_{};

    // d is 0-based; the names form the prefix of the wishes matched in the constructor.
    static QString day_abbreviation(int d) {
        static const QStringList names = {"MÅN", "TIS", "ONS", "TOR", "FRE"};
        return names[d];
    }

    // A day that already has the subject for the unit's classes comes last;
    // among the others the least loaded day comes first.
    std::pair<int, int> day_cost(const Unit& unit, int d) const {
        int repeats = 0;
        int load = 0;
        for (const Lesson& lesson : unit.lessons) {
            const auto& people = lesson.classes.empty() ? staff_ : classes_;
            for (int who : lesson.classes.empty() ? lesson.staff : lesson.classes) {
                if (people[who].subjects[d].contains(lesson.subject)) ++repeats;
                load = std::max(load, people[who].minutes[d]);
            }
        }
        return {repeats, load};
    }

    // Whether the staff member still has a lunch in the lunch window.
    static bool keeps_lunch(const DayMask& busy) {
        int free_run = 0;
        for (int slot = staff_lunch_from / 5; slot < staff_lunch_to / 5; ++slot) {
            free_run = busy.test(slot) ? 0 : free_run + 5;
            if (free_run >= staff_lunch_minutes) return true;
        }
        return false;
    }

    // Returns through rooms one entry per lesson, in order, with -1 for a lesson that needs no
    // room.
    bool fits(const Unit& unit, int d, int start, std::vector<int>& rooms) const {
        for (const Lesson& lesson : unit.lessons) {
            const int end = start + lesson.length;
            const DayMask own = span(start, end);
            // Widened by 10 minutes on each side, so two lessons of the same class or teacher end
            // up at least 10 minutes apart. At start 0 the span is cut at the day's start.
            const DayMask with_change = span(start - change_minutes, end + change_minutes);
            if ((own & blocked_[d]).any()) return false;
            for (int c : lesson.classes)
                if ((with_change & classes_[c].busy[d]).any()) return false;
            for (int s : lesson.staff) {
                const Resource& person = staff_[s];
                if ((with_change & person.busy[d]).any() || (own & person.unwanted[d]).any()) return false;
                // Only staff get this check; class lunches are already fixed in busy by the
                // constructor.
                if (!keeps_lunch(person.busy[d] | own)) return false;
            }
            int room = -1;
            for (const QString& designation : lesson.rooms) {
                const int r = room_number(designation);
                // Rooms chosen for earlier lessons of the same unit are not yet in rooms_, so they
                // are excluded through the rooms list instead.
                if ((own & rooms_[r].busy[d]).none() && std::find(rooms.begin(), rooms.end(), r) == rooms.end()) {
                    room = r;
                    break;
                }
            }
            // A lesson with an empty room list, such as swimming, passes with room -1.
            if (!lesson.rooms.isEmpty() && room < 0) return false;
            rooms.push_back(room);
        }
        return true;
    }

    // Writes the day as 1-based. Each class, staff member and room gets the lesson's slots,
    // minutes and subject.
    void occupy(Unit& unit, int d, int start, const std::vector<int>& rooms) {
        for (std::size_t i = 0; i < unit.lessons.size(); ++i) {
            Lesson& lesson = unit.lessons[i];
            lesson.day = d + 1;
            lesson.start = start;
            lesson.room = rooms[i];
            const DayMask own = span(start, start + lesson.length);
            auto take = [&](Resource& resource) {
                resource.busy[d] |= own;
                resource.minutes[d] += lesson.length;
                resource.subjects[d].append(lesson.subject);
            };
            for (int c : lesson.classes) take(classes_[c]);
            for (int s : lesson.staff) take(staff_[s]);
            if (lesson.room >= 0) take(rooms_[lesson.room]);
        }
    }
};

// ---- The lessons ----

// Who teaches each class a subject: a teacher of the class's year where one
// teaches it, else one of the whole school, else one of another year; the
// one with least to do so far.
class Assignments {
public:
    // Memoised per class and subject, so every lesson of a course gets the same teacher, and the
    // minutes count only at the first choice. Ties keep the lowest index. Example: 7A SV goes to
    // ABE (load 210); 7A EN then also goes to ABE, the only year 7 English teacher (320); 7B SV
    // then goes to CHO, whose load is 0.
    int teacher(int school_class, const QString& subject, int minutes) {
        const auto key = std::make_pair(school_class, subject);
        if (const auto found = chosen_.find(key); found != chosen_.end()) return found->second;
        int best = -1;
        // Pass 0 looks at the class's year team, pass 1 at team 0, and pass 2 at everyone. At
        // least one teacher must teach the subject.
        for (int pass = 0; pass < 3 && best < 0; ++pass) {
            for (int s = 0; s < static_cast<int>(teachers.size()); ++s) {
                const Teacher& t = teachers[s];
                const int team = pass == 0 ? year_of(school_class) : 0;
                if (!t.subjects.contains(subject) || (pass < 2 && t.team != team)) continue;
                if (best < 0 || load_[s] < load_[best]) best = s;
            }
        }
        load_[best] += minutes;
        chosen_[key] = best;
        return best;
    }

private:
    // Keyed by class number and subject.
    std::map<std::pair<int, QString>, int> chosen_;
    // Minutes charged to each staff number, indexed like teachers.
    std::vector<int> load_ = std::vector<int>(teachers.size(), 0);
};

int total(const std::vector<int>& lengths) {
    int sum = 0;
    for (int length : lengths) sum += length;
    return sum;
}

std::vector<int> classes_of_year(int year) {
    std::vector<int> result;
    for (int c = 0; c < class_names.size(); ++c)
        if (year_of(c) == year) result.push_back(c);
    return result;
}

// Builds an undivided, unplaced lesson; every other field keeps its default.
Lesson lesson(const QString& subject, std::vector<int> classes, std::vector<int> staff, QStringList rooms,
              int length) {
    Lesson l;
    l.subject = subject;
    l.classes = std::move(classes);
    l.staff = std::move(staff);
    l.rooms = std::move(rooms);
    l.length = length;
    return l;
}

// Units are built in a fixed order and then stable-sorted by rank, so within each rank the round
// order below is kept.
std::vector<Unit> plan_lessons() {
    std::vector<Unit> units;
    Assignments assignments;
    // Shorthand for looking up a staff number by signature.
    const auto sig = teacher_number;

    // Modern languages: each year's classes split into three language groups
    // at the same time, twice a week.
    const std::array<QString, 3> languages = {"Spanska", "Tyska", "Franska"};
    for (int year = 7; year <= 9; ++year) {
        const std::vector<int> year_classes = classes_of_year(year);
        // Group g uses the classroom of the year's g-th class, which relies on each year having at
        // least three classes. Year 8 has YLI for the first group in place of MJO.
        const std::array<int, 3> language_teachers = {sig(year == 8 ? "YLI" : "MJO"), sig("NOL"), sig("OKA")};
        for (int time = 0; time < 2; ++time) {
            Unit unit;
            unit.rank = 0;
            for (int g = 0; g < 3; ++g) {
                // Each group lists all the year's classes, because the pupils of the whole year
                // are divided among the three languages.
                Lesson l = lesson("ML", year_classes, {language_teachers[g]},
                                  {split_fields(room_lines[year_classes[g]]).split_first}, 60);
                l.group_code = 13 + g;  // 1 AV 3 .. 3 AV 3, the classes divided
                l.note = languages[g];
                unit.lessons.push_back(l);
            }
            units.push_back(unit);
        }
    }

    // The pupil health team meets once a week.
    {
        Unit unit;
        unit.rank = 0;
        // With no classes, codes writes "000X" for the class field, and fill_allocation makes no
        // subject post for it.
        Lesson l = lesson("EHT", {}, {sig("HBJ"), sig("PWE"), sig("KSU"), sig("AMO")}, {"KONF"}, 60);
        l.note = QStringLiteral("Elevhälsoteam");
        unit.lessons.push_back(l);
        units.push_back(unit);
    }

    // Crafts: half the class in textiles, half in wood and metal, at the same time.
    for (int c = 0; c < class_names.size(); ++c) {
        Unit unit;
        unit.rank = 1;
        // Both halves belong to the same class, have 80 minutes and get fixed teachers instead of
        // going through Assignments.
        Lesson textiles = lesson("SL", {c}, {sig("IFO")}, {"TEXTIL"}, 80);
        textiles.group_code = 11;  // 1 AV 2 KLASS
        textiles.note = QStringLiteral("Textilslöjd");
        Lesson wood = lesson("SL", {c}, {sig("JSV")}, {"TRÄ"}, 80);
        wood.group_code = 12;  // 2 AV 2 KLASS
        wood.note = QStringLiteral("Trä- och metallslöjd");
        unit.lessons = {textiles, wood};
        units.push_back(unit);
    }

    // The rest, round by round: every class's first lesson of each subject,
    // then every second one, so that no class gets the best times of all.
    for (std::size_t round = 0; round < 4; ++round) {
        for (int c = 0; c < class_names.size(); ++c) {
            const int year = year_of(c);
            for (const Course& course : courses_of(year)) {
                if (round >= course.lengths.size()) continue;
                int teacher = 0;
                if (course.subject == "MENT" || course.subject == "EV")
                    teacher = sig(mentors[c]);
                else if (course.subject == "SYV")
                    teacher = sig("PWE");
                else
                    teacher = assignments.teacher(c, course.subject, total(course.lengths));
                QStringList rooms = rooms_for(course.subject);
                // Room c is class c's own classroom.
                if (rooms.isEmpty()) rooms = {split_fields(room_lines[c]).split_first};
                Unit unit;
                unit.rank = course.subject == "IDH" ? 2 : 3;
                Lesson l = lesson(course.subject, {c}, {teacher}, rooms, course.lengths[round]);
                l.weeks = weeks_for(course.subject, year);
                // The course's teacher from Assignments is replaced only for this lesson but keeps
                // the course minutes in its load. At 50 %, each of the two teachers gets 60 × 50 /
                // 100 = 30 minutes in fill_allocation.
                if (course.subject == "IDH" && class_names[c] == "9D" && round == 0) {
                    // Two teachers share this lesson, each with half of it as duty.
                    l.staff = {sig("DSA"), sig("PNI")};
                    l.note = QStringLiteral("Två lärare");
                    l.staff_percent = 50;
                }
                unit.lessons.push_back(l);
                units.push_back(unit);
            }
        }
    }

    // Lessons that wait to be placed.
    for (int year = 7; year <= 9; ++year) {
        Unit unit;
        unit.leave_unplaced = true;
        Lesson l = lesson("SVA", classes_of_year(year), {sig("LHA")}, {"BIB"}, 60);
        l.note = QStringLiteral("Parallellt med svenska");
        unit.lessons.push_back(l);
        units.push_back(unit);
    }
    for (int c : classes_of_year(7)) {
        Unit unit;
        unit.leave_unplaced = true;
        // Zero minutes, so this choice adds no load; a class that already has an IDH teacher gets
        // the same one back.
        Lesson l = lesson("IDH", {c}, {assignments.teacher(c, "IDH", 0)}, {}, 90);
        l.note = QStringLiteral("Simning i badhuset");
        l.weeks = QStringLiteral("2640-2642");
        unit.lessons.push_back(l);
        units.push_back(unit);
    }
    for (int c : classes_of_year(9)) {
        Unit unit;
        unit.leave_unplaced = true;
        // Group code 11 marks the lab as half a class, the same code as the textiles half in
        // crafts.
        Lesson l = lesson("KE", {c}, {assignments.teacher(c, "KE", 0)}, {"NO2"}, 80);
        l.group_code = 11;
        l.note = QStringLiteral("Laboration, halvklass");
        unit.lessons.push_back(l);
        units.push_back(unit);
    }

    // Stable, so Week places rank 0 units first and keeps the build order within each rank.
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.rank < b.rank; });
    return units;
}

// The blocks: the staff conference every Wednesday, planning on Friday
// afternoons in the autumn, and three Tuesday afternoons of study days.
std::vector<Lesson> blocks() {
    auto block = [](int day, int start, int length, const QString& weeks) {
        Lesson l;
        l.subject = QStringLiteral("SPÄRR");
        l.day = day;
        l.start = start;
        l.length = length;
        l.weeks = weeks;
        return l;
    };
    // An empty weeks string leaves the block in every week.
    return {block(3, 420, 60, {}), block(5, 390, 90, QStringLiteral("HT")),
            block(2, 420, 60, QStringLiteral("2636 2645 2703"))};
}

// ---- Into the timetable ----

QString codes(const std::vector<int>& numbers) {
    // Numbers are 0-based and the codes 1-based. An empty list gives "000X".
    QString result;
    for (int n : numbers) result += make_entity_code(n + 1);
    return result.isEmpty() ? QStringLiteral("000X") : result;
}

// The space-joined text, e.g. "7A 7B 7C", serves as the classes key in every post.
QString class_text(const std::vector<int>& classes) {
    QStringList names;
    for (int c : classes) names << class_names[c];
    return names.join(u' ');
}

// Rows are 1-based: lesson_count is incremented before it is used.
void put_lesson(Timetable& t, const Lesson& l) {
    const int row = ++t.lesson_count;
    auto& columns = t.lesson_table[row];
    const bool is_block = l.subject == QStringLiteral("SPÄRR");
    columns[col_subject] = static_cast<int16_t>(is_block ? block_subject : find_subject(t, l.subject));
    columns[col_length] = static_cast<int16_t>(l.length);
    columns[col_day] = static_cast<int16_t>(l.day);
    // Converts minutes to the settings' slot scale, where 97 is 8.00. Example: start 120 (10.00)
    // gives 97 + 24 = 121. An unplaced lesson gets 0.
    columns[col_start] = static_cast<int16_t>(l.day > 0 ? 97 + l.start / 5 : 0);
    columns[col_group_code] = static_cast<int16_t>(l.group_code);
    columns[col_lesson_id] = static_cast<int16_t>(row);
    columns[col_class_percent] = 100;
    columns[col_staff_percent] = l.staff_percent;
    t.lesson_classes[row] = codes(l.classes);
    t.lesson_staff[row] = codes(l.staff);
    // A lesson without a room, placed or not, gets "000X".
    t.lesson_rooms[row] = l.room >= 0 ? make_entity_code(l.room + 1) : QStringLiteral("000X");
    t.lesson_notes[row] = l.note;
    t.lesson_weeks[row] = l.weeks;
}

// The staff allocation that the lessons make: a staff post per teacher,
// subject and classes, a subject post per subject and classes, and each
// teacher's service, mentor class and wishes.
void fill_allocation(Timetable& t, const std::vector<Lesson>& lessons) {
    std::map<std::tuple<int, int, QString>, std::pair<int, QString>> staff_posts;
    std::map<std::pair<int, QString>, int> subject_posts;
    std::map<std::tuple<int, QString, int>, bool> counted;  // the groups of a division count once
    for (const Lesson& l : lessons) {
        const int subject = find_subject(t, l.subject);
        for (int s : l.staff) {
            auto& post = staff_posts[{s, subject, class_text(l.classes)}];
            // Integer division, so a fractional minute is dropped.
            post.first += l.length * l.staff_percent / 100;
            // The language or craft of a group is noted on its teacher's post.
            if (l.subject == QStringLiteral("ML") || l.subject == QStringLiteral("SL")) post.second = l.note;
        }
        // Lessons without classes, such as the health team and the blocks, add only to staff
        // posts.
        if (l.classes.empty()) continue;
        const QString classes = class_text(l.classes);
        // The time key is day × 1000 + start, so divided groups of the same classes at different
        // times each count. Unplaced groups all share key 0.
        if (l.group_code > 0 && !counted.emplace(std::make_tuple(subject, classes, l.day * 1000 + l.start), true).second)
            continue;
        subject_posts[{subject, classes}] += l.length;
    }
    for (const auto& [key, post] : staff_posts) {
        const auto& [s, subject, classes] = key;
        const QString signature = teachers[s].signature;
        t.staff_posts.add_row(QStringList{QString(), signature, t.subject_designations[subject], classes,
                                          number_text(post.first), post.second, classes, signature});
    }
    for (const auto& [key, minutes] : subject_posts) {
        const auto& [subject, classes] = key;
        const QString designation = t.subject_designations[subject];
        t.subject_posts.add_row(QStringList{QString(), designation, classes, number_text(minutes), QString(),
                                            QString(), QString(), QString(), classes, designation});
    }

    // Detail rows are 1-based, and only teachers with a service get one, so their row numbers are
    // not the staff numbers.
    int row = 0;
    for (int s = 0; s < static_cast<int>(teachers.size()); ++s) {
        const Teacher& teacher = teachers[s];
        if (teacher.service.isEmpty()) continue;
        StaffDetailRecord& detail = t.staff_details[++row];
        detail.signature = teacher.signature;
        // Plain minutes such as "1000" give 100 and "750" gives 75; the hour form goes through
        // parse_minutes.
        const int minutes = teacher.service.contains(u'h') ? parse_minutes(teacher.service) : teacher.service.toInt();
        detail.service_percent = number_text(minutes / 10);
        // A signature's position in mentors is the number of the class it mentors.
        const qsizetype mentor_of = mentors.indexOf(teacher.signature);
        detail.class_teacher_text = mentor_of >= 0 ? class_names[mentor_of] : QString();
        detail.wish_text = teacher.wishes.join(QStringLiteral("\r\n"));
    }
    t.staff_detail_count = static_cast<int16_t>(row);
}

// 97 to 193 spans 96 slots, matching day_slots.
void fill_settings(Settings& s) {
    s.school_name = QStringLiteral("Exempelskolan");
    s.school_year = QStringLiteral("lå 26/27");
    s.day_start = 97;  // 8.00
    s.day_end = 193;   // 16.00
    s.weekly_mode = 1;
    s.start_week = 2634;
    s.end_week = 2723;
    // Each week number is enclosed in spaces, including the first and last.
    s.excluded_weeks = QStringLiteral(" 2644 2708 2713 ");  // autumn, sports and Easter holidays
    s.periods[1] = QStringLiteral("HT = 2634-2651");
    s.periods[2] = QStringLiteral("VT = 2702-2723");
    s.period_count = 2;
    // Work units ÅK7..ÅK9 hold the classes of each year, and teams LAG7..LAG9 hold the teachers of
    // that team. Team 0 teachers are in none.
    const std::array<QString, 3> years = {"7", "8", "9"};
    for (int i = 0; i < 3; ++i) {
        QStringList members;
        for (int c : classes_of_year(7 + i)) members << class_names[c];
        s.work_units[i + 1] = {QStringLiteral("ÅK") + years[i], members.join(u' ')};
        QStringList team;
        for (const Teacher& t : teachers)
            if (t.team == 7 + i) team << t.signature;
        s.work_teams[i + 1] = {QStringLiteral("LAG") + years[i], team.join(u' ')};
    }
    s.work_unit_count = 3;
    s.work_team_count = 3;
    s.cross_timetables[1] = QStringLiteral("ÅK9");
    s.cross_timetable_count = 1;
    // Automatic placement works within the school day and the lunch window,
    // as reading the settings file sets it.
    s.auto_conditions[1] = s.day_start;
    s.auto_conditions[2] = s.day_end;
    // make_example_school resets the settings just before this call, so the lunch fields still
    // hold the defaults of a new Settings.
    s.auto_conditions[3] = s.lunch_start;
    s.auto_conditions[4] = s.lunch_end;
    s.auto_conditions[5] = s.lunch_length;
}

// Every line ends with CRLF, including the last.
QString list_text(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

}  // namespace

// Both the timetable and the settings are reset before anything is filled in. The lists are set
// before the lessons so that find_subject can resolve subject designations.
void make_example_school(Session& session) {
    session.timetable = Timetable{};
    session.settings = Settings{};
    fill_settings(session.settings);

    Timetable& t = session.timetable;
    QStringList staff_lines;
    for (const Teacher& teacher : teachers)
        staff_lines << teacher.signature + u' ' + teacher.name +
                           (teacher.service.isEmpty() ? QString() : QStringLiteral(" TJÄNST: ") + teacher.service);
    QStringList class_lines;
    for (const QString& name : class_names)
        class_lines << name + QStringLiteral(" Årskurs ") + name.left(1);
    set_list_texts(session, list_text(subject_lines), list_text(class_lines), list_text(staff_lines),
                   list_text(room_lines));

    Week week;
    // Blocks come first in lessons, so they get rows 1..3, and Week knows their slots before any
    // unit is placed.
    std::vector<Lesson> lessons = blocks();
    for (const Lesson& block : lessons) week.block(block.day, block.start, block.start + block.length);
    for (Unit& unit : plan_lessons()) {
        // A lesson that fits nowhere stays unplaced, as one the user has still to place.
        if (!unit.leave_unplaced) week.place(unit);
        for (Lesson& l : unit.lessons) {
            // An unplaced lesson keeps its first room as the one it is meant for.
            if (l.day == 0 && !l.rooms.isEmpty()) l.room = room_number(l.rooms.front());
            lessons.push_back(l);
        }
    }
    // Row numbers follow the order of lessons: blocks first, then units in rank order.
    for (const Lesson& l : lessons) put_lesson(t, l);
    // put_lesson stores only the block_subject index, so the designation and colour can be set
    // afterwards.
    t.subject_designations[block_subject] = QStringLiteral("SPÄRR");
    t.subject_colours[block_subject] = colour_value(150, 150, 150);
    session.settings.last_lesson_id = t.lesson_count;
    // Uses the same lessons, including unplaced ones, so the allocation covers lessons not yet
    // placed.
    fill_allocation(t, lessons);
}

bool save_example_school(Session& session, const QString& folder) {
    // The session's timetable and settings are replaced even when creating the folder or saving
    // fails later.
    make_example_school(session);
    if (!QDir().mkpath(folder)) return false;
    session.timetable_path = QDir(folder).filePath(example_set_name);
    session.modified = true;
    // Returns false on the first failed step; the settings file is written only after the
    // timetable has been saved.
    if (!save_timetable(session)) return false;
    return write_settings_file(session, QDir(folder).filePath(QStringLiteral("Planora.ini")), SettingsFileKind::Global)
        .ok;
}
