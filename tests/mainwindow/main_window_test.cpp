#include "help/context_help.h"
#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "platform/text_file.h"
#include "settings/settings_dialog_model.h"
#include "workflows/file_set.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window in a folder of its own (the current folder holds Planora.ini and
// the manual) with the clock at Monday 2 September 2024, week 24-36.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        previous_folder_ = QDir::currentPath();
        QDir::setCurrent(folder_.path());
        ts.session.clock.set_fixed(QDateTime(QDate(2024, 9, 2), QTime(10, 0)));
    }
    void TearDown() override { QDir::setCurrent(previous_folder_); }

    void write_file(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The worked example's screen: 1024 x 768 pixels, a maximised window.
    std::unique_ptr<MainWindow> make_window() {
        auto window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        // Counts the rebuilds of the overview list, which the window then shows.
        ts.session.overview.show_overview_list = [this, shown = ts.session.overview.show_overview_list] {
            ++overviews;
            shown();
        };
        return window;
    }

    // display takes the current selection into the active panel's
    // ViewSelection, which overwrites this mark.
    ViewSelection& active_selection() {
        return ts.session.view.split_view_state == 2 ? ts.session.view.lower : ts.session.view.upper;
    }
    void mark_not_displayed() { active_selection().kind_text = QStringLiteral("(not drawn)"); }
    bool displayed() { return active_selection().kind_text != QLatin1String("(not drawn)"); }

    SchoolSession ts;
    int overviews = 0;

private:
    QTemporaryDir folder_;
    QString previous_folder_;
};

QStringList texts_of(const std::array<TaggedLabel*, day_column_count>& labels, int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) texts << labels[i]->text();
    return texts;
}

int visible_count(const std::array<TaggedLabel*, day_column_count>& labels) {
    int count = 0;
    for (const TaggedLabel* label : labels) count += label->isHidden() ? 0 : 1;
    return count;
}

}  // namespace

TEST_F(WindowTest, LoadLaysOutTheWindowForTheScreen) {
    auto window = make_window();
    MainWindow& w = *window;
    EXPECT_EQ(w.objectName(), "MainWindow");
    EXPECT_EQ(w.windowTitle(), "Planora");
    EXPECT_EQ(ts.session.program_version, "4.4");
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
    EXPECT_EQ(ts.session.view.layout_width, 15360);
    EXPECT_EQ(ts.session.view.layout_height, 11520);
    EXPECT_EQ(ts.session.view.grid_full_height, 8865);
    EXPECT_EQ(ts.session.view.upper_grid_height, 8865);

    // Ruler 8870.4 high at top 864, left 115.2; columns 1259.52 wide, 1320.96 apart.
    EXPECT_EQ(w.upper_time_ruler->geometry(), QRect(8, 58, 49, 591));
    EXPECT_EQ(w.upper_columns[0]->geometry(), QRect(61, 58, 84, 591));
    EXPECT_EQ(w.upper_columns[1]->x(), 150);
    EXPECT_EQ(w.view_kind_box->width(), 171);
    EXPECT_EQ(w.list_kind_box->pos(), QPoint(768, 58));

    EXPECT_EQ(visible_count(w.upper_columns), 5);
    EXPECT_EQ(visible_count(w.upper_headers), 5);
    EXPECT_EQ(texts_of(w.upper_headers, 5), (QStringList{"Måndag", "Tisdag", "Onsdag", "Torsdag", "Fredag"}));
    EXPECT_EQ(visible_count(w.lower_columns) + visible_count(w.lower_headers), 0);
    for (QWidget* hidden : {static_cast<QWidget*>(w.lower_time_ruler), static_cast<QWidget*>(w.upper_staff_box),
                            static_cast<QWidget*>(w.lower_staff_box), static_cast<QWidget*>(w.upper_caption),
                            static_cast<QWidget*>(w.lower_caption), static_cast<QWidget*>(w.toolbar_buttons[16])})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_FALSE(w.toolbar_buttons[17]->isHidden());
    EXPECT_TRUE(w.week_edit->size().isNull());
    EXPECT_EQ(w.toolbar_buttons[13]->pos(), w.toolbar_buttons[12]->pos() + QPoint(0, 12));
    // Out of use: shown without height, so that a drawing shows them without hiding them first.
    for (const TaggedLabel* label : w.lesson_labels) {
        EXPECT_FALSE(label->isHidden());
        EXPECT_EQ(label->height(), 0);
        EXPECT_EQ(label->width(), w.upper_columns[0]->width());
    }
    EXPECT_FALSE(w.lesson_labels.empty());
    EXPECT_EQ(w.lesson_labels.back()->objectName(),
              QStringLiteral("lesson_labels_%1").arg(w.lesson_labels.size() - 1));

    EXPECT_EQ(w.view_kind_box->count(), 3);
    EXPECT_EQ(w.view_kind_box->currentText(), "Klasser");
    EXPECT_EQ(w.list_kind_box->currentText(), "Alla lektioner");
    EXPECT_EQ(w.subject_label->text(), "Ämne");
    EXPECT_EQ(ts.session.view.option_panel, 1);
    EXPECT_FALSE(w.list_options_frame->isHidden());
    EXPECT_EQ(w.list_options_panel_height, 2925);
    EXPECT_EQ(ts.session.view.current_day, 1);
    EXPECT_EQ(w.print_export_item->text(), "Skriv ut / Exportera");
    EXPECT_EQ(w.save_item->objectName(), "save_item");
}

