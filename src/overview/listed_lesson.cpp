/*
 * Does two things for a lesson picked in the overview list: it makes the timetable views follow
 * the lesson, and it handles a double click on it. Following first moves to a week in which the
 * lesson runs. If neither panel already shows the lesson, it chooses a class, staff member or room
 * of the lesson with follow_rule. That choice is applied through the view-box hooks for the active
 * panel, or through the stored ViewSelection and caption for the passive one. A double click opens
 * a placed lesson in the lesson dialog, or gathers unplaced lessons into an AutoPlaceRequest and
 * passes it to auto_place_lessons. Designation lists are compared as whole words by framing them
 * with blanks.
 */
#include "overview/listed_lesson.h"

#include "grid/day_headers.h"
#include "grid/navigation.h"
#include "grid/view_kind.h"
#include "model/lessons.h"
#include "model/option_arrays.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/week_spec.h"
#include "session/session.h"

#include <algorithm>
#include <vector>

namespace {

// For example "7A 7B" becomes " 7A 7B ", so that the first and last words also have a blank on
// each side.
QString framed(const QString& text) { return u' ' + text + u' '; }

// The lesson's designations, each list framed by blanks so that a
// designation is found as a whole word.
struct FramedLessonTexts {
    QString classes, staff, rooms;
    // True when the classes, the staff or the rooms share at least one word with the text.
    bool shares_word_with(const QString& text) const {
        return !find_common_word(text, classes).isEmpty() || !find_common_word(text, staff).isEmpty() ||
               !find_common_word(text, rooms).isEmpty();
    }
};

FramedLessonTexts lesson_texts(const Timetable& t, int lesson) {
    return {framed(list_lesson_classes(t, lesson)), framed(list_lesson_staff(t, lesson)),
            framed(list_lesson_rooms(t, lesson))};
}

// The lower grid shows the all-weeks overview and is left alone.
bool all_weeks_condition(const Session& s) {
    const ViewState& v = s.view;
    // All four must hold: the all-weeks overview is on in the split view, the view is not a cross
    // timetable, the split state is 1 and weekly mode is 1.
    return v.week_overview_in_split_view && v.view_kind != view_cross && v.split_view_state == 1 &&
           s.settings.weekly_mode == 1;
}

// What a panel shows: the current selection when it is the active one.
ViewSelection shown_selection(const Session& s, Panel panel) {
    const ViewState& v = s.view;
    // A passive panel returns its stored selection; the active panel's selection is assembled from
    // the current kind, day and entities instead.
    if (!panel_is_active(v, panel)) return panel == Panel::Upper ? v.upper : v.lower;
    const EntityLists& lists = s.timetable;
    return {v.view_kind,          v.current_day,       lists.current_class, lists.current_staff,
            lists.current_room,   v.view_kind_text,    v.object_box_text};
}

bool holds_entity(const QString& codes, int index) {
    // Index 0 or below never matches; contains_code_item reports a match as 1.
    return index > 0 && contains_code_item(codes, make_entity_code(index)) == 1;
}

// A class, staff or room timetable of one of the lesson's entities.
bool shows_entity_of(const Timetable& t, const ViewSelection& p, int lesson) {
    // Only class, staff and room views can show an entity of the lesson; every other kind gives
    // false.
    switch (p.view_kind) {
    case view_class: return holds_entity(t.lesson_classes[lesson], p.class_);
    case view_staff: return holds_entity(t.lesson_staff[lesson], p.staff);
    case view_room: return holds_entity(t.lesson_rooms[lesson], p.room);
    default: return false;
    }
}

bool upper_shows_lesson(Session& s, const ViewSelection& upper, int lesson) {
    if (shows_entity_of(s.timetable, upper, lesson)) return true;
    // A class view also counts when the class has students in the lesson through group lists or
    // added students, which the lower panel's check does not take into account.
    if (upper.view_kind == view_class)
        return upper.class_ > 0 &&
               has_class_students_in_lesson(s.timetable, s.group_lists, s.view.added_students_ticked,
                                            s.view.group_lists_ticked, upper.class_, lesson) == 1;
    if (upper.view_kind != view_student) return false;
    const int student = s.view.current_student;
    // An out-of-range current student means the student view cannot show the lesson.
    if (student < 1 || student > s.timetable.student_count) return false;
    return contains_code_item(get_lesson_students(s.timetable, s.group_lists, lesson),
                              s.timetable.student_table[student].key) == 1;
}

QString kind_word(const Session& s, int kind) {
    return kind == view_class ? QStringLiteral("Klasser") : kind == view_staff ? QStringLiteral("Personal") : s.rooms_word;
}

// The entity a panel showing shown_kind follows: the lesson's first entity
// of that kind, else of the first kind it has, which switches the panel's kind.
struct Follow {
    int kind = 0;
    int index = 0;
    QString text;
    bool switch_kind = false;
};

Follow follow_rule(const Timetable& t, int lesson, int shown_kind) {
    // Indexed by view kind, with slot 0 unused, so view_class, view_staff and view_room must be 1,
    // 2 and 3.
    const std::array<const QString*, 4> codes{nullptr, &t.lesson_classes[lesson], &t.lesson_staff[lesson],
                                              &t.lesson_rooms[lesson]};
    auto follow = [&](int kind, bool switch_kind) {
        // The first entity is the first four characters of the code list, which is one entity
        // code.
        const int index = entity_code_index(codes[kind]->left(4));
        return Follow{kind, index, entity_designation(t, kind, index), switch_kind};
    };
    // The first pass keeps the shown kind when the lesson has an entity of it, without switching.
    for (int kind = view_class; kind <= view_room; ++kind)
        if (kind == shown_kind && has_codes(*codes[kind])) return follow(kind, false);
    // The fallback takes the first kind the lesson has, in the order classes, staff, rooms, and
    // switches the panel to it.
    for (int kind = view_class; kind <= view_room; ++kind)
        if (has_codes(*codes[kind])) return follow(kind, true);
    // A lesson with no classes, staff or rooms yields kind 0, which apply_follow ignores.
    return {};
}

void set_entity(ViewSelection& selection, int kind, int index) {
    const auto value = static_cast<int16_t>(index);
    if (kind == view_class) selection.class_ = value;
    if (kind == view_staff) selection.staff = value;
    if (kind == view_room) selection.room = value;
}

// The panel shows the followed entity: through the view boxes when it is the
// active one, else through its own selection and caption.
void apply_follow(Session& s, Panel panel, const Follow& f) {
    if (f.kind == 0) return;
    MainWindowHooks& h = s.main_window;
    if (panel_is_active(s.view, panel)) {
        // The kind text is set before the object text, since the object text names an entity of
        // that kind.
        if (f.switch_kind) call_hook(h.set_view_kind_text, kind_word(s, f.kind));
        call_hook(h.set_object_box_text, f.text);
        return;
    }
    // The passive panel is changed directly: its entity, its kind when the kind switches, and its
    // text; then the caption and display hooks redraw it.
    ViewSelection& selection = panel == Panel::Upper ? s.view.upper : s.view.lower;
    set_entity(selection, f.kind, f.index);
    if (f.switch_kind) {
        selection.kind_text = kind_word(s, f.kind);
        selection.view_kind = static_cast<int16_t>(f.kind);
    }
    selection.object_text = f.text;
    call_hook(h.set_panel_caption, panel == Panel::Upper ? 1 : 2, f.text);
    call_hook(h.display);
}

void move_to_lesson_week(Session& s, int lesson) {
    const Timetable& t = s.timetable;
    // Only in weekly mode and only for a lesson with its own week list; otherwise the current week
    // is kept.
    if (s.settings.weekly_mode != 1 || t.lesson_weeks[lesson].isEmpty()) return;
    if (is_lesson_in_week(s.settings, t, s.view.current_week, lesson)) return;
    const WeekList weeks = expand_week_spec(s.settings, t.lesson_weeks[lesson]);
    if (weeks.count() < 1) return;
    // The first week the lesson is drawn in: an excluded week shows it nowhere.
    int week = weeks.week_list[1];
    for (int k = 1; k <= weeks.count(); ++k) {
        if (is_lesson_in_week(s.settings, t, weeks.week_list[k], lesson)) {
            week = weeks.week_list[k];
            break;
        }
    }
    call_hook(s.main_window.show_week_code, week);
}

// The active timetable keeps its kind where the lesson has an entity of it;
// a cross timetable becomes the first saved one that shares a word with the
// lesson. False when none of this applied.
bool keep_active_kind(Session& s, int lesson, const FramedLessonTexts& texts) {
    const Timetable& t = s.timetable;
    MainWindowHooks& h = s.main_window;
    const int kind = s.view.view_kind;
    // A class, staff or room view keeps its kind only when follow_rule finds an entity of that
    // same kind; otherwise this returns false without changing anything.
    if (kind >= view_class && kind <= view_room) {
        const Follow f = follow_rule(t, lesson, kind);
        if (f.kind != kind) return false;
        call_hook(h.set_object_box_text, f.text);
        return true;
    }
    if (kind == view_student) {
        // A student view follows the lesson's first added student; 0 means there is none.
        const int student = find_student(t, t.lesson_added_students[lesson].left(4));
        if (student == 0) return false;
        call_hook(h.set_object_box_text, student_entry(t, student));
        return true;
    }
    if (kind != view_cross) return false;
    const Settings& settings = s.settings;
    // The saved count is capped at max_cross_timetables, so an oversized count never reads past
    // the array.
    const int count = std::min<int>(settings.cross_timetable_count, max_cross_timetables);
    // Classes are tried against every cross timetable before staff, and staff before rooms, so a
    // later timetable that shares a class wins over an earlier one that shares only staff.
    for (const QString* words : {&texts.classes, &texts.staff, &texts.rooms})
        for (int i = 1; i <= count; ++i)
            if (!find_common_word(settings.cross_timetables[i], *words).isEmpty()) {
                call_hook(h.set_view_kind_text, settings.cross_timetables[i]);
                return true;
            }
    return false;
}

void follow_in_views(Session& s, int lesson, const FramedLessonTexts& texts) {
    const ViewState& v = s.view;
    const bool all_weeks = all_weeks_condition(s);
    const ViewSelection upper = shown_selection(s, Panel::Upper);
    const ViewSelection lower = shown_selection(s, Panel::Lower);
    // With matched panels in a split view, when exactly one panel is a cross timetable only the
    // other panel follows, and the cross one is left as it is.
    if (v.match_panels && v.split_view_state > 0) {
        if (upper.view_kind == view_cross && lower.view_kind < view_cross) {
            apply_follow(s, Panel::Lower, follow_rule(s.timetable, lesson, lower.view_kind));
            return;
        }
        if (upper.view_kind <= view_room && lower.view_kind == view_cross) {
            apply_follow(s, Panel::Upper, follow_rule(s.timetable, lesson, upper.view_kind));
            return;
        }
    }
    // A cross timetable whose saved text shares a word with the lesson already shows it.
    if (upper.view_kind == view_cross && texts.shares_word_with(upper.kind_text)) return;
    // The lower panel counts only when it is visible and not taken by the all-weeks overview.
    if (!all_weeks && v.split_view_state > 0 && lower.view_kind == view_cross &&
        texts.shares_word_with(lower.kind_text))
        return;
    if (keep_active_kind(s, lesson, texts)) return;
    // view_none matches no kind in the first pass, so the lesson's first kind is used and the kind
    // text is switched.
    Follow f = follow_rule(s.timetable, lesson, view_none);
    if (f.kind == 0) return;
    call_hook(s.main_window.set_view_kind_text, kind_word(s, f.kind));
    call_hook(s.main_window.set_object_box_text, f.text);
}

}  // namespace

