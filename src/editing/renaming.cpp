/*
 * Carries out the rename and transfer commands. They rename a subject or class designation in its
 * list text and wherever the timetable repeats it, move every lesson of a staff member or room to
 * another entry, and change a work unit's classes together with the lessons and posts that name
 * them. Each rename and transfer reads an "old new" answer through read_answer and ends with a
 * warning at the first failing check. On success it calls finish_rename, which clears undo,
 * redisplays, rebuilds the overview list and marks the session modified. change_work_unit_classes
 * has its own input and marks the session modified without finish_rename.
 */
#include "editing/renaming.h"

#include "allocation/allocation_refresh.h"
#include "editing/list_additions.h"
#include "grid/list_boxes.h"
#include "grid/pick_list.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/work_groups.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// What tells one command's answer apart from another's.
struct RenameTexts {
    // Caption of the input box.
    QString title;
    QString prompt;
    // Caption of the warnings.
    QString message_title;
    // Shown when the answer is not two words.
    QString no_pair;
    // missing_before and missing_after wrap the old key when it is not in the list.
    QString missing_before;
    QString missing_after;
};

struct RenamePair {
    QString old_key;
    QString new_key;
};

void inform(Session& session, const QString& text, const QString& title) {
    session.dialogs.message(text, title, MessageIcon::Information);
}

// The input box and its reading; nothing when the command ends there.
std::optional<RenamePair> read_answer(Session& session, const RenameTexts& texts, const ExtendableList& kind) {
    // The answer goes through replace_commas before it is split at its first blank.
    const QString answer = replace_commas(trim_blanks(session.dialogs.input(texts.prompt, texts.title, QString())));
    // An empty answer ends the command without a message.
    if (trim_blanks(answer).isEmpty()) return std::nullopt;
    // Split at the first blank: "MA MAT" gives old MA and new MAT. Any further words stay in
    // new_key and are refused below.
    const qsizetype blank = answer.indexOf(u' ');
    if (blank < 0) {
        warn(session, texts.no_pair, texts.message_title);
        return std::nullopt;
    }
    RenamePair pair{trim_blanks(normalize_designation(answer.left(blank))),
                    trim_blanks(normalize_designation(answer.mid(blank + 1)))};
    // The old key is looked up before the new key's form is checked, so a missing old entry is
    // reported first.
    if (find_entry(session.timetable, kind, pair.old_key) == 0) {
        warn(session, texts.missing_before + pair.old_key + texts.missing_after, texts.message_title);
        return std::nullopt;
    }
    // A designation never holds a blank: more than two words is no pair either.
    if (pair.new_key.isEmpty() || pair.new_key.contains(u' ')) {
        warn(session, texts.no_pair, texts.message_title);
        return std::nullopt;
    }
    // An unchanged key ends the command quietly.
    if (pair.new_key == pair.old_key) return std::nullopt;
    // The subject list is recognised by its list_text member pointer and checked as a subject
    // designation; every other list as an entry.
    const DesignationOf of =
        kind.list_text == &EntityLists::subject_list_text ? DesignationOf::subject : DesignationOf::entry;
    if (const QString refusal = unstorable_designation_refusal(pair.new_key, of); !refusal.isEmpty()) {
        warn(session, refusal, texts.message_title);
        return std::nullopt;
    }
    return pair;
}

const QString pair_prompt = QStringLiteral("Skriv den gamla beteckningen (först) och den nya skilda med mellanslag.");
const QString designation_pair = QStringLiteral("Skriv gamla och nya beteckningen skilda med mellanslag.");

// The lower-cased rooms word without its last two characters.
QString room_word(const Session& session) { return session.rooms_word.toLower().chopped(2); }