TEST_F(WindowTest, ManualIsCheckedSilently) {
    struct Case {
        const char* file;
        QByteArray contents;
        bool missing;
    };
    const Case cases[] = {
        {nullptr, {}, true},
        {"planora.rtf", "{\\rtf1\\ansi Manual}", false},
        {"Planora.rtf", "{\\rtf1\\ansi Manual}", false},
        {"planora.rtf", "Manual as plain text", true},
    };
    for (const Case& c : cases) {
        QFile::remove(QStringLiteral("planora.rtf"));
        QFile::remove(QStringLiteral("Planora.rtf"));
        if (c.file) write_file(QString::fromLatin1(c.file), c.contents);
        ts.session.manual.reset();
        auto window = make_window();
        // The window is made without reading the manual; help reads it when first asked.
        EXPECT_FALSE(manual_store(ts.session).looked_up());
        EXPECT_EQ(manual_missing(ts.session), c.missing) << (c.file ? c.file : "no file");
    }
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
}

// The command line's timetable is opened by CommandLineTimetableOpensAndTheFileMenuSavesIt.
TEST_F(WindowTest, FirstActivationReadsSettingsAndFindsTodaysWeek) {
    write_file(QStringLiteral("Planora.ini"), "SKOLA: Norrskolan\r\nSTARTTID: 8.00\r\nSLUTTID: 17.00\r\n");
    auto window = make_window();
    MainWindow& w = *window;
    ts.session.cancel_flag = true;
    mark_not_displayed();
    w.activation();

    EXPECT_EQ(w.windowTitle(), "Planora");
    EXPECT_EQ(ts.session.settings.school_name, "Norrskolan");
    EXPECT_EQ(ts.session.view.current_week, 2436);
    EXPECT_EQ(ts.session.view.todays_week, 2436);
    EXPECT_EQ(w.week_edit->text(), "24-36");
    EXPECT_FALSE(ts.session.cancel_flag);
    EXPECT_EQ(ts.session.status_word, 0);
    EXPECT_TRUE(displayed());
    // Once when today's week is written into the week box, once by the activation.
    EXPECT_EQ(overviews, 2);

    // The ruler shows the day's times, 8.00 to 17.00 in 108 slots.
    ASSERT_FALSE(w.upper_ruler.texts.empty());
    EXPECT_EQ(w.upper_ruler.texts.front().text, " 8.20");
    EXPECT_EQ(w.upper_ruler.texts.back().text, "16.40");
    EXPECT_EQ(w.upper_ruler.lines.size(), 106u);
    EXPECT_FLOAT_EQ(ts.session.view.slot_height, 8865.0f / 108);
    EXPECT_EQ(ts.session.view.week_cross_layout, 0);

    // Later activations refresh only: no settings read.
    ts.session.timetable_path = QStringLiteral("/skolor/Schema");
    ts.session.settings.school_name = QStringLiteral("Södra skolan");
    ts.session.suppress_overview_refresh = true;
    ts.session.view.view_kind = view_class;
    ts.session.timetable.current_class = 5;
    w.activation();
    EXPECT_EQ(w.windowTitle(), "Södra skolan  /skolor/Schema");
    EXPECT_EQ(w.object_box->currentText(), "3B");
    EXPECT_EQ(ts.session.view.upper.class_, 5);
    EXPECT_EQ(ts.session.view.upper.object_text, "3B");
    EXPECT_EQ(overviews, 2);
    EXPECT_FALSE(ts.session.suppress_overview_refresh);

    ts.session.view.view_kind = view_student;
    ts.session.view.current_student = 1;
    ts.session.timetable.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("abcd"), QStringLiteral("3B")};
    w.activation();
    EXPECT_EQ(w.object_box->currentText(), "3B Anna Berg");
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// The start makes the labels that a large week shows. A moment after the
// first activation's drawing is painted, the rest of the pool is made,
// shown without height as the start shows its own; unpainted, none is made.
TEST_F(WindowTest, TheRestOfTheLabelPoolIsMadeOnceTheFirstActivationIsPainted) {
    auto window = make_window();
    MainWindow& w = *window;
    const std::size_t made = w.lesson_labels.size();
    ASSERT_LT(made, static_cast<std::size_t>(lesson_label_count));
    const auto wait_for_labels = [&](int milliseconds) {
        QDeadlineTimer deadline(milliseconds);
        while (w.lesson_labels.size() == made && !deadline.hasExpired()) {
            QThread::msleep(5);
            QApplication::processEvents();
        }
    };
    w.activation();
    wait_for_labels(100);
    EXPECT_EQ(w.lesson_labels.size(), made);

    w.show();
    wait_for_labels(5000);
    ASSERT_EQ(w.lesson_labels.size(), static_cast<std::size_t>(lesson_label_count));
    for (std::size_t i = made; i < w.lesson_labels.size(); ++i) {
        const TaggedLabel* label = w.lesson_labels[i];
        EXPECT_FALSE(label->isHidden()) << i;
        EXPECT_EQ(label->height(), 0) << i;
        EXPECT_EQ(label->width(), w.upper_columns[0]->width()) << i;
    }
}