void follow_listed_lesson(Session& session, int lesson) {
    // Lessons are numbered from 1, so 0 and out-of-range numbers do nothing.
    if (lesson < 1 || lesson > session.timetable.lesson_count) return;
    // The week moves even when a panel already shows the lesson.
    move_to_lesson_week(session, lesson);
    const FramedLessonTexts texts = lesson_texts(session.timetable, lesson);
    if (upper_shows_lesson(session, shown_selection(session, Panel::Upper), lesson)) return;
    if (!all_weeks_condition(session) && session.view.split_view_state > 0 &&
        shows_entity_of(session.timetable, shown_selection(session, Panel::Lower), lesson))
        return;
    ViewState& v = session.view;
    // keep_current_lesson is 1 only while the views change and is reset afterwards.
    v.keep_current_lesson = 1;
    follow_in_views(session, lesson, texts);
    v.keep_current_lesson = 0;
}

namespace {

void add_subject(AutoPlaceRequest& request, int subject) {
    // The count is pre-incremented, so subjects fill slots 1..count and slot 0 stays unused.
    request.autoplace_subjects[++request.autoplace_subject_count] = static_cast<int16_t>(subject);
}

bool in_subject_set(const AutoPlaceRequest& request, int subject) {
    // Only the filled slots 1..autoplace_subject_count are searched.
    const auto first = request.autoplace_subjects.begin() + 1;
    const auto end = first + request.autoplace_subject_count;
    return std::find(first, end, subject) != end;
}

// The subjects placed together with the lesson's: the first line of
// subjects_together naming it when that option is on, else the subject alone.
void choose_subjects(const Session& s, int subject, LessonsToPlace& chosen) {
    const Timetable& t = s.timetable;
    const Settings& settings = s.settings;
    const QString& designation = t.subject_designations[subject];
    if (settings.auto_conditions[auto_place_together] == 1) {
        // The stored line count is clamped to 0..max_subjects_together before the lines are read.
        const int lines = std::clamp<int>(settings.auto_conditions[auto_together_line_count], 0, max_subjects_together);
        for (int i = 1; i <= lines; ++i) {
            const QString& line = settings.subjects_together[i];
            // Only the first line that names the designation is used; every subject named on it is
            // added, including the lesson's own, and the whole line becomes the subjects text.
            if (!contains_word(line, designation)) continue;
            for (int j = 1; j <= t.subject_count; ++j)
                if (contains_word(line, t.subject_designations[j])) add_subject(chosen.request, j);
            chosen.subjects_text = framed(line);
            return;
        }
    }
    add_subject(chosen.request, subject);
    chosen.subjects_text = framed(designation);
}

// The unplaced lessons of the subject set that share a class with the
// lesson; too_many once a sixth lesson of the set, placed or not, does.
void choose_subject_lessons(const Session& s, int lesson, LessonsToPlace& chosen) {
    const Timetable& t = s.timetable;
    const bool leave_out_divided = s.settings.auto_conditions[auto_leave_out_divided] != 0;
    int counted = 0;
    int appended = 0;
    // The loop also meets the lesson itself, since it shares its classes with itself, so it is
    // counted as well.
    for (int j = 1; j <= t.lesson_count; ++j) {
        const LessonRow& row = t.lesson_table[j];
        if (find_common_code(t.lesson_classes[j], t.lesson_classes[lesson]).isEmpty()) continue;
        // When divided lessons are left out, they are neither counted nor placed.
        if (leave_out_divided && row[col_group_code] != 0) continue;
        if (!in_subject_set(chosen.request, row[col_subject])) continue;
        // Lessons are counted before the placed ones are skipped, so placed ones count toward the
        // limit: 4 placed and 2 unplaced make a sixth, which sets too_many, and the partly filled
        // request is then ignored.
        if (++counted > 5) {
            chosen.too_many = true;
            return;
        }
        // A nonzero day means the lesson is placed: it is counted but not appended.
        if (row[col_day] != 0) continue;
        chosen.request.autoplace_lessons[++appended] = static_cast<int16_t>(j);
        // Codes are appended with repeats; codes_in_list_order removes them afterwards.
        chosen.classes_text += t.lesson_classes[j];
        chosen.staff_text += t.lesson_staff[j];
    }
}

// The codes of the list entries 1..count that occur in the text, each once, in list order.
QString codes_in_list_order(const QString& text, int count) {
    QString codes;
    // With more than 999 entries, each entry is tested in turn, which already yields list order
    // with no repeats.
    if (count > 999) {
        for (int i = 1; i <= count; ++i)
            if (const QString code = make_entity_code(i); contains_code_item(text, code) == 1) codes += code;
        return codes;
    }
    // An entry's code is three digits and an X: the text's aligned items of
    // that form name the entries it holds, a few, put in order once each.
    std::vector<int> held;
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    // The text is stepped through four characters at a time, and any item not of that form is
    // skipped. Example: "003X001X003X" with count 5 collects 3, 1, 3, which sorting and unique
    // turn into the codes for 1 and 3.
    for (qsizetype i = 0; i + 4 <= text.size(); i += 4) {
        const QChar* item = text.constData() + i;
        if (!digit(item[0]) || !digit(item[1]) || !digit(item[2]) || item[3] != u'X') continue;
        const int entry = (item[0].unicode() - u'0') * 100 + (item[1].unicode() - u'0') * 10 + (item[2].unicode() - u'0');
        // Entries outside 1..count are dropped.
        if (entry >= 1 && entry <= count) held.push_back(entry);
    }
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    codes.reserve(static_cast<qsizetype>(4 * held.size()));
    for (const int entry : held) codes += make_entity_code(entry);
    return codes;
}

}  // namespace

