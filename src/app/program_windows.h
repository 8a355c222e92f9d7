#pragma once

#include "platform/user_windows.h"

class QWidget;
class Form17;
struct Session;

// The program's windows behind the windows seam. Each dialog is made the
// first time it is shown, over the main window, and kept while hidden.
class ProgramWindows : public UserWindows {
public:
    // The main window and its session, once they exist.
    void attach(QWidget* main_window, Session& session) {
        main_window_ = main_window;
        session_ = &session;
    }

    void show_merge_dialog() override;

private:
    QWidget* main_window_ = nullptr;
    Session* session_ = nullptr;
    Form17* merge_dialog_ = nullptr;
};
