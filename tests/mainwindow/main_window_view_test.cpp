#include "mainwindow/commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "support/paint_count.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window on the screen of 1024 x 768 pixels over the school of
// SchoolSession: classes 1A 1B 2A 3A 3B, staff AB CD 1A, rooms 101 1B.
class ViewWindowTest : public ::testing::Test {
protected:
    ViewWindowTest() {
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        ts.session.overview.show_overview_list = [this, shown = ts.session.overview.show_overview_list] {
            ++overviews;
            shown();
        };
    }

    // display takes the current selection into the upper panel's ViewSelection.
    void mark_not_displayed() { ts.session.view.upper.kind_text = QStringLiteral("(not drawn)"); }
    bool displayed() const { return ts.session.view.upper.kind_text != QLatin1String("(not drawn)"); }

    QStringList object_entries() const {
        QStringList entries;
        for (int i = 0; i < window->object_box->count(); ++i) entries << window->object_box->itemText(i);
        return entries;
    }
    // A lesson label out of use has no height, or is hidden during a drag.
    static bool on_grid(const TaggedLabel* label) { return !label->isHidden() && label->height() > 0; }
    int visible_columns() const {
        int n = 0;
        for (const TaggedLabel* column : window->upper_columns) n += column->isHidden() ? 0 : 1;
        return n;
    }

    // Students 1.. of class 3A, all added to one lesson of class 3A.
    void add_students(const QStringList& names, const QStringList& keys) {
        Timetable& t = ts.session.timetable;
        t.student_count = static_cast<int16_t>(names.size());
        for (int i = 0; i < names.size(); ++i) t.student_table[i + 1] = {names[i], keys[i], QStringLiteral("3A")};
        t.lesson_added_students[add_lesson(1, "004X", "", "", 45, 1, 97)] = keys.join(QString());
    }

    int add_lesson(int subject, const char* classes, const char* staff, const char* rooms, int length, int day,
                   int start) {
        Timetable& t = ts.session.timetable;
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[n][col_length] = static_cast<int16_t>(length);
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = static_cast<int16_t>(start);
        t.lesson_classes[n] = QString::fromLatin1(classes);
        t.lesson_staff[n] = QString::fromLatin1(staff);
        t.lesson_rooms[n] = QString::fromLatin1(rooms);
        return n;
    }

    SchoolSession ts;
    std::unique_ptr<MainWindow> window;
    int overviews = 0;
};

TEST_F(ViewWindowTest, TheViewKindBoxChoosesTheTimetable) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    EXPECT_EQ(view.view_kind, view_class);  // set at load
    EXPECT_EQ(object_entries(), (QStringList{"1A", "1B", "2A", "3A", "3B"}));
    EXPECT_EQ(w.object_box->currentText(), "1A");

    ts.session.current_lesson = 4;
    w.view_kind_box->setCurrentText(QStringLiteral("personal"));
    EXPECT_EQ(view.view_kind, view_staff);
    EXPECT_EQ(w.object_box->currentText(), "AB");
    EXPECT_EQ(ts.session.current_lesson, 0);
    EXPECT_EQ(visible_columns(), 5);
    EXPECT_EQ(w.upper_headers[0]->text(), "Måndag");
    EXPECT_EQ(view.upper.view_kind, view_staff);

    // A trailing blank makes a cross-timetable text; naming nothing known it leaves the timetable shown.
    w.view_kind_box->setCurrentText(QStringLiteral("Klasser "));
    EXPECT_EQ(view.view_kind, view_staff);
    EXPECT_EQ(visible_columns(), 5);
    EXPECT_EQ(w.object_box->currentText(), "AB");

    view.current_day = 2;
    w.view_kind_box->setCurrentText(QStringLiteral("3b,1a ab"));
    EXPECT_EQ(view.view_kind, view_cross);
    EXPECT_EQ(visible_columns(), 4);  // 1A is a class and a staff member
    EXPECT_EQ(w.upper_headers[1]->text(), "3B");
    EXPECT_EQ(w.upper_headers[2]->Tag, "001XP");
    EXPECT_EQ(w.object_box->currentText(), "TIS");
    w.object_box->setCurrentText(QStringLiteral("fre"));
    EXPECT_EQ(view.current_day, 5);

    // In staff-only mode "Klasser" turns into "Personal".
    ts.session.settings.staff_only_mode = 1;
    w.view_kind_box->setCurrentText(QStringLiteral("Klasser"));
    EXPECT_EQ(w.view_kind_box->currentText(), "Personal");
    EXPECT_EQ(view.view_kind, view_staff);

    // The renaming's guard lets one change pass without effect.
    view.skip_view_kind_change = -1;
    w.view_kind_box->setCurrentText(QStringLiteral("Salar"));
    EXPECT_EQ(view.view_kind, view_staff);
    EXPECT_EQ(view.skip_view_kind_change, 0);
}

