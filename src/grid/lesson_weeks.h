#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// is_lesson_in_week for many lessons and up to 64 weeks at once: each week
// text is tested once for all lessons that share it, and the excluded weeks once.

struct Settings;
struct Timetable;

class LessonWeeks {
public:
    LessonWeeks(const Settings& settings, const Timetable& timetable, std::vector<int> weeks);
    // Bit i is set when the lesson runs in weeks[i].
    uint64_t runs(int lesson);

private:
    const Settings& settings_;
    const Timetable& timetable_;
    std::vector<int> weeks_;
    uint64_t not_excluded_ = 0;
    QHash<QString, uint64_t> by_text_;
};
