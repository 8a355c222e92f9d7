/*
 * Exports the chosen timetables as HTML, with one page per timetable and week and an optional link
 * page. export_html_timetables checks the preconditions, then gives run_file_export a set of
 * steps: own_checks, prepare (which builds HtmlPages for the run), write, finish_files and the
 * link page upload. HtmlPages walks the kinds in turn (students or classes, then staff, then
 * rooms) over each week of the selection. For each timetable it asks HtmlPageLessons for that
 * week's shown lessons, builds each lesson's box once per page kind, and records every file and
 * link cell in the run's LinkRecords. HtmlPageLessons caches each entity's lessons and, for each
 * week position, whether each lesson is held.
 */
#include "export_pages/html_timetable_export.h"

#include "export_pages/html_timetable_page.h"
#include "model/settings.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/export_run.h"
#include "output/export_selection.h"
#include "output/file_export_run.h"
#include "output/link_files.h"
#include "output/pdf_file_names.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString html_title = QStringLiteral("HTML-export");
const QString check_title = QStringLiteral("Exportera scheman som HTML");
const QString timetable_link_page_name = QStringLiteral("scheman");

// "ALLA" chooses every timetable. Otherwise a designation counts only with a space on each side in
// chosen, so " A " matches A but " AB " does not, and the first and last need padding.
bool is_chosen(const QString& chosen, const QString& designation) {
    return chosen == QLatin1String("ALLA") || chosen.contains(u' ' + designation + u' ');
}

// The kinds of timetable in the order they are exported.
enum class HtmlKind { students, classes, staff, rooms };

// The word that follows the two-digit section number in a link section title.
QString kind_word(HtmlKind kind) {
    switch (kind) {
    case HtmlKind::students:
        return QStringLiteral("Elever");
    case HtmlKind::classes:
        return QStringLiteral("Klasser");
    case HtmlKind::staff:
        return QStringLiteral("Personal");
    case HtmlKind::rooms:
        return QStringLiteral("Salar");
    }
    return {};
}

// Students and classes share the class page kind; write_timetable and lesson_box also use these
// values, less page_class, as the index of box_index_.
int kind_page(HtmlKind kind) {
    switch (kind) {
    case HtmlKind::staff:
        return page_staff;
    case HtmlKind::rooms:
        return page_room;
    default:
        return page_class;
    }
}

// Each selection row gives its week code, and only weeks within selection.weeks are kept, in row
// order. A week's place in this vector is the position that HtmlPageLessons and week_prefixes_
// use.
std::vector<int> run_weeks(const Settings& settings, const ExportSelection& selection) {
    std::vector<int> weeks;
    for (int row = selection.first_row; row <= selection.last_row; ++row) {
        const int week = get_row_week_code(row);
        if (is_week_in_spec(settings, week, selection.weeks)) weeks.push_back(week);
    }
    return weeks;
}

// One run of the export while it writes its pages: they draw from the
// inputs, the choices and the run's selection, and the run keeps the records.
class HtmlPages {
public:
    HtmlPages(FileExportRun& run, const ExportPageInputs& inputs, const HtmlTabChoices& choices)
        : run_(run),
          inputs_(inputs),
          settings_(inputs.settings),
          timetable_(inputs.timetable),
          choices_(choices),
          weeks_(run_weeks(settings_, run.selection)),
          lessons_(settings_, timetable_, inputs.group_lists, inputs.marks, weeks_),
          h_(html_ten_minute_height(settings_)),
          extension_(export_file_extension(0, {choices.aspx, false, false}, false)),
          box_bytes_(settings_) {
        // A lesson has at most one box on pages of each of the three kinds.
        box_bytes_.reserve(3 * timetable_.lesson_count);
        // Prefixes are padded to four digits, so week 7 gives "0007-"; label.mid(5) in
        // write_timetable removes exactly these five characters.
        for (const int week : weeks_) week_prefixes_.append(QStringLiteral("%1-").arg(week, 4, 10, QLatin1Char('0')));
        // A timetable named like the link page gets a page of its own.
        if (choices_.link_page) run_.records.reserve_file_name(timetable_link_page_name + extension_);
    }

