#include "editing/lesson_storing.h"

#include "editing/allocation_comparison.h"

#include "editing/lesson_dialog_steps.h"
#include "editing/lesson_storing_rules.h"
#include "editing/list_additions.h"
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/lesson_file.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "model/work_groups.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"

#include <cmath>
#include <optional>

namespace {

QString item_word(const Session& session) {
    return staff_only(session) ? QStringLiteral("pass") : QStringLiteral("lektion");
}
QString edit_lessons_title(const Session& session) { return QStringLiteral("Skapa/redigera ") + session.items_word; }

// The code list of a field's words: "000X" for "-", every other word an entry
// of the list, added after a question when missing. Nothing when the user
// refuses an addition.
template <typename Question>
std::optional<QString> read_code_list(Session& session, const ExtendableList& kind, const QString& text,
                                      const QString& title, Question question, bool upper) {
    QString codes;
    QString rest = text;
    while (!rest.isEmpty()) {
        const SplitResult cut = split_fields(rest);
        rest = cut.split_rest.trimmed();
        const QString word = upper ? upper_case(cut.split_first) : cut.split_first;
        if (word == u'-') return no_entity_code;
        if (word.isEmpty()) continue;
        int index = find_entry(session.timetable, kind, word);
        if (index == 0) index = add_to_list(session, kind, word, question(word), title);
        if (index == 0) return std::nullopt;
        const QString code = make_entity_code(index);
        if (contains_code_item(codes, code) == 0) codes += code;
    }
    return codes.isEmpty() ? no_entity_code : codes;
}

QString dash_for_dot(const QString& text) { return text == u'.' ? QStringLiteral("-") : text; }

QString added_question(const QString& before, const QString& word, const QString& list) {
    return before + word + list + crlf + QStringLiteral("Vill du lägga till ") + word + u'?';
}

// Step 1: a subject box text that is no subject.
void add_missing_subject(Session& session, LessonDialogState& dialog) {
    const QString s = normalize_designation(dialog.fields.subject).trimmed();
    if (s.isEmpty()) return warn(session, QStringLiteral("Ämne ej angivet."), edit_lessons_title(session));
    EntityLists& lists = session.timetable;
    // "MA " or "ma," names a subject of the list, which is not added a second
    // time. The fields are stored with it where the dialog shows a new lesson
    // or one of that subject; elsewhere the dialog moves to the subject, as
    // choosing it in the box does, and stores nothing yet.
    const Timetable& t = session.timetable;
    if (const int listed = find_subject(t, s); listed != 0) {
        dialog.fields.subject = s;
        const int row = shown_row(dialog);
        if (on_new_lesson_position(dialog) ||
            (row >= 1 && row <= t.lesson_count && t.lesson_table[row][col_subject] == listed)) {
            lists.current_subject = static_cast<int16_t>(listed);
            return store_lesson(session, dialog);
        }
        choose_subject(session, dialog);
        return;
    }
    const QString question =
        added_question(QStringLiteral("Ämnesbeteckning "), s, QStringLiteral(" saknas i ämneslistan."));
    const ExtendableList kind = subject_kind(lists);
    if (lists.subject_count >= kind.limit) return warn(session, kind.full_message, kind.full_title);
    if (const QString refusal = unstorable_designation_refusal(s, DesignationOf::subject); !refusal.isEmpty())
        return warn(session, refusal, edit_lessons_title(session));
    if (!agrees(session, question, edit_lessons_title(session))) return;
    if (staff_only(session))
        session.dialogs.message(
            s + QStringLiteral(" tillagt i verksamhetslistan. Ev. införda data för passet måste införas på nytt."),
            QStringLiteral("Skapa/redigera pass"), MessageIcon::Information);
    else
        session.dialogs.message(
            s + QStringLiteral(" tillagt i ämneslistan. Ev. införda data för lektionen måste införas på nytt."),
            QStringLiteral("Skapa/redigera lektion"), MessageIcon::Information);
    lists.subject_list_text = ensure_line_end(lists.subject_list_text) + s + crlf;
    parse_subject_list(session);
    dialog.fields.subject_items.append(s);
    lists.current_subject = lists.subject_count;
    refresh_lesson_dialog(session, dialog);
}

// The values OK writes into a lesson row, gathered by steps 3 to 11.
struct LessonValues {
    int subject = 0;
    QString classes = no_entity_code;
    QString staff;
    QString rooms;
    int group_code = 0;
    QString note;
    int16_t staff_percent = 0;
    int16_t class_percent = 0;
    bool day_given = false;
    int day = 0;
    int start = 0;
    QString weeks;
    bool separated = false;
    WeekList week_list;
};

// Steps 3 to 5: the classes, staff and rooms fields as code lists.
bool read_entities(Session& session, LessonDialogState& dialog, LessonValues& values) {
    auto& text = dialog.fields.texts;
    EntityLists& lists = session.timetable;
    const Timetable& t = session.timetable;
    if (dialog.layout.classes_enabled) {
        QString classes = dash_for_dot(text[field_classes].trimmed());
        if (classes != u'-') classes = expand_work_units(t, session.settings, classes).trimmed();
        text[field_classes] = classes.isEmpty() ? QStringLiteral("-") : classes;
        const auto codes = read_code_list(
            session, class_kind(lists), text[field_classes], QStringLiteral("Skapa/redigera lektion"),
            [](const QString& w) {
                return added_question(QStringLiteral("Klassbeteckning "), w, QStringLiteral(" saknas i klasslistan."));
            },
            false);
        if (!codes) return false;
        values.classes = *codes;
    }
    QString staff = dash_for_dot(normalize_designation(text[field_staff]).trimmed());
    if (staff != u'-') staff = expand_work_teams(t, session.settings, staff).trimmed();
    text[field_staff] = staff.isEmpty() ? QStringLiteral("-") : staff;
    const auto staff_codes = read_code_list(
        session, staff_kind(lists), text[field_staff], edit_lessons_title(session),
        [](const QString& w) {
            return added_question(QStringLiteral("Signatur "), w, QStringLiteral(" saknas i personallistan."));
        },
        true);
    if (!staff_codes) return false;
    values.staff = *staff_codes;

    const QString rooms = dash_for_dot(normalize_designation(text[field_rooms]).trimmed());
    if (rooms.isEmpty()) text[field_rooms] = QStringLiteral("-");
    const QString rooms_list = QStringLiteral(" saknas i listan på ") + session.rooms_word.toLower() + u'.';
    const auto room_codes = read_code_list(
        session, room_kind(lists), rooms.isEmpty() ? QStringLiteral("-") : rooms, edit_lessons_title(session),
        [&](const QString& w) { return added_question(QStringLiteral("Beteckning "), w, rooms_list); }, false);
    if (!room_codes) return false;
    values.rooms = *room_codes;
    return true;
}

// Step 6: the split type and the divided categories as a group code.
bool read_split_type(Session& session, LessonDialogState& dialog, LessonValues& values) {
    LessonDialogFields& f = dialog.fields;
    QString s = upper_case(f.split_type).trimmed();
    if (s.isEmpty() || s == QStringLiteral("INGEN")) s = QStringLiteral("1 AV 1");
    if (s == QStringLiteral("1 AV 1")) f.divided_classes = f.divided_staff = f.divided_rooms = false;
    const QString wrong_form = QStringLiteral("Felaktig form på Typ.");
    if (s.indexOf(QStringLiteral(" AV "), 1) < 0) {
        warn(session, wrong_form, edit_lessons_title(session));
        return false;
    }
    // The whole type, blanks between its words as one: its first and last
    // characters alone would take "12 AV 2" for "1 AV 2".
    const auto& names = fixed_tables().group_part_names;
    const QString type = s.simplified();
    int k = -1;
    for (int i = 0; i < static_cast<int>(names.size()) && k < 0; ++i)
        if (names[i] == type) k = i;
    if (k < 0) {
        warn(session, wrong_form, edit_lessons_title(session));
        return false;
    }
    if (k > 0 && !f.divided_classes && !f.divided_staff && !f.divided_rooms) {
        warn(session, QStringLiteral("Markera kategori/er för vilk/en/a lektionsrutor ska delas."),
             edit_lessons_title(session));
        return false;
    }
    values.group_code = k == 0 ? 0 : k + 10 * f.divided_classes + 100 * f.divided_staff + 1000 * f.divided_rooms;
    return true;
}

// Step 8: a percentage field; nothing after the refusal of a text that is no
// number as a whole, or of a value outside 0..32767. An empty field is 0.
std::optional<int16_t> read_percent(Session& session, const QString& text, const QString& refusal) {
    const std::optional<double> number = trim_blanks(text).isEmpty() ? 0.0 : whole_number(text);
    const double value = number ? round_half_even(*number) : -1;
    if (value < 0 || value > 32767) {
        warn(session, refusal, edit_lessons_title(session));
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

bool read_percentages(Session& session, const LessonDialogState& dialog, LessonValues& values) {
    const auto staff = read_percent(session, dialog.fields.texts[field_staff_percent],
                                    QStringLiteral("Felaktig procentuell angivelse av tjänstgöring."));
    if (!staff) return false;
    const auto classes = read_percent(session, dialog.fields.texts[field_class_percent],
                                      QStringLiteral("Felaktig procentuell angivelse av elev tid."));
    if (!classes) return false;
    values.staff_percent = *staff;
    values.class_percent = *classes;
    return true;
}

// Step 9: "För markering".
void store_marking_template(Session& session, const LessonDialogState& dialog, const LessonValues& values) {
    MarkingTemplate& m = session.marking;
    m = MarkingTemplate{};
    m.marking_template[col_subject] = static_cast<int16_t>(values.subject);
    m.marking_template[col_group_code] = static_cast<int16_t>(values.group_code);
    m.marking_template[col_class_percent] = values.class_percent;
    m.marking_template[col_staff_percent] = values.staff_percent;
    m.marking_template_classes = values.classes;
    m.marking_template_staff = values.staff;
    m.marking_template_rooms = values.rooms;
    m.marking_template_note = values.note;
    m.marking_template_weeks = dialog.fields.texts[field_weeks].trimmed();
}

// The first length as step 13 reads it, for the day's limits.
int first_length(const LessonDialogState& dialog) {
    const std::vector<int> lengths = read_lengths(dialog.fields.texts[field_lengths], on_new_lesson_position(dialog));
    return lengths.empty() ? 0 : lengths.front();
}

// Step 10: day and time within the school day.
bool read_day_time(Session& session, const LessonDialogState& dialog, LessonValues& values) {
    const QString text = normalize_designation(dialog.fields.texts[field_day_time]).trimmed();
    if (text.isEmpty()) return true;
    const SplitResult cut = split_fields(text);
    const Settings& settings = session.settings;
    const auto& days = fixed_tables().day_abbreviations;
    int day = 0;
    for (int d = 1; d <= settings.days_per_week && d < static_cast<int>(days.size()) && day == 0; ++d)
        if (days[d].left(3) == cut.split_first) day = d;
    // A time that does not read whole ("MÅN 9.3x") gets the field's message too.
    if (day == 0 || (is_time_of_day(cut.split_rest) && !time_reads_whole(cut.split_rest))) {
        warn(session, QStringLiteral("Ange Dag/tid i formen MÅN 9.00."), edit_lessons_title(session));
        return false;
    }
    const int start = parse_time_of_day(session.dialogs, cut.split_rest);
    if (start < 0) return false;
    // A length outside its range gets its own message when the lesson is written.
    const int length = first_length(dialog);
    const bool length_in_range = length >= 5 && length <= 720;
    if (start < settings.day_start || (length_in_range && start + length / 5.0 > settings.day_end)) {
        warn(session, QStringLiteral("Lektionen ryms ej inom valda start- och sluttider för dagen."),
             edit_lessons_title(session));
        return false;
    }
    values.day_given = true;
    values.day = day;
    values.start = start;
    return true;
}

// The weeks field rewritten by school year (the field shows the rewrite);
// nothing after the refusal of weeks that name no week of the period.
std::optional<QString> read_week_field(Session& session, LessonDialogState& dialog) {
    QString& field = dialog.fields.texts[field_weeks];
    QString weeks = field.trimmed();
    if (!session.settings.school_year.isEmpty()) {
        weeks = rewrite_weeks(session.settings.school_year, weeks);
        field = weeks;
    }
    if (!names_period_week(session.settings, weeks)) {
        warn(session, week_field_refusal(), edit_lessons_title(session));
        return std::nullopt;
    }
    return weeks;
}

// Step 11: the weeks, rewritten by school year, and separated into single weeks.
bool read_weeks(Session& session, LessonDialogState& dialog, LessonValues& values) {
    if (!dialog.layout.weeks_visible) return true;
    const std::optional<QString> weeks = read_week_field(session, dialog);
    if (!weeks) return false;
    values.weeks = *weeks;
    if (!dialog.fields.separate_weeks) return true;
    if (!on_new_lesson_position(dialog)) {
        if (staff_only(session))
            warn(session,
                 QStringLiteral("Nya pass kan ej skapas vid redigering av befintligt pass, avmarkera Separera veckor."),
                 QStringLiteral("Redigera pass"));
        else
            warn(session,
                 QStringLiteral(
                     "Nya lektioner kan ej skapas vid redigering av befintlig lektion, avmarkera Separera veckor."),
                 QStringLiteral("Redigera lektion"));
        return false;
    }
    // An empty weeks field means every week: one lesson, not one per week.
    if (values.weeks.isEmpty()) return true;
    values.separated = true;
    values.week_list = expand_week_spec(session.settings, values.weeks);
    return true;
}

// A lesson row with its texts, kept to put back after a refused check.
struct KeptRow {
    LessonRow numbers;
    QString classes, staff, rooms, note, weeks, added, removed;
};

KeptRow keep_row(const Timetable& t, int row) {
    return {t.lesson_table[row], t.lesson_classes[row], t.lesson_staff[row],          t.lesson_rooms[row],
            t.lesson_notes[row], t.lesson_weeks[row],   t.lesson_added_students[row], t.lesson_removed_students[row]};
}

void put_row(Timetable& t, int row, const KeptRow& kept) {
    t.lesson_table[row] = kept.numbers;
    t.lesson_classes[row] = kept.classes;
    t.lesson_staff[row] = kept.staff;
    t.lesson_rooms[row] = kept.rooms;
    t.lesson_notes[row] = kept.note;
    t.lesson_weeks[row] = kept.weeks;
    t.lesson_added_students[row] = kept.added;
    t.lesson_removed_students[row] = kept.removed;
}

// Step 13.3: the new values, the students and the id aside.
void write_row(Timetable& t, int row, const LessonValues& values, int length, const QString& weeks) {
    LessonRow& lesson = t.lesson_table[row];
    lesson[col_subject] = static_cast<int16_t>(values.subject);
    lesson[col_length] = static_cast<int16_t>(length);
    lesson[col_day] = static_cast<int16_t>(values.day);
    lesson[col_start] = static_cast<int16_t>(values.start);
    lesson[col_group_code] = static_cast<int16_t>(values.group_code);
    lesson[col_class_percent] = values.class_percent;
    lesson[col_staff_percent] = values.staff_percent;
    t.lesson_classes[row] = values.classes;
    t.lesson_staff[row] = values.staff;
    t.lesson_rooms[row] = values.rooms;
    t.lesson_notes[row] = values.note;
    t.lesson_weeks[row] = weeks;
}

// Step 13.6: the new row becomes a lesson and the position moves on.
void advance_new_lesson(Session& session, LessonDialogState& dialog, int row) {
    Timetable& t = session.timetable;
    ++dialog.subject_lesson_count;
    ++t.lesson_count;
    ++session.settings.last_lesson_id;
    t.lesson_table[row][col_lesson_id] = session.settings.last_lesson_id;
    ++dialog.lesson_dialog_position;
    const std::size_t next = static_cast<std::size_t>(dialog.subject_lesson_count) + 1;
    if (dialog.subject_lesson_rows.size() <= next) dialog.subject_lesson_rows.resize(next + 1, 0);
    dialog.subject_lesson_rows[next] = t.lesson_count + 1;
    dialog.fields.caption =
        QStringLiteral("Skapa ") + item_word(session) + QStringLiteral(" nr ") + number_text(t.lesson_count + 1);
}

// The lengths of one week's lessons; nothing after a refusal.
std::optional<std::vector<int>> lengths_for_run(Session& session, const LessonDialogState& dialog,
                                                const LessonValues& values) {
    const QString text = dialog.fields.texts[field_lengths].trimmed();
    if (on_new_lesson_position(dialog)) {
        std::vector<int> lengths = read_lengths(text, true);
        if (lengths.size() > 1 && values.day_given) {
            warn(session, QStringLiteral("Dag/tid kan ej anges vid skapandet av flera ") + session.items_word,
                 QStringLiteral("Skapa ") + session.items_word);
            return std::nullopt;
        }
        return lengths;
    }
    if (text.contains(u' ')) {
        if (staff_only(session))
            warn(session,
                 QStringLiteral("Felaktig längdangivelse. Nya pass kan ej skapas vid redigering av befintligt pass."),
                 QStringLiteral("Redigera pass"));
        else
            warn(session,
                 QStringLiteral(
                     "Felaktig längdangivelse. Nya lektioner kan ej skapas vid redigering av befintlig lektion."),
                 QStringLiteral("Redigera lektion"));
        return std::nullopt;
    }
    return std::vector<int>{to_int(std::trunc(numeric_value(text)))};
}

// Writes one lesson at the dialog's row; false when the run stops.
bool write_lesson(Session& session, LessonDialogState& dialog, const LessonValues& values, int length,
                  const QString& weeks, int& created) {
    Timetable& t = session.timetable;
    if (length < 5 || length > 720) {
        warn(session, QStringLiteral("Felaktig längd."), edit_lessons_title(session));
        return false;
    }
    const bool creating = on_new_lesson_position(dialog);
    if (creating && t.lesson_count >= max_lessons) {
        warn(session, QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner."),
             QStringLiteral("Skapa lektion"));
        return false;
    }
    const int row = shown_row(dialog);
    const KeptRow kept = keep_row(t, row);
    // A free row may hold what a deleted lesson left; it starts empty.
    if (creating) put_row(t, row, KeptRow{});
    write_row(t, row, values, length, weeks);
    // The students too, so that the check compares the students the lesson
    // will have; a refusal puts the row's own back with the rest.
    t.lesson_added_students[row] = dialog.dialog_added_students;
    t.lesson_removed_students[row] = dialog.dialog_removed_students;
    check_placement(session, row, placement_staff_rules | placement_ask);
    if (session.status_word != 0) {
        put_row(t, row, kept);
        return false;
    }
    if (creating) {
        ++created;
        advance_new_lesson(session, dialog, row);
    }
    return true;
}

// Step 13: one lesson per week (when separated) and length; false when the run stopped.
bool write_lessons(Session& session, LessonDialogState& dialog, const LessonValues& values, int& created) {
    const int weeks = values.separated ? std::max(1, values.week_list.count()) : 1;
    for (int i = 1; i <= weeks; ++i) {
        const QString week_text = values.separated && values.week_list.count() > 0
                                      ? four_digit_week(values.week_list.week_list[i])
                                      : values.weeks;
        const auto lengths = lengths_for_run(session, dialog, values);
        if (!lengths) return false;
        for (const int length : *lengths)
            if (!write_lesson(session, dialog, values, length, week_text, created)) return false;
    }
    return true;
}

// Steps 3 to 8: the fields every store reads; false after a refusal.
bool read_fields(Session& session, LessonDialogState& dialog, LessonValues& values) {
    values.subject = session.timetable.current_subject;
    // Checked first, so that a refused note adds nothing to the lists either.
    if (!note_is_storable(dialog.fields.texts[field_note])) {
        warn(session, note_refusal(), edit_lessons_title(session));
        return false;
    }
    if (!read_entities(session, dialog, values)) return false;
    if (!read_split_type(session, dialog, values)) return false;
    values.note = dialog.fields.texts[field_note].trimmed();
    return read_percentages(session, dialog, values);
}

}  // namespace

void store_lesson(Session& session, LessonDialogState& dialog) {
    session.view.day_column_mouse_mode = 0;
    session.overview_drag_active = false;
    if (!session.timetable.current_subject_listed()) return add_missing_subject(session, dialog);

    const bool creating = on_new_lesson_position(dialog);
    if (!creating && !dialog.storing_marking_template && session.settings.confirm_changes == 1 &&
        !agrees(session,
                QStringLiteral("Redigera ") + item_word(session) + QStringLiteral(" nr") +
                    sign_form(shown_row(dialog)) + u'?',
                QString()))
        return;

    LessonValues values;
    if (!read_fields(session, dialog, values)) return;
    if (dialog.storing_marking_template) {
        // The lessons drawn from the template take its weeks as they stand:
        // bare week numbers or weeks outside the period would put them in no
        // week shown, so the weeks are read as OK reads them.
        if (dialog.layout.weeks_visible && !read_week_field(session, dialog)) return;
        return store_marking_template(session, dialog, values);
    }
    if (!read_day_time(session, dialog, values)) return;
    if (!read_weeks(session, dialog, values)) return;
    if (numeric_value(dialog.fields.texts[field_lengths].trimmed()) == 0) {
        return warn(session, QStringLiteral("Längd saknas."), edit_lessons_title(session));
    }

    session.cancel_flag = false;
    int created = 0;
    const bool completed = write_lessons(session, dialog, values, created);
    if (session.settings.confirm_changes == 1 && created > 0) {
        if (staff_only(session))
            session.dialogs.message(sign_form(created) + QStringLiteral(" pass skapat."), QStringLiteral("Skapa pass"),
                                    MessageIcon::Information);
        else
            session.dialogs.message(sign_form(created) + QStringLiteral(" lektion(er) skapad(e)."),
                                    QStringLiteral("Skapa lektioner"), MessageIcon::Information);
    }
    if (!completed) {
        session.cancel_flag = true;
        // The lessons created before the stop stay, and must not be lost on quit.
        if (created > 0) session.modified = true;
        return;
    }
    if (creating) clear_for_new_lesson(dialog);
    show_allocation_comparison(session, dialog, 3);
    fill_allocation_difference_grid(session, dialog);
    session.modified = true;
}