// Settings of a school year prepared ahead do not reach today's week 24-36:
// the grid opens on the first week they reach, with its dates and no message.
TEST_F(WindowTest, SettingsOfALaterSchoolYearOpenOnItsFirstWeek) {
    write_file(QStringLiteral("Planora.ini"), "SKOLA: Norrskolan\r\nVECKOVIS: 1\r\nL\xc4S\xc5R: l\xe5 25/26\r\n");
    auto window = make_window();
    MainWindow& w = *window;
    w.activation();
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    EXPECT_EQ(ts.session.view.todays_week, 2436);
    EXPECT_EQ(ts.session.view.current_week, 2448);
    EXPECT_EQ(w.week_edit->text(), "24-48");
    EXPECT_EQ(w.upper_headers[0]->text(), "Mån 25 nov");
}

TEST_F(WindowTest, TodaysDateOutsideTheCalendarEndsTheProgram) {
    ts.session.clock.set_fixed(QDateTime(QDate(2060, 1, 5), QTime(9, 0)));
    auto window = make_window();
    window->activation();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    const ScriptedDialogs::Shown shown = ts.dialogs.messages().front();
    EXPECT_EQ(shown.text, "Datorns datum felställt. Programmet avslutas.");
    EXPECT_EQ(shown.title, "");
    EXPECT_EQ(shown.icon, MessageIcon::Critical);
    EXPECT_TRUE(ts.exit.ended);
    EXPECT_EQ(overviews, 0);  // the activation stops before it redraws
}

TEST_F(WindowTest, ClosingAMessageBoxIsNoNewActivation) {
    auto window = make_window();
    MainWindow& w = *window;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(w.windowTitle(), "Planora");
    // A new activation would show the path in the caption.
    ts.session.timetable_path = QStringLiteral("/skolor/Schema");

    QMessageBox box(&w);
    box.show();
    box.activateWindow();
    QApplication::processEvents();
    box.close();
    w.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "Planora");

    QDialog dialog(&w);
    dialog.show();
    dialog.activateWindow();
    QApplication::processEvents();
    dialog.close();
    w.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), "  /skolor/Schema");
}