    // Writes every kind's pages; false when "Avbryt" stopped it.
    bool write();
    // The link box or link page, after pages that were not cancelled.
    // Writes the link box or link page when the tab asks for one; true when
    // it was written.
    bool finish(const HtmlLinkPageStep& link_page);

private:
    // One entry of a kind's list: a chosen or found timetable, or none.
    struct Entry {
        // The entity's number in its list, or, for a student, the index found by key.
        int index = 0;
        QString name;
        QString page_name;  // the name as the page shows it
    };
    QList<std::optional<Entry>> entries(HtmlKind kind) const;
    const std::vector<int>& entry_lessons(HtmlKind kind, int index, int position);
    bool write_kind(HtmlKind kind, bool first_kind);
    int lesson_box(int page_kind, int lesson);
    // Writes the page of the week at the position in weeks_.
    void write_timetable(HtmlKind kind, const Entry& entry, int position, const HtmlPageHeader& header);

    FileExportRun& run_;
    const ExportPageInputs& inputs_;
    const Settings& settings_;
    const Timetable& timetable_;
    const HtmlTabChoices& choices_;
    // The chosen weeks of the selection's rows, in order.
    const std::vector<int> weeks_;
    // Declared after weeks_ so that weeks_ is already built when the constructor passes it here.
    HtmlPageLessons lessons_;
    // The height of ten minutes on a page; own_checks refuses a run where it is not above zero.
    const float h_;
    const QString extension_;
    // The file names' week prefixes in weekly scheduling, by position in weeks_.
    QStringList week_prefixes_;
    // Set by write: true when the selection has a single row. It chooses the link grid layout and
    // the text of each file's link.
    bool one_week_ = true;
    // The counters of the kind being written, reset by write_kind at the start of each kind.
    LinkKindCounters link_;
    // Each lesson's box by page kind (class, staff, room), made once a run:
    // it is the same on every page of the kind and in every week. The index
    // holds a box's index in box_bytes_ plus 1, 0 before it is made.
    std::array<std::vector<int>, 3> box_index_;
    HtmlBoxBytes box_bytes_;
    // The page being written, its room kept from page to page.
    ByteOut page_;
    // The boxes of the page being written, cleared and reused for each page.
    std::vector<int> page_boxes_;
    // What each lesson's boxes share on pages of every kind, indexed alike.
    std::vector<int> texts_index_;
};

// Gives one element per entity, in list order, with nullopt for one that is not chosen or not
// found. write_kind skips those but still checks for a stop at each.
QList<std::optional<HtmlPages::Entry>> HtmlPages::entries(HtmlKind kind) const {
    QList<std::optional<Entry>> list;
    const ExportSelection& selection = run_.selection;
    const auto designations = [&](const auto& names, int count, const QString& chosen) {
        for (int i = 1; i <= count; ++i) {
            const QString& name = names[size_t(i)];
            if (is_chosen(chosen, name))
                list.append(Entry{i, name, name});
            else
                list.append(std::nullopt);
        }
    };
    switch (kind) {
    case HtmlKind::students: {
        const QString& keys = inputs_.selected_students;
        const QStringList names = student_page_names(timetable_, keys);
        // Keys are read four characters at a time, and a shorter tail is ignored. names is indexed
        // by key, so names[p / 4] is the name for this key.
        for (qsizetype p = 0; p + 4 <= keys.size(); p += 4) {
            const int student = find_student(timetable_, keys.mid(p, 4));
            if (student == 0) {
                list.append(std::nullopt);
                continue;
            }
            const QString& name = names[p / 4];
            // Only a student's name is escaped for the page; designations go in as they stand.
            list.append(Entry{student, name, name.toHtmlEscaped()});
        }
        break;
    }
    case HtmlKind::classes:
        designations(timetable_.class_designations, timetable_.class_count, selection.classes);
        break;
    case HtmlKind::staff:
        designations(timetable_.staff_signatures, timetable_.staff_count, selection.staff);
        break;
    case HtmlKind::rooms:
        designations(timetable_.room_designations, timetable_.room_count, selection.rooms);
        break;
    }
    return list;
}

