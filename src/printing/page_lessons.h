#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

struct Timetable;

// A lesson that a page may draw. With ask set, the page still asks whether
// the lesson belongs to it, with the check that reports a group list of one
// of the lesson's classes that is not a whole number of keys.
struct PageLesson {
    int lesson = 0;
    bool ask = false;
};

// The lessons that the class, student, staff and room pages of one print job
// may draw, found once for the job, so that a page visits its own entity's
// lessons and not every lesson of the school. Every list is in lesson order,
// the order in which the boxes are drawn (boxes may overlap). The lists are
// made from the timetable as it is when first asked for; a job prints a
// timetable that does not change while it runs.
class PageLessons {
public:
    // The text columns whose codes name a lesson's entities.
    enum Column { classes = 0, staff = 1, rooms = 2 };

    // The lessons whose text of the column holds the entity's code as one of
    // its aligned items.
    const std::vector<int>& named(const Timetable& timetable, Column column, int entity);

    // The lessons of a class page: those naming the class, and, with the
    // switches, those with added students of the class or with students of
    // the class in a group list of one of their classes.
    const std::vector<PageLesson>& of_class(const Timetable& timetable, bool added_students_shown,
                                            bool group_lists_shown, int class_index);

    // The lessons the student with the key is added to or is in a group list
    // of one of their classes.
    std::vector<PageLesson> with_student(const Timetable& timetable, const QString& key);

private:
    // A class's group list keys as the job read them; none when malformed.
    const std::optional<QString>& group_keys(const Timetable& timetable, int class_index);
    // Whether a group list of one of the lesson's classes is malformed.
    bool group_list_malformed(const Timetable& timetable, int lesson);
    // Calls f with the keys of each group list of the lesson's classes that
    // reads whole.
    template <typename F>
    void for_each_group_list(const Timetable& timetable, int lesson, F f);

    std::array<std::optional<std::vector<std::vector<int>>>, 3> named_;
    std::optional<std::vector<std::vector<PageLesson>>> classes_;
    // The switches the classes' lists were made for.
    std::pair<bool, bool> classes_shown_;
    std::optional<QHash<QString, std::vector<int>>> students_;
    std::vector<int> malformed_lessons_;
    std::unordered_map<int, std::optional<QString>> group_keys_;
};
