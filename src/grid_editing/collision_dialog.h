#pragma once

#include "grid_editing/collision_listing.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct Session;

// The collision dialog "Kollisionshantering": after a listed collision, whether the listing
// stays in the overview, gives way to the list shown before, or the colliding
// lessons are recalled; and whether a cross timetable of everything involved
// is shown. Hidden after "OK", so its choices are offered again; the close box
// carries out nothing, and the window's owner then starts it afresh.
class CollisionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CollisionDialog(Session& session, QWidget* parent = nullptr);

    // Shows the dialog modally after the collision check listed the colliders.
    // "Nej" is offered only when no_enabled; otherwise "Ja" is chosen. True
    // when it was closed with "OK".
    bool ask(const QString& saved_lesson_filter, bool no_enabled);

    // Shows the cross timetable of the lessons involved; set by the owner.
    std::function<void(const InvolvedCrossTimetable&)> show_cross_timetable;

    QLabel* question_label;
    QRadioButton* keep_option;  // "Ja"
    QLabel* keep_label;
    QRadioButton* previous_option;  // "Nej"
    QRadioButton* recall_option;
    QCheckBox* cross_timetable_check;
    QPushButton* ok_button;  // "OK"

private:
    void activate();
    void ok_clicked();

    Session& session_;
    QString saved_lesson_filter_;
};