// Rooms, and any value not listed, reach of_room after the switch.
const std::vector<int>& HtmlPages::entry_lessons(HtmlKind kind, int index, int position) {
    switch (kind) {
    case HtmlKind::students:
        return lessons_.of_student(index, position);
    case HtmlKind::classes:
        return lessons_.of_class(index, position);
    case HtmlKind::staff:
        return lessons_.of_staff(index, position);
    case HtmlKind::rooms:
        break;
    }
    return lessons_.of_room(index, position);
}

// Returns the index of the lesson's box for the page kind, making the box on first use. Both
// caches store index plus 1 so that 0 means not made yet: a box made at index 0 is stored as 1,
// and a later call returns 1 - 1 = 0. The texts a lesson's boxes share are added once and reused
// for all three page kinds.
int HtmlPages::lesson_box(int page_kind, int lesson) {
    std::vector<int>& boxes = box_index_[size_t(page_kind - page_class)];
    // Sized on first use to lesson_count + 1, because lessons are numbered from 1.
    if (boxes.empty()) boxes.resize(size_t(timetable_.lesson_count) + 1);
    int& box = boxes[size_t(lesson)];
    if (box > 0) return box - 1;
    if (texts_index_.empty()) texts_index_.resize(size_t(timetable_.lesson_count) + 1);
    int& texts = texts_index_[size_t(lesson)];
    if (texts == 0)
        texts = box_bytes_.add_texts(settings_, timetable_, inputs_.marks.work_unit_names_shown, lesson) + 1;
    const int made = box_bytes_.add(settings_, timetable_, page_kind, lesson, h_, texts - 1);
    box = made + 1;
    return made;
}

// Collects the page's boxes, records the kind, the section title, the file and the link cell, then
// writes the page.
void HtmlPages::write_timetable(HtmlKind kind, const Entry& entry, int position, const HtmlPageHeader& header) {
    LinkRecords& records = run_.records;
    const int page_kind = kind_page(kind);
    std::vector<int>& boxes = page_boxes_;
    boxes.clear();
    for (const int lesson : entry_lessons(kind, entry.index, position)) {
        boxes.push_back(lesson_box(page_kind, lesson));
        // Set once per lesson, so a kind whose timetables have no lessons adds no bit to the mask.
        records.export_kinds_mask |= export_kind_bit(page_kind);
    }
    // The title is made once per kind, at its first timetable, from the section where the kind
    // began: staff starting in section 3 gives "03Personal".
    if (!link_.title_recorded) {
        ++records.link_section_count;
        records.link_section_title(records.link_section_count) =
            QStringLiteral("%1").arg(link_.first_section, 2, 10, QLatin1Char('0')) + kind_word(kind);
        link_.title_recorded = true;
    }
    // The kind has had a timetable, with a page or without.
    link_.wrote_file = true;

    // A page is written for a timetable with lessons, or for every timetable when link_box is -1.
    const bool page = !boxes.empty() || settings_.link_box == -1;
    // A student's name comes from the student list, which the link pages escape.
    const bool outside = kind == HtmlKind::students;
    int file = 0;
    QString file_name;
    if (page) {
        // In weekly mode the label begins with the week prefix, as in "0012-7A", so each week's
        // page gets its own file.
        const QString label = settings_.weekly_mode == 1 ? week_prefixes_[size_t(position)] + entry.name : entry.name;
        file_name = strip_colons_and_dots(label) + extension_;
        // A name of only ":" and "." would give a hidden file named by its extension alone.
        if (file_name.startsWith(u'.')) throw ExportFailure(QStringLiteral("Filnamnet blir tomt för ") + label);
        // A class and a room of one designation get pages of their own.
        file_name = records.unused_file_name(file_name);
        // With a single week the link text drops the five-character prefix and leaves "7A"; over
        // several weeks it keeps the full label.
        file = records.add_file(file_name, settings_.weekly_mode == 1 && one_week_ ? label.mid(5) : label, 0,
                                outside, page_kind);
    }
    LinkGridRules rules;
    // A single week lays out its cells by initial. Several weeks give named columns and start a
    // new section when a row fills.
    rules.new_section_when_row_full = !one_week_;
    rules.group_by_initial = one_week_;
    rules.name_columns = !one_week_;
    // Called also when no page is written, with file 0, so the timetable still gets its cell.
    record_link_cell(records, link_, rules, entry.name, file, outside);
    if (!page) return;

    // Truncated rather than replaced, so the buffer's room is reused for the next page.
    page_.truncate(0);
    append_html_timetable_page(page_, header, entry.page_name, box_bytes_, boxes);
    QString error;
    // fromRawData wraps page_ without copying, so the save has to finish before page_ changes.
    if (!save_html_timetable_page(run_.written_path(file_name), QByteArray::fromRawData(page_.data(), page_.size()),
                                  error))
        throw ExportFailure(error);
    ++run_.files_written;
}

