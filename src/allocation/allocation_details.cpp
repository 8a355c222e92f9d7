/*
 * Stores what the allocation boxes give for the shown staff member (current_staff) in the staff
 * detail table, and gives the refusal texts, the merging of condition phrases into the wish text
 * and the staff lists used for picking. store_staff_detail compares the box with the stored row
 * found by find_staff_detail_row. Only when the value differs does it get a row through
 * detail_row_to_change, so unchanged boxes never add rows. Detail rows are 1-based, and 0 means no
 * row.
 */
#include "allocation/allocation_details.h"

#include "model/allocation_model.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "session/session.h"

namespace {

// The detail row of current_staff, added when the member has none; 0 when
// there is no member or no room.
int detail_row_to_change(Timetable& t) {
    // current_staff is not range-checked here; store_staff_detail calls this only after its own
    // check.
    const QString& signature = t.staff_signatures[t.current_staff];
    const int row = find_staff_detail_row(t, signature);
    if (row > 0) return row;
    // With max_staff_details rows in use no row is added, and the caller gets 0.
    if (t.staff_detail_count >= max_staff_details) return 0;
    ++t.staff_detail_count;
    t.staff_details[t.staff_detail_count] = {signature, {}, {}, {}};
    return t.staff_detail_count;
}

}  // namespace

bool store_staff_detail(Session& session, StaffDetailField field, const QString& box_text) {
    Timetable& t = session.timetable;
    // Without a staff member shown there is nobody to store for.
    if (t.current_staff < 1 || t.current_staff > t.staff_count) return true;
    // The switch picks the field's string in a record; wish_text falls through to the return
    // below, so every path gives a reference.
    const auto field_of = [field](StaffDetailRecord& detail) -> QString& {
        switch (field) {
            case StaffDetailField::service_percent: return detail.service_percent;
            case StaffDetailField::class_teacher_text: return detail.class_teacher_text;
            case StaffDetailField::wish_text: break;
        }
        return detail.wish_text;
    };
    // The service percent is compared and stored in the form numeric_value and sign_form give it,
    // so different spellings of one number count as the same value.
    const QString value = field == StaffDetailField::service_percent ? trim_blanks(sign_form(numeric_value(box_text)))
                                                                     : trim_blanks(box_text);
    // A box showing what is stored changes nothing.
    const int shown = find_staff_detail_row(t, t.staff_signatures[t.current_staff]);
    if (value == (shown > 0 ? field_of(t.staff_details[shown]) : QString())) return true;
    const int row = detail_row_to_change(t);
    // The table is full: nothing is stored and session.modified stays as it was.
    if (row == 0) return false;
    field_of(t.staff_details[row]) = value;
    session.modified = true;
    return true;
}

bool is_storable_service_percent(const QString& box_text) {
    if (trim_blanks(box_text).isEmpty()) return true;
    const std::optional<double> value = whole_number(box_text);
    // An empty box passes and stores an empty text; otherwise "150" passes, while "200", "-1" and
    // text without a number fail.
    return value && *value >= 0 && *value < 200;
}

QString service_percent_refusal() { return QStringLiteral("Ange Tjänstgöring % som ett tal från 0 till 199."); }

QString wish_text_refusal() {
    return QStringLiteral("En rad med bara //SLUT// avslutar önskemålen i tjänstefördelningsfilen och kan inte "
                          "sparas bland önskemålen.");
}

QString staff_detail_limit_message(const Timetable& t) {
    return QStringLiteral(
               "Tjänstefördelningen har plats för uppgifter om högst %1 personer. Det som anges för %2 "
               "sparas därför inte.")
        .arg(max_staff_details)
        .arg(t.staff_signatures[t.current_staff]);
}

QString add_condition_phrases(const QString& wish_text, const QStringList& phrases) {
    QString text = wish_text;
    for (const QString& phrase : phrases) {
        // Lines are separated by "\r\n"; a phrase already present as a whole line is not added
        // again.
        if (text.split(QStringLiteral("\r\n")).contains(phrase)) continue;
        // Example: wish text "A" with phrases {"B", "A"} gives "A\r\nB".
        text += text.isEmpty() ? phrase : QStringLiteral("\r\n") + phrase;
    }
    return text;
}

QStringList staff_picker_entries(const Timetable& t) {
    QStringList entries;
    for (int j = 1; j <= t.staff_count; ++j) {
        const QString& signature = t.staff_signatures[j];
        const QString& name = t.staff_names[j];
        // The name follows the signature only when it is non-empty and differs, cut at its comma.
        entries << (name != signature && !name.isEmpty() ? signature + u' ' + cut_at_comma(name) : signature);
    }
    return entries;
}

int find_staff_picker_entry(const QStringList& entries, const QString& text) {
    const QString normalized = normalize_designation(text);
    // Only the first word is matched, with a space after it, so "AB" does not match the entry "ABC
    // Name". Adding a space to each entry lets a bare signature match. The result is 1-based, and
    // 0 when nothing matches.
    const QString word = normalized.left(normalized.indexOf(u' ')) + u' ';
    for (int i = 0; i < entries.size(); ++i)
        if ((entries[i] + u' ').startsWith(word)) return i + 1;
    return 0;
}

int first_post_row(const TextGrid& grid, int column, const QString& text) {
    // The search starts below the header rows; 0 when no later row holds the text in that column.
    for (int row = grid.header_rows(); row < grid.row_count(); ++row)
        if (grid.cell(row, column) == text) return row;
    return 0;
}

PickListRequest staff_pick_request(const Timetable& t, const QString& staff_entry) {
    PickListRequest request;
    for (int j = 1; j <= t.staff_count; ++j) {
        const QString& signature = t.staff_signatures[j];
        const QString& name = t.staff_names[j];
        // Each entry carries its staff index j; unlike the picker entries, the full name follows
        // after three spaces.
        request.entries.append({name != signature ? signature + QStringLiteral("   ") + name : signature, j});
    }
    request.caption = QStringLiteral("Personal");
    // A field holding "-" hands in nothing, so that "Stäng" leaves it empty.
    request.dialog_text = trim_blanks(staff_entry) == QLatin1String("-") ? QString() : staff_entry;
    return request;
}
