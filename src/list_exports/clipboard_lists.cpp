#include "list_exports/clipboard_lists.h"

#include "list_exports/list_lines.h"
#include "list_exports/list_run_start.h"
#include "list_exports/list_text_buffer.h"
#include "list_exports/timetable_lists.h"
#include "model/text_rules.h"
#include "output/appended_list_entries.h"
#include "output/export_names.h"
#include "session/session.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

void append_line(ListTextBuffer& text, QStringView line) {
    text += line;
    text += crlf;
}

// A stretch of the run's text, to be copied where the same lines come again.
struct TextBlock {
    qsizetype start = 0;
    qsizetype length = -1;  // not yet written
};

// The text of a lesson's block in each kind of list, lines and closing empty
// line: a lesson has the same block wherever a list of its kind shows it,
// so each is built once per run (its marks for the appended lists are set
// then, and would be set to the same again). A block is built where it first
// stands in the run's text, and copied from there after.
class LessonBlocks {
public:
    explicit LessonBlocks(int lesson_count) : blocks_(lesson_count + 1) {}

    // Appends the lesson's block for the kind of list to the run's text.
    void append(ListTextBuffer& text, TimetableLists& lists, ListKind kind, int lesson) {
        // Class and student lists show a lesson alike.
        const int group = kind == ListKind::staff ? 1 : kind == ListKind::rooms ? 2 : 0;
        TextBlock& block = blocks_[lesson][group];
        if (block.length < 0) {
            block.start = text.size();
            visit_lesson_lines(lists, kind, lesson,
                               [&text](std::optional<DetailLine>, QStringView line) { append_line(text, line); });
            text += crlf;
            block.length = text.size() - block.start;
            return;
        }
        text.append_own(block.start, block.length);
    }

private:
    std::vector<std::array<TextBlock, 3>> blocks_;
};

// The lines that are the same in every timetable of a run, made once: the
// school and the heading's weeks; a week's separator and a day's line with
// the empty line after it are written where they first stand and copied from
// there after.
class RunLines {
public:
    explicit RunLines(TimetableLists& lists)
        : lists_(lists),
          school_(school_line(lists.settings())),
          heading_weeks_(heading_week_text(lists.settings(), lists.selection())) {}

    void append_heading(ListTextBuffer& text, const ListedTimetable& listed) const {
        append_line(text, school_);
        append_line(text, heading_line(lists_.settings(), heading_weeks_, listed.name));
        text += crlf;
    }

    void append_week_separator(ListTextBuffer& text, int week) {
        TextBlock& block = week_separators_[week];
        if (block.length >= 0) {
            text.append_own(block.start, block.length);
            return;
        }
        block.start = text.size();
        text += u"------------ ";
        text += week_label(lists_.settings(), lists_.selection(), week);
        append_line(text, u" ------------");
        block.length = text.size() - block.start;
    }

    void append_day_line(ListTextBuffer& text, const ListedDay& day) {
        TextBlock& block = day_lines_[qint64(day.week) * 8 + day.day];
        if (block.length >= 0) {
            text.append_own(block.start, block.length);
            return;
        }
        block.start = text.size();
        append_line(text, day_line(lists_, day));
        text += crlf;
        block.length = text.size() - block.start;
    }

private:
    TimetableLists& lists_;
    const QString school_;
    const QString heading_weeks_;
    QHash<int, TextBlock> week_separators_;
    QHash<qint64, TextBlock> day_lines_;
};

void append_timetable(ListTextBuffer& text, TimetableLists& lists, RunLines& run_lines, LessonBlocks& blocks,
                      const ListedTimetable& listed) {
    const ExportSelection& selection = lists.selection();
    run_lines.append_heading(text, listed);
    const bool several_weeks = selection.last_row != selection.first_row;
    lists.for_each_day(listed, [&](const ListedDay& day) {
        if (day.first_of_week && several_weeks) run_lines.append_week_separator(text, day.week);
        run_lines.append_day_line(text, day);
        for (const int lesson : day.lessons) blocks.append(text, lists, listed.kind, lesson);
        text += crlf;
    });
    if (!selection.note.isEmpty()) {
        append_line(text, general_note_line(selection));
        text += crlf;
        text += crlf;
    }
}

}  // namespace

QString build_timetable_list_text(TimetableLists& lists) {
    ListTextBuffer text;
    LessonBlocks blocks(lists.timetable().lesson_count);
    RunLines run_lines(lists);
    for (const ListKind kind : {ListKind::classes, ListKind::students, ListKind::staff, ListKind::rooms}) {
        lists.for_each_candidate(kind, [&](const std::optional<ListedTimetable>& listed) {
            if (listed) append_timetable(text, lists, run_lines, blocks, *listed);
            return true;
        });
        if (kind != ListKind::rooms) text += crlf;
    }
    const Timetable& t = lists.timetable();
    if (lists.inputs().subject_list) {
        append_line(text, u"Ämnen");
        for (const QString& entry : subject_list_entries(t, lists.listed_subjects())) append_line(text, entry);
    }
    if (lists.inputs().staff_list) {
        text += crlf;
        append_line(text, u"Signaturer");
        for (const QString& entry : staff_list_entries(t, lists.listed_staff())) append_line(text, entry);
    }
    return text.take();
}

void copy_lists_to_clipboard(Session& session) {
    const std::optional<ExportSelection> selection = begin_list_run(session);
    if (!selection) return;
    const GroupListReport::Command command(session.group_lists);
    // The subjects and staff the lists mark for the appended lists, this run's own.
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    TimetableLists lists(session.timetable, session.settings, session.dialogs, session.group_lists,
                         list_print_inputs(session, *selection), listed_staff, listed_subjects);
    const QString text = build_timetable_list_text(lists);
    session.clipboard.set_text(text);
}