// Each kind after the first starts a new link section, unless the kind before it wrote no
// timetable. Every week then restarts at that section, with a new row and column 0.
bool HtmlPages::write_kind(HtmlKind kind, bool first_kind) {
    LinkRecords& records = run_.records;
    if (!first_kind && link_.wrote_file) ++records.link_section;
    link_ = LinkKindCounters{};
    link_.first_section = records.link_section;
    const QList<std::optional<Entry>> list = entries(kind);
    UserDialogs& dialogs = inputs_.dialogs;
    for (size_t position = 0; position < weeks_.size(); ++position) {
        const int week = weeks_[position];
        records.link_section = link_.first_section;
        ++link_.row;
        link_.column = 0;
        std::optional<HtmlPageHeader> header;
        for (const std::optional<Entry>& entry : list) {
            if (entry) {
                // The header is made only for a week with a chosen timetable, and once for all of
                // that week's timetables.
                if (!header) header = html_page_header(settings_, dialogs, run_.selection.period_text, week);
                write_timetable(kind, *entry, int(position), *header);
            }
            // Checked after every entry, chosen or not; a stop ends the whole export with false.
            if (run_.yield_stops()) return false;
        }
    }
    return true;
}

// With students selected, their pages take the place of the class pages; export_html_timetables
// refuses a selection that has both.
bool HtmlPages::write() {
    const ExportSelection& selection = run_.selection;
    one_week_ = selection.first_row == selection.last_row;
    const HtmlKind first = inputs_.selected_students.isEmpty() ? HtmlKind::classes : HtmlKind::students;
    for (const HtmlKind kind : {first, HtmlKind::staff, HtmlKind::rooms})
        if (!write_kind(kind, kind == first)) return false;
    // A last kind that wrote nothing takes the section counter back by one.
    if (!link_.wrote_file) --run_.records.link_section;
    return true;
}

// Writes nothing when the tab asks for no link page or no step is given. The title covers the
// weeks of the selection's first and last rows.
bool HtmlPages::finish(const HtmlLinkPageStep& link_page) {
    if (!choices_.link_page || !link_page) return false;
    const ExportSelection& selection = run_.selection;
    const QString title = html_link_title(settings_, selection.period_text, get_row_week_code(selection.first_row),
                                          get_row_week_code(selection.last_row));
    return link_page(inputs_, run_, run_.folder + timetable_link_page_name + extension_, title, link_kind_html);
}

}  // namespace

