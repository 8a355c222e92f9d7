#pragma once

#include "list_exports/timetable_lists.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <vector>

// The timetable lists as HTML files: one static page per chosen class,
// student, staff member and room, listing its lessons week by week and day
// by day.

// The bit a list of the kind sets in the link records' kinds mask when it
// lists a lesson: 2 class or student, 4 staff, 8 room.
int list_kind_bit(ListKind kind);

// The text with its e-mail and web addresses made into anchors, the rest
// kept as it stands.
QString html_with_links(const QString& text);

// The list files of one run. Listing a lesson adds the kind's bit (2 class or
// student, 4 staff, 8 room) to kinds_mask. week_done runs after each listed
// week; when it returns false no further weeks are listed, and the list is
// finished as it stands. The subjects and staff marked for the appended lists
// are cleared at the end of each list. A lesson's entry and a day's head are
// the same wherever lists of the run show them, so each is built once per run
// and copied after.
class HtmlListBuilder {
public:
    explicit HtmlListBuilder(TimetableLists& lists);
    // The list's file: its text in the code page and the CR LF that ends it.
    QByteArray build_file(const ListedTimetable& listed, int& kinds_mask,
                          const std::function<bool()>& week_done = {});

private:
    void append_entry(const ListedTimetable& listed, int lesson, ListByteBuffer& body);
    void append_day_head(const ListedDay& day, ListByteBuffer& body);

    TimetableLists& lists_;
    // Each lesson's entry in class and student, staff, and room lists; null until built.
    std::vector<std::array<QByteArray, 3>> entries_;
    // Each day's head, by week, day and whether it opens its week.
    QHash<qint64, QByteArray> day_heads_;
    qsizetype size_hint_ = 0;
};