TEST_F(ViewWindowTest, AHalfTypedObjectTextChangesNothing) {
    MainWindow& w = *window;
    ts.session.timetable.current_class = 2;
    w.object_box->setCurrentText(QStringLiteral("1B"));
    mark_not_displayed();
    w.object_box->setCurrentText(QStringLiteral("3"));
    EXPECT_EQ(ts.session.timetable.current_class, 2);
    EXPECT_FALSE(displayed());
    w.object_box->setCurrentText(QStringLiteral("3b"));
    EXPECT_EQ(ts.session.timetable.current_class, 5);
    EXPECT_TRUE(displayed());
    EXPECT_EQ(overviews, 0);  // the overview shows "Alla lektioner"
}

// Enter, or leaving the box, on a text that names nothing the box can show
// puts back the text of what the grid shows, and changes nothing else.
TEST_F(ViewWindowTest, ABoxLeftOnATextThatNamesNothingShowsWhatTheGridShows) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    auto finish = [](QComboBox* box, bool by_enter) {
        if (by_enter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box->lineEdit(), &enter);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box->lineEdit(), &out);
        }
    };
    w.object_box->setCurrentText(QStringLiteral("1B"));
    const struct {
        const char* typed;
        const char* shown;
        int class_;
    } cases[] = {{"9X", "1B", 2}, {"", "1B", 2}, {" 1B ", "1B", 2}, {"3", "1B", 2}, {"3b", "3B", 5}, {"3bx", "3B", 5}};
    for (const bool by_enter : {true, false}) {
        for (const auto& c : cases) {
            w.object_box->setCurrentText(QStringLiteral("1B"));
            const QString typed = QString::fromLatin1(c.typed);
            w.object_box->lineEdit()->clear();
            for (qsizetype n = 1; n <= typed.size(); ++n) w.object_box->lineEdit()->setText(typed.left(n));
            finish(w.object_box, by_enter);
            EXPECT_EQ(w.object_box->currentText(), QString::fromLatin1(c.shown)) << c.typed << by_enter;
            EXPECT_EQ(view.object_box_text, QString::fromLatin1(c.shown)) << c.typed;
            EXPECT_EQ(ts.session.timetable.current_class, c.class_) << c.typed;
        }
    }

    // A student keeps the entry of its own, shared with another student.
    Timetable& t = ts.session.timetable;
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("AAAA"), QStringLiteral("3A")};
    t.student_table[2] = {QStringLiteral("Anna Berg"), QStringLiteral("BBBB"), QStringLiteral("3A")};
    t.lesson_added_students[add_lesson(1, "001X", "", "", 45, 1, 97)] = QStringLiteral("AAAABBBB");
    w.view_kind_box->setCurrentText(QStringLiteral("Elever"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.object_box, &down);
    ASSERT_EQ(view.current_student, 2);
    w.object_box->lineEdit()->setText(QStringLiteral("3A Anna"));
    finish(w.object_box, true);
    EXPECT_EQ(w.object_box->currentText(), "3A Anna Berg");
    EXPECT_EQ(view.current_student, 2);

    // The view-kind box: a half-typed or unknown view goes back to the shown one.
    for (const char* shown : {"Personal", "2A 3B", "Elever"}) {
        w.view_kind_box->setCurrentText(QString::fromLatin1(shown));
        const int kind = view.view_kind;
        const int student = view.current_student;
        for (const char* typed : {"Pers", "", "x y", "Klasser "}) {
            w.view_kind_box->lineEdit()->setText(QString::fromLatin1(typed));
            finish(w.view_kind_box, true);
            EXPECT_EQ(w.view_kind_box->currentText(), QString::fromLatin1(shown)) << typed;
            EXPECT_EQ(view.view_kind_text, QString::fromLatin1(shown)) << typed;
            EXPECT_EQ(view.view_kind, kind) << typed;
            EXPECT_EQ(view.current_student, student) << typed;
        }
    }
}

