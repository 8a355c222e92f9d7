#include "platform/activation_window.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

bool is_seam_popup(const QObject* object) {
    return qobject_cast<const QMessageBox*>(object) || qobject_cast<const QInputDialog*>(object) ||
           qobject_cast<const QFileDialog*>(object);
}

ActivationWatch::ActivationWatch(QWidget* window, std::function<void()> activation,
                                 std::function<void()> deactivation)
    : window_(window), activation_(std::move(activation)), deactivation_(std::move(deactivation)) {
    qApp->installEventFilter(this);
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == window_) shown_ = true;
        break;
    case QEvent::WindowActivate:
        if (watched == window_) {
            const bool runs = shown_ || previous_ == Previous::program_window;
            shown_ = false;
            previous_ = Previous::ours;
            if (runs) activation_();
        } else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            // A window that our modal window blocks is no window the user went
            // to: the window system may activate it for a moment, as after the
            // double click on the grid that opened us.
            const auto* other = static_cast<QWidget*>(watched);
            if (QApplication::activeModalWidget() == window_ && !window_->isAncestorOf(other)) break;
            previous_ = is_seam_popup(watched) ? Previous::seam_box : Previous::program_window;
        }
        break;
    case QEvent::WindowDeactivate:
        if (watched == window_ && deactivation_) deactivation_();
        break;
    default: break;
    }
    return false;
}
