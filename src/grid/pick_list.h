#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

struct Session;

// The shared pick list: the user chooses class, staff or room
// designations from a list that the caller fills, and the names are merged
// into the caller's text. Every caller goes through the PickList seam, which
// the window implements and tests script.

// One entry of the list: its display text and its item data, the entry's
// index in the caller's list (class i, staff member i, room i, from 1).
struct PickListEntry {
    QString text;
    int item_data = 0;
    bool selected = false;  // preselected on the way in, chosen on the way out
    bool operator==(const PickListEntry&) const = default;
};

// What a caller hands the pick list: the entries in the caller's order, the
// caption, which decides how an entry becomes a name, and dialog_text: the
// names already in the caller's field (field editing) or an empty text (choice).
struct PickListRequest {
    QList<PickListEntry> entries;
    QString caption;
    QString dialog_text;
};

class PickList {
public:
    virtual ~PickList() = default;
    // Shows the list modally; returns dialog_text as the window leaves it:
    // with the chosen names merged in, or unchanged when it was closed
    // without choosing ("Stäng" or the title bar).
    virtual QString pick(const PickListRequest& request) = 0;
};

// Shows the program's pick list and leaves its result in session.dialog_text
// as well as returning it. Without a pick list window the text comes back
// unchanged, as after "Stäng".
QString show_pick_list(Session& session, const PickListRequest& request);

// The name that a chosen entry adds: the staff signature of its item data
// under the caption "Personal", the room designation under the rooms word,
// else the display text itself.
QString pick_list_name(const Session& session, const QString& caption, const PickListEntry& entry);

// "Lägg till vald(a)": the request's dialog_text upper-cased with commas as
// blanks, then the name of each selected entry, in list order, that does not
// yet stand in it as a whole word, and the result without outer blanks.
QString merge_pick_list_selection(const Session& session, const PickListRequest& request);

// Where the pick list stands when it is activated: beside the lesson dialog
// when that is visible, else beside the bulk dialog when that is visible;
// nothing (it keeps its place) otherwise. The rectangles are the dialogs'
// outer frames.
std::optional<QPoint> pick_list_position(const std::optional<QRect>& lesson_dialog,
                                         const std::optional<QRect>& bulk_dialog);
