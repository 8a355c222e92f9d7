#include "overview/overview_list.h"

#include "model/changed_items.h"
#include "model/collision_index.h"
#include "model/fixed_tables.h"
#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_holds.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "overview/column_follower.h"
#include "overview/overview_rows.h"
#include "overview/unplaced_filters.h"
#include "overview/unplaced_order.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/staff_time.h"
#include "session/session.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>

// What a rebuild of "Ej utlagda" read and what it left. When only lessons'
// days or starts changed since, the next rebuild works out again just the
// lessons whose day changed and the unplaced lessons of their subjects that
// share a class with them: a lesson's weekday mask is made of the days of
// its subject's lessons sharing a class, and under the orders by subject,
// staff count and possible collisions, without a marked interval, nothing
// else that the list shows depends on another lesson's day.
struct UnplacedListBasis {
    QString view_kind_text;
    int order = 0;
    int16_t view_kind = 0;
    int16_t current_day = 0;
    int16_t current_student = 0;
    int16_t current_week = 0;
    float marked_interval_start = 0;
    float marked_interval_end = 0;
    Settings settings;
    EntityLists lists;
    std::array<StaffDetailRecord, max_staff_details + 1> staff_details{};
    QString student_key;
    // The filters' view texts, which depend only on what the basis compares.
    UnplacedFilters::ViewTexts view_texts;
    int lesson_count = 0;
    // The collision index's count of touched lessons when the copies below
    // were taken with the index in step: the lessons it logs after that are
    // the only ones that can differ from the copies (the removed students
    // excepted, which the index does not watch).
    uint64_t touches = 0;
    bool touches_known = false;
    std::vector<LessonRow> rows;
    std::array<std::vector<QString>, 6> texts;
    // The removed students' copy (the last of texts) follows its column's marks.
    ColumnFollower removed_students;
    // The lessons of each subject, by row; subjects stand while the basis does.
    std::vector<std::vector<int>> lessons_of_subject;
    // By lesson, whether the update under way works it out again; all 0
    // between updates.
    std::vector<char> redone;
    // Whether each lesson lies in the week shown (-1 not yet known), as the
    // filters found it; it depends only on what the basis compares.
    UnplacedFilters::WeekAnswers in_week;
    // The listed lessons in list order; by lesson, whether it is listed and
    // the value it is ordered by. The list stands ordered by value, then
    // lesson, so a listed lesson's place is found by binary search.
    std::vector<int16_t> listed;
    std::vector<char> in_list;
    std::vector<double> values;
    // What the rebuild left in the list.
    QString heading;
    uint64_t row_changes = 0;
    std::vector<int16_t> sort_keys;
    std::vector<int16_t> day_masks;
    // The first row whose second column shows text_shown (-1 none), while
    // text_row_known: kept from update to update, so that finding it again
    // reads only the rows that changed.
    QString text_shown;
    int text_row = -1;
    bool text_row_known = false;
};

