/*
 * Runs the commands of the dialog's frame of saved export settings sets: putting the current set
 * into the controls, storing, stepping through, deleting and choosing sets by name. Each command
 * ends in apply_option_set, which clamps the set count and current number into range and reads a
 * copy of the set through the codec, running each changed control's rule. Two dialog flags guard
 * this: option_set_loading turns away nested loads and name choices while a set is read, and
 * option_set_picked keeps a load started from the names' box from refilling that box. Sets are
 * numbered from 1, and export_sets[0] is never touched here.
 */
#include "output/export_set_commands.h"

#include "model/text_rules.h"
#include "output/export_dialog_setup.h"
#include "output/export_set_codec.h"
#include "session/session.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString store_title = QStringLiteral("Spara val för utskrift/export");
const QString delete_title = QStringLiteral("Inställningar för utskrift/export");

// Clears a flag of the dialog when the scope ends, however it ends.
struct FlagScope {
    bool& flag;
    // Sets the flag to true at construction, and the destructor sets it to false rather than to
    // its earlier value.
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
};

void call(const std::function<void()>& hook) {
    if (hook) hook();
}

// The rule of a control that a set changed, as a user's change runs it.
void run_control_rule(Session& session, QStringView control) {
    ExportDialogState& state = session.export_dialog;
    const ExportOptionHooks& options = session.export_options;
    // The name is matched exactly, and a name not listed here runs nothing.
    if (control == u"print_duty_times_check") print_duty_times_clicked(session);
    else if (control == u"pdf_duty_times_check") pdf_duty_times_clicked(session);
    else if (control == u"pdf_cross_timetables_check") pdf_cross_timetables_clicked(state);
    else if (control == u"list_link_page_check") list_link_page_clicked(state);
    else if (control == u"merge_pdf_files_check") merge_pdf_files_clicked(state);
    else if (control == u"schoolsoft_check") schoolsoft_preset_clicked(session);
    else if (control == u"per_week_option") call(options.per_week_option_clicked);
    else if (control == u"per_entity_option") call(options.per_entity_option_clicked);
}

// Position i of the list is set i + 1, an offset that apply_option_set and option_set_chosen rely
// on.
QStringList set_names(const Settings& s) {
    QStringList names;
    for (int k = 1; k <= s.export_set_count; ++k) names.append(export_set_name(s.export_sets[k]));
    return names;
}

// Both store checks compare names only in this trimmed, upper-cased form.
QString comparable_name(const QString& name) { return upper_case(trim_blanks(name)); }

void refuse_store(Session& session, const QString& text) {
    session.dialogs.message(text, store_title, MessageIcon::Exclamation);
}

}  // namespace

QString export_sets_frame_caption(const Session& session) {
    return QStringLiteral("Spara inställningar %1 / %2")
        .arg(session.settings.current_export_set)
        .arg(session.settings.export_set_count);
}

void apply_option_set(Session& session) {
    ExportDialogState& state = session.export_dialog;
    // A call made while a set is already being read returns here, so one read is never restarted
    // halfway.
    if (state.option_set_loading) return;
    const FlagScope loading(state.option_set_loading);
    Settings& s = session.settings;
    // The count is clamped first because it is the upper bound for the current number: a count of
    // 0 becomes 1, and current 7 with count 5 becomes 5.
    s.export_set_count = std::clamp<int16_t>(s.export_set_count, 1, max_export_sets);
    s.current_export_set = std::clamp<int16_t>(s.current_export_set, 1, s.export_set_count);
    state.sets_frame_caption = export_sets_frame_caption(session);
    // A copy: a rule run on the way may not change the set being read.
    const ExportSettingsSet set = s.export_sets[s.current_export_set];
    read_export_set(set, state, session.selected_students,
                    [&session](QStringView control) { run_control_rule(session, control); });
    if (!state.option_set_picked) {
        state.set_name_list = set_names(s);
        // The current number minus one is the list index, in range because of the clamps above.
        state.set_name_combo = state.set_name_list[s.current_export_set - 1];
    }
}

