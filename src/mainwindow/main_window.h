#pragma once

#include "model/session.h"

#include <QMainWindow>

// Form1: the main window, with the timetable grids, toolbar and menus.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Session& session, QWidget* parent = nullptr);

    Session& session() { return session_; }

private:
    Session& session_;
};