TEST_F(ViewWindowTest, StudentsEndTheSplitViewAndAreChosenExactlyFromTheList) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    Timetable& t = ts.session.timetable;
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("AAAA"), QStringLiteral("3A")};
    t.student_table[2] = {QStringLiteral("Anna Berg"), QStringLiteral("BBBB"), QStringLiteral("3A")};
    const int lesson = add_lesson(1, "001X", "", "", 45, 1, 97);
    t.lesson_added_students[lesson] = QStringLiteral("AAAABBBB");

    QList<int> actions;
    w.hooks.toolbar_action = [&](int index) {
        actions << index;
        view.split_view_state = 0;
    };
    view.split_view_state = 1;
    w.view_kind_box->setCurrentText(QStringLiteral("Elever"));
    EXPECT_EQ(actions, QList<int>{5});
    EXPECT_EQ(view.view_kind, view_student);
    EXPECT_EQ(view.current_student, 1);
    EXPECT_EQ(t.current_class, 4);
    EXPECT_EQ(object_entries(), (QStringList{"3A Anna Berg", "3A Anna Berg"}));

    // The arrow key chooses the second entry itself, without rebuilding the overview.
    const int before = overviews;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w.object_box, &down);
    EXPECT_EQ(view.current_student, 2);
    EXPECT_EQ(overviews, before);

    // Typing the entry finds the first student of that name and rebuilds the overview.
    w.object_box->setCurrentText(QStringLiteral("3a anna berg"));
    EXPECT_EQ(view.current_student, 1);
    EXPECT_EQ(overviews, before + 1);
}

// The student box lists the students of the group lists: one added to a
// group in the window of "Grupplistor" can be chosen at once, and the
// student shown stays.
TEST_F(ViewWindowTest, StudentsAddedToAGroupListAreOfferedInTheStudentBox) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    Timetable& t = ts.session.timetable;
    add_students({"Anna Berg", "Bo Dahl"}, {"AAAA", "BBBB"});
    t.student_count = 3;
    t.student_table[3] = {QStringLiteral("Cecilia Ek"), QStringLiteral("CCCC"), QStringLiteral("3A")};
    w.view_kind_box->setCurrentText(QStringLiteral("Elever"));
    w.object_box->setCurrentText(QStringLiteral("3A Bo Dahl"));
    ASSERT_EQ(view.current_student, 2);
    ASSERT_EQ(object_entries(), (QStringList{"3A Anna Berg", "3A Bo Dahl"}));

    ts.windows.on_students_dialog = [&t] { t.class_group_lists[1] = QStringLiteral("3A//CCCC"); };
    run_command(ts.session, *find_command(u"groups_item"));
    EXPECT_EQ(object_entries(), (QStringList{"3A Anna Berg", "3A Bo Dahl", "3A Cecilia Ek"}));
    EXPECT_EQ(view.current_student, 2);
}

