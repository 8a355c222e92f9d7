/*
 * Gathers what the allocation window shows for a staff member, a staff post or a subject post,
 * from the timetable's grids and detail rows. show_staff_post and show_subject_post first make the
 * post's staff member or subject current, then read the post's cells and match them against the
 * subject designations and the class-list entries as 1-based list positions. show_staff_details
 * reads the detail row of whoever is current, so it must follow any change of current_staff.
 */
#include "allocation/allocation_fields.h"

#include "allocation/allocation_rebuild.h"
#include "allocation/class_lists.h"
#include "model/entity_lists.h"
#include "model/timetable.h"

namespace {

// The positions of the class-list entries whose class key equals the key.
QList<int> class_entries_of_key(const Timetable& t, const Settings& s, const QString& key) {
    // Positions are 1-based, and every entry whose code maps to the key is included, so two
    // entries of one class key are both selected. The entries are built afresh on each call.
    QList<int> positions;
    const QList<ClassListEntry> entries = class_list_entries(t, s);
    for (int p = 1; p <= entries.size(); ++p)
        if (class_key_of_code(t, s, entries[p - 1].code) == key) positions.append(p);
    return positions;
}

}  // namespace

StaffDetailsShown show_staff_details(const Timetable& t) {
    // A current_staff outside 0..max_staff, or one without a detail row, gives empty texts.
    if (t.current_staff < 0 || t.current_staff > max_staff) return {};
    const int row = find_staff_detail_row(t, t.staff_signatures[t.current_staff]);
    if (row == 0) return {};
    const StaffDetailRecord& detail = t.staff_details[row];
    return {detail.service_percent, detail.class_teacher_text, detail.wish_text};
}

StaffPostShown show_staff_post(Timetable& t, const Settings& s, int row) {
    StaffPostShown shown;
    const TextGrid& posts = t.staff_posts;
    // With no row the post fields stay empty; the sum row is looked up only while the staff-post
    // grid has posts.
    if (row == 0) {
        shown.details = show_staff_details(t);
        if (posts.has_posts()) shown.staff_sum_row = select_staff_sum_row(t, t.current_staff);
        return shown;
    }
    // The member is found by the signature in the post's key column, not its display column, and
    // becomes current before its details are read.
    t.current_staff = static_cast<int16_t>(find_staff_by_signature(t, posts.cell(row, staff_post_signature)));
    shown.row = row;
    shown.details = show_staff_details(t);
    shown.staff_sum_row = select_staff_sum_row(t, t.current_staff);
    // The picker lists every staff member in order, each under its signature.
    shown.picker_entry = t.current_staff;
    const QString subject = posts.cell(row, staff_post_subject);
    // Every subject whose designation equals the post's subject is selected, by its 1-based index.
    for (int j = 1; j <= t.subject_count; ++j)
        if (t.subject_designations[j] == subject) shown.subject_entries.append(j);
    shown.class_entries = class_entries_of_key(t, s, posts.cell(row, staff_post_class_key));
    shown.minutes = posts.cell(row, staff_post_minutes);
    shown.note = posts.cell(row, staff_post_note);
    return shown;
}

SubjectPostShown show_subject_post(Timetable& t, const Settings& s, int row) {
    SubjectPostShown shown;
    if (row == 0) return shown;
    const TextGrid& posts = t.subject_posts;
    // The subject found from the post's subject cell becomes current, and its index is also the
    // picker entry.
    t.current_subject = static_cast<int16_t>(find_subject(t, posts.cell(row, subject_post_subject)));
    shown.row = row;
    shown.picker_entry = t.current_subject;
    shown.class_entries = class_entries_of_key(t, s, posts.cell(row, subject_post_class_key));
    shown.planned_minutes = posts.cell(row, subject_post_planned_minutes);
    shown.staff_list = posts.cell(row, subject_post_staff_list);
    shown.note = posts.cell(row, subject_post_note);
    return shown;
}
