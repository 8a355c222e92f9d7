#include "overview/overview_list.h"

#include "grid_editing/collision_check.h"
#include "model/changed_items.h"
#include "model/collision_index.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "overview/option_arrays.h"
#include "overview/overview_rows.h"
#include "overview/staff_time.h"
#include "overview/unplaced_filters.h"
#include "overview/unplaced_order.h"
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
// lessons of the subjects whose lessons changed day: a subject's lessons
// decide one another's weekday mask, and under the orders by subject, staff
// count and possible collisions, without a marked interval, nothing else
// that the list shows depends on another lesson's day.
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
    // The listed lessons in list order with the value they are ordered by.
    std::vector<std::pair<double, int>> listed;
    // The lessons of each subject, by row; subjects stand while the basis does.
    std::vector<std::vector<int>> lessons_of_subject;
    // What the rebuild left in the list.
    QString heading;
    std::size_t row_count = 0;
    std::vector<int16_t> sort_keys;
    std::vector<int16_t> day_masks;
};

namespace {

// The lesson texts the list of unplaced lessons reads.
std::array<const std::vector<QString>*, 6> lesson_texts(const Timetable& t) {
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

enum class ListKind { all, unplaced, subject, class_, staff, room, requested, none };

ListKind list_kind_of(const QString& text) {
    if (text == list_all_lessons || text == list_all_shifts) return ListKind::all;
    if (text == list_unplaced) return ListKind::unplaced;
    if (text == list_subject || text == list_activity) return ListKind::subject;
    if (text == list_class) return ListKind::class_;
    if (text == list_staff) return ListKind::staff;
    if (text == list_room || text == list_place) return ListKind::room;
    if (text == requested_listing_kind) return ListKind::requested;
    return ListKind::none;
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
    Rebuild(Session& session, ListKind kind) : s_(session), t_(session.timetable), kind_(kind) {}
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
    void update_listed_rows(const std::vector<char>& subject_changed);
    void take_object_code();
    void head_unplaced_list();
    bool holds_object_code(int lesson) const;
    bool listed(int lesson);
    void add_to_sums(int lesson);
    void append_totals();
    void append_rows();
    OverviewRow subject_header(int subject) const;
    bool is_subject_header(const OverviewRow& row, int subject) const;
    static bool is_separator(const OverviewRow& row);
    void position_list();

    Session& s_;
    Timetable& t_;
    ListKind kind_;
    QString code_;
    QChar tag_;
    int order_ = -1;  // the sort order of "Ej utlagda"; -1 the default order of other lists
    bool sum_listing_ = false;
    Sums sums_;
    std::vector<int16_t> staff_figures_;
    std::optional<UnplacedFilters> filters_;
    std::vector<int> listed_;
    WeekCounts weeks_;
};

void Rebuild::run() {
    take_object_code();
    if (kind_ == ListKind::unplaced) head_unplaced_list();
    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson) {
        const LessonRow& row = t_.lesson_table[lesson];
        if (row[col_subject] < 0 || row[col_subject] > block_subject || row[col_day] < 0 || row[col_day] > 7)
            throw std::out_of_range("Indexet är utanför intervallet.");
        if (row[col_subject] == 0 || row[col_subject] == block_subject) continue;
        if (!code_.isEmpty() && kind_ != ListKind::all && !holds_object_code(lesson)) continue;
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
    if (keeps_basis()) keep_basis();
}

// The list of unplaced lessons under an order that reads no other lesson's
// day, without an object code or a marked interval.
bool Rebuild::keeps_basis() const {
    const ViewState& v = s_.view;
    const int order = s_.unplaced_sort_order;
    return kind_ == ListKind::unplaced && code_.isEmpty() && v.selected_object_code.isEmpty() &&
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
    const CollisionIndex& index = index_in_step(s_);
    b->touches_known = !index.held();
    b->touches = index.touches();
    const auto end = static_cast<std::ptrdiff_t>(t_.lesson_count) + 1;
    b->rows.assign(t_.lesson_table.begin(), t_.lesson_table.begin() + end);
    const auto texts = lesson_texts(t_);
    for (std::size_t k = 0; k < texts.size(); ++k) b->texts[k].assign(texts[k]->begin(), texts[k]->begin() + end);
    b->listed.reserve(listed_.size());
    for (const int lesson : listed_) b->listed.emplace_back(listed_order_value(s_, lesson, order_), lesson);
    b->lessons_of_subject.resize(block_subject + 1);
    for (int lesson = 1; lesson <= t_.lesson_count; ++lesson)
        b->lessons_of_subject[static_cast<std::size_t>(t_.lesson_table[lesson][col_subject])].push_back(lesson);
    b->heading = list.heading;
    b->row_count = list.rows.size();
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
    const bool same_list = b.heading == list.heading && b.row_count == list.rows.size() &&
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
        differing.clear();
        if (logged && texts[k] != &t_.lesson_removed_students)
            differing = touched;
        else
            append_changed_items(*texts[k], b.texts[k], 1, t_.lesson_count, differing);
        for (const int lesson : differing) {
            const QString& now = (*texts[k])[static_cast<std::size_t>(lesson)];
            QString& then = b.texts[k][static_cast<std::size_t>(lesson)];
            if (!same_text(now, then)) return std::nullopt;
            then = now;
        }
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
    std::vector<int> moved;
    const CollisionIndex& index = index_in_step(s_);
    const std::optional<std::vector<int>> changed = day_changes(*basis, index, moved);
    if (!changed) return false;
    order_ = s_.unplaced_sort_order;

    // The subjects whose lessons are worked out again.
    std::vector<char> subject_changed(block_subject + 1, 0);
    std::vector<int> lessons_again;
    for (const int lesson : *changed) {
        const int subject = t_.lesson_table[lesson][col_subject];
        if (subject_changed[subject]) continue;
        subject_changed[subject] = 1;
        if (subject != 0 && subject != block_subject)
            lessons_again.insert(lessons_again.end(), basis->lessons_of_subject[subject].begin(),
                                 basis->lessons_of_subject[subject].end());
    }
    std::sort(lessons_again.begin(), lessons_again.end());
    if (order_ == sort_by_collisions)
        for (const int lesson : *changed) list.unplaced_sort_keys[lesson] = possible_collisions_key(t_, lesson);
    auto redone = [&](int lesson) { return subject_changed[t_.lesson_table[lesson][col_subject]] != 0; };

    staff_figures_.assign(list.unplaced_sort_keys.size(), 0);
    filters_.emplace(s_, &basis->view_texts);
    filters_->use_subject_lessons(basis->lessons_of_subject);
    std::vector<std::pair<double, int>> again;
    for (const int lesson : lessons_again)
        if (listed(lesson)) again.emplace_back(listed_order_value(s_, lesson, order_), lesson);
    std::stable_sort(again.begin(), again.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The lessons kept merged with those worked out again, as std::merge does.
    std::vector<std::pair<double, int>> merged;
    merged.reserve(basis->listed.size() + again.size());
    listed_.clear();
    listed_.reserve(merged.capacity());
    auto take = [&](const std::pair<double, int>& entry) {
        merged.push_back(entry);
        listed_.push_back(entry.second);
    };
    auto next = again.begin();
    for (const auto& entry : basis->listed) {
        if (redone(entry.second)) continue;
        for (; next != again.end() && *next < entry; ++next) take(*next);
        take(entry);
    }
    for (; next != again.end(); ++next) take(*next);

    list.overview_row_count = static_cast<int16_t>(listed_.size());
    std::copy(listed_.begin(), listed_.end(), list.overview_row_lessons.begin() + 1);
    update_listed_rows(subject_changed);
    list.position = {};
    position_list();

    basis->listed = std::move(merged);
    // The other rows equal the basis already.
    for (const int lesson : moved) basis->rows[static_cast<std::size_t>(lesson)] = t_.lesson_table[lesson];
    basis->row_count = list.rows.size();
    basis->touches_known = !index.held();
    basis->touches = index.touches();
    basis->sort_keys = list.unplaced_sort_keys;
    basis->day_masks = list.subject_day_mask;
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
    const std::vector<QString>* lists = tag_ == u'K'   ? &t_.lesson_classes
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
    case ListKind::all: return true;
    case ListKind::unplaced: return t_.lesson_table[lesson][col_day] == 0 && filters_->passes(lesson);
    case ListKind::subject:
        return t_.subject_designations[t_.lesson_table[lesson][col_subject]] == s_.view.overview_subject_text;
    case ListKind::class_: return holds(t_.lesson_classes, t_.current_class);
    case ListKind::staff: return holds(t_.lesson_staff, t_.current_staff);
    case ListKind::room: return holds(t_.lesson_rooms, t_.current_room);
    case ListKind::requested: return t_.listing_marks[lesson] != 0;
    case ListKind::none: return false;
    }
    return false;
}

void Rebuild::add_to_sums(int lesson) {
    const Settings& settings = s_.settings;
    if (settings.sum_times <= 0) return;
    const int subject = t_.lesson_table[lesson][col_subject];
    auto weighted = [&](int column) { return lesson_weighted_minutes(t_, lesson, column, weeks_.of(s_, lesson)); };
    switch (kind_) {
    case ListKind::class_: {
        const int minutes = weighted(col_class_percent);
        sums_.teaching_total += minutes;
        sums_.teaching[subject] += minutes;
        break;
    }
    case ListKind::staff: {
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
    case ListKind::requested: {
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
    std::vector<OverviewRow>& rows = s_.overview_list.rows;
    OverviewRow first{OverviewRowKind::first_total, {}, 0};
    first.texts[1] = kind_ == ListKind::class_   ? designation(t_.class_designations, t_.current_class)
                     : kind_ == ListKind::staff ? designation(t_.staff_signatures, t_.current_staff)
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
    if (kind_ != ListKind::class_ && kind_ != ListKind::staff && !sum_listing_) return header;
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

// Without sums a header holds the subject alone: compared without making one.
bool Rebuild::is_subject_header(const OverviewRow& row, int subject) const {
    if (kind_ == ListKind::class_ || kind_ == ListKind::staff || sum_listing_) return row == subject_header(subject);
    return row.kind == OverviewRowKind::subject_header && row.lesson == 0 &&
           same_text(row.texts[1], t_.subject_designations[subject]) && row.texts[0].isEmpty() &&
           std::all_of(row.texts.begin() + 2, row.texts.end(), [](const QString& text) { return text.isEmpty(); });
}

// row == OverviewRow{separator}, without comparing its empty texts one by one.
bool Rebuild::is_separator(const OverviewRow& row) {
    return row.kind == OverviewRowKind::separator && row.lesson == 0 &&
           std::all_of(row.texts.begin(), row.texts.end(), [](const QString& text) { return text.isEmpty(); });
}

void Rebuild::append_rows() { set_listed_rows(); }

LessonRowStyle Rebuild::row_style() const {
    const int view_kind = s_.view.view_kind;
    LessonRowStyle style;
    style.unplaced_list = kind_ == ListKind::unplaced;
    style.sort_order = order_;
    style.staff_figures = &staff_figures_;
    style.requested_listing = kind_ == ListKind::requested;
    if (kind_ == ListKind::class_ || (sum_listing_ && view_kind == view_class))
        style.weighting_column = col_class_percent;
    else if (kind_ == ListKind::staff || (sum_listing_ && view_kind == view_staff))
        style.weighting_column = col_staff_percent;
    return style;
}

// The rows of the listed lessons under their subject headers.
void Rebuild::set_listed_rows() {
    const LessonRowStyle style = row_style();
    std::vector<OverviewRow>& rows = s_.overview_list.rows;
    rows.reserve(rows.size() + 3 * listed_.size());
    int previous_subject = -1;
    for (const int lesson : listed_) {
        const int subject = t_.lesson_table[lesson][col_subject];
        if (subject != previous_subject) {
            rows.push_back({OverviewRowKind::separator, {}, 0});
            rows.push_back(subject_header(subject));
            previous_subject = subject;
        }
        rows.push_back(lesson_row(s_, lesson, style, weeks_));
    }
}

// The rows as set_listed_rows makes them, made from the rows there: the row
// of a lesson of a subject not changed is kept as it is. Only the stretch
// between the rows that stay where they are is replaced.
void Rebuild::update_listed_rows(const std::vector<char>& subject_changed) {
    struct Planned {
        OverviewRowKind kind = OverviewRowKind::lesson;
        int value = 0;  // the subject of a header, the lesson of a lesson row
    };
    std::size_t planned = listed_.size();
    int previous_subject = -1;
    for (const int lesson : listed_) {
        const int subject = t_.lesson_table[lesson][col_subject];
        if (subject != previous_subject) planned += 2;
        previous_subject = subject;
    }
    std::vector<Planned> plan(planned);
    std::size_t at = 0;
    previous_subject = -1;
    for (const int lesson : listed_) {
        const int subject = t_.lesson_table[lesson][col_subject];
        if (subject != previous_subject) {
            plan[at++] = {OverviewRowKind::separator, 0};
            plan[at++] = {OverviewRowKind::subject_header, subject};
            previous_subject = subject;
        }
        plan[at++] = {OverviewRowKind::lesson, lesson};
    }
    std::vector<OverviewRow>& rows = s_.overview_list.rows;
    auto kept = [&](const OverviewRow& row) {
        return row.kind == OverviewRowKind::lesson && row.lesson >= 1 && row.lesson <= t_.lesson_count &&
               subject_changed[static_cast<std::size_t>(t_.lesson_table[row.lesson][col_subject])] == 0;
    };
    const OverviewRow separator{OverviewRowKind::separator, {}, 0};
    auto stays = [&](const Planned& p, std::size_t r) {
        const OverviewRow& row = rows[r];
        if (row.kind != p.kind) return false;
        if (p.kind == OverviewRowKind::lesson) return row.lesson == p.value && kept(row);
        return p.kind == OverviewRowKind::separator ? is_separator(row) : is_subject_header(row, p.value);
    };
    std::size_t front = 0;
    while (front < plan.size() && front < rows.size() && stays(plan[front], front)) ++front;
    std::size_t back = 0;
    while (back < plan.size() - front && back < rows.size() - front &&
           stays(plan[plan.size() - 1 - back], rows.size() - 1 - back))
        ++back;

    const std::size_t old_end = rows.size() - back;
    // The kept rows of the stretch replaced, by lesson (the last row of a
    // lesson that stands twice).
    std::vector<std::pair<int, int>> kept_rows;
    for (std::size_t r = front; r < old_end; ++r)
        if (kept(rows[r])) kept_rows.emplace_back(rows[r].lesson, static_cast<int>(r));
    std::stable_sort(kept_rows.begin(), kept_rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto kept_row = [&](int lesson) {
        const auto after = std::upper_bound(kept_rows.begin(), kept_rows.end(), lesson,
                                            [](int l, const auto& entry) { return l < entry.first; });
        return after != kept_rows.begin() && std::prev(after)->first == lesson ? std::prev(after)->second : -1;
    };
    const LessonRowStyle style = row_style();
    std::vector<OverviewRow> middle;
    middle.reserve(plan.size() - back - front);
    for (std::size_t k = front; k < plan.size() - back; ++k) {
        const Planned& p = plan[k];
        if (p.kind == OverviewRowKind::separator) {
            middle.push_back(separator);
        } else if (p.kind == OverviewRowKind::subject_header) {
            middle.push_back(subject_header(p.value));
        } else if (const int r = kept_row(p.value); r >= 0) {
            middle.push_back(std::move(rows[static_cast<std::size_t>(r)]));
        } else {
            middle.push_back(lesson_row(s_, p.value, style, weeks_));
        }
    }
    const std::size_t common = std::min(middle.size(), old_end - front);
    std::move(middle.begin(), middle.begin() + static_cast<std::ptrdiff_t>(common),
              rows.begin() + static_cast<std::ptrdiff_t>(front));
    const auto after = rows.begin() + static_cast<std::ptrdiff_t>(front + common);
    if (middle.size() > common)
        rows.insert(after, std::make_move_iterator(middle.begin() + static_cast<std::ptrdiff_t>(common)),
                    std::make_move_iterator(middle.end()));
    else
        rows.erase(after, rows.begin() + static_cast<std::ptrdiff_t>(old_end));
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
        const bool by_subject = kind_ == ListKind::all || (kind_ == ListKind::unplaced && order_ == sort_by_subject);
        if (by_subject && !subject.isEmpty()) {
            for (int r = 0; r < count; ++r) {
                if (list.rows[r].texts[1] != subject) continue;
                position.top_row = r;
                break;
            }
        } else if (list.overview_clicked_row >= 1 && list.overview_clicked_row <= count - 1) {
            position.top_row = list.overview_clicked_row;
        } else {
            list.overview_clicked_row = 0;
        }
        return;
    }
    for (int r = 0; r < count; ++r) {
        if (list.rows[r].lesson != current) continue;
        if (list.overview_selecting) position = {r, r, r};
        list.overview_selecting = false;
        return;
    }
    // A lesson that this list leaves out stays current: the next command acts on it.
    if (t_.lesson_table[current][col_subject] == 0) s_.current_lesson = 0;
}

}  // namespace

void oversikten(Session& session) {
    if (session.suppress_overview_refresh) return;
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
    list.rows.clear();
    list.position = {};
    try {
        Rebuild(session, list_kind_of(kind)).run();
    } catch (const std::exception& error) {
        session.dialogs.message(QString::fromUtf8(error.what()), QStringLiteral("Visa Översikten"),
                                MessageIcon::Exclamation);
    }
    call_hook(session.overview.show_overview_list);
    call_hook(session.main_window.set_busy, false);
}

void request_listing(Session& session, const QString& heading) {
    session.suppress_overview_refresh = true;
    session.view.overview_list_kind = requested_listing_kind;
    call_hook(session.overview.show_overview_list_kind);
    session.overview_list.heading = heading;
    session.suppress_overview_refresh = false;
    oversikten(session);
}

void set_overview_list_kind(Session& session, const QString& kind) {
    session.suppress_overview_refresh = true;
    session.view.overview_list_kind = kind;
    call_hook(session.overview.show_overview_list_kind);
    session.suppress_overview_refresh = false;
}