TEST_F(ViewWindowTest, APassiveCrossTimetableExpandsAWorkUnit) {
    MainWindow& w = *window;
    Settings& s = ts.session.settings;
    s.work_unit_count = 1;
    s.work_units[1] = {QStringLiteral("ÅK23"), QStringLiteral("2A 3A 3B")};
    ts.save_cross_timetables({QStringLiteral("ÅK23")});
    ts.session.view.split_view_state = 1;
    w.open_cross_timetable(QStringLiteral("2A"), view_class, 2, 3);
    QStringList headers;
    for (const TaggedLabel* header : w.lower_headers)
        if (!header->isHidden()) headers << header->text();
    EXPECT_EQ(headers, (QStringList{"2A", "3A", "3B"}));
    EXPECT_EQ(w.lower_headers[1]->Tag, "004XK");
    EXPECT_EQ(ts.session.view.lower.view_kind, view_cross);
    EXPECT_EQ(w.lower_caption->text(), "TIS");
}

TEST_F(ViewWindowTest, TheKeyboardReachesTheMenusAndATypedViewWaitsUntilItNamesOne) {
    MainWindow& w = *window;
    w.show();
    QStringList entries;
    for (const QAction* entry : w.menuBar()->actions()) entries << entry->text();
    EXPECT_EQ(entries, (QStringList{"&Arkiv", "&Listor", "&Tjänstefördelning", "L&ektioner", "&Ångra", "&Hjälp"}));

    // F10 from the view box opens the first menu and types nothing.
    w.view_kind_box->setFocus();
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(w.view_kind_box, &f10);
    EXPECT_EQ(w.menuBar()->activeAction(), w.file_menu->menuAction());
    w.file_menu->close();
    EXPECT_EQ(w.view_kind_box->currentText(), "Klasser");

    // A letter typed into the box names no view: the class timetable stays.
    ASSERT_EQ(ts.session.view.view_kind, view_class);
    const int columns = visible_columns();
    w.view_kind_box->setCurrentText(QStringLiteral("a"));
    EXPECT_EQ(ts.session.view.view_kind, view_class);
    EXPECT_EQ(visible_columns(), columns);
    w.view_kind_box->setCurrentText(QStringLiteral("2A 3B"));
    EXPECT_EQ(ts.session.view.view_kind, view_cross);
    EXPECT_EQ(visible_columns(), 2);
}

TEST_F(ViewWindowTest, LeavingTheCrossTimetableDropsItsInterval) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    w.view_kind_box->setCurrentText(QStringLiteral("1A 1B"));
    view.marked_interval_start = 121;
    view.marked_interval_end = 121;
    w.upper_interval_shape->show();
    w.view_kind_box->setCurrentText(QStringLiteral("Klasser"));
    EXPECT_EQ(view.marked_interval_start, 121);  // equal limits mark no interval

    w.view_kind_box->setCurrentText(QStringLiteral("1A 1B"));
    view.marked_interval_end = 133;
    w.upper_interval_shape->show();
    w.view_kind_box->setCurrentText(QStringLiteral("Personal"));
    EXPECT_EQ(view.marked_interval_start, 0);
    EXPECT_EQ(view.marked_interval_end, 0);
    EXPECT_TRUE(w.upper_interval_shape->isHidden());
}

TEST_F(ViewWindowTest, RecentListLabels) {
    MainWindow& w = *window;
    const int lesson = add_lesson(1, "004X001X002X", "002X", "", 45, 1, 97);
    w.update_recent_lists(lesson);
    EXPECT_EQ(w.recent_class_labels[0]->text(), "3A");
    EXPECT_EQ(w.recent_class_labels[1]->text(), "1A");
    EXPECT_EQ(w.recent_class_labels[2]->text(), "1B");
    EXPECT_EQ(w.recent_class_labels[3]->text(), "");
    EXPECT_EQ(w.recent_staff_labels[0]->text(), "CD");

    // Opening another timetable empties them, and unloads the bulk dialog, the week overview chart and the
    // staff duty window.
    ts.session.main_window.reset_main_window();
    EXPECT_TRUE(ts.session.view.recent_class_codes.isEmpty());
    EXPECT_TRUE(ts.windows.calls.contains("unload_bulk_dialog"));
    EXPECT_TRUE(ts.windows.calls.contains("unload_overview_chart"));
    EXPECT_TRUE(ts.windows.calls.contains("unload_staff_duty_window"));
    EXPECT_EQ(w.recent_class_labels[0]->text(), "");
}

