#include "output/file_export_run.h"

#include "output/export_selection.h"
#include "output/export_set_commands.h"
#include "session/session.h"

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

}  // namespace

bool run_file_export(Session& session, const std::function<void(const ExportSelection&)>& export_files,
                     std::optional<ExportTab> output_tab) {
    const GroupListReport::Command command(session.group_lists);
    const RememberedSet remembered(session);
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    if (session.autoexport_set >= 1 && session.autoexport_set <= s.export_set_count) {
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
