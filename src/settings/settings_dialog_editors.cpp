/*
 * Button handlers for the settings dialog that do not wait for OK. The subject-kind buttons write
 * a kind into the timetable's subject_kinds: 0 for teaching, 1 for other work, -1 for working
 * time. They then rebuild the three lists in the model from that table through
 * refill_subject_kind_lists, so the lists always show the table rather than the other way round.
 * The other handlers edit model fields in place, such as the cross timetables box, the site
 * folders and the file or folder boxes, or they only show a message.
 */
#include "settings/settings_dialog_model.h"

#include "model/entity_lists.h"
#include "model/text_rules.h"
#include "session/session.h"

#include <QDir>
#include <QStringList>
#include <algorithm>

namespace {

// Subject numbers outside 1..subject_count are ignored, so a stale list item changes nothing.
void set_kind(Timetable& t, int subject, int16_t kind) {
    if (subject >= 1 && subject <= t.subject_count) t.subject_kinds[subject] = kind;
}

// Gives every selected item of the list the kind, then refills the lists.
void move_selected(Session& session, SettingsDialogModel& m, const QList<SubjectKindItem>& list, int16_t kind) {
    // The list belongs to the model and is cleared by the refill below, so every kind is written
    // before the refill runs.
    for (const SubjectKindItem& item : list)
        if (item.selected) set_kind(session.timetable, item.subject, kind);
    refill_subject_kind_lists(session, m);
}

void working_time_refused(Session& session, const QString& text) {
    session.dialogs.message(text, QStringLiteral("Sätt arbetstid"), MessageIcon::Exclamation);
}

// The keys 1..count in list order, joined by blanks, become one line of the
// cross timetables unless the box already holds that line anywhere.
template <std::size_t N>
void add_cross_line(SettingsDialogModel& m, const std::array<QString, N>& keys, int count) {
    // The keys are indexed from 1, so keys[0] is never used; for classes A and B with count 2 the
    // line becomes "A B".
    QStringList names;
    for (int i = 1; i <= count; ++i) names << keys[i];
    const QString line = trim_blanks(names.join(u' '));
    // An empty box takes the line alone; otherwise the line is appended after a line break.
    if (m.cross_timetables.isEmpty())
        m.cross_timetables = line;
    else if (!m.cross_timetables.contains(line))
        m.cross_timetables += crlf + line;
}

// The open dialog of a browse button; the box keeps its text when it is cancelled.
void browse_file(Session& session, QString& box, const QString& title, const QString& filter) {
    // The dialog starts in the working folder; an empty answer means it was cancelled.
    const QString chosen = session.dialogs.open_file_name({title, filter, session.working_folder, {}});
    if (!chosen.isEmpty()) box = chosen;
}

// A folder chooser that starts in the folder the field shows.
void choose_folder(Session& session, QString& field, const QString& title) {
    const QString chosen = session.dialogs.choose_folder({title, {}, field, {}});
    // cleanPath tidies the chosen path, for example by removing a trailing separator, before it is
    // shown.
    if (!chosen.isEmpty()) field = QDir::cleanPath(chosen);
}

}  // namespace

void refill_subject_kind_lists(Session& session, SettingsDialogModel& m) {
    const Timetable& t = session.timetable;
    m.teaching_subjects.clear();
    m.other_work_subjects.clear();
    m.working_time_subject.clear();
    // A subject with any other kind value goes into no list; if more than one subject has kind -1,
    // the last one found is shown.
    for (int j = 1; j <= t.subject_count; ++j) {
        const SubjectKindItem item{t.subject_designations[j], static_cast<int16_t>(j)};
        if (t.subject_kinds[j] == 0) m.teaching_subjects.append(item);
        if (t.subject_kinds[j] == 1) m.other_work_subjects.append(item);
        if (t.subject_kinds[j] == -1) m.working_time_subject = item.designation;
    }
    rebuild_subject_list_text(session.timetable, session.modified);
}

void move_to_other_work(Session& session, SettingsDialogModel& m) { move_selected(session, m, m.teaching_subjects, 1); }

void move_to_teaching(Session& session, SettingsDialogModel& m) { move_selected(session, m, m.other_work_subjects, 0); }