TEST_F(WindowTest, WeekCrossLayoutAndSplitViewRulers) {
    auto window = make_window();
    MainWindow& w = *window;
    Settings& s = ts.session.settings;
    ViewState& view = ts.session.view;
    s.fixed_times_on = 1;
    s.fixed_time_count = 1;
    s.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
    view.upper.view_kind = view_cross;
    w.object_box->setCurrentText(QStringLiteral("MÅN"));
    w.draw_time_ruler();
    EXPECT_EQ(view.week_cross_layout, 1);
    EXPECT_FLOAT_EQ(view.slot_height, 8865.0f / 108 / 5);
    EXPECT_EQ(w.object_box->currentText(), "");
    EXPECT_TRUE(w.lower_time_ruler->isHidden());
    EXPECT_EQ(w.upper_ruler.boxes.size(), 5u);

    // In the split view both rulers are drawn at 0.49 of the full height, the interval moved to the new scale.
    QList<int> band_calls;
    w.hooks.show_interval_band = [&](int flag) { band_calls << flag; };
    view.split_view_state = 1;
    view.upper_grid_height = 4344;
    view.marked_interval_start = 121;
    view.marked_interval_end = 133;
    w.upper_interval_shape->show();
    w.draw_time_ruler();
    EXPECT_EQ(view.week_cross_layout, 0);
    EXPECT_EQ(w.upper_time_ruler->height(), 290);
    EXPECT_FALSE(w.lower_time_ruler->isHidden());
    EXPECT_FALSE(w.lower_ruler.lines.empty());
    EXPECT_EQ(w.upper_interval_shape->geometry().top(), twips_to_pixels(std::nearbyint(4350.0 * 24 / 108)));
    EXPECT_EQ(band_calls, QList<int>{-1});
}

TEST_F(WindowTest, DayHeadersAndCrossTimetablesInThePassivePanel) {
    auto window = make_window();
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    ts.session.settings.weekly_mode = 1;
    view.current_week = 2436;
    view.view_kind = view_class;
    w.upper_headers[0]->Tag = QStringLiteral("001XK");
    w.set_upper_day_headers();
    EXPECT_EQ(texts_of(w.upper_headers, 2), (QStringList{"Mån 2 sep", "Tis 3 sep"}));
    EXPECT_TRUE(w.upper_headers[0]->Tag.isEmpty());
    view.view_kind = view_cross;
    ts.session.settings.weekly_mode = 0;
    w.set_upper_day_headers();
    EXPECT_EQ(w.upper_headers[0]->text(), "Mån 2 sep");  // a cross timetable keeps its headers

    // Split view, upper panel active: the lower panel gets Tuesday's cross timetable of 3A 3B.
    ts.save_cross_timetables({"1A 1B 2A", "3A 3B"});
    view.split_view_state = 1;
    w.open_cross_timetable(QStringLiteral("3B"), view_class, 2, 3);
    EXPECT_EQ(view.lower.view_kind, view_cross);
    EXPECT_EQ(view.lower.day, 2);
    EXPECT_EQ(view.lower.kind_text, "3A 3B");
    EXPECT_EQ(view.lower.object_text, "TIS");
    EXPECT_EQ(w.lower_caption->text(), "TIS");
    EXPECT_EQ(visible_count(w.lower_headers), 2);
    EXPECT_EQ(visible_count(w.lower_columns), 2);
    EXPECT_EQ(w.lower_headers[1]->text(), "3B");
    EXPECT_EQ(w.lower_headers[1]->Tag, "005XK");

    // A week timetable of a class for the lower panel, from a double click on its header.
    ts.session.timetable.lesson_count = 1;
    mark_not_displayed();
    w.header_double_click(Panel::Lower, 0);
    EXPECT_EQ(view.lower.view_kind, view_class);
    EXPECT_EQ(view.lower.class_, 4);
    EXPECT_EQ(view.lower.kind_text, "Klasser");
    EXPECT_EQ(w.lower_caption->text(), "3A");
    EXPECT_EQ(visible_count(w.lower_headers), 5);
    EXPECT_EQ(w.lower_headers[0]->text(), "Måndag");
    EXPECT_TRUE(displayed());

    view.split_view_state = 2;
    w.mark_active_panel();
    EXPECT_TRUE(w.lower_headers[3]->font().bold());
    EXPECT_TRUE(w.lower_caption->font().bold());
    EXPECT_FALSE(w.upper_headers[3]->font().bold());
}

