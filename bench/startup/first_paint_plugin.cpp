// A plugin that Qt loads into a program at its start (QT_QPA_GENERIC_PLUGINS=
// planora_first_paint) and that ends the process at the first paint of the
// window being timed: the first paint that the main event loop delivers to
// the window whose title contains PLANORA_FIRST_PAINT_TITLE while no modal
// box is open, and every paint asked for until then. A message box
// that the start shows on the way (the collision report of a school that has
// collisions) is answered at once, as a user would. The process ends without
// tearing anything down, so that its time is the start alone.

#include <QApplication>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

// A start that never paints the window ends with this status.
constexpr int no_paint_status = 3;
constexpr int no_paint_timeout_ms = 60'000;

class FirstPaintExit : public QObject {
public:
    FirstPaintExit()
        : title_(qEnvironmentVariable("PLANORA_FIRST_PAINT_TITLE")),
          report_(qEnvironmentVariableIsSet("PLANORA_FIRST_PAINT_REPORT")) {
        QTimer::singleShot(no_paint_timeout_ms, [] { std::_Exit(no_paint_status); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                if (report_) std::fprintf(stderr, "answered: %s\n", qPrintable(box->windowTitle()));
                QTimer::singleShot(0, box, [box] { box->accept(); });
            }
        } else if (event->type() == QEvent::Paint && !painted_ && painted_for_user(static_cast<QWidget*>(watched))) {
            painted_ = true;
            // Once this paint, and any the program has asked for meanwhile, is done.
            QTimer::singleShot(0, [report = report_, title = static_cast<QWidget*>(watched)->window()->windowTitle()] {
                QCoreApplication::sendPostedEvents();
                if (report) std::fprintf(stderr, "painted: %s\n", qPrintable(title));
                std::fflush(stderr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    // A paint of the window being timed that the main event loop delivers,
    // not one inside a modal box's loop or a start step that paints at once.
    bool painted_for_user(const QWidget* widget) const {
        return !title_.isEmpty() && widget->window()->windowTitle().contains(title_) &&
               QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
    }

    const QString title_;
    const bool report_;
    bool painted_ = false;
};

}  // namespace

class FirstPaintPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_paint_plugin.json")
public:
    QObject* create(const QString& key, const QString&) override {
        if (key != QLatin1String("planora_first_paint")) return nullptr;
        auto* watch = new FirstPaintExit;
        qApp->installEventFilter(watch);
        return watch;
    }
};

#include "first_paint_plugin.moc"