// Only the first of aspx_checks decides the extension of the HTML files.
HtmlTabChoices read_html_tab_choices(const ExportDialogState& state) {
    HtmlTabChoices choices;
    choices.link_page = state.html_link_page_check;
    choices.upload = state.html_upload_check;
    choices.aspx = state.aspx_checks[0];
    return choices;
}

// shown_ marks each lesson 1 or 0, with index 0 as a placeholder. A lesson is left out when the
// hide mark is on and its subject is kept out of the collision check. It is also left out unless
// it has a day and lies within the school day: it must start at day_start or later, and start plus
// length / 5 must not pass day_end. For example, start 480 with length 300 ends at 540.
HtmlPageLessons::HtmlPageLessons(const Settings& settings, const Timetable& timetable, GroupListReport& group_lists,
                                 const PageViewMarks& marks, std::vector<int> weeks)
    : settings_(settings),
      timetable_(timetable),
      group_lists_(group_lists),
      marks_(marks),
      in_weeks_(settings, timetable, std::move(weeks)),
      held_(in_weeks_.weeks().size()) {
    shown_.reserve(size_t(timetable.lesson_count) + 1);
    shown_.push_back(0);
    for (int l = 1; l <= timetable.lesson_count; ++l) {
        const LessonRow& row = timetable.lesson_table[size_t(l)];
        // Clamped so that the subject index stays between 0 and block_subject.
        const int subject = std::clamp(int(row[col_subject]), 0, int(block_subject));
        const bool hidden = marks.hide_unchecked_subjects && timetable.subject_no_collision_check[size_t(subject)] == 1;
        const int start = row[col_start];
        const bool inside = row[col_day] > 0 && start >= settings.day_start &&
                            start + row[col_length] / 5.0 <= settings.day_end;
        shown_.push_back(hidden || !inside ? 0 : 1);
    }
}

// Finds an entity's lessons once through find, then filters them for the week at position. held_
// keeps, for each position, whether each lesson is held: -1 while unknown, then 1 or 0 from
// in_weeks_. The answer lives in answer_, so it stays valid only until the next call.
template <typename Find>
const std::vector<int>& HtmlPageLessons::in_week(std::vector<Found>& found, int index, int position,
                                                 const Find& find) {
    if (size_t(index) >= found.size()) found.resize(size_t(index) + 1);
    Found& lessons = found[size_t(index)];
    if (!lessons.made) {
        lessons.lessons = find();
        lessons.made = true;
    }
    std::vector<signed char>& held = held_[size_t(position)];
    // Sized like shown_: one entry per lesson, plus index 0.
    if (held.empty()) held.resize(shown_.size(), -1);
    answer_.clear();
    for (const int l : lessons.lessons) {
        signed char& is_held = held[size_t(l)];
        if (is_held < 0) {
            const std::vector<int>& positions = in_weeks_.of(l);
            is_held = std::find(positions.begin(), positions.end(), position) != positions.end() ? 1 : 0;
        }
        if (is_held == 1) answer_.push_back(l);
    }
    return answer_;
}