// Twelve recent classes whose designations are wider than a label was laid
// out for do not fit in the frame: the oldest give way, the newest stay.
TEST_F(ViewWindowTest, RecentLabelsTooWideForTheFrameKeepTheNewestInSight) {
    MainWindow& w = *window;
    Timetable& t = ts.session.timetable;
    QStringList names;
    QString codes;
    for (int i = 1; i <= 12; ++i) {
        names << QStringLiteral("NATUR%1").arg(i, 2, 10, QLatin1Char('0'));
        codes += make_entity_code(i);
    }
    SchoolSession::set(t.class_designations, t.class_count, names);
    w.update_recent_lists(add_lesson(1, codes.toLatin1().constData(), "", "", 45, 1, 97));

    const auto& labels = w.recent_class_labels;
    const QWidget* frame = labels[11]->parentWidget();
    EXPECT_EQ(labels[11]->text(), "NATUR12");
    EXPECT_FALSE(labels[11]->isHidden());
    EXPECT_LE(labels[11]->geometry().right(), frame->width());
    EXPECT_TRUE(labels[0]->isHidden());
    // The labels in sight stand in order, oldest first, without overlapping.
    int right = -1;
    for (const QLabel* label : labels) {
        if (label->isHidden()) continue;
        EXPECT_GT(label->x(), right) << label->text().toStdString();
        right = label->geometry().right();
    }
}

// The class timetable of 1A on the window's widgets; with PLANORA_SCREENSHOTS
// naming a folder, the window's picture is kept there.
TEST_F(ViewWindowTest, LessonLabelsOnTheGrid) {
    MainWindow& w = *window;
    Timetable& t = ts.session.timetable;
    SchoolSession::set(t.subject_designations, t.subject_count, {"MA", "SV", "EN", "BL"});
    t.subject_colours[1] = colour_value(255, 200, 200);
    t.subject_colours[2] = colour_value(200, 255, 200);
    t.subject_colours[3] = colour_value(200, 200, 255);
    t.subject_colours[4] = colour_value(255, 255, 150);
    const int ma = add_lesson(1, "001X002X", "001X", "001X", 60, 1, 97);
    add_lesson(2, "001X", "002X", "002X", 45, 1, 121);
    add_lesson(3, "001X", "001X", "", 40, 2, 109);
    add_lesson(4, "001X", "002X001X", "001X", 80, 3, 133);
    add_lesson(1, "001X", "001X", "001X", 60, 4, 97);
    add_lesson(2, "003X", "002X", "002X", 45, 5, 97);  // 2A
    add_lesson(3, "001X", "001X", "002X", 45, 5, 157);
    const int block = add_lesson(block_subject, "", "", "", 60, 3, 181);
    w.resize(1024, 768);
    w.draw_time_ruler();
    w.display();

    EXPECT_EQ(ts.session.view.labels_in_use, 7);
    const TaggedLabel* label = w.lesson_labels[0];
    EXPECT_TRUE(on_grid(label));
    EXPECT_EQ(label->Tag, QString::number(ma));
    EXPECT_EQ(label->text(), "MA\nAB\n101");
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 200, 200));
    EXPECT_EQ(label->x(), w.upper_columns[0]->x());
    EXPECT_EQ(label->y(), w.upper_columns[0]->y());
    EXPECT_EQ(label->width(), w.upper_columns[0]->width());
    EXPECT_EQ(label->height(), twips_to_pixels(12 * ts.session.view.slot_height));
    EXPECT_EQ(w.lesson_labels[6]->Tag, QString::number(block));
    EXPECT_EQ(w.lesson_labels[6]->text(), "SPÄRR");
    EXPECT_FALSE(on_grid(w.lesson_labels[7]));

    const QImage picture = w.grab().toImage();
    const QPoint inside = w.lesson_labels[0]->geometry().center() + w.client->pos();
    EXPECT_EQ(picture.pixelColor(inside.x() + 12, inside.y() + 12), QColor(255, 200, 200));
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("class_timetable.png"))));
    }

    // Another class: its own lessons and the block; the labels above are out of use.
    w.object_box->setCurrentText(QStringLiteral("2A"));
    EXPECT_EQ(ts.session.view.labels_in_use, 2);
    EXPECT_FALSE(on_grid(w.lesson_labels[2]));
    EXPECT_FALSE(w.lesson_labels[2]->isHidden());  // shown again without a show
    EXPECT_EQ(w.lesson_labels[0]->text(), "SV\nCD\n1B");
}