// Replaces the line-start occurrence of old in the list text; false when it has none.
// False, said to the user, when the list's line does not begin with the
// designation followed by a blank or the line's end ("MA,Matematik").
bool rename_in_list_text(Session& session, QString& text, const QString& old, const QString& new_key,
                         const QString& title) {
    const qsizetype p = find_line_start(text, old);
    if (p < 0) {
        warn(session,
             QStringLiteral("Beteckningen ") + old +
                 QStringLiteral(" kunde inte bytas. Skriv den först på sin rad i listan, följd av ett mellanslag."),
             title);
        return false;
    }
    // Only this occurrence is replaced. The rest of the line, such as a description after the
    // blank, stays as it was.
    text = text.left(p) + new_key + text.mid(p + old.size());
    return true;
}

void refresh_allocation_keeping_staff(Session& session) {
    // current_staff is saved around the refresh and put back, whatever the refresh sets it to.
    const int16_t staff = session.timetable.current_staff;
    refresh_staff_allocation(session);
    session.timetable.current_staff = staff;
}

void finish_rename(Session& session) {
    // Undo history is cleared after every finished rename or transfer.
    clear_undo(session);
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
    session.modified = true;
}

void replace_in_column(TextGrid& grid, int column, const QString& old, const QString& new_key) {
    // Row 0 is skipped. Each cell has only its first whole-word occurrence of old replaced.
    for (int row = 1; row < grid.row_count(); ++row)
        grid.set_cell(row, column, replace_whole_word(grid.cell(row, column), old, new_key));
}

// Staff or room transfer: everything but the allocation and the closing texts.
struct TransferKind {
    // codes points at the lesson column to rewrite, and clash_mask goes to
    // check_designation_clash. The two questions stay empty until the pair is read, since they
    // name the new key.
    RenameTexts texts;
    ExtendableList list;
    TrackedColumn<QString> LessonStore::*codes;
    QString clash_context;
    int clash_mask;
    QString add_question;
    QString used_question;
};

// The lessons' code lists go from the old index to the new; false when the
// command ended before.
bool transfer_codes(Session& session, const TransferKind& kind, const RenamePair& pair) {
    QString context = kind.clash_context;
    // The clash check can set cancel_flag. It is reset before returning so that the flag does not
    // carry into later commands.
    check_designation_clash(session.timetable, session.settings, session.dialogs, session.cancel_flag, pair.new_key,
                            context, kind.clash_mask);
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return false;
    }
    Timetable& t = session.timetable;
    const int a = find_entry(t, kind.list, pair.old_key);
    int b = find_entry(t, kind.list, pair.new_key);
    // A new key not yet listed is added on request; a refusal or a full list gives 0 and ends the
    // command.
    if (b == 0) b = add_to_list(session, kind.list, pair.new_key, kind.add_question, kind.texts.message_title);
    if (b == 0) return false;
    TrackedColumn<QString>& codes = t.*kind.codes;
    const QString code_a = make_entity_code(a);
    const QString code_b = make_entity_code(b);
    // One question only, at the first lesson that already holds the new code. A no ends the
    // command before any lesson changes.
    for (int j = 1; j <= t.lesson_count; ++j) {
        if (contains_code_item(codes[j], code_b) == 0) continue;
        if (!agrees(session, kind.used_question, kind.texts.message_title)) return false;
        break;
    }
    // Each lesson's first code_a becomes code_b, or is dropped when code_b is already there, so no
    // lesson lists b twice. For example, [a][c] becomes [b][c] and [a][c][b] becomes [c][b].
    for (int j = 1; j <= t.lesson_count; ++j) {
        QString& list = codes[j];
        for (qsizetype p = 0; p + 4 <= list.size(); p += 4) {
            if (QStringView(list).mid(p, 4) != code_a) continue;
            list = list.left(p) + (contains_code_item(list, code_b) ? QString() : code_b) + list.mid(p + 4);
            break;
        }
    }
    return true;
}

}  // namespace

QString replace_whole_word(const QString& text, const QString& old, const QString& new_word) {
    // Framing in blanks lets a word at either end match. For example, "7A 7B" with old 7A and new
    // 7C gives "7C 7B". Only the first occurrence is replaced, and the match is case-sensitive.
    const QString framed = u' ' + text + u' ';
    const qsizetype p = framed.indexOf(u' ' + old + u' ');
    if (p < 0) return text;
    return trim_blanks(framed.left(p) + u' ' + new_word + u' ' + framed.mid(p + old.size() + 2));
}

