#include "mainwindow/main_window.h"
#include "model/session.h"
#include "platform/qt_user_dialogs.h"
#include "platform/services.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Planora"));

    QtUserDialogs dialogs;
    ProcessExit exit;
    SystemClipboard clipboard;
    auto session = std::make_unique<Session>(dialogs, exit, clipboard);

    Form1 window(*session);
    window.command_line = QApplication::arguments().mid(1).join(u' ');
    dialogs.set_parent(&window);
    window.show();
    // Without a window manager that activates new windows, ask for it: the
    // first activation reads the settings and opens the command line.
    window.activateWindow();
    return app.exec();
}