// Weekly scheduling switched in the settings: both panels of a split view
// take or drop the dates of the shown week at once.
TEST_F(WindowTest, TheCollisionDialogsCrossTimetableIsDrawnInThePassivePanel) {
    auto window = make_window();
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    view.view_kind = view_class;
    view.split_view_state = 1;
    mark_not_displayed();
    w.show_involved_cross_timetable(QStringLiteral("3A 3B"), 2);
    EXPECT_EQ(view.lower.view_kind, view_cross);
    EXPECT_EQ(view.lower.day, 2);
    EXPECT_EQ(w.lower_headers[1]->text(), "3B");
    // Drawn at once, whether or not the placement that collided is kept.
    EXPECT_TRUE(displayed());
}

TEST_F(WindowTest, SwitchingWeeklySchedulingRewritesBothPanelsDayHeadersAndSwitchesTheWeekControls) {
    auto window = make_window();
    MainWindow& w = *window;
    ts.session.settings.weekly_mode = 1;
    ts.session.view.current_week = 2436;
    ts.session.view.view_kind = view_class;
    ts.session.timetable.current_class = 1;
    w.display();
    w.switch_split_view();
    ASSERT_EQ(w.lower_headers[0]->text(), "Mån 2 sep");

    SettingsDialogModel model;
    const auto switch_weekly = [&](bool on) {
        fill_settings_dialog(ts.session, model);
        model.weekly_mode = on;
        apply_settings_dialog(ts.session, model);
    };
    // Out of use, the week controls are shown without size and the week box takes no focus.
    const auto week_controls = [&] {
        return std::array<QWidget*, 4>{w.week_label, w.week_edit, w.toolbar_buttons[14], w.toolbar_buttons[15]};
    };
    switch_weekly(true);
    const QRect week_box_place = w.week_edit->geometry();
    ASSERT_FALSE(week_box_place.isEmpty());
    switch_weekly(false);
    EXPECT_EQ(texts_of(w.upper_headers, 2), (QStringList{"Måndag", "Tisdag"}));
    EXPECT_EQ(texts_of(w.lower_headers, 2), (QStringList{"Måndag", "Tisdag"}));
    for (QWidget* control : week_controls()) {
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
        EXPECT_TRUE(control->size().isNull()) << control->objectName().toStdString();
    }
    EXPECT_EQ(w.week_edit->focusPolicy(), Qt::NoFocus);
    switch_weekly(true);
    EXPECT_EQ(texts_of(w.lower_headers, 2), (QStringList{"Mån 2 sep", "Tis 3 sep"}));
    for (QWidget* control : week_controls()) EXPECT_FALSE(control->size().isEmpty()) << control->objectName().toStdString();
    EXPECT_EQ(w.week_edit->geometry(), week_box_place);
    EXPECT_EQ(w.week_edit->focusPolicy(), Qt::StrongFocus);
}