qsizetype find_line_start(const QString& text, const QString& old) {
    const QString upper = upper_case(text);
    // old is matched against the upper-cased text, so an old key with lower-case letters finds
    // nothing. A match must start the text or follow a line feed, and it must end at a blank, a
    // carriage return or the text's end.
    for (qsizetype p = upper.indexOf(old); p >= 0; p = upper.indexOf(old, p + 1)) {
        const qsizetype end = p + old.size();
        const bool at_line_start = p == 0 || upper[p - 1] == u'\n';
        const bool ends = end == upper.size() || upper[end] == u'\r' || upper[end] == u' ';
        if (at_line_start && ends) return p;
    }
    return -1;
}

void rename_subject(Session& session) {
    Timetable& t = session.timetable;
    // With no lessons the command does nothing and shows no message.
    if (t.lesson_count == 0) return;
    const QString title = QStringLiteral("Byt ämnesbeteckning");
    const RenameTexts texts{title,
                            QStringLiteral("Om en ämnesbeteckning ska ändras kan du här genomföra bytet. ") +
                                pair_prompt + QStringLiteral(" Den nya beteckningen ska inte redan finnas i ämneslistan."),
                            title,
                            designation_pair,
                            QString(),
                            QStringLiteral(" finns inte i ämneslistan.")};
    const ExtendableList kind = subject_kind(t);
    const auto pair = read_answer(session, texts, kind);
    if (!pair) return;
    // The new designation must not exist yet, since two list lines would then carry it.
    if (find_entry(t, kind, pair->new_key) != 0) {
        warn(session,
             QStringLiteral("Beteckningen ") + pair->new_key +
                 QStringLiteral(" finns redan i ämneslistan. Ta först bort beteckningen för att genomföra bytet."),
             title);
        return;
    }
    if (!rename_in_list_text(session, t.subject_list_text, pair->old_key, pair->new_key, title)) return;
    // The list is parsed again so the designations follow the edited text before the posts are
    // rewritten.
    parse_subject_list(session);
    // Both the key and its display column change in subject posts that name the old subject
    // exactly.
    for (int row = 1; row < t.subject_posts.row_count(); ++row)
        if (t.subject_posts.cell(row, subject_post_subject) == pair->old_key) {
            t.subject_posts.set_cell(row, subject_post_subject, pair->new_key);
            t.subject_posts.set_cell(row, subject_post_subject_display, pair->new_key);
        }
    // Staff posts keep the subject only in their subject column.
    for (int row = 1; row < t.staff_posts.row_count(); ++row)
        if (t.staff_posts.cell(row, staff_post_subject) == pair->old_key)
            t.staff_posts.set_cell(row, staff_post_subject, pair->new_key);
    refresh_allocation_keeping_staff(session);
    // In no_classes mode the message also tells that the class list needs its own change.
    if (session.settings.no_classes == 1)
        inform(session,
               QStringLiteral("Beteckningen i klasslistan måste bytas separat.") +
                   (session.settings.cross_timetable_count > 0
                        ? QStringLiteral(" Även förekomst i tvärscheman redigeras separat.")
                        : QString()),
               title);
    finish_rename(session);
}

namespace {

// Renames the class's group list. Lists under the new name, left by a
// removed class, would stand before it and give the class their students:
// they go when the class has a list, and the lists stay packed.
void rename_class_group_list(Timetable& t, const QString& old, const QString& new_key) {
    const QString old_head = old + QStringLiteral("//");
    const QString new_head = new_key + QStringLiteral("//");
    auto& lists = t.class_group_lists;
    // Index 0 is unused, and the used part of the lists ends at the first empty one.
    const auto first = lists.begin() + 1;
    const auto used_end = std::find_if(first, lists.end(), [](const QString& list) { return list.isEmpty(); });
    // Without a list of the renamed class nothing changes, and lists under the new name are kept.
    if (std::none_of(first, used_end, [&](const QString& list) { return list.startsWith(old_head); })) return;
    // remove_if keeps the remaining lists in order and moves them to the front.
    const auto kept_end =
        std::remove_if(first, used_end, [&](const QString& list) { return list.startsWith(new_head); });
    // The freed tail is emptied so the used part stays packed.
    std::fill(kept_end, used_end, QString());
    for (auto list = first; list != kept_end; ++list)
        if (list->startsWith(old_head)) *list = new_key + list->mid(old.size());
}

}  // namespace