namespace {

// The lesson texts the list of unplaced lessons reads.
std::array<const TrackedColumn<QString>*, 6> lesson_texts(const Timetable& t) {
    return {&t.lesson_classes, &t.lesson_staff,          &t.lesson_rooms,
            &t.lesson_weeks,   &t.lesson_added_students, &t.lesson_removed_students};
}

// Equal texts, at once when they share their characters.
bool same_text(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Equal values, at once when an array equals its copy by its bytes: equal
// bytes are equal numbers, and equal texts since they share their
// characters (an array of texts has no padding).
bool same_value(int16_t a, int16_t b) { return a == b; }
bool same_value(const QString& a, const QString& b) { return same_text(a, b); }
template <class T, std::size_t N>
bool same_value(const std::array<T, N>& a, const std::array<T, N>& b) {
    static_assert(std::is_trivially_copyable_v<T> || std::is_same_v<T, QString> ||
                  std::is_same_v<T, StaffDetailRecord>);
    return std::memcmp(static_cast<const void*>(a.data()), static_cast<const void*>(b.data()), sizeof a) == 0 ||
           a == b;
}

// Settings::operator==, at once when the copy equals the settings by its
// bytes: the settings hold numbers and texts only (no floating point), so
// equal bytes are equal numbers and texts that share their characters.
bool same_settings(const Settings& a, const Settings& b) {
    return std::memcmp(static_cast<const void*>(&a), static_cast<const void*>(&b), sizeof a) == 0 || a == b;
}

// The fields of the entity lists, each once; the list must follow the struct.
auto entity_fields(const EntityLists& l) {
    return std::tie(l.subject_list_text, l.class_list_text, l.staff_list_text, l.room_list_text, l.subject_count,
                    l.subject_designations, l.subject_designations_as_written, l.subject_full_names,
                    l.chosen_subject_colours, l.subject_has_colour, l.subject_colours, l.chosen_subject_greys,
                    l.subject_has_grey, l.subject_kinds, l.subject_no_collision_check, l.class_count,
                    l.class_designations, l.class_designations_as_written, l.class_descriptions, l.staff_count,
                    l.staff_signatures, l.staff_signatures_as_written, l.staff_names, l.staff_service_minutes,
                    l.staff_conditions, l.room_count, l.room_designations, l.room_designations_as_written,
                    l.room_descriptions, l.list_truncated, l.current_subject, l.current_class, l.current_staff,
                    l.current_room);
}
// A field added to the struct changes its size: it must join the list above.
static_assert(sizeof(EntityLists) == 86680, "entity_fields must name every field of EntityLists");

// EntityLists::operator==, fast for a copy that still shares the lists' texts.
bool same_lists(const EntityLists& a, const EntityLists& b) {
    return std::apply(
        [&](const auto&... x) {
            return std::apply([&](const auto&... y) { return (same_value(x, y) && ...); }, entity_fields(b));
        },
        entity_fields(a));
}

// The collision index in step with the table: refreshed, or taken as it
// is when the command that rebuilds the list has just brought it in step.
CollisionIndex& index_in_step(Session& session) {
    if (session.collision_index_in_step && session.collision_index) return *session.collision_index;
    return collision_index(session);
}

// A listed lesson's place in the order of "Ej utlagda": its value, then the lesson.
using ListKey = std::pair<double, int>;

ListKey key_of(const UnplacedListBasis& b, int lesson) {
    if (lesson < 1 || static_cast<std::size_t>(lesson) >= b.values.size())
        throw std::logic_error("A listed row names no lesson.");
    return {b.values[static_cast<std::size_t>(lesson)], lesson};
}

// The place in the listed order of the first lesson at or after key.
std::size_t listed_place(const UnplacedListBasis& b, const ListKey& key) {
    return static_cast<std::size_t>(
        std::partition_point(b.listed.begin(), b.listed.end(), [&](int16_t lesson) { return key_of(b, lesson) < key; }) -
        b.listed.begin());
}

// The first row of the first lesson at or after key: its separator when it
// opens a run of its subject, else its own row. A separator and a header
// always stand right before a lesson row, so each row is ordered by the
// first lesson row from it on.
std::size_t row_place(const OverviewRows& rows, const UnplacedListBasis& b, const ListKey& key) {
    auto before_key = [&](std::size_t r) {
        for (std::size_t k = r; k < rows.size(); ++k) {
            if (rows[k].kind == OverviewRowKind::lesson) return key_of(b, rows[k].lesson) < key;
            if (k == r + 2) throw std::logic_error("A header row stands before no lesson.");
        }
        return false;
    };
    std::size_t low = 0;
    std::size_t high = rows.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (before_key(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

enum class OverviewListKind { all, unplaced, subject, class_, staff, room, requested, none };

OverviewListKind list_kind_of(const QString& text) {
    if (text == list_all_lessons || text == list_all_shifts) return OverviewListKind::all;
    if (text == list_unplaced) return OverviewListKind::unplaced;
    if (text == list_subject || text == list_activity) return OverviewListKind::subject;
    if (text == list_class) return OverviewListKind::class_;
    if (text == list_staff) return OverviewListKind::staff;
    if (text == list_room || text == list_place) return OverviewListKind::room;
    if (text == requested_listing_kind) return OverviewListKind::requested;
    return OverviewListKind::none;
}

template <std::size_t N>
QString designation(const std::array<QString, N>& designations, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? designations[index] : QString();
}

// The minutes of the listed lessons: per subject and in total, teaching and other.
struct Sums {
    std::vector<int32_t> teaching = std::vector<int32_t>(block_subject + 1, 0);
    std::vector<int32_t> other = std::vector<int32_t>(block_subject + 1, 0);
    int32_t teaching_total = 0;
    int32_t other_total = 0;
};

// One rebuild of the list, step by step.
class Rebuild {
public:
    Rebuild(Session& session, OverviewListKind kind) : s_(session), t_(session.timetable), kind_(kind) {}
    void run();
    // The list of unplaced lessons brought in step with the lessons whose
    // day changed since the last rebuild, as run() would make it; false,
    // with nothing changed, when more than that changed.
    bool update_in_place();

private:
    bool keeps_basis() const;
    void keep_basis();
    // The lessons whose day changed since the basis, or nullopt when
    // anything else that the list reads changed; moved gets the lessons
    // whose day or start changed.
    std::optional<std::vector<int>> day_changes(UnplacedListBasis& b, const CollisionIndex& index,
                                                std::vector<int>& moved) const;
    LessonRowStyle row_style() const;
    void set_listed_rows();
    // The listed lessons marked in redone taken out, and again (ordered)
    // put in; only the stretch of rows between the first and the last place
    // that changes is made again.
    void update_listed_rows(const std::vector<char>& redone, const std::vector<int>& removed,
                            const std::vector<ListKey>& again);
    void take_object_code();
    void head_unplaced_list();
    bool holds_object_code(int lesson) const;
    bool listed(int lesson);
    void add_to_sums(int lesson);
    void append_totals();
    void append_rows();
    OverviewRow subject_header(int subject) const;
    void position_list();
    // The row of the lesson, -1 none.
    int row_of_lesson(int lesson) const;
    // The first row whose second column shows text, -1 none.
    int first_row_showing(const QString& text);

    Session& s_;
    Timetable& t_;
    OverviewListKind kind_;
    QString code_;
    QChar tag_;
    int order_ = -1;  // the sort order of "Ej utlagda"; -1 the default order of other lists
    bool sum_listing_ = false;
    Sums sums_;
    std::vector<int16_t> staff_figures_;
    std::optional<UnplacedFilters> filters_;
    std::vector<int> listed_;
    WeekCounts weeks_;
    // While the list is brought up to date: its basis, and the stretch of
    // rows replaced, [stretch_first_, stretch_old_end_) before and
    // [stretch_first_, stretch_new_end_) after.
    UnplacedListBasis* basis_ = nullptr;
    // The collision index in step, once a rebuild that keeps its basis has asked for it.
    CollisionIndex* index_ = nullptr;
    bool stretch_ = false;
    std::size_t stretch_first_ = 0;
    std::size_t stretch_old_end_ = 0;
    std::size_t stretch_new_end_ = 0;
    bool text_row_found_ = false;
};

void Rebuild::run() {
    take_object_code();
    const bool keeps = keeps_basis();
    if (kind_ == OverviewListKind::unplaced) head_unplaced_list();
    // The basis reads the index anyway: the filters compare class codes through it.
    if (keeps) {
        index_ = &index_in_step(s_);
        if (!index_->held()) filters_->use_index(*index_);
    }
    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson) {
        const LessonRow& row = t_.lesson_table[lesson];
        if (row[col_subject] < 0 || row[col_subject] > block_subject || row[col_day] < 0 || row[col_day] > 7)
            throw std::out_of_range("Indexet är utanför intervallet.");
        if (row[col_subject] == 0 || row[col_subject] == block_subject) continue;
        if (!code_.isEmpty() && kind_ != OverviewListKind::all && !holds_object_code(lesson)) continue;
        if (!listed(lesson)) continue;
        add_to_sums(lesson);
        listed_.push_back(lesson);
    }
    s_.view.selected_object_code.clear();
    order_listed_lessons(s_, listed_, order_);
    OverviewList& list = s_.overview_list;
    list.overview_row_count = static_cast<int16_t>(listed_.size());
    std::copy(listed_.begin(), listed_.end(), list.overview_row_lessons.begin() + 1);
    append_totals();
    append_rows();
    position_list();
    if (keeps) keep_basis();
}

// The list of unplaced lessons under an order that reads no other lesson's
// day, without an object code or a marked interval.
bool Rebuild::keeps_basis() const {
    const ViewState& v = s_.view;
    const int order = s_.unplaced_sort_order;
    return kind_ == OverviewListKind::unplaced && code_.isEmpty() && v.selected_object_code.isEmpty() &&
           (order == sort_by_subject || order == sort_by_staff_count || order == sort_by_collisions) &&
           !(v.current_day != 0 && v.marked_interval_end != v.marked_interval_start);
}

void Rebuild::keep_basis() {
    const ViewState& v = s_.view;
    const OverviewList& list = s_.overview_list;
    auto b = std::make_shared<UnplacedListBasis>();
    b->view_kind_text = v.view_kind_text;
    b->order = s_.unplaced_sort_order;
    b->view_kind = v.view_kind;
    b->current_day = v.current_day;
    b->current_student = v.current_student;
    b->current_week = v.current_week;
    b->marked_interval_start = v.marked_interval_start;
    b->marked_interval_end = v.marked_interval_end;
    b->settings = s_.settings;
    b->lists = t_;
    b->staff_details = t_.staff_details;
    if (v.current_student >= 1 && v.current_student <= t_.student_count)
        b->student_key = t_.student_table[v.current_student].key;
    b->view_texts = filters_->view_texts();
    b->lesson_count = t_.lesson_count;
    const CollisionIndex& index = index_ ? *index_ : index_in_step(s_);
    b->touches_known = !index.held();
    b->touches = index.touches();
    const auto end = static_cast<std::ptrdiff_t>(t_.lesson_count) + 1;
    // Read through const access: a copy marks no row of the table.
    const auto& rows = std::as_const(t_.lesson_table);
    b->rows.assign(rows.begin(), rows.begin() + end);
    const auto texts = lesson_texts(t_);
    b->removed_students.copying(t_.lesson_removed_students);
    for (std::size_t k = 0; k < texts.size(); ++k) b->texts[k].assign(texts[k]->begin(), texts[k]->begin() + end);
    b->in_week = filters_->take_week_answers();
    b->lessons_of_subject.resize(block_subject + 1);
    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson)
        b->lessons_of_subject[static_cast<std::size_t>(t_.lesson_table[lesson][col_subject])].push_back(lesson);
    b->listed.assign(listed_.begin(), listed_.end());
    b->in_list.assign(static_cast<std::size_t>(end), 0);
    b->redone.assign(static_cast<std::size_t>(end), 0);
    b->values.assign(static_cast<std::size_t>(end), 0.0);
    for (const int lesson : listed_) {
        b->in_list[static_cast<std::size_t>(lesson)] = 1;
        b->values[static_cast<std::size_t>(lesson)] = listed_order_value(s_, lesson, order_);
    }
    b->heading = list.heading;
    b->row_changes = list.rows.changes();
    b->sort_keys = list.unplaced_sort_keys;
    b->day_masks = list.subject_day_mask;
    s_.overview_list.rebuild_memo.unplaced = std::move(b);
}

std::optional<std::vector<int>> Rebuild::day_changes(UnplacedListBasis& b, const CollisionIndex& index,
                                                     std::vector<int>& moved) const {
    const ViewState& v = s_.view;
    const OverviewList& list = s_.overview_list;
    const bool same_view = b.view_kind_text == v.view_kind_text && b.order == s_.unplaced_sort_order &&
                           b.view_kind == v.view_kind && b.current_day == v.current_day &&
                           b.current_student == v.current_student && b.current_week == v.current_week &&
                           b.marked_interval_start == v.marked_interval_start &&
                           b.marked_interval_end == v.marked_interval_end;
    // What the last rebuild left is still there.
    const bool same_list =
        b.heading == list.heading && b.row_changes == list.rows.changes() &&
        static_cast<std::size_t>(list.overview_row_count) == b.listed.size() &&
        std::equal(b.listed.begin(), b.listed.end(), list.overview_row_lessons.begin() + 1) &&
        b.sort_keys == list.unplaced_sort_keys && b.day_masks == list.subject_day_mask;
    if (!same_view || !same_list || b.lesson_count != t_.lesson_count || !same_settings(b.settings, s_.settings) ||
        !same_lists(b.lists, t_) || !same_value(b.staff_details, t_.staff_details))
        return std::nullopt;
    const QString student_key = v.current_student >= 1 && v.current_student <= t_.student_count
                                    ? t_.student_table[v.current_student].key
                                    : QString();
    if (b.student_key != student_key) return std::nullopt;
    // The lessons the index logged since the copies were taken, when it
    // reaches back that far; the others equal their copies.
    std::vector<int> touched;
    const bool logged = b.touches_known && !index.held() && index.touched_since(b.touches, touched);
    std::erase_if(touched, [&](int lesson) { return lesson < 1 || lesson > t_.lesson_count; });
    sort_unique(touched);
    // Lessons whose copies differ by their bytes; the texts among them must still be equal.
    std::vector<int> differing;
    const auto texts = lesson_texts(t_);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const bool removed = texts[k] == &t_.lesson_removed_students;
        differing.clear();
        if (removed)
            b.removed_students.look(*texts[k], b.texts[k], t_.lesson_count, differing);
        else if (logged)
            differing = touched;
        else
            append_changed_items(*texts[k], b.texts[k], 1, t_.lesson_count, differing);
        for (const int lesson : differing) {
            const QString& now = (*texts[k])[static_cast<std::size_t>(lesson)];
            QString& then = b.texts[k][static_cast<std::size_t>(lesson)];
            if (!same_text(now, then)) return std::nullopt;
            then = now;
        }
        if (removed && ColumnMarks::checking())
            if (const std::optional<int> missed = ColumnFollower::first_unequal(*texts[k], b.texts[k], t_.lesson_count))
                qFatal("Unplaced list: lesson %d changed in removed students without a mark on its column", *missed);
    }
    differing.clear();
    if (logged)
        differing = touched;
    else
        append_changed_items(t_.lesson_table, b.rows, 1, t_.lesson_count, differing);
    std::vector<int> changed;
    for (const int lesson : differing) {
        const LessonRow& now = t_.lesson_table[lesson];
        if (now == b.rows[static_cast<std::size_t>(lesson)]) continue;
        LessonRow then = b.rows[static_cast<std::size_t>(lesson)];
        then[col_day] = now[col_day];
        then[col_start] = now[col_start];
        if (then != now || now[col_day] < 0 || now[col_day] > 7) return std::nullopt;
        moved.push_back(lesson);
        if (b.rows[static_cast<std::size_t>(lesson)][col_day] != now[col_day]) changed.push_back(lesson);
    }
    return changed;
}

bool Rebuild::update_in_place() {
    OverviewList& list = s_.overview_list;
    const std::shared_ptr<UnplacedListBasis> basis = list.rebuild_memo.unplaced;
    if (!basis || !keeps_basis()) return false;
    UnplacedListBasis& b = *basis;
    std::vector<int> moved;
    const CollisionIndex& index = index_in_step(s_);
    const std::optional<std::vector<int>> changed = day_changes(b, index, moved);
    if (!changed) return false;
    order_ = s_.unplaced_sort_order;

    // The lessons worked out again: those whose day changed, and the
    // unplaced lessons of their subjects whose weekday mask they may enter
    // or leave, those whose class text they share a code with. Nothing else
    // that the list shows of a lesson depends on another lesson's day.
    const CollisionIndex* codes = index.held() ? nullptr : &index;
    std::vector<int> lessons_again;
    std::vector<char>& redone = b.redone;
    // Cleared again on the way out, whichever way that is.
    struct Clear {
        std::vector<char>& marks;
        const std::vector<int>& lessons;
        ~Clear() {
            for (const int lesson : lessons) marks[static_cast<std::size_t>(lesson)] = 0;
        }
    } clear{redone, lessons_again};
    for (const int lesson : *changed) {
        const int subject = t_.lesson_table[lesson][col_subject];
        if (subject == 0 || subject == block_subject) continue;
        for (const int other : b.lessons_of_subject[static_cast<std::size_t>(subject)]) {
            if (redone[static_cast<std::size_t>(other)]) continue;
            if (other != lesson &&
                (t_.lesson_table[other][col_day] != 0 || !classes_shared(t_, codes, lesson, other)))
                continue;
            redone[static_cast<std::size_t>(other)] = 1;
            lessons_again.push_back(other);
        }
    }
    std::sort(lessons_again.begin(), lessons_again.end());
    // The listed lessons among them, each found where the order says it
    // stands, before anything changes.
    std::vector<int> places;
    for (const int lesson : lessons_again) {
        if (!b.in_list[static_cast<std::size_t>(lesson)]) continue;
        const std::size_t at = listed_place(b, key_of(b, lesson));
        if (at >= b.listed.size() || b.listed[at] != lesson) return false;
        places.push_back(static_cast<int>(at));
    }

    if (order_ == sort_by_collisions)
        for (const int lesson : *changed) list.unplaced_sort_keys[lesson] = possible_collisions_key(t_, lesson);
    filters_.emplace(s_, &b.view_texts);
    filters_->use_subject_lessons(b.lessons_of_subject);
    filters_->use_week_answers(b.in_week);
    if (codes) filters_->use_index(*codes);
    // Taken out where listed, put in where listed now. A lesson whose day
    // stayed and that stays listed by the same value and weekday mask
    // shows the same row in the same place, and keeps it.
    std::vector<int> removed;
    std::vector<ListKey> again;
    auto place = places.begin();
    for (const int lesson : lessons_again) {
        const auto at = static_cast<std::size_t>(lesson);
        const bool was_listed = b.in_list[at] != 0;
        const int was_at = was_listed ? *place++ : -1;
        if (!listed(lesson)) {
            if (was_listed) removed.push_back(was_at);
            continue;
        }
        const double value = listed_order_value(s_, lesson, order_);
        if (was_listed && value == b.values[at] && list.subject_day_mask[lesson] == b.day_masks[at] &&
            std::find(changed->begin(), changed->end(), lesson) == changed->end()) {
            redone[at] = 0;
            continue;
        }
        if (was_listed) removed.push_back(was_at);
        again.emplace_back(value, lesson);
    }
    std::sort(removed.begin(), removed.end());
    std::sort(again.begin(), again.end());

    basis_ = &b;
    update_listed_rows(redone, removed, again);
    list.position = {};
    text_row_found_ = false;
    position_list();
    // The place of the first row showing a text is kept only while it is followed.
    if (stretch_ && !text_row_found_) b.text_row_known = false;

    // The other rows, keys and masks equal the basis already.
    for (const int lesson : moved) b.rows[static_cast<std::size_t>(lesson)] = t_.lesson_table[lesson];
    for (const std::vector<int>* lessons : std::array<const std::vector<int>*, 2>{&lessons_again, &changed.value()})
        for (const int lesson : *lessons) {
            b.sort_keys[static_cast<std::size_t>(lesson)] = list.unplaced_sort_keys[lesson];
            b.day_masks[static_cast<std::size_t>(lesson)] = list.subject_day_mask[lesson];
        }
    b.row_changes = list.rows.changes();
    b.touches_known = !index.held();
    b.touches = index.touches();
    return true;
}

// A given code names the object of this rebuild and becomes the current
// class, staff member or room; the code itself is cut to its entity code.
void Rebuild::take_object_code() {
    QString& given = s_.view.selected_object_code;
    if (given.isEmpty()) return;
    tag_ = given.back();
    given = given.left(4);
    code_ = given;
    const auto index = static_cast<int16_t>(entity_code_index(code_));
    if (tag_ == u'K') t_.current_class = index;
    if (tag_ == u'P') t_.current_staff = index;
    if (tag_ == u'S') t_.current_room = index;
}

void Rebuild::head_unplaced_list() {
    const ViewState& view = s_.view;
    const int index = entity_code_index(code_);
    QString object;
    if (!code_.isEmpty())
        object = tag_ == u'K'   ? designation(t_.class_designations, index)
                 : tag_ == u'P' ? designation(t_.staff_signatures, index)
                 : tag_ == u'S' ? designation(t_.room_designations, index)
                                : QString();
    else if (s_.settings.alt_options[alt_only_shown_timetable] != 1)
        object = QStringLiteral("Alla klasser");
    if (view.marked_interval_end > view.marked_interval_start)
        object += u' ' + designation(fixed_tables().day_abbreviations, view.current_day) + u' ' +
                  format_time_of_day(static_cast<int>(round_half_even(view.marked_interval_start))) + u'-' +
                  format_time_of_day(static_cast<int>(round_half_even(view.marked_interval_end)));
    s_.overview_list.heading =
        object + u' ' + unplaced_sort_word(s_.unplaced_sort_order, s_.settings.staff_only_mode != 0);
    order_ = s_.unplaced_sort_order;
    staff_figures_ = compute_unplaced_sort_keys(s_, order_);
    filters_.emplace(s_);
}

bool Rebuild::holds_object_code(int lesson) const {
    const TrackedColumn<QString>* lists = tag_ == u'K'   ? &t_.lesson_classes
                                        : tag_ == u'P' ? &t_.lesson_staff
                                        : tag_ == u'S' ? &t_.lesson_rooms
                                                       : nullptr;
    return lists && (*lists)[lesson].contains(code_);
}

bool Rebuild::listed(int lesson) {
    auto holds = [&](const std::vector<QString>& lists, int index) {
        return index > 0 && lists[lesson].contains(make_entity_code(index));
    };
    switch (kind_) {
    case OverviewListKind::all:
        return true;
    case OverviewListKind::unplaced:
        return t_.lesson_table[lesson][col_day] == 0 && filters_->passes(lesson);
    case OverviewListKind::subject:
        return t_.subject_designations[t_.lesson_table[lesson][col_subject]] == s_.view.overview_subject_text;
    case OverviewListKind::class_:
        return holds(t_.lesson_classes, t_.current_class);
    case OverviewListKind::staff:
        return holds(t_.lesson_staff, t_.current_staff);
    case OverviewListKind::room:
        return holds(t_.lesson_rooms, t_.current_room);
    case OverviewListKind::requested:
        return t_.listing_marks[lesson] != 0;
    case OverviewListKind::none:
        return false;
    }
    return false;
}

void Rebuild::add_to_sums(int lesson) {
    const Settings& settings = s_.settings;
    if (settings.sum_times <= 0) return;
    const int subject = t_.lesson_table[lesson][col_subject];
    auto weighted = [&](int column) { return lesson_weighted_minutes(t_, lesson, column, weeks_.of(s_, lesson)); };
    switch (kind_) {
    case OverviewListKind::class_: {
        const int minutes = weighted(col_class_percent);
        sums_.teaching_total += minutes;
        sums_.teaching[subject] += minutes;
        break;
    }
    case OverviewListKind::staff: {
        const int kind = t_.subject_kinds[subject];
        // Working time is counted without what the other lessons cover; in
        // weekly scheduling, where that count gives nothing, like other lessons.
        const int minutes = kind == -1 && settings.weekly_mode != 1
                                ? staff_minutes_of_lesson(settings, t_, lesson, make_entity_code(t_.current_staff))
                                : weighted(col_staff_percent);
        (kind == 0 ? sums_.teaching_total : sums_.other_total) += minutes;
        (kind == 0 ? sums_.teaching : sums_.other)[subject] += minutes;
        break;
    }
    case OverviewListKind::requested: {
        const int view_kind = s_.view.view_kind;
        if (t_.listing_marks[lesson] != 3 || (view_kind != view_class && view_kind != view_staff)) break;
        sum_listing_ = true;
        sums_.teaching[subject] += weighted(view_kind == view_class ? col_class_percent : col_staff_percent);
        break;
    }
    default: break;
    }
}

void Rebuild::append_totals() {
    const int32_t teaching = sums_.teaching_total;
    const int32_t other = sums_.other_total;
    if (teaching < 1 && other < 1) return;
    OverviewRows& rows = s_.overview_list.rows;
    OverviewRow first{OverviewRowKind::first_total, {}, 0};
    first.texts[1] = kind_ == OverviewListKind::class_  ? designation(t_.class_designations, t_.current_class)
                     : kind_ == OverviewListKind::staff ? designation(t_.staff_signatures, t_.current_staff)
                                                        : QString();
    first.texts[2] = QStringLiteral("totalt");
    first.texts[3] = u' ' + number_text(teaching);
    first.texts[4] = format_minutes(teaching);
    rows.push_back(first);
    if (other <= 0) return;
    rows.push_back({OverviewRowKind::other_total,
                    {QString(), QString(), QString(), u'(' + number_text(other) + u')',
                     u'(' + format_minutes(other) + u')', QString()},
                    0});
    rows.push_back({OverviewRowKind::grand_total,
                    {QString(), QString(), QString(), u' ' + number_text(teaching + other),
                     format_minutes(teaching + other), QString()},
                    0});
}

OverviewRow Rebuild::subject_header(int subject) const {
    OverviewRow header{OverviewRowKind::subject_header, {}, 0};
    header.texts[1] = t_.subject_designations[subject];
    if (kind_ != OverviewListKind::class_ && kind_ != OverviewListKind::staff && !sum_listing_) return header;
    const int32_t teaching = sums_.teaching[subject];
    const int32_t other = sums_.other[subject];
    if (other < 1 && teaching > 0) {
        header.texts[2] = QStringLiteral("summa");
        header.texts[3] = number_text(teaching);
        header.texts[4] = format_minutes(teaching);
    } else if (other >= 1) {
        header.texts[2] = QStringLiteral("summa");
        header.texts[3] = u'(' + number_text(other) + u')';
        header.texts[4] = u'(' + format_minutes(other) + u')';
    }
    return header;
}

void Rebuild::append_rows() { set_listed_rows(); }

LessonRowStyle Rebuild::row_style() const {
    const int view_kind = s_.view.view_kind;
    LessonRowStyle style;
    style.unplaced_list = kind_ == OverviewListKind::unplaced;
    style.sort_order = order_;
    style.staff_figures = &staff_figures_;
    style.requested_listing = kind_ == OverviewListKind::requested;
    if (kind_ == OverviewListKind::class_ || (sum_listing_ && view_kind == view_class))
        style.weighting_column = col_class_percent;
    else if (kind_ == OverviewListKind::staff || (sum_listing_ && view_kind == view_staff))
        style.weighting_column = col_staff_percent;
    return style;
}

// The rows of the listed lessons under their subject headers.
void Rebuild::set_listed_rows() {
    const LessonRowStyle style = row_style();
    OverviewRows& rows = s_.overview_list.rows;
    // A row for each lesson and two (a separator and a header) where the
    // subject changes: the maximal school's list takes a third of the room
    // that three rows a lesson would hold.
    std::size_t subject_changes = 0;
    int last_subject = -1;
    for (const int lesson : listed_) {
        const int subject = t_.lesson_table[lesson][col_subject];
        subject_changes += subject != last_subject;
        last_subject = subject;
    }
    rows.reserve(rows.size() + listed_.size() + 2 * subject_changes);
    // A place kept from the last list still holds that list's texts, which
    // mostly share a few storage blocks: their holds go per block, not one
    // atomic operation a text.
    TextHolds replaced;
    int previous_subject = -1;
    for (const int lesson : listed_) {
        const int subject = t_.lesson_table[lesson][col_subject];
        if (subject != previous_subject) {
            rows.push_back({OverviewRowKind::separator, {}, 0});
            rows.push_back(subject_header(subject));
            previous_subject = subject;
        }
        rows.push_back_made([&](OverviewRow& row) {
            for (QString& text : row.texts) replaced.release(text);
            fill_lesson_row(row, s_, lesson, style, weeks_);
        });
    }
}

void Rebuild::update_listed_rows(const std::vector<char>& redone, const std::vector<int>& removed,
                                 const std::vector<ListKey>& again) {
    UnplacedListBasis& b = *basis_;
    OverviewList& list = s_.overview_list;
    const std::size_t count = b.listed.size();
    stretch_ = !removed.empty() || !again.empty();
    if (!stretch_) return;
    // The stretch of the order that changes, [first, last): from the first
    // lesson taken out or put in to the lesson after the last one, which
    // stays and so begins its rows as before.
    std::size_t first = count;
    std::size_t last = 0;
    if (!removed.empty()) {
        first = static_cast<std::size_t>(removed.front());
        last = static_cast<std::size_t>(removed.back()) + 1;
    }
    for (const ListKey& entry : again) {
        const std::size_t at = listed_place(b, entry);
        first = std::min(first, at);
        last = std::max(last, at);
    }
    last = std::min(last + 1, count);
    auto subject_of = [&](int lesson) { return static_cast<int>(t_.lesson_table[lesson][col_subject]); };
    auto again_made = [&](int lesson) { return redone[static_cast<std::size_t>(lesson)] != 0; };

    // The stretch's lessons: those kept merged with those worked out again, as std::merge does.
    std::vector<int> lessons;
    lessons.reserve(last - first + again.size());
    auto next = again.begin();
    for (std::size_t k = first; k < last; ++k) {
        const int lesson = b.listed[k];
        if (again_made(lesson)) continue;
        const ListKey entry = key_of(b, lesson);
        for (; next != again.end() && *next < entry; ++next) lessons.push_back(next->second);
        lessons.push_back(lesson);
    }
    for (; next != again.end(); ++next) lessons.push_back(next->second);

    // The stretch's rows, the row of a lesson of a subject not changed kept as it is.
    const OverviewRows& rows = list.rows;
    const std::size_t row_first = first < count ? row_place(rows, b, key_of(b, b.listed[first])) : rows.size();
    const std::size_t row_last = last < count ? row_place(rows, b, key_of(b, b.listed[last])) : rows.size();
    std::vector<std::pair<int, int>> kept_rows;
    for (std::size_t r = row_first; r < row_last; ++r)
        if (rows[r].kind == OverviewRowKind::lesson && !again_made(rows[r].lesson))
            kept_rows.emplace_back(rows[r].lesson, static_cast<int>(r));
    std::sort(kept_rows.begin(), kept_rows.end());
    auto kept_row = [&](int lesson) {
        const auto found = std::lower_bound(kept_rows.begin(), kept_rows.end(), std::pair<int, int>(lesson, -1));
        return found != kept_rows.end() && found->first == lesson ? found->second : -1;
    };
    const LessonRowStyle style = row_style();
    std::vector<int> from;
    std::vector<OverviewRow> made;
    int previous_subject = first > 0 ? subject_of(b.listed[first - 1]) : -1;
    for (const int lesson : lessons) {
        const int subject = subject_of(lesson);
        if (subject != previous_subject) {
            from.insert(from.end(), 2, -1);
            made.push_back({OverviewRowKind::separator, {}, 0});
            made.push_back(subject_header(subject));
            previous_subject = subject;
        }
        const int r = kept_row(lesson);
        from.push_back(r);
        if (r < 0) made.push_back(lesson_row(s_, lesson, style, weeks_));
    }
    list.rows.replace(row_first, row_last, from, made);
    stretch_first_ = row_first;
    stretch_old_end_ = row_last;
    stretch_new_end_ = row_first + from.size();

    // The order, in the list and in the basis; the list's entries after its
    // new end keep what they held, as a whole rebuild leaves them.
    const std::size_t new_count = count - (last - first) + lessons.size();
    if (new_count + 1 > list.overview_row_lessons.size()) throw std::out_of_range("Indexet är utanför intervallet.");
    int16_t* listed_rows = list.overview_row_lessons.data() + 1;
    std::memmove(listed_rows + first + lessons.size(), listed_rows + last, (count - last) * sizeof(int16_t));
    std::copy(lessons.begin(), lessons.end(), listed_rows + first);
    list.overview_row_count = static_cast<int16_t>(new_count);
    for (const int at : removed) b.in_list[static_cast<std::size_t>(b.listed[static_cast<std::size_t>(at)])] = 0;
    replace_stretch(b.listed, first, last, lessons);
    for (const ListKey& entry : again) {
        b.in_list[static_cast<std::size_t>(entry.second)] = 1;
        b.values[static_cast<std::size_t>(entry.second)] = entry.first;
    }
}

// The top row, the current row and the selection after the rebuild.
void Rebuild::position_list() {
    OverviewList& list = s_.overview_list;
    const int count = static_cast<int>(list.rows.size());
    if (count == 0) return;
    OverviewPosition& position = list.position;
    const int current = s_.current_lesson;
    const bool unplaced_current =
        current >= 1 && current <= t_.lesson_count && t_.lesson_table[current][col_day] == 0;
    if (!unplaced_current) {
        const QString& subject = s_.view.overview_subject_text;
        const bool by_subject =
            kind_ == OverviewListKind::all || (kind_ == OverviewListKind::unplaced && order_ == sort_by_subject);
        if (by_subject && !subject.isEmpty()) {
            if (const int r = first_row_showing(subject); r >= 0) position.top_row = r;
        } else if (list.overview_clicked_row >= 1 && list.overview_clicked_row <= count - 1) {
            position.top_row = list.overview_clicked_row;
        } else {
            list.overview_clicked_row = 0;
        }
        return;
    }
    if (const int r = row_of_lesson(current); r >= 0) {
        if (list.overview_selecting) position = {r, r, r};
        list.overview_selecting = false;
        return;
    }
    // A lesson that this list leaves out stays current: the next command acts on it.
    if (t_.lesson_table[current][col_subject] == 0) s_.current_lesson = 0;
}

int Rebuild::row_of_lesson(int lesson) const {
    const OverviewRows& rows = s_.overview_list.rows;
    if (!basis_) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].lesson == lesson) return static_cast<int>(r);
        return -1;
    }
    // Found by its place in the order; the list holds each lesson once.
    const UnplacedListBasis& b = *basis_;
    if (lesson < 1 || static_cast<std::size_t>(lesson) >= b.in_list.size() || !b.in_list[static_cast<std::size_t>(lesson)])
        return -1;
    std::size_t r = row_place(rows, b, key_of(b, lesson));
    while (r < rows.size() && rows[r].kind != OverviewRowKind::lesson) ++r;
    if (r >= rows.size() || rows[r].lesson != lesson) throw std::logic_error("A listed lesson has no row.");
    return static_cast<int>(r);
}

