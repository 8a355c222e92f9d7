#pragma once

#include "compressed/overview_preview.h"

#include <QDialog>

class QFrame;
class QLabel;
class QScrollBar;
struct Session;

// The screen preview of the compressed overviews, a fixed tool
// window with a white frame, the drawn surface and a scroll bar.
class OverviewPreviewDialog : public QDialog {
    Q_OBJECT
public:
    OverviewPreviewDialog(Session& session, QWidget* parent = nullptr);

    // Sizes the window and draws the preview; false when it is not to be
    // shown (a message said why).
    bool draw_preview();

    QFrame* white_frame;
    QScrollBar* scroll_bar;
    QLabel* surface_label;

private:
    void scroll_changed(int value);

    Session& session_;
    OverviewPreview preview_;
};

// "Förhandsgranska skärm": draws the preview and shows it modally; the window
// is unloaded when it closes.
void show_overview_preview(Session& session, QWidget* parent);
