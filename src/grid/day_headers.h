#pragma once

#include <QString>
#include <vector>

// The column headers of the two panels of the grid: day names over the day
// columns of a week timetable, and over a cross timetable one column per
// class, staff member or room, tagged with its TaggedEntityCode (the
// EntityCode and "K", "P" or "S").

struct Session;
struct EntityLists;
struct ViewState;

enum class Panel { Upper, Lower };

// The day's name; in weekly scheduling, when the day of current_week has a
// date, the name's first three letters, a blank and the date (Mån 5 sep).
QString day_header_text(Session& session, int day);

// The panel shows the active selection: the upper one unless split_view_state is 2.
bool panel_is_active(const ViewState& view, Panel panel);
// The view kind the panel shows: view_kind when it is active, else its own selection's.
int panel_view_kind(const ViewState& view, Panel panel);

// Whether the day headers of a panel are left alone because it shows a cross timetable.
bool upper_headers_show_cross(const ViewState& view);
bool lower_headers_show_cross(const ViewState& view);

// The designation of the class, staff member or room the panel shows; empty
// for a cross or student timetable.
QString panel_entity_designation(const Session& session, Panel panel);

// The list of a cross timetable that contains the text, as open_cross_timetable
// chooses it for a kind (1 classes, 2 staff, 3 rooms): without saved cross
// timetables every entry of the kind; with them the entry at
// view_list_position when it shares a word with the text, else the first that
// does (view_list_position follows), else the first one. Empty when there is none.
QString choose_cross_timetable_list(Session& session, const QString& text, int kind);

struct HeaderColumn {
    QString caption;
    QString tag;
    bool operator==(const HeaderColumn&) const = default;
};

// The list index of a header tag (its leading digits) and its kind from the
// fifth character: 1 "K" class, 2 "P" staff, 3 "S" room, 0 otherwise.
int tag_index(const QString& tag);
int tag_kind(const QString& tag);
