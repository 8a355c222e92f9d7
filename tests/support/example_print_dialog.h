#pragma once

#include "mainwindow/commands.h"
#include "output/export_dialog_setup.h"
#include "print_export/print_export_dialog.h"
#include "support/example_school.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// PrintExportDialog offscreen on a copy of the example school (weekly scheduling), shown
// the way the program's windows show it: closed by its title bar, it is
// unloaded. user acts on the dialog once it is shown.
struct ExamplePrintDialog : TestSession {
    QTemporaryDir folder;
    std::unique_ptr<PrintExportDialog> form;
    std::function<void()> user;

    ExamplePrintDialog() {
        open_example_school(session, folder.path());
        windows.on_print_dialog = [this] {
            if (!form) form = std::make_unique<PrintExportDialog>(session);
            QTimer::singleShot(0, form.get(), [this] {
                QApplication::processEvents();
                form->activation();
                user();
            });
            if (!form->show_modally()) unload_export_dialog(session);
        };
        windows.on_unload_print_dialog = [this] { form.reset(); };
    }

    // Opens the dialog through the menu item and lets the user act on it.
    void open_from_menu(const std::function<void()>& act) {
        user = act;
        run_command(session, *find_command(u"print_export_item"));
    }
};
