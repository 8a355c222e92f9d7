#include "app/program_windows.h"

#include "model/merge_dialog.h"

void ProgramWindows::show_merge_dialog() {
    if (!session_) return;
    if (!merge_dialog_) merge_dialog_ = new Form17(*session_, main_window_);
    merge_dialog_->exec();
}
