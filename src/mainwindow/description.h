#pragma once

#include <QString>

struct Session;

// The description box under the overview list: the description of one
// lesson with the staff allocation's notes for it. The box only shows what
// these functions build; all texts are joined with CR LF.

// What a call leaves in the box: changed is false when the box keeps its text.
struct DescriptionUpdate {
    bool changed = false;
    QString text;
};

// The line of a block: "SPÄRR MÅN  8.00- 9.00  (60 min)".
QString block_description_text(const Session& session, int lesson);

// The lesson's lines: subject and number, flags, classes, added and removed
// students, group-list students, staff, rooms, time, division scope,
// percentages, weeks and note. A malformed group list shows its message.
QString lesson_description_text(Session& session, int lesson);

// The allocation's notes for the lesson: the note of the last subject post of
// its subject that shares a class with it, then for each of its staff members
// with a wish text or a matching staff-post note the signature, the
// class-teacher text, the wish text and "> " with the note.
QString allocation_notes_text(const Session& session, int lesson);

// Describes the lesson in the box, which holds box_text now. A block is
// described anew on every call and leaves described_lesson alone; another
// lesson is described once until described_lesson changes, except during a
// length change by mouse (resize_active), which shows the lesson's lines
// alone on every call. A lesson of 0 or less empties the box.
DescriptionUpdate show_lesson_description(Session& session, int lesson, const QString& box_text,
                                          bool resize_active);

// After a change of the timetable: the lesson that the box describes, when
// it describes one, described anew from its row as it is now; an emptied row
// empties the box.
DescriptionUpdate refresh_lesson_description(Session& session, const QString& box_text);