void store_option_set(Session& session, StoreMode mode) {
    ExportDialogState& state = session.export_dialog;
    Settings& s = session.settings;
    const QString name = comparable_name(state.set_name_combo);
    if (name.isEmpty()) return refuse_store(session, QStringLiteral("Skriv in ett namn på den uppsättning val du vill spara."));
    if (mode == StoreMode::add) {
        // Every stored name is checked, and the message names the first one that clashes.
        for (const QString& stored : set_names(s)) {
            if (comparable_name(stored) != name) continue;
            return refuse_store(session, QStringLiteral("Skriv ett nytt namn för uppsättningen val om du vill lägga till "
                                                        "dem som en ny uppsättning. Klicka i stället Ändra för att "
                                                        "ändra uppsättningen ") +
                                             stored + u'.');
        }
        // The count only grows after this check, so it never passes max_export_sets.
        if (s.export_set_count >= max_export_sets)
            return refuse_store(session, QStringLiteral("Högst 50 uppsättningar inställningar kan sparas."));
    } else if (comparable_name(export_set_name(s.export_sets[s.current_export_set])) != name) {
        return refuse_store(session, QStringLiteral("Vid ändring av aktuell uppsättning val ska denna behålla sitt namn. "
                                                    "Klicka i stället Lägg till för att lägga till en ny uppsättning "
                                                    "med nytt namn."));
    }
    s.export_set_last_section = export_set_sections - 1;
    // Only weekly_mode 1 counts as weekly scheduling. Any other value writes no week item.
    const ExportSettingsSet set = write_export_set(state, session.selected_students, s.weekly_mode == 1);
    // A new set is appended as set count + 1 and becomes current. A change overwrites the current
    // slot.
    if (mode == StoreMode::add) {
        ++s.export_set_count;
        s.current_export_set = s.export_set_count;
    }
    s.export_sets[s.current_export_set] = set;
    session.modified = true;
    state.sets_frame_caption = export_sets_frame_caption(session);
    // The stored set is read back at once, so the controls show it as it will later load.
    apply_option_set(session);
}

void previous_option_set(Session& session) {
    Settings& s = session.settings;
    // At the first set nothing moves, but the set is still put into the controls again.
    if (s.current_export_set > 1) --s.current_export_set;
    apply_option_set(session);
}

void next_option_set(Session& session) {
    Settings& s = session.settings;
    if (s.current_export_set < s.export_set_count) ++s.current_export_set;
    apply_option_set(session);
}

void delete_option_set(Session& session) {
    Settings& s = session.settings;
    if (s.export_set_count <= 1) {
        session.dialogs.message(QStringLiteral("Den sista uppsättningen inställningar kan ej tas bort."), delete_title,
                                MessageIcon::Exclamation);
        return;
    }
    const Answer answer = session.dialogs.question(QStringLiteral("Vill du ta bort visad uppsättning inställningar?"),
                                                   delete_title, QuestionButtons::YesNo, MessageIcon::Question);
    if (answer != Answer::Yes) return;
    // Deleting set 2 of 4 copies set 3 to 2 and set 4 to 3, then clears slot 4. Deleting set 4 of
    // 4 copies nothing and min moves current to 3.
    for (int k = s.current_export_set; k < s.export_set_count; ++k) s.export_sets[k] = s.export_sets[k + 1];
    s.export_sets[s.export_set_count] = ExportSettingsSet{};
    --s.export_set_count;
    s.current_export_set = std::min(s.current_export_set, s.export_set_count);
    // The deletion is saved with the timetable like any other change of the sets.
    session.modified = true;
    apply_option_set(session);
}

void option_set_chosen(Session& session, const QString& name) {
    ExportDialogState& state = session.export_dialog;
    if (state.option_set_loading) return;
    // With picked set, the load below leaves the names' list alone; the loading check above
    // ignores box changes made by a load itself.
    const FlagScope picked(state.option_set_picked);
    // indexOf finds the first match, so with duplicate names the lowest-numbered set is chosen.
    const qsizetype index = set_names(session.settings).indexOf(name);
    if (index < 0) return;
    session.settings.current_export_set = static_cast<int16_t>(index + 1);
    apply_option_set(session);
}