// The window makes the labels that a large week shows; a drawing that needs
// more makes them then, each standing as if made with the window: over the
// labels before it and under the markers. Out of use again, they stay shown.
TEST_F(ViewWindowTest, ADrawingOfMoreLessonsThanLabelsMadeMakesTheRest) {
    MainWindow& w = *window;
    Timetable& t = ts.session.timetable;
    SchoolSession::set(t.subject_designations, t.subject_count, {"MA"});
    const int made = static_cast<int>(w.lesson_labels.size());
    ASSERT_LT(made + 60, lesson_label_count);
    for (int k = 0; k < made + 60; ++k) add_lesson(1, "001X", "001X", "001X", 45, 1 + k % 5, 97 + 12 * (k / 5 % 6));
    add_lesson(1, "003X", "001X", "001X", 45, 1, 97);  // 2A
    w.resize(1024, 768);
    w.draw_time_ruler();
    w.display();

    ASSERT_EQ(ts.session.view.labels_in_use, made + 60);
    ASSERT_EQ(static_cast<int>(w.lesson_labels.size()), made + 60);
    for (int i = 0; i < made + 60; ++i) {
        const TaggedLabel* label = w.lesson_labels[static_cast<std::size_t>(i)];
        EXPECT_TRUE(on_grid(label)) << i;
        EXPECT_EQ(label->objectName(), QStringLiteral("lesson_labels_%1").arg(i));
    }
    w.object_box->setCurrentText(QStringLiteral("2A"));
    EXPECT_EQ(ts.session.view.labels_in_use, 1);
    EXPECT_FALSE(on_grid(w.lesson_labels.back()));
    EXPECT_FALSE(w.lesson_labels.back()->isHidden());

    const TaggedLabel* last = w.lesson_label(lesson_label_count - 1);
    const QObjectList stacking = w.client->children();
    const auto place = [&](const QObject* control) { return stacking.indexOf(control); };
    EXPECT_GT(place(last), place(w.lesson_label(lesson_label_count - 2)));
    EXPECT_GT(place(last), place(w.upper_columns[0]));
    EXPECT_LT(place(last), place(w.time_range_marker));
    EXPECT_EQ(static_cast<int>(w.lesson_labels.size()), lesson_label_count);
}

// Drawing the grid again with nothing changed repaints no lesson and no
// day column; a lesson that moves is repainted, and the lessons stack as drawn.
TEST_F(ViewWindowTest, ARedrawWithNothingChangedRepaintsNoLessonOrColumn) {
    MainWindow& w = *window;
    Timetable& t = ts.session.timetable;
    SchoolSession::set(t.subject_designations, t.subject_count, {"MA", "SV"});
    add_lesson(1, "001X", "001X", "001X", 60, 1, 97);
    const int moved = add_lesson(2, "001X", "001X", "001X", 45, 2, 121);
    w.resize(1024, 768);
    w.show();
    w.draw_time_ruler();
    w.display();
    QApplication::processEvents();

    PaintCount count;
    for (QWidget* label : w.lesson_labels) label->installEventFilter(&count);
    for (QWidget* column : w.upper_columns) column->installEventFilter(&count);
    w.display();
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 0);

    t.lesson_table[moved][col_day] = 3;
    w.display();
    QApplication::processEvents();
    EXPECT_GT(count.paints, 0);
    const QObjectList stacking = w.client->children();
    for (int i = 0; i < ts.session.view.labels_in_use; ++i)
        EXPECT_GT(stacking.indexOf(w.lesson_labels[i]), stacking.indexOf(w.upper_columns[4])) << i;
}

