#pragma once

#include "grid/pick_list.h"

#include <QString>
#include <QStringList>

struct Session;
class TextGrid;
struct Timetable;

// The per-person details of the staff allocation window, its pickers and
// the texts it builds for the wish text and the pick list.

// The detail boxes of the staff tab, by their column of staff_details.
enum class StaffDetailField { service_percent = 1, class_teacher_text = 2, wish_text = 3 };

// Stores what a detail box of the staff tab holds for current_staff, and
// sets `modified`: the service percent as the number the text begins with
// ("7,5" gives 7, an empty text 0), the other texts trimmed. A member
// without a detail row gets one. When the table is full (200 rows) nothing
// is stored and the result is false.
bool store_staff_detail(Session& session, StaffDetailField field, const QString& box_text);

// Whether the percent box holds what the file keeps: nothing, or a number
// from 0 to 199 as a whole; the refusal of anything else.
bool is_storable_service_percent(const QString& box_text);
QString service_percent_refusal();

// The refusal of wishes with a line that would end them in the file (see
// is_writable_wish_text).
QString wish_text_refusal();

// The message for a staff member whose details find no room in the table.
QString staff_detail_limit_message(const Timetable& timetable);

// The wish text with each phrase added on a line of its own, unless some
// line of the text already is that phrase. Lines are separated by CR LF.
QString add_condition_phrases(const QString& wish_text, const QStringList& phrases);

// The staff picker's entries, one per staff member in list order: the
// signature, followed by a blank and the name up to its first comma when
// the member has a name of its own.
QStringList staff_picker_entries(const Timetable& timetable);

// The 1-based position of the first entry that begins with the first word
// of the text, upper-cased, as a whole word; 0 when none.
int find_staff_picker_entry(const QStringList& entries, const QString& text);

// The first post row whose cell in the column equals the text; 0 when none.
int first_post_row(const TextGrid& grid, int column, const QString& text);

// The pick list of staff for a subject post's staff entry: every staff
// member (the signature, and three blanks and the name when it differs),
// caption "Personal", and the entry as its text ("-" counts as empty).
PickListRequest staff_pick_request(const Timetable& timetable, const QString& staff_entry);
