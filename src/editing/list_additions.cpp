/*
 * Describes the subject, class, staff and room lists each as an ExtendableList: pointers to the
 * EntityLists members holding the list text and count, the designation array, the size limit, the
 * parser, the full-list message and title, and the mask of other lists a new designation must not
 * clash with. add_to_list takes one such description, appends a designation to the list text after
 * its checks and the user's consent, reparses the list and confirms the new entry with find_entry.
 */
#include "editing/list_additions.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "session/session.h"

ExtendableList subject_kind(EntityLists& lists) {
    return {
        &EntityLists::subject_list_text,
        &EntityLists::subject_count,
        lists.subject_designations.data(),
        max_subjects,
        parse_subject_list,
        QStringLiteral("Programmet är dimensionerat för högst ") + sign_form(max_subjects) + QStringLiteral(" ämnen."),
        QStringLiteral("Ämneslistan"),
        0};
}
ExtendableList class_kind(EntityLists& lists) {
    return {&EntityLists::class_list_text,
            &EntityLists::class_count,
            lists.class_designations.data(),
            max_classes,
            parse_class_list,
            QStringLiteral("Programmet är dimensionerat för högst 100 klasser."),
            QStringLiteral("Klasslistan"),
            clash_staff | clash_rooms | clash_work_units | clash_work_teams};
}
ExtendableList staff_kind(EntityLists& lists) {
    return {&EntityLists::staff_list_text,
            &EntityLists::staff_count,
            lists.staff_signatures.data(),
            max_staff,
            parse_staff_list,
            QStringLiteral("Programmet är dimensionerat för högst 200 personal."),
            QStringLiteral("Personallistan"),
            clash_classes | clash_rooms | clash_work_units | clash_work_teams};
}
ExtendableList room_kind(EntityLists& lists) {
    return {&EntityLists::room_list_text,
            &EntityLists::room_count,
            lists.room_designations.data(),
            max_rooms,
            parse_room_list,
            QStringLiteral("Programmet är dimensionerat för högst 100 salar."),
            QStringLiteral("Salslistan"),
            clash_classes | clash_staff | clash_work_units | clash_work_teams};
}

int find_entry(const EntityLists& lists, const ExtendableList& kind, const QString& word) {
    // Entry 0 stands for none; entries are read from 1 to count with an exact match, so the first
    // equal entry wins.
    for (int i = 1; i <= lists.*kind.count; ++i)
        if (kind.designations[i] == word) return i;
    return 0;
}

// Appends the word to the list after the question; 0 when the user says No
// or the list is full, else the new entry's index.
int add_to_list(Session& session, const ExtendableList& kind, const QString& word, const QString& question,
                const QString& title) {
    EntityLists& lists = session.timetable;
    if (lists.*kind.count >= kind.limit) {
        // Appending would only make the parser drop the line again.
        session.dialogs.message(kind.full_message, kind.full_title, MessageIcon::Exclamation);
        return 0;
    }
    if (const QString refusal = unstorable_designation_refusal(word); !refusal.isEmpty()) {
        session.dialogs.message(refusal, title, MessageIcon::Exclamation);
        return 0;
    }
    // A designation that another list holds would be reported at every opening.
    const bool cancel_flag = session.cancel_flag;
    QString context = kind.full_title + u':';
    check_designation_clash(session.timetable, session.settings, session.dialogs, session.cancel_flag,
                            normalize_designation(word), context, kind.clash_mask);
    const bool clash = session.cancel_flag;
    session.cancel_flag = cancel_flag;
    if (clash) return 0;
    // The user is asked only after all refusals have passed; any answer other than Yes leaves the
    // list as it was.
    if (session.dialogs.question(question, title, QuestionButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return 0;
    // Each line ends with CR LF, as the list file gives the list back.
    lists.*kind.list_text = ensure_line_end(lists.*kind.list_text) + word + QStringLiteral("\r\n");
    // Once parsed, the new entry should be count + 1: with 12 rooms, appending "B14" and reparsing
    // gives 13. If the parser drops the line, or "B14" already stood at entry 5, find_entry gives
    // another index and 0 is returned, while the appended line stays in the list text.
    const int index = lists.*kind.count + 1;
    kind.parse(session);
    return find_entry(lists, kind, word) == index ? index : 0;
}
