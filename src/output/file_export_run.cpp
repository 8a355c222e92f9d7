#include "output/file_export_run.h"

#include "output/export_selection.h"
#include "output/export_set_commands.h"
#include "session/session.h"

#include <optional>

namespace {

// Makes the remembered set current again when the run ends, however it ends.
class RememberedSet {
public:
    explicit RememberedSet(Session& session) : session_(session), set_(session.settings.current_export_set) {}
    ~RememberedSet() {
        if (session_.settings.current_export_set == set_) return;
        session_.settings.current_export_set = set_;
        apply_option_set(session_);
    }
    RememberedSet(const RememberedSet&) = delete;
    RememberedSet& operator=(const RememberedSet&) = delete;

private:
    Session& session_;
    int16_t set_;
};

// The boxes that a set does not keep: the rows' "Alla" and the "Blankett"
// boxes. An automatic export runs its set without the ticks the dialog was
// left with, which would otherwise widen the set's rows to all or add a
// blank form; they are ticked again when the run ends.
class UnkeptBoxes {
public:
    explicit UnkeptBoxes(ExportDialogState& state) : state_(state), ticked_(state.checks) {
        for (const int box : unkept) state_.checks[box] = false;
    }
    ~UnkeptBoxes() {
        for (const int box : unkept) state_.checks[box] = ticked_[box];
    }
    UnkeptBoxes(const UnkeptBoxes&) = delete;
    UnkeptBoxes& operator=(const UnkeptBoxes&) = delete;

private:
    static constexpr int unkept[] = {all_classes_check, all_staff_check, all_rooms_check, print_blank_form_check,
                                     pdf_blank_form_check};
    ExportDialogState& state_;
    decltype(ExportDialogState::checks) ticked_;
};

}  // namespace

bool run_file_export(Session& session, const std::function<void(const ExportSelection&)>& export_files,
                     std::optional<ExportTab> output_tab) {
    const GroupListReport::Command command(session.group_lists);
    const RememberedSet remembered(session);
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    std::optional<UnkeptBoxes> unkept;
    if (session.autoexport_set >= 1 && session.autoexport_set <= s.export_set_count) {
        unkept.emplace(state);
        s.current_export_set = session.autoexport_set;
        state.option_set_picked = true;
        apply_option_set(session);
        state.option_set_picked = false;
    }
    // A cancel left over from before ("Stäng") must not stop this export.
    session.cancel_flag = false;
    const ExportSelection selection = read_export_selection(session, output_tab);
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return false;
    }
    export_files(selection);
    return true;
}