void set_working_time(Session& session, SettingsDialogModel& m) {
    // Only the first selected teaching subject becomes working time.
    const auto selected = std::find_if(m.teaching_subjects.begin(), m.teaching_subjects.end(),
                                       [](const auto& item) { return item.selected; });
    if (selected == m.teaching_subjects.end())
        return working_time_refused(session, QStringLiteral("Markera önskad arbetstid."));
    // Only one working time is allowed, so an existing one must be cleared first.
    if (!m.working_time_subject.isEmpty())
        return working_time_refused(session, QStringLiteral("Ta bort befintlig 'arbetstid' innan ny arbetstid sätts."));
    set_kind(session.timetable, selected->subject, -1);
    refill_subject_kind_lists(session, m);
}

void clear_working_time(Session& session, SettingsDialogModel& m) {
    if (m.working_time_subject.isEmpty()) return;
    Timetable& t = session.timetable;
    // The designation shown is matched back to its subject; only the first match is reset to
    // teaching.
    for (int j = 1; j <= t.subject_count; ++j) {
        if (t.subject_designations[j] != m.working_time_subject) continue;
        t.subject_kinds[j] = 0;
        break;
    }
    m.working_time_subject.clear();
    refill_subject_kind_lists(session, m);
}

void add_all_classes(const Session& session, SettingsDialogModel& m) {
    add_cross_line(m, session.timetable.class_designations, session.timetable.class_count);
}

void add_all_staff(const Session& session, SettingsDialogModel& m) {
    add_cross_line(m, session.timetable.staff_signatures, session.timetable.staff_count);
}

void add_all_rooms(const Session& session, SettingsDialogModel& m) {
    add_cross_line(m, session.timetable.room_designations, session.timetable.room_count);
}

void use_same_site_folder(SettingsDialogModel& m) {
    QString folder;
    // The first box, in the order PDF, HTML, lists, whose trimmed text is not empty gives the
    // folder. If all three are empty, all three stay empty.
    for (const QString* box : {&m.upload_folder_pdf, &m.upload_folder_html, &m.upload_folder_lists}) {
        folder = trim_blanks(*box);
        if (!folder.isEmpty()) break;
    }
    // All three site folders get the same text, which OK then ends with "/" through site_folder.
    m.upload_folder_pdf = m.upload_folder_html = m.upload_folder_lists = folder;
}

void show_day_colour_proposal(Session& session) {
    const QStringList proposal{"8060FF röd",  "70FF00 grön", "FFE0A0 blå", "FF50FF violett",
                               "80C0FF brun", "10FFFF gul",  "C0C0C0 grå", "FFFFFF vit"};
    session.dialogs.message(proposal.join(crlf), QStringLiteral("Färgförslag"), MessageIcon::None);
}

void show_link_box_colour_help(Session& session) {
    session.dialogs.message(
        QStringLiteral("Om länkrutans bakgrundsfärg ska vara annan än den förvalda skrivs färgen som RGB (rött, "
                       "grönt, blått) i hexadecimal form (6 tecken). Du kan gå in i dialogrutan Listor/Ämnesfärger, "
                       "blanda en färg och notera värdena som visas inom parentes. Dessa 6 tecken skrivs i rutan i "
                       "en följd."),
        QStringLiteral("Ange bakgrundsfärg"), MessageIcon::Information);
}

// File names keep their case here, so the filter names both cases.
void browse_logo(Session& session, SettingsDialogModel& m) {
    browse_file(session, m.logo_file, QStringLiteral("Filnamn på logo"),
                QStringLiteral("bmp, gif, jpg (*.bmp *.gif *.jpg *.BMP *.GIF *.JPG)"));
}

void browse_student_list(Session& session, SettingsDialogModel& m) {
    browse_file(session, m.student_list_file, QStringLiteral("Elevlista"), {});
}

void choose_pdf_folder(Session& session, SettingsDialogModel& m) {
    choose_folder(session, m.export_folder_pdf, QStringLiteral("Scheman PDF"));
}

void choose_html_folder(Session& session, SettingsDialogModel& m) {
    choose_folder(session, m.export_folder_html, QStringLiteral("Scheman HTML"));
}

void choose_lists_folder(Session& session, SettingsDialogModel& m) {
    choose_folder(session, m.export_folder_lists, QStringLiteral("Schemalistor, csv"));
}