TEST_F(WindowTest, HeaderClicksChooseAndFollow) {
    auto window = make_window();
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    EntityLists& lists = ts.session.timetable;
    ts.session.timetable.lesson_count = 3;

    // A double click on a day header of a class timetable opens the cross timetable holding the class.
    ts.save_cross_timetables({"1A 1B 2A", "3A 3B"});
    view.view_kind = view_class;
    lists.current_class = 5;
    w.header_double_click(Panel::Upper, 3);
    EXPECT_EQ(view.current_day, 4);
    EXPECT_EQ(w.view_kind_box->currentText(), "3A 3B");

    // A click on a class column chooses the class, keeps it among the recent ones and lists its lessons.
    w.upper_headers[1]->Tag = QStringLiteral("002XK");
    w.header_click(Panel::Upper, 1);
    EXPECT_EQ(lists.current_class, 2);
    EXPECT_EQ(view.recent_class_codes, "002X");
    EXPECT_EQ(w.recent_class_labels[0]->text(), "1B");
    EXPECT_EQ(overviews, 1);
    EXPECT_TRUE(view.selected_object_code.isEmpty());

    // With the split view following, the passive panel's class timetable switches to the clicked class.
    view.match_panels = true;
    view.split_view_state = 1;
    view.lower.view_kind = view_class;
    w.upper_headers[2]->Tag = QStringLiteral("003XK");
    mark_not_displayed();
    w.header_click(Panel::Upper, 2);
    EXPECT_EQ(view.lower.class_, 3);
    EXPECT_EQ(w.lower_caption->text(), "2A");
    EXPECT_TRUE(displayed());
    // A staff column does not follow into a class timetable.
    w.upper_headers[3]->Tag = QStringLiteral("001XP");
    w.header_click(Panel::Upper, 3);
    EXPECT_EQ(view.lower.class_, 3);
    EXPECT_EQ(view.recent_staff_codes, "001X");

    // Hovering a cross-timetable header shows a long designation in the description box.
    view.view_kind = view_cross;
    w.upper_headers[0]->setText(QStringLiteral("101A"));
    view.described_lesson = 7;
    w.header_hover(Panel::Upper, 0);
    EXPECT_EQ(w.description_box->toPlainText(), "101A");
    EXPECT_EQ(view.described_lesson, 0);
}

TEST_F(WindowTest, ModifierArrowKeysReachTheWindowFirst) {
    auto window = make_window();
    MainWindow& w = *window;
    QList<int> actions;
    w.hooks.toolbar_action = [&](int index) { actions << index; };
    ts.save_cross_timetables({"1A 1B", "3A 3B"});
    auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(w.object_box->lineEdit(), &event);
    };

    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(actions, (QList<int>{9, 10}));
    press(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(w.view_kind_box->currentText(), "Klasser");
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(w.view_kind_box->currentText(), "1A 1B");
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(w.view_kind_box->currentText(), "3A 3B");
    EXPECT_EQ(ts.session.view.view_list_position, 2);
}