void rename_class(Session& session) {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    if (t.lesson_count == 0) return;
    const QString title = QStringLiteral("Byt klassbeteckning");
    const RenameTexts texts{title,
                            QStringLiteral("Om en klassbeteckning ska ändras kan du här genomföra bytet. ") +
                                pair_prompt + QStringLiteral(" Den nya beteckningen ska inte redan finnas i klasslistan."),
                            title,
                            designation_pair,
                            QString(),
                            QStringLiteral(" finns inte i klasslistan.")};
    const auto pair = read_answer(session, texts, class_kind(t));
    if (!pair) return;
    const QString& old = pair->old_key;
    const QString& new_key = pair->new_key;
    QString context = QStringLiteral("Byte av klassbeteckning:");
    // A cancel set by the clash check ends the command before anything is renamed, and the flag is
    // reset.
    check_designation_clash(session.timetable, session.settings, session.dialogs, session.cancel_flag, new_key, context,
                            31);
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return;
    }
    if (!rename_in_list_text(session, t.class_list_text, old, new_key, title)) return;
    parse_class_list(session);
    // Work units and cross timetables each have only the first whole-word occurrence replaced.
    for (int i = 1; i <= s.work_unit_count; ++i)
        s.work_units[i].members = replace_whole_word(s.work_units[i].members, old, new_key);
    for (int i = 1; i <= s.cross_timetable_count; ++i)
        s.cross_timetables[i] = replace_whole_word(s.cross_timetables[i], old, new_key);
    // The group list of the class follows it; the student list is a file of its own.
    rename_class_group_list(t, old, new_key);
    // skip_view_kind_change is -1 only while rename_view_entries runs, and 0 afterwards.
    session.view.skip_view_kind_change = -1;
    call_hook(session.main_window.rename_view_entries, old, new_key);
    session.view.skip_view_kind_change = 0;
    // Allocation posts are keyed by class text, so both grids follow the rename.
    replace_in_column(t.subject_posts, subject_post_class_key, old, new_key);
    replace_in_column(t.staff_posts, staff_post_class_key, old, new_key);
    call_hook(session.main_window.rename_column_headings, old, new_key);
    refresh_allocation_keeping_staff(session);
    finish_rename(session);
}

