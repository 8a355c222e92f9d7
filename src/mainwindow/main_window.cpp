#include "mainwindow/main_window.h"

Form1::Form1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Planora"));
    resize(1280, 800);
}