// Returns the lessons whose code list names the entity index, from an index built on the first
// call for these lists. An index outside 0 to 999 gives no lessons.
std::span<const int> HtmlPageLessons::holding_code(CodeIndex& codes, const std::vector<QString>& lists, int index) {
    if (index < 0 || index >= 1000) return {};
    if (codes.first.empty()) {
        // Each aligned item "005X" names entity 5, as contains_code_item
        // reads it; a lesson counts once for an entity. The pairs are read
        // in one walk, then placed by entity in row order, so that every
        // entity's lessons lie in one array.
        std::vector<std::pair<int, int>> pairs;  // entity, lesson
        pairs.reserve(size_t(timetable_.lesson_count) * 2);
        std::vector<int> last(1000, 0);
        for (int l = 1; l <= timetable_.lesson_count; ++l) {
            if (!shown_[size_t(l)]) continue;
            const QString& list = lists[size_t(l)];
            const char16_t* c = reinterpret_cast<const char16_t*>(list.constData());
            const auto digit = [](char16_t d) { return d >= u'0' && d <= u'9'; };
            for (qsizetype i = 0; i + 4 <= list.size(); i += 4, c += 4) {
                // An item that is not three digits and an "X" is skipped; the walk keeps moving in
                // steps of four characters.
                if (!digit(c[0]) || !digit(c[1]) || !digit(c[2]) || c[3] != u'X') continue;
                const int entity = (c[0] - u'0') * 100 + (c[1] - u'0') * 10 + (c[2] - u'0');
                if (last[size_t(entity)] == l) continue;
                last[size_t(entity)] = l;
                pairs.emplace_back(entity, l);
            }
        }
        // A counting sort. first[e + 1] first counts entity e's lessons, and the running sum turns
        // first[e] into the start of e's lessons: counts of 2 for entity 0 and 3 for entity 1 give
        // first 0, 2, 5.
        codes.first.assign(1001, 0);
        for (const auto& [entity, l] : pairs) ++codes.first[size_t(entity) + 1];
        for (size_t e = 1; e <= 1000; ++e) codes.first[e] += codes.first[e - 1];
        codes.lessons.resize(pairs.size());
        // next holds each entity's next free slot, starting at its first.
        std::vector<int> next(codes.first.begin(), codes.first.end() - 1);
        for (const auto& [entity, l] : pairs) codes.lessons[size_t(next[size_t(entity)]++)] = l;
    }
    return std::span<const int>(codes.lessons).subspan(size_t(codes.first[size_t(index)]),
                                                       size_t(codes.first[size_t(index) + 1] - codes.first[size_t(index)]));
}

// Without students, or with neither mark on, a class's lessons are just those that code it.
// Otherwise every shown lesson is tested, in row order.
const std::vector<int>& HtmlPageLessons::of_class(int class_index, int position) {
    return in_week(found_[1], class_index, position, [&] {
        const std::span<const int> coded = holding_code(by_code_[0], timetable_.lesson_classes, class_index);
        // Students of the class in other lessons count only with these menu items.
        if (timetable_.student_count == 0 || !(marks_.added_students_shown || marks_.group_lists_shown))
            return std::vector<int>(coded.begin(), coded.end());
        std::vector<int> lessons;
        for (int l = 1; l <= timetable_.lesson_count; ++l) {
            if (!shown_[size_t(l)]) continue;
            if (std::find(coded.begin(), coded.end(), l) != coded.end() ||
                has_class_students_in_lesson(timetable_, group_lists_, marks_.added_students_shown,
                                             marks_.group_lists_shown, class_index, l) == 1)
                lessons.push_back(l);
        }
        return lessons;
    });
}

const std::vector<int>& HtmlPageLessons::of_student(int student, int position) {
    return in_week(found_[0], student, position, [&] {
        const QString& key = timetable_.student_table[size_t(student)].key;
        // A student whose class is not in the class list takes no class's
        // lessons: "000X" is the code of a lesson without classes.
        const int class_index = find_student_class(timetable_, student);
        const QString class_code = class_index > 0 ? make_entity_code(class_index) : QString();
        std::vector<int> lessons;
        for (int l = 1; l <= timetable_.lesson_count; ++l) {
            if (!shown_[size_t(l)]) continue;
            // Removal wins: a student removed from a lesson is left out even when the class, the
            // added list or a group list would bring the lesson in.
            if (contains_code_item(timetable_.lesson_removed_students[size_t(l)], key) == 1) continue;
            if ((class_index > 0 && contains_code_item(timetable_.lesson_classes[size_t(l)], class_code) == 1) ||
                contains_code_item(timetable_.lesson_added_students[size_t(l)], key) == 1 ||
                is_student_in_lesson_groups(timetable_, group_lists_, key, l) == 1)
                lessons.push_back(l);
        }
        return lessons;
    });
}