void transfer_staff(Session& session) {
    Timetable& t = session.timetable;
    if (t.lesson_count == 0) return;
    const QString message_title = QStringLiteral("Byt personal");
    // The two questions are filled once the pair is known, since both name the new signature.
    TransferKind kind{
        {QStringLiteral("Byt undervisande personal"),
         QStringLiteral("Om en lärare övertar all undervisning efter en annan kan du här genomföra bytet. "
                        "Skriv den gamla signaturen (först) och den nya skilda med mellanslag."),
         message_title, QStringLiteral("Skriv de båda signaturerna skilda med mellanslag."),
         QStringLiteral("Signaturen "), QStringLiteral(" finns inte i signaturlistan.")},
        staff_kind(t), &LessonStore::lesson_staff, QStringLiteral("Personalbyte:"), 29, QString(), QString()};
    const auto pair = read_answer(session, kind.texts, kind.list);
    if (!pair) return;
    kind.add_question = QStringLiteral("Signatur ") + pair->new_key + QStringLiteral(" saknas i personallistan.") +
                        crlf + QStringLiteral("Vill du lägga till ") + pair->new_key + u'?';
    kind.used_question = QStringLiteral("Signaturen ") + pair->new_key +
                         QStringLiteral(" har redan lektioner. Programmet kontrollerar inte kollisioner med de nya. "
                                        "Vill du ändå fortsätta?");
    if (!transfer_codes(session, kind, *pair)) return;
    // Both the signature and its display column change in staff posts of the old signature.
    for (int row = 1; row < t.staff_posts.row_count(); ++row)
        if (t.staff_posts.cell(row, staff_post_signature) == pair->old_key) {
            t.staff_posts.set_cell(row, staff_post_signature, pair->new_key);
            t.staff_posts.set_cell(row, staff_post_signature_display, pair->new_key);
        }
    // The details row is looked up under the old signature. The result only adds a note to the
    // closing message.
    const bool has_details = find_staff_detail_row(t, pair->old_key) != 0;
    refresh_allocation_keeping_staff(session);
    QString text = QStringLiteral("Bytet genomfört. Granska personallistan och redigera vid behov. Berörda arbetslag "
                                  "och angivelser av tvärscheman i Planora.ini måste också redigeras separat.");
    if (has_details)
        text += crlf + crlf +
                QStringLiteral("Tjänstgöring som angivits i tjänstefördelningen är överförd, däremot inte önskemål m m "
                               "som registerats på ") +
                pair->old_key + u'.';
    inform(session, text, message_title);
    finish_rename(session);
}

void transfer_room(Session& session) {
    Timetable& t = session.timetable;
    if (t.lesson_count == 0) return;
    // Titles and messages are built from room_word and the rooms word of the session.
    const QString r = room_word(session);
    const QString title = QStringLiteral("Byt ") + r;
    const QString list_words = QStringLiteral(" saknas i listan på ") + session.rooms_word.toLower() + u'.';
    TransferKind kind{{title,
                       QStringLiteral("Om en ") + r +
                           QStringLiteral(" byts ut eller får ny beteckning kan du här genomföra bytet. ") +
                           QStringLiteral("Skriv den gamla beteckningen (först) och den nya skilda med mellanslag."),
                       title, QStringLiteral("Skriv de båda beteckningarna skilda med mellanslag."), QString(),
                       QStringLiteral(" finns inte i listan på ") + session.rooms_word.toLower() + u'.'},
                      room_kind(t), &LessonStore::lesson_rooms, QStringLiteral("Salsbyte:"), 27, QString(), QString()};
    const auto pair = read_answer(session, kind.texts, kind.list);
    if (!pair) return;
    kind.add_question = pair->new_key + list_words + crlf + QStringLiteral("Vill du lägga till ") + pair->new_key + u'?';
    kind.used_question = r + QStringLiteral("en ") + pair->new_key +
                         QStringLiteral(" används redan. Programmet kontrollerar inte kollisioner. Vill du ändå fortsätta?");
    // Unlike the staff transfer, no posts are rewritten and the allocation is not refreshed.
    if (!transfer_codes(session, kind, *pair)) return;
    inform(session,
           QStringLiteral("Bytet genomfört. Granska listan på ") + session.rooms_word +
               QStringLiteral(" och redigera vid behov. Är angivelser av tvärscheman berörda redigeras dessa separat."),
           title);
    finish_rename(session);
}

namespace {

// The classes whose designation is a word of the text, as codes in list order.
QString class_codes_of(const Timetable& t, const QString& text) {
    QString codes;
    // Each class whose designation is a word of the text adds its code, in list order. The caller
    // frames the text in blanks.
    for (int i = 1; i <= t.class_count; ++i)
        if (contains_word(text, t.class_designations[i])) codes += make_entity_code(i);
    return codes;
}

QString changed_lessons_text(const QString& name, int count, int only_lesson) {
    // Three forms: several lessons by count, one lesson by its number, or none.
    if (count > 1)
        return QStringLiteral("Ändringen gjordes också i de") + crlf + number_text(count) +
               QStringLiteral(" lektioner där ") + name + QStringLiteral(" var inlagd.");
    if (count == 1)
        return QStringLiteral("Ändringen gjordes också i lektion  ") + number_text(only_lesson) + crlf +
               QStringLiteral("där ") + name + QStringLiteral(" var inlagd.");
    return QStringLiteral("Inga lektioner påträffades med tidigare ") + name + QStringLiteral(" inlagd.");
}

}  // namespace