TEST_F(WindowTest, StrayDropsAndWindowCommands) {
    auto window = make_window();
    MainWindow& w = *window;
    w.upper_staff_box->show();
    w.lower_staff_box->show();
    w.staff_panel_heading->show();
    w.upper_staff_box->draw_line(0, 0, 300, 300, Qt::red);
    ts.session.view.occupancy_panel_day = 3;
    mark_not_displayed();
    w.drag_over_background();
    EXPECT_FALSE(w.upper_staff_box->has_drawing());
    EXPECT_EQ(ts.session.view.occupancy_panel_day, 0);
    w.stray_drop();
    EXPECT_TRUE(w.upper_staff_box->isHidden() && w.lower_staff_box->isHidden() && w.staff_panel_heading->isHidden());
    EXPECT_TRUE(displayed());
    EXPECT_EQ(overviews, 1);

    int colour_dialogs = 0, print_dialogs = 0;
    ts.windows.on_subject_colours = [&] { ++colour_dialogs; };
    ts.windows.on_print_dialog = [&] { ++print_dialogs; };
    w.subject_colours_item->trigger();
    EXPECT_EQ(colour_dialogs, 0);
    ts.session.timetable.subject_count = 1;
    w.subject_colours_item->trigger();
    EXPECT_EQ(colour_dialogs, 1);
    w.print_export_item->trigger();
    EXPECT_EQ(print_dialogs, 1);

    // A hovered or pressed toolbar button goes back to its home position.
    const QPoint home = w.toolbar_buttons[3]->pos();
    w.toolbar_buttons[3]->move(home + QPoint(2, 2));
    w.toolbar_buttons[3]->draw_line(0, 0, 100, 0, Qt::white);
    w.toolbar_hover_index = 3;
    w.toolbar_button_pressed = -1;
    w.clear_toolbar_button_hover();
    EXPECT_EQ(w.toolbar_buttons[3]->pos(), home);
    EXPECT_FALSE(w.toolbar_buttons[3]->has_drawing());
    EXPECT_EQ(w.toolbar_hover_index, 0);
    EXPECT_EQ(w.toolbar_button_pressed, 0);

    w.show();
    // "Avbryt" to the question whether to save keeps the window open.
    ts.session.modified = true;
    ts.dialogs.answers.push_back(Answer::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(ts.session.cancel_flag);
    // Quitting stops a search that still runs, such as "Lägg ut".
    ts.dialogs.answers.push_back(Answer::No);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(ts.session.cancel_flag);
    EXPECT_TRUE(w.class_cross_run.stop_requested);
}

TEST_F(WindowTest, CommandLineTimetableOpensAndTheFileMenuSavesIt) {
    for (const char* extension : {".amn", ".sig", ".kla", ".sal", ".elv", ".ini", ".sca", ".tja", ".tim"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLANORA_TESTS "/workflows/fixtures/skola/skola") + extension,
                                QStringLiteral("skola") + extension));
    auto window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
    MainWindow& w = *window;
    w.command_line = QStringLiteral("\"skola");
    w.activation();
    EXPECT_EQ(ts.session.timetable_path, "skola");
    EXPECT_EQ(ts.session.timetable.lesson_count, 4);
    EXPECT_EQ(w.windowTitle(), "Exempelskolan  skola");
    EXPECT_EQ(w.save_item->shortcut(), QKeySequence(QKeySequence::Save));

    // Spara writes the set; closing with unsaved changes asks first.
    ASSERT_TRUE(QFile::remove(QStringLiteral("skola.sca")));
    w.save_item->trigger();
    EXPECT_TRUE(QFile::exists(QStringLiteral("skola.sca")));
    EXPECT_EQ(w.windowTitle(), "Exempelskolan  skola");

    w.show();
    ts.session.modified = true;
    ts.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(ts.dialogs.shown.last().text, "Vill du spara ändringarna?");
    ts.dialogs.answers = {Answer::No};
    EXPECT_TRUE(w.close());
}

TEST_F(WindowTest, MergingWithoutATimetableIsRefused) {
    auto window = make_window();
    window->merge_item->trigger();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Använd bara 'Lägg till schema' efter att ett grundschema öppnats.");
}

TEST_F(WindowTest, NewKeepsTheRecentListsThatOpeningEmpties) {
    auto window = make_window();
    ViewState& view = ts.session.view;
    view.recent_class_codes = QStringLiteral("001X");
    new_timetable(ts.session);
    EXPECT_EQ(view.recent_class_codes, "001X");
    clear_timetable(ts.session);
    EXPECT_TRUE(view.recent_class_codes.isEmpty());
}

TEST_F(WindowTest, AnOpeningOrARedrawReportsAMalformedGroupListOnce) {
    // The school of the file-set fixture, with two students and a group list
    // of 7B whose key part is five characters; class timetables show groups.
    for (const char* extension : {".amn", ".sig", ".kla", ".sal", ".ini", ".sca"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLANORA_TESTS "/workflows/fixtures/skola/skola") + extension,
                                QStringLiteral("skola") + extension));
    write_file("elever.txt", "Anna Berg\t050101-1234\t7A\r\nBo Ek\t060202-2345\t7B\r\n");
    write_file("skola.elv", "7B//ABCDE\r\n");
    QFile settings(QStringLiteral("skola.ini"));
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("ELEVLISTA: " + QDir::current().filePath(QStringLiteral("elever.txt")).toUtf8() + "\r\n");
    settings.close();
    ts.session.view.group_lists_ticked = true;
    auto window = make_window();
    ts.session.command_line_file = QStringLiteral("skola.sca");
    ASSERT_TRUE(open_timetable(ts.session));
    ASSERT_EQ(ts.session.timetable.student_count, 2);
    EXPECT_EQ(window->object_box->currentText(), "7A");
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Fel i grupplista för 7B")), 1);
    EXPECT_EQ(ts.dialogs.messages().size(), 1);
    window->display();
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Fel i grupplista för 7B")), 2);
}

