#pragma once

#include "editing/quick_lessons.h"
#include "platform/activation_window.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QuickLessonStrip;
struct Session;

// Form14: the quick lesson dialog, a modeless tool window that creates one
// class's lessons of the main window's subject on chosen days over a range
// of weeks. "Avbryt" hides it with its contents; its close box unloads it.
class Form14 : public QDialog {
    Q_OBJECT
public:
    explicit Form14(Session& session, QWidget* parent = nullptr);

    // The week overview chart's opening: the fields emptied unless "Bevara
    // innehåll" is ticked, the weeks written, the window shown without blocking.
    void open_with_weeks(const QString& weeks);
    // Every time the window becomes active: the class check, the caption,
    // the rooms label and a cleared strip.
    void activation();

    QuickLessonFields read_fields() const;
    void show_fields(const QuickLessonFields& fields);

    std::array<QLineEdit*, 6> Text1{};
    std::array<QPushButton*, 7> Command6{};  // "X"
    std::array<QCheckBox*, 24> Check2{};
    std::array<QLabel*, 8> column_letters{};  // "Alla", M T O T F L S
    QCheckBox* Check1;                        // "Bevara innehåll"
    QLabel* rooms_label;                      // Label4(1)
    QPushButton* Command4;                    // "Visa lediga" staff
    QPushButton* Command5;                    // "Visa lediga" rooms
    QPushButton* Command7;                    // "Visa lediga" busy strip
    QuickLessonStrip* Picture1;
    QLabel* Label5;  // the time under the mouse
    QLabel* Label6;  // day_start
    QLabel* Label7;  // day_end
    QPushButton* Command1;  // "OK"
    QPushButton* Command2;  // "Avbryt"
    QPushButton* Command3;  // "Hjälp"

private:
    void create_fields();
    void create_day_boxes();
    void create_buttons();
    void show_weekend_boxes();
    template <typename Step>
    void with_fields(Step step);

    Session& session_;
    ActivationWatch activation_watch_;
};
