#pragma once

#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
struct Session;

// The getting-started guides: one tall picture per guide in a white
// frame that clips it, paged with a scroll bar and printed on one sheet.
// Modeless over the main window; closing it unloads it, so each opening
// starts at guide 1 from its top.
class GuidesWindow : public QWidget {
public:
    GuidesWindow(Session& session, QWidget* parent);

    // What the guide buttons do: guide 2's notice first, then the guide's
    // caption, its picture alone shown, from its top.
    void show_guide(int guide);
    // The guide shown, 1 to 3; 0 when none is.
    int visible_guide() const;
    // "Skriv ut": the shown guide on one sheet.
    void print();

    QPushButton* school_guide_button;    // "1. Skolschema"
    QPushButton* duty_guide_button;      // "2. Tjänstgöringschema"
    QPushButton* controls_guide_button;  // "3. Kontrollerna"
    QPushButton* print_button;           // "Skriv ut"
    QFrame* picture_frame;
    // The guides' pictures.
    std::array<QLabel*, 3> pictures{};
    QScrollBar* scroll_bar;

private:
    // The scroll bar's change: the shown picture moves with it.
    void scroll(int value);

    Session& session_;
};