// The fixed-time lines are made when first shown, yet stack as if made with
// the other controls: over the day columns and the interval band, under the
// lesson labels.
TEST_F(ViewWindowTest, FixedTimeLinesLieOverTheColumnsAndUnderTheLessons) {
    MainWindow& w = *window;
    Settings& s = ts.session.settings;
    SchoolSession::set(ts.session.timetable.subject_designations, ts.session.timetable.subject_count, {"MA"});
    add_lesson(1, "001X", "001X", "001X", 60, 1, 97);
    w.resize(1024, 768);
    w.draw_time_ruler();
    w.display();
    EXPECT_EQ(w.upper_fixed_lines[1], nullptr);

    s.fixed_times_on = 1;
    s.fixed_time_count = 1;
    s.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
    w.display();
    ASSERT_NE(w.upper_fixed_lines[1], nullptr);
    EXPECT_FALSE(w.upper_fixed_lines[1]->isHidden());
    EXPECT_EQ(w.upper_fixed_lines[1]->objectName(), "upper_fixed_lines_1");
    const TaggedLabel* last_label = w.lesson_label(lesson_label_count - 1);
    const QObjectList stacking = w.client->children();
    const auto place = [&](const QObject* control) { return stacking.indexOf(control); };
    EXPECT_GT(place(w.upper_fixed_lines[1]), place(w.upper_columns[0]));
    EXPECT_GT(place(w.upper_fixed_lines[1]), place(w.interval_band));
    EXPECT_GT(place(w.lower_fixed_lines[1]), place(w.upper_fixed_lines[1]));
    EXPECT_GT(place(w.upper_fixed_lines[2]), place(w.lower_fixed_lines[1]));
    EXPECT_LT(place(w.lower_fixed_lines[fixed_line_count]), place(w.lesson_labels[0]));
    EXPECT_LT(place(w.lower_fixed_lines[fixed_line_count]), place(last_label));
    EXPECT_LT(place(w.lower_fixed_lines[fixed_line_count]), place(w.resize_marker));

    s.fixed_times_on = 0;
    ts.session.main_window.hide_fixed_time_lines();
    EXPECT_TRUE(w.upper_fixed_lines[1]->isHidden());
}

}  // namespace

namespace {

// The report items of the file menu follow "Skriv ut / Exportera", and each runs its printout.
TEST_F(ViewWindowTest, TheArkivMenuPrintsTheStaffReports) {
    MainWindow& w = *window;
    QStringList names;
    for (const QAction* item : w.file_menu->actions()) names << item->objectName();
    const qsizetype at = names.indexOf("print_export_item");
    ASSERT_GE(at, 0);
    EXPECT_EQ(names.mid(at + 1, 3), (QStringList{"print_overview_item", "print_staff_conditions_item", "print_duty_times_item"}));
    EXPECT_EQ(w.print_staff_conditions_item->text().remove(u'&'), "Skriv ut personalvillkor");

    add_lesson(1, "001X", "001X", "", 60, 1, 97);
    ts.session.overview_list.rows.resize(1);
    ts.session.timetable.staff_conditions[1] = QStringLiteral("101111111111113");
    const struct {
        QAction* item;
        const char* question;
    } items[] = {
        {w.print_overview_item, "Utskrift av Översikten"},
        {w.print_staff_conditions_item, "Utskrift av personalvillkor"},
        {w.print_duty_times_item, "Utskrift av tjänstgöringstider"},
    };
    for (const auto& item : items) {
        ts.dialogs.clear();
        ts.dialogs.answers = {Answer::Yes};
        const qsizetype printed = ts.windows.printouts.size();
        item.item->trigger();
        ASSERT_FALSE(ts.dialogs.shown.isEmpty());
        EXPECT_EQ(ts.dialogs.shown[0].title, item.question);
        EXPECT_EQ(ts.windows.printouts.size(), printed + 1);
    }
}

}  // namespace