int Rebuild::first_row_showing(const QString& text) {
    const OverviewRows& rows = s_.overview_list.rows;
    auto search = [&](std::size_t from, std::size_t to) {
        for (std::size_t r = from; r < to; ++r)
            if (rows[r].texts[1] == text) return static_cast<int>(r);
        return -1;
    };
    if (!basis_) return search(0, rows.size());
    // Outside the stretch replaced the rows are those the row kept was found among.
    UnplacedListBasis& b = *basis_;
    const auto kept = static_cast<std::size_t>(b.text_row);
    int found = -1;
    if (!b.text_row_known || b.text_shown != text) {
        found = search(0, rows.size());
    } else if (!stretch_ || (b.text_row >= 0 && kept < stretch_first_)) {
        found = b.text_row;
    } else {
        found = search(stretch_first_, stretch_new_end_);
        if (found < 0 && b.text_row >= 0)
            found = kept >= stretch_old_end_ ? static_cast<int>(kept - stretch_old_end_ + stretch_new_end_)
                                             : search(stretch_new_end_, rows.size());
    }
    b.text_shown = text;
    b.text_row = found;
    b.text_row_known = true;
    text_row_found_ = true;
    return found;
}

}  // namespace

void rebuild_overview_list(Session& session) {
    if (session.suppress_overview_refresh) return;
    const GroupListReport::Command command(session.group_lists);
    OverviewList& list = session.overview_list;
    const QString& kind = session.view.overview_list_kind;
    call_hook(session.main_window.set_busy, true);
    try {
        if (Rebuild(session, list_kind_of(kind)).update_in_place()) {
            list.collision_checks = 0;
            list.saved_lesson_filter = kind;
            call_hook(session.overview.show_overview_list);
            call_hook(session.main_window.set_busy, false);
            return;
        }
    } catch (const std::exception&) {
        // Left to the whole rebuild below, which meets the same fault.
    }
    list.rebuild_memo.unplaced.reset();
    std::fill(list.unplaced_sort_keys.begin(), list.unplaced_sort_keys.end(), int16_t{0});
    list.overview_row_count = 0;
    list.collision_checks = 0;
    if (kind != requested_listing_kind) {
        list.saved_lesson_filter = kind;
        list.heading.clear();
    }
    list.rows.clear_keeping_storage();
    list.position = {};
    try {
        Rebuild(session, list_kind_of(kind)).run();
    } catch (const std::exception& error) {
        session.dialogs.message(QString::fromUtf8(error.what()), QStringLiteral("Visa Översikten"),
                                MessageIcon::Exclamation);
    }
    list.rows.release_spare();
    call_hook(session.overview.show_overview_list);
    call_hook(session.main_window.set_busy, false);
}

void request_listing(Session& session, const QString& heading) {
    session.suppress_overview_refresh = true;
    session.view.overview_list_kind = requested_listing_kind;
    call_hook(session.overview.show_overview_list_kind);
    session.overview_list.heading = heading;
    session.suppress_overview_refresh = false;
    rebuild_overview_list(session);
}

void set_overview_list_kind(Session& session, const QString& kind) {
    session.suppress_overview_refresh = true;
    session.view.overview_list_kind = kind;
    call_hook(session.overview.show_overview_list_kind);
    session.suppress_overview_refresh = false;
}

void end_requested_listing(Session& session) {
    if (session.view.overview_list_kind != requested_listing_kind) return;
    const QString& before = session.overview_list.saved_lesson_filter;
    set_overview_list_kind(session, before.isEmpty() ? list_all_lessons : before);
}
