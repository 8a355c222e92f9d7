#pragma once

#include "model/entity_lists.h"

#include <QString>

struct Session;

// One of the four lists as a command reads and extends it: its text, count,
// keys, limit and parser, and the message its parser gives when it is full.
struct ExtendableList {
    QString EntityLists::*list_text;
    int16_t EntityLists::*count;
    const QString* designations;
    int limit;
    void (*parse)(Session&);
    QString full_message;
    QString full_title;
    // The other lists whose designations this list may not use (a ClashMask).
    int clash_mask = 0;
};

ExtendableList subject_kind(EntityLists& lists);
ExtendableList class_kind(EntityLists& lists);
ExtendableList staff_kind(EntityLists& lists);
ExtendableList room_kind(EntityLists& lists);

// The index 1..count of the entry whose key equals the word exactly; 0 when none.
int find_entry(const EntityLists& lists, const ExtendableList& kind, const QString& word);

// Appends the word as a line of its own after a Yes to the question (title,
// question icon); 0 when the user says No, the list is full or another list
// uses the word (both refused with a message before the question), else the
// new entry's index.
int add_to_list(Session& session, const ExtendableList& kind, const QString& word, const QString& question,
                const QString& title);