void change_work_unit_classes(Session& session) {
    Settings& s = session.settings;
    Timetable& t = session.timetable;
    if (s.work_unit_count == 0) return;
    const QString title = QStringLiteral("Ändra klasser i arbetsenhet");
    const QString answer = trim_blanks(session.dialogs.input(
        QStringLiteral("Du kan här ändra klasserna i en arbetsenhet. Till skillnad från om redigeringen görs i "
                       "Planora.ini kommer denna ändring att göras i de lektioner där där arbetsenheten lagts in.") +
            crlf + crlf + QStringLiteral("Skriv arbetsenhetsbeteckningen:"),
        title, QString()));
    int unit = 0;
    // The first unit whose name matches regardless of case is taken.
    for (int i = 1; i <= s.work_unit_count && unit == 0; ++i)
        if (upper_case(s.work_units[i].name) == upper_case(answer)) unit = i;
    if (unit == 0) {
        warn(session, QStringLiteral("Ingen befintlig arbetsenhet angavs."), title);
        return;
    }
    WorkGroup& group = s.work_units[unit];
    PickListRequest request;
    request.caption = QStringLiteral("Välj klasser till ae ") + answer;
    // A class is preset as chosen when it is a word of the unit's members.
    for (int i = 1; i <= t.class_count; ++i)
        request.entries.append({t.class_designations[i], i, contains_word(group.members, t.class_designations[i])});
    // Cleared so the pick list opens without a preset text.
    session.dialog_text.clear();
    const QString chosen = show_pick_list(session, request);
    if (chosen.isEmpty()) return;
    // The texts are compared as they stand, so the same classes in another order count as a
    // change.
    if (chosen == group.members) {
        inform(session, QStringLiteral("Angivna klasser är desamma som tidigare i ") + group.name + u'.', title);
        return;
    }
    const QString codes = class_codes_of(t, u' ' + chosen + u' ');
    int count = 0;
    int only_lesson = 0;
    for (int j = 1; j <= t.lesson_count; ++j) {
        // Lessons for which compare_word_sets gives non-zero get the new codes. The last one is
        // kept for the message about a single lesson.
        if (compare_word_sets(list_lesson_classes(t, j), group.members) == 0) continue;
        ++count;
        only_lesson = j;
        // The lesson's whole class list is replaced by the chosen classes' codes.
        t.lesson_classes[j] = codes;
    }
    // The allocation's posts of the unit's classes follow them, as a renamed
    // class's posts do: a key that no unit names would refuse every later
    // change of the work units in the settings.
    bool posts_changed = false;
    for (const auto& [grid, column] : {std::pair{&t.subject_posts, int(subject_post_class_key)},
                                       std::pair{&t.staff_posts, int(staff_post_class_key)}}) {
        // This scan starts at header_rows, not at row 1 as replace_in_column does.
        for (int row = grid->header_rows(); row < grid->row_count(); ++row) {
            // Only a post for which compare_word_sets gives -1 takes the chosen text.
            if (compare_word_sets(trim_blanks(grid->cell(row, column)), group.members) != -1) continue;
            grid->set_cell(row, column, chosen);
            posts_changed = true;
        }
    }
    // Members change only after both scans, which compare against the old members.
    group.members = chosen;
    // The allocation is refreshed only when some post changed.
    if (posts_changed) refresh_allocation_keeping_staff(session);
    inform(session,
           QStringLiteral("Ändringen") + crlf + group.name + QStringLiteral(" = ") + group.members + crlf +
               QStringLiteral("är genomförd. ") + changed_lessons_text(group.name, count, only_lesson),
           title);
    session.modified = true;
}
