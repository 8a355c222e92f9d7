#include "app/program_windows.h"
#include "app/qt_user_dialogs.h"
#include "mainwindow/main_window.h"
#include "platform/heap_pages.h"
#include "platform/qt_translation.h"
#include "platform/services.h"
#include "platform/window_surface.h"
#include "session/session.h"
#include "workflows/table_calendar_calls.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

namespace {

// The global settings live in the user's configuration folder; the manual is
// looked for in the installed data folders, then beside the program (a build tree).
void set_program_folders(Session& session) {
    session.config_folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString program = QCoreApplication::applicationDirPath();
    session.data_folders.clear();
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        session.data_folders << QDir(folder).filePath(QStringLiteral("planora"));
    session.data_folders << QDir(program).filePath(QStringLiteral("../share/planora")) << program;
}

// Without a desktop icon theme the platform names only the fallback theme,
// which holds applications' own icons. Qt would read its index, hundreds of
// folders, at the first standard icon (the overview toolbar's, a message
// box's) and draw the style's own picture in the end: search only the
// program's resources, which hold no theme.
void search_no_fallback_icon_theme() {
    if (QIcon::themeName() == QIcon::fallbackThemeName()) QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
}

}  // namespace

int main(int argc, char* argv[]) {
    prefer_large_heap_pages();
    QApplication app(argc, argv);
    search_no_fallback_icon_theme();
    QApplication::setApplicationName(QStringLiteral("Planora"));
    SwedishQtTexts qt_texts;
    install_swedish_qt_texts(app, qt_texts);

    QtUserDialogs dialogs;
    ProgramWindows windows;
    ProcessExit exit;
    SystemClipboard clipboard;
    auto session = std::make_unique<Session>(dialogs, windows, exit, clipboard);
    set_program_folders(*session);
    install_table_calendar_calls(*session);

    MainWindow window(*session);
    window.command_line = QApplication::arguments().mid(1).join(u' ');
    dialogs.set_parent(&window);
    windows.attach(window, *session);
    window.show();
    populate_surface_at_first_exposure(*window.windowHandle(), *window.backingStore());
    // The busy pointer of the first activation is made now, while the display
    // has nothing else to do: made then, it waited for the display to take in
    // the window's first picture, some 20 ms at every start.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
    // The window's first activation reads the settings and opens the command
    // line's timetable. Without a window manager that activates new windows,
    // ask for the activation, and run it once the window is up if it still
    // has not come (a bare X server, some remote sessions).
    window.activateWindow();
    QTimer::singleShot(500, &window, [&window] {
        if (window.first_activation_done != 1) window.activation();
    });
    return app.exec();
}
