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
    : QObject(window), window_(window), activation_(std::move(activation)), deactivation_(std::move(deactivation)) {
    qApp->installEventFilter(this);
}

bool ActivationWatch::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched == window_) {
            if (!previous_active_was_popup_) activation_();
        } else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            previous_active_was_popup_ = is_seam_popup(watched);
        }
        break;
    case QEvent::WindowDeactivate:
        if (watched == window_ && deactivation_) deactivation_();
        break;
    case QEvent::ApplicationStateChange:
        if (QGuiApplication::applicationState() != Qt::ApplicationActive) previous_active_was_popup_ = false;
        break;
    default: break;
    }
    return false;
}
