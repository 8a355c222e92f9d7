#include "list_exports/clipboard_lists.h"

#include "list_exports/list_lines.h"
#include "list_exports/timetable_lists.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

const QString line_end = QStringLiteral("\r\n");

void append_line(QString& text, const QString& line) {
    text += line;
    text += line_end;
}

// The text of a lesson's block in each kind of list, lines and closing empty
// line: a lesson has the same block wherever a list of its kind shows it,
// so each is built once per run (its marks for the appended lists are set
// then, and would be set to the same again). A block is built where it first
// stands in the run's text, and copied from there after.
class LessonBlocks {
public:
    explicit LessonBlocks(int lesson_count) : blocks_(lesson_count + 1) {}

    // Appends the lesson's block for the kind of list to the run's text.
    void append(QString& text, TimetableLists& lists, ListKind kind, int lesson) {
        // Class and student lists show a lesson alike.
        const int group = kind == ListKind::staff ? 1 : kind == ListKind::rooms ? 2 : 0;
        Block& block = blocks_[lesson][group];
        if (block.length < 0) {
            block.start = text.size();
            visit_lesson_lines(lists, kind, lesson,
                               [&text](std::optional<DetailLine>, const QString& line) { append_line(text, line); });
            text += line_end;
            block.length = text.size() - block.start;
            return;
        }
        // Room first, growing as appending would, so that the copy's source
        // stays where it is.
        if (text.capacity() - text.size() < block.length)
            text.reserve(std::max(2 * text.capacity(), text.size() + block.length));
        text.append(text.constData() + block.start, block.length);
    }

private:
    struct Block {
        qsizetype start = 0;
        qsizetype length = -1;  // not yet built
    };
    std::vector<std::array<Block, 3>> blocks_;
};

void append_timetable(QString& text, TimetableLists& lists, LessonBlocks& blocks, const ListedTimetable& listed) {
    const Settings& settings = lists.settings();
    const ExportSelection& selection = lists.selection();
    append_line(text, school_line(settings));
    append_line(text, heading_line(settings, selection, listed.name));
    text += line_end;
    const bool several_weeks = selection.last_row != selection.first_row;
    lists.for_each_day(listed, [&](const ListedDay& day) {
        if (day.first_of_week && several_weeks)
            append_line(text, QStringLiteral("------------ ") + week_label(settings, selection, day.week) +
                                  QStringLiteral(" ------------"));
        append_line(text, day_line(lists, day));
        text += line_end;
        for (const int lesson : day.lessons) blocks.append(text, lists, listed.kind, lesson);
        text += line_end;
    });
    if (!selection.note.isEmpty()) {
        append_line(text, general_note_line(selection));
        text += line_end;
        text += line_end;
    }
}

}  // namespace

QString build_timetable_list_text(TimetableLists& lists) {
    QString text;
    LessonBlocks blocks(lists.timetable().lesson_count);
    for (const ListKind kind : {ListKind::classes, ListKind::students, ListKind::staff, ListKind::rooms}) {
        lists.for_each_candidate(kind, [&](const std::optional<ListedTimetable>& listed) {
            if (listed) append_timetable(text, lists, blocks, *listed);
            return true;
        });
        if (kind != ListKind::rooms) text += line_end;
    }
    const Timetable& t = lists.timetable();
    if (lists.inputs().subject_list) {
        append_line(text, QStringLiteral("Ämnen"));
        for (const QString& entry : subject_list_entries(t, lists.listed_subjects())) append_line(text, entry);
    }
    if (lists.inputs().staff_list) {
        text += line_end;
        append_line(text, QStringLiteral("Signaturer"));
        for (const QString& entry : staff_list_entries(t, lists.listed_staff())) append_line(text, entry);
    }
    return text;
}

void copy_lists_to_clipboard(Session& session) {
    const std::optional<ExportSelection> selection = begin_list_run(session);
    if (!selection) return;
    ExportDialogState& state = session.export_dialog;
    TimetableLists lists(session.timetable, session.settings, session.dialogs, list_print_inputs(session, *selection),
                         state.listed_staff, state.listed_subjects);
    const QString text = build_timetable_list_text(lists);
    state.listed_staff.fill(0);
    state.listed_subjects.fill(0);
    session.clipboard.set_text(text);
}