// Working time first, then the unchecked subjects, then the rest, so that
// ordinary lessons lie over the working time they overlap.
const std::vector<int>& HtmlPageLessons::of_staff(int staff, int position) {
    return in_week(found_[2], staff, position, [&] {
        const std::span<const int> coded = holding_code(by_code_[1], timetable_.lesson_staff, staff);
        const auto pass = [this](int l) {
            const size_t subject =
                size_t(std::clamp(int(timetable_.lesson_table[size_t(l)][col_subject]), 0, int(block_subject)));
            return timetable_.subject_kinds[subject] == -1                ? 1
                   : timetable_.subject_no_collision_check[subject] == 1 ? 2
                                                                          : 3;
        };
        // Each pass in row order: the order of a stable sort by pass.
        std::vector<signed char> passes(coded.size());
        for (size_t i = 0; i < coded.size(); ++i) passes[i] = static_cast<signed char>(pass(coded[i]));
        std::vector<int> lessons;
        lessons.reserve(coded.size());
        // For example, coded lessons 4, 9, 2 with passes 3, 1, 3 come out as 9, 4, 2.
        for (signed char p = 1; p <= 3; ++p)
            for (size_t i = 0; i < coded.size(); ++i)
                if (passes[i] == p) lessons.push_back(coded[i]);
        return lessons;
    });
}

const std::vector<int>& HtmlPageLessons::of_room(int room, int position) {
    return in_week(found_[3], room, position, [&] {
        // A room's lessons are only those that code it, in row order.
        const std::span<const int> coded = holding_code(by_code_[2], timetable_.lesson_rooms, room);
        return std::vector<int>(coded.begin(), coded.end());
    });
}

// Outside weekly mode the title names no period. A period text without ";" is appended as it
// stands; otherwise the title names the weeks, as "vecka" for one week and "v first - v last" for
// several.
QString html_link_title(const Settings& settings, const QString& period_text, int first_week, int last_week) {
    QString title = QStringLiteral("Scheman - webbvisning");
    if (settings.weekly_mode != 1) return title;
    if (!period_text.isEmpty() && !period_text.contains(u';')) return title + u' ' + period_text;
    if (first_week == last_week) return title + QStringLiteral(" vecka ") + format_week_number(settings, first_week);
    return title + QStringLiteral(" v ") + format_week_number(settings, first_week) + QStringLiteral(" - v ") +
           format_week_number(settings, last_week);
}

FileExportValues html_export_values(const Settings& settings, const ExportDialogState& state) {
    FileExportValues values;
    values.export_folder = settings.export_folder_html;
    values.remote_folder = settings.upload_folder_html;
    values.upload = state.html_upload_check;
    values.status_line = &ExportDialogState::html_status_label;
    values.title = check_title;
    values.folder_message = QStringLiteral("Exportmapp ej vald i Planora.ini.");
    values.folder_title = QStringLiteral("Export av schemalistor");
    values.upload_title = QStringLiteral("Uppladdning av schemalistor");
    values.password_title = QStringLiteral("Uppladdning av PDF-filer");
    values.question_title = check_title;
    values.question_start = QStringLiteral("Vill du exportera valda scheman (");
    values.question_format = QStringLiteral("som HTML i mappen ");
    values.keep_address_slashes = true;
    values.clear_status = false;
    values.error_title = html_title;
    // The transfer stage gets the ftp message, and every other stage the file-creation message,
    // each followed by the description on a new line.
    values.error_text = [](int stage, const QString& description) {
        return (stage == int(ExportErrorStage::transfer) ? QStringLiteral("Fel vid ftp-överföring.")
                                                          : QStringLiteral("Fel vid skapande av html-filer.")) +
               QStringLiteral("\r\n") + description;
    };
    return values;
}