LessonsToPlace choose_lessons_to_place(const Session& session, int lesson) {
    const Timetable& t = session.timetable;
    LessonsToPlace chosen;
    const int subject = t.lesson_table[lesson][col_subject];
    // A lesson without classes shares none with itself: it is placed alone.
    const bool whole_subject = session.settings.auto_conditions[auto_place_whole_subject] == 1 &&
                               has_codes(t.lesson_classes[lesson]);
    if (whole_subject) {
        choose_subjects(session, subject, chosen);
        choose_subject_lessons(session, lesson, chosen);
    } else {
        add_subject(chosen.request, subject);
        chosen.subjects_text = framed(t.subject_designations[subject]);
        // Without whole-subject placement only this lesson is placed, in slot 1 of the request.
        chosen.request.autoplace_lessons[1] = static_cast<int16_t>(lesson);
        chosen.classes_text = t.lesson_classes[lesson];
        chosen.staff_text = t.lesson_staff[lesson];
    }
    // Both paths end here, so the class and staff texts always come out cleaned.
    chosen.classes_text = codes_in_list_order(chosen.classes_text, t.class_count);
    chosen.staff_text = codes_in_list_order(chosen.staff_text, t.staff_count);
    return chosen;
}

void listed_lesson_double_clicked(Session& session, int lesson, bool option_area_folded) {
    Timetable& t = session.timetable;
    if (lesson < 1 || lesson > t.lesson_count) return;
    // A nonzero day means the lesson is placed, so it opens in the dialog. The current student is
    // saved before the dialog and restored after it.
    if (t.lesson_table[lesson][col_day] != 0) {
        session.lesson_to_edit = static_cast<int16_t>(lesson);
        const int16_t student = session.view.current_student;
        session.windows.show_lesson_dialog(nullptr);
        session.view.current_student = student;
        return;
    }
    // Automatic placement is refused while a cross timetable is shown.
    if (session.view.view_kind == view_cross) {
        session.dialogs.message(QStringLiteral("Välj ett veckoschema för automatisk utläggning."),
                                QStringLiteral("Automatisk utläggning"), MessageIcon::Exclamation);
        return;
    }
    // The conditions hook runs before the lessons are chosen, and the choice reads
    // settings.auto_conditions.
    call_hook(session.overview.store_placement_conditions);
    if (session.view.option_panel != 2 || option_area_folded) {
        session.view.option_panel = 2;
        call_hook(session.overview.show_option_panel);
    }
    LessonsToPlace chosen = choose_lessons_to_place(session, lesson);
    // When there are too many lessons, nothing is placed and only the message is shown.
    if (chosen.too_many) {
        session.dialogs.message(QStringLiteral("Med denna utläggningsmetod kan det sammanlagda antalet utlagda "
                                               "lektioner i ämne/t/na för aktuell(a) klass(er) inte överstiga fem."),
                                QStringLiteral("Automatisk utläggning"), MessageIcon::Exclamation);
        return;
    }
    auto_place_lessons(session, chosen.request, chosen.subjects_text, chosen.classes_text, chosen.staff_text);
}
