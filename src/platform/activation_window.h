#pragma once

#include <QObject>
#include <functional>

class QWidget;

// True for the message, input and file boxes that the dialogs seam shows.
bool is_seam_popup(const QObject* object);

// Runs a window's activation step when the window is shown and whenever it
// becomes the active window again after another window of the program was
// the active one. A message, input or file box of the dialogs seam that
// closes over it gives it back its activation without the step, and so does
// a return from another program. A deactivation step, when given, runs
// whenever the window stops being the active one. The window holds the
// watch as its last member, so that the watch is gone before the window's
// own destruction deactivates it.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> activation, std::function<void()> deactivation = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window that was active before ours became active again.
    enum class Previous { ours, program_window, seam_box };

    QWidget* window_;
    std::function<void()> activation_;
    std::function<void()> deactivation_;
    Previous previous_ = Previous::ours;
    // Set from the window's show until its next activation.
    bool shown_ = false;
};