void export_html_timetables(Session& session, const HtmlLinkPageStep& link_page, const ExportRunControls& controls) {
    const Settings& settings = session.settings;
    // A timetable without lessons exports nothing and shows no message.
    if (session.timetable.lesson_count == 0) return;
    if (settings.days_per_week == 7) {
        session.dialogs.message(QStringLiteral("HTML-export är inte tillgänglig för 7-dagarsscheman."), check_title,
                                MessageIcon::Exclamation);
        return;
    }
    // The values and the tab's choices are read once the export settings
    // set of an automatic export is in the dialog.
    run_file_export(session, [&](const ExportSelection& selection) {
        const FileExportValues values = html_export_values(settings, session.export_dialog);
        const HtmlTabChoices choices = read_html_tab_choices(session.export_dialog);
        FileExportRun run(session, values, controls);
        run.selection = selection;
        // Checked for each selection, because HtmlPages writes either student pages or class
        // pages, never both.
        if (!selection.classes.trimmed().isEmpty() && !session.selected_students.isEmpty()) {
            session.dialogs.message(QStringLiteral("Klass- och elevscheman kan inte exporteras tillsammans."),
                                    check_title, MessageIcon::Exclamation);
            return;
        }
        // Taken once for the run; the pages then read these values and not the session.
        const ExportPageInputs inputs = export_page_inputs(session);
        std::optional<HtmlPages> pages;
        bool link_page_written = false;
        FileExportSteps steps;
        // Refuses a selection that names no timetable when no students are chosen either.
        steps.own_checks = [&inputs](FileExportRun& run) {
            if (run.selection.names_no_timetable() && inputs.selected_students.isEmpty()) {
                inputs.dialogs.message(QStringLiteral("Inga val gjorda."), check_title, MessageIcon::Exclamation);
                return false;
            }
            // No page can be laid out for a school day without length.
            if (html_ten_minute_height(inputs.settings) > 0) return true;
            inputs.dialogs.message(
                run.values.error_text(0, QStringLiteral("Skoldagens sluttid måste ligga efter starttiden.")),
                html_title, MessageIcon::Exclamation);
            return false;
        };
        steps.prepare = [&](FileExportRun& run) {
            ExportSelection& chosen = run.selection;
            // start_at_todays_week may change the selection before HtmlPages reads it, so the
            // weeks are taken after this call.
            start_at_todays_week(settings, inputs.todays_week, settings.show_passed_weeks == 1, chosen);
            run.records = LinkRecords{};
            // The mask starts from weekly_mode, and write_timetable adds a bit for each page kind
            // it writes.
            run.records.export_kinds_mask = settings.weekly_mode;
            run.records.link_section = 1;
            // Built only here, so write and finish_files, which dereference pages, depend on
            // prepare having run first.
            pages.emplace(run, inputs, choices);
        };
        steps.write = [&](FileExportRun&) { pages->write(); };
        steps.finish_files = [&](FileExportRun&) { link_page_written = pages->finish(link_page); };
        // A link page that could not be written is not sent: neither a stale
        // earlier one nor a missing file.
        steps.link_page_upload = [&](FileExportRun& run) {
            if (!link_page_written) return UploadFile{};
            const QString name =
                timetable_link_page_name + export_file_extension(0, {choices.aspx, false, false}, false);
            return UploadFile{name, run.folder + name, name};
        };
        run_export_frame(run, steps);
    });
}

// Builds the link page from the records the pages kept and from the row span of the selection.
bool write_html_link_page(const ExportPageInputs& inputs, FileExportRun& run, const QString& path,
                          const QString& title, int link_kind) {
    const LinkFilesSource source{run.records,    inputs.timetable,        inputs.settings,
                                 inputs.dialogs, run.selection.first_row, run.selection.last_row};
    return write_link_files_page(source, path, title, link_kind);
}

// The plain entry point passes write_html_link_page as the link page step; the other overload
// takes any step in its place.
void export_html_timetables(Session& session, const ExportRunControls& controls) {
    export_html_timetables(session, write_html_link_page, controls);
}
