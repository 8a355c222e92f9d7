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

// The quick lesson dialog: a modeless tool window that creates one
// class's lessons of the main window's subject on chosen days over a range
// of weeks. "Avbryt" hides it with its contents; its close box unloads it.
class QuickLessonDialog : public QDialog {
    Q_OBJECT
public:
    explicit QuickLessonDialog(Session& session, QWidget* parent = nullptr);

    // The week overview chart's opening: the fields emptied unless "Bevara
    // innehåll" is ticked, the weeks written, the window shown without blocking.
    void open_with_weeks(const QString& weeks);
    // Every time the window becomes active: the class check, the caption,
    // the rooms label, a cleared strip and the weekend boxes of the week.
    void activation();

    QuickLessonFields read_fields() const;
    void show_fields(const QuickLessonFields& fields);

    std::array<QLineEdit*, 6> field_edits{};  // indexed by QuickLessonField
    // "X" empties the field of its row; the last one clears the day boxes.
    std::array<QPushButton*, 7> clear_buttons{};
    std::array<QCheckBox*, 24> day_checks{};  // laid out as QuickLessonFields::chosen_days
    std::array<QLabel*, 8> column_letters{};  // "Alla", M T O T F L S
    QCheckBox* keep_contents_check;           // "Bevara innehåll"
    QLabel* rooms_label;
    // "Visa lediga" of the staff, of the rooms and of the class's busy times.
    QPushButton* free_staff_button;
    QPushButton* free_rooms_button;
    QPushButton* free_times_button;
    QuickLessonStrip* busy_strip;
    QLabel* mouse_time_label;  // the time under the mouse
    QLabel* day_start_label;
    QLabel* day_end_label;
    QPushButton* ok_button;
    QPushButton* cancel_button;  // "Avbryt"
    QPushButton* help_button;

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
