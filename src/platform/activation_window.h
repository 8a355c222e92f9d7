#pragma once

#include <QObject>
#include <functional>

class QWidget;

// True for the message, input and file boxes that the dialogs seam shows.
bool is_seam_popup(const QObject* object);

// Runs a window's activation step whenever the window becomes the active
// window: when it is shown, when the user returns to it from another window
// of the program, or from another program. Closing a message, input or file
// box of the dialogs seam gives the window back its activation without it
// counting as a new one. A deactivation step, when given, runs whenever the
// window stops being the active one. The watch belongs to the window.
class ActivationWatch : public QObject {
public:
    ActivationWatch(QWidget* window, std::function<void()> activation, std::function<void()> deactivation = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void()> activation_;
    std::function<void()> deactivation_;
    // True while the window that was active before ours is a seam box.
    bool previous_active_was_popup_ = false;
};
