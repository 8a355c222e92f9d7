/*
 * Tests the main window's overview list of lessons on the example school, opened in a 1024 x 768
 * window. The fixture builds and sizes the window, then opens the timetable from the command-line
 * file, so each test starts with the list filled. Tests compare what the grid's model shows, cell
 * by cell, with the session's overview rows, the timetable's lesson table and the widgets'
 * geometry. They also count viewport paints with an event filter, check how column widths are
 * shared when a text is wide, and check that OverviewTextWidths measures as QFontMetrics does.
 */
#include "grid_editing/collision_listing.h"
#include "mainwindow/main_window.h"
#include "mainwindow/overview_text_widths.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "overview/overview_table_model.h"
#include "placement_rules/collision_check.h"
#include "support/paint_count.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The example school opened in a window on a screen of 1024 x 768 pixels.
class OverviewWindowTest : public ::testing::Test {
protected:
    // The window is made and sized before the timetable is opened, so the rows the opening lists
    // reach its grid; the first test checks their count against the session's rows.
    OverviewWindowTest() {
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        window->resize(1024, 768);
        ts.session.command_line_file = QStringLiteral(PLANORA_TESTS "/../examples/exempelskolan.sca");
        open_timetable(ts.session);
    }

    // Reads row r's six cells through the grid's model with the display role, so it sees what the
    // grid shows rather than the session's rows.
    QStringList row(int r) const {
        QStringList texts;
        for (int c = 0; c < 6; ++c) texts << window->overview_grid->model()->index(r, c).data().toString();
        return texts;
    }
    // Lessons run from 1 to lesson_count inclusive; a lesson counts as unplaced when its day is 0,
    // unless its subject is block_subject. Each comparison adds 0 or 1.
    int unplaced_lessons() const {
        const Timetable& t = ts.session.timetable;
        int count = 0;
        for (int i = 1; i <= t.lesson_count; ++i)
            count += t.lesson_table[i][col_day] == 0 && t.lesson_table[i][col_subject] != block_subject;
        return count;
    }

    TestSession ts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(OverviewWindowTest, AnOpenedTimetableIsListedWithItsFirstSubjectInTheSubjectBox) {
    MainWindow& w = *window;
    const Timetable& t = ts.session.timetable;
    ASSERT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(w.subject_box->currentText(), t.subject_designations[1]);
    EXPECT_EQ(ts.session.view.overview_subject_text, t.subject_designations[1]);
    EXPECT_EQ(w.list_kind_box->currentText(), list_all_lessons);
    EXPECT_EQ(w.overview_grid->model()->rowCount(), static_cast<int>(ts.session.overview_list.rows.size()));
    int unplaced_rows = 0;
    // An unplaced lesson shows "---" in column 4, so this count must match the one taken from the
    // lesson table.
    for (int r = 0; r < w.overview_grid->model()->rowCount(); ++r) unplaced_rows += row(r)[4] == "---";
    EXPECT_EQ(unplaced_rows, unplaced_lessons());
    // The list opens on the subject box's subject.
    const int top = ts.session.overview_list.position.top_row;
    EXPECT_EQ(row(top)[1], t.subject_designations[1]);
    w.first_activation_done = 1;
    w.show();
    // After the window is shown, a rebuild must scroll so that the top row comes first; the scroll
    // bar's value is then that row's index.
    rebuild_overview_list(ts.session);
    EXPECT_EQ(w.overview_grid->verticalScrollBar()->value(), top);
}

// With PLANORA_SCREENSHOTS naming a folder, the window's picture is kept there.
TEST_F(OverviewWindowTest, TheUnplacedLessonsShowInSixColumnsWithColumnZeroOutOfSight) {
    MainWindow& w = *window;
    w.list_kind_box->setCurrentText(list_unplaced);
    rebuild_overview_list(ts.session);
    EXPECT_EQ(w.overview_heading->text(), "Alla klasser Sort: ämne");
    const std::vector<OverviewRow>& rows = ts.session.overview_list.rows;
    int lessons = 0;
    for (int r = 0; r < w.overview_grid->model()->rowCount(); ++r) {
        EXPECT_EQ(row(r), QStringList(rows[r].texts.begin(), rows[r].texts.end()));
        // Heading rows carry lesson 0, so only rows naming a lesson are counted.
        lessons += rows[r].lesson != 0;
        if (rows[r].lesson != 0) {
            // Every lesson row's column 4 holds five characters, each '-' or one of m, t, o, f, as
            // in "m----".
            EXPECT_TRUE(QRegularExpression("^[-mtof]{5}$").match(row(r)[4]).hasMatch());
        }
    }
    // overview_row_count counts lesson rows only, not headings.
    EXPECT_EQ(lessons, ts.session.overview_list.overview_row_count);
    EXPECT_GT(lessons, 0);

    const QAbstractItemModel& model = *w.overview_grid->model();
    const int alignments[] = {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                              Qt::AlignLeft};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(model.index(1, c).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, alignments[c]);
    // Column 0 lies left of the panel, the others within it.
    const int panel_left = w.overview_grid->mapTo(w.overview_panel, QPoint(0, 0)).x();
    // The grid's left edge in panel coordinates, plus the viewport's offset, plus column 0's width
    // ends within a pixel of the panel's left edge, so column 0 is scrolled out of sight.
    EXPECT_LT(panel_left + w.overview_grid->viewport()->x() + w.overview_grid->columnWidth(0), 2);
    // Columns 1 and 2 keep widths in the ratio 0.20 to 0.16, that is 1.25, within 0.05.
    EXPECT_NEAR(w.overview_grid->columnWidth(1) / double(w.overview_grid->columnWidth(2)), 0.20 / 0.16, 0.05);

    w.first_activation_done = 1;
    w.show();
    const QImage picture = w.grab().toImage();
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("overview_unplaced.png"))));
    }
}

// The loop takes the first unplaced lesson not of class "000X", then the first placed lesson that
// shares a class code with it. Placing the first on the second's day and start makes the two
// collide.
TEST_F(OverviewWindowTest, ACollisionShowsTheCollidersUnderTheirHeading) {
    MainWindow& w = *window;
    Timetable& t = ts.session.timetable;
    int lesson = 1, other = 1;
    while (t.lesson_table[lesson][col_day] > 0 || t.lesson_classes[lesson] == "000X") ++lesson;
    while (t.lesson_table[other][col_day] == 0 ||
           find_common_code(t.lesson_classes[lesson], t.lesson_classes[other]).isEmpty())
        ++other;
    t.lesson_table[lesson][col_day] = t.lesson_table[other][col_day];
    t.lesson_table[lesson][col_start] = t.lesson_table[other][col_start];
    // Checking the placed lesson switches the list to the requested listing, headed by the
    // collision heading.
    check_placed_lesson(ts.session, lesson);
    EXPECT_EQ(w.list_kind_box->currentText(), requested_listing_kind);
    EXPECT_EQ(w.overview_heading->text(), "Kolliderande (orsak t.h., *=släppt lektion)");
    QStringList reasons;
    for (int r = 0; r < w.overview_grid->model()->rowCount(); ++r)
        if (!row(r)[0].isEmpty()) reasons << row(r)[5];
    EXPECT_TRUE(reasons.contains("*"));
    EXPECT_GE(reasons.size(), 2);
}

// Showing a rebuilt list paints it once: the columns fitted to its texts and
// the scroll bar it needs are laid out before the paint, not after it. The
// window's activation or deactivation does not repaint it, its rows looking
// alike in an active and an inactive window.
TEST_F(OverviewWindowTest, AShownListIsPaintedOnceAndNotAgainAtTheWindowsActivation) {
    MainWindow& w = *window;
    // Equal active and inactive palettes are what let activation skip the repaint checked at the
    // end.
    ASSERT_TRUE(w.palette().isEqual(QPalette::Active, QPalette::Inactive));
    OverviewRows& rows = ts.session.overview_list.rows;
    ASSERT_GT(rows.size(), 40u);
    w.show();
    QApplication::processEvents();
    // A list that needs no scroll bar, with narrower texts.
    const OverviewRows all = rows;
    // Two rows need no scroll bar, so showing the full list afterwards must both add the bar and
    // widen the columns.
    rows.resize(2);
    w.show_overview_list();
    QApplication::processEvents();
    ASSERT_FALSE(w.overview_grid->verticalScrollBar()->isVisible());
    PaintCount count;
    // The filter is installed after the short list is painted, so it counts only the paints of the
    // next showing.
    w.overview_grid->viewport()->installEventFilter(&count);

    rows = all;
    w.show_overview_list();
    QApplication::processEvents();
    // A second pass lets any layout or paint posted by the first arrive before the count is read.
    QApplication::processEvents();
    EXPECT_TRUE(w.overview_grid->verticalScrollBar()->isVisible());
    EXPECT_EQ(count.paints, 1);

    for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent activation(type);
        // The events go straight to the viewport, with no real change of the active window.
        QCoreApplication::sendEvent(w.overview_grid->viewport(), &activation);
    }
    QApplication::processEvents();
    EXPECT_EQ(count.paints, 1);
}

// A text too wide for column 1 widens the column with room from the columns
// after it, each giving only down to its own widest text.
TEST_F(OverviewWindowTest, AWideTextInColumnOneTakesRoomFromTheColumnsAfterItDownToTheirTexts) {
    MainWindow& w = *window;
    // Shows three rows whose middle row's column 1 varies, then returns the six column widths as
    // laid out.
    const auto show_rows = [&](const QString& column_one) {
        OverviewRow narrow{OverviewRowKind::lesson, {"", "Ma", "ABC", "40", "m----", "1A"}, 1};
        OverviewRow shown{OverviewRowKind::lesson, {"", column_one, "DEF", "120", "-t---", "1B"}, 2};
        ts.session.overview_list.rows = {narrow, shown, narrow};
        w.show_overview_list();
        std::array<int, 6> widths{};
        for (int c = 0; c < 6; ++c) widths[c] = w.overview_grid->columnWidth(c);
        return widths;
    };
    const std::array<int, 6> before = show_rows(QStringLiteral("Sv"));
    const std::array<int, 6> after = show_rows(QStringLiteral("1A 1B 1C 2A 2B 2C 3A 3B 4A 4B"));

    const QFontMetrics metrics(w.overview_grid->font());
    EXPECT_GT(after[1], before[1]);
    int given = 0;
    for (int c = 2; c < 5; ++c) {
        int widest = 0;
        // row(r) reads the list shown last, so these are the widest texts in the widened layout.
        for (int r = 0; r < 3; ++r) widest = std::max(widest, metrics.horizontalAdvance(row(r)[c]));
        EXPECT_LE(after[c], before[c]) << c;
        if (after[c] < before[c]) {
            // A column that gave up room still stays wider than its widest text.
            EXPECT_GT(after[c], widest) << c;
        }
        // Sums the room given by columns 2 to 4, which must be more than nothing.
        given += before[c] - after[c];
    }
    EXPECT_GT(given, 0);
}

// The widths kept for the list's rebuilds are those of the font given last.
TEST(OverviewTextWidths, ANewFontMeasuresAgain) {
    QFont small = QApplication::font();
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(16);
    const QString text = QStringLiteral("1A 1B 1C 2A");
    OverviewTextWidths widths;
    // Going small, large, then small again checks that widths measured in the large font are not
    // reused. Each width is asked for twice, so a kept value is checked too.
    for (const QFont& font : {small, large, small}) {
        widths.use_font(font);
        EXPECT_EQ(widths.width(text), QFontMetrics(font).horizontalAdvance(text)) << font.pointSize();
        EXPECT_EQ(widths.width(text), QFontMetrics(font).horizontalAdvance(text)) << font.pointSize();
    }
}

// The widest text found without measuring every text is the widest that
// measuring every text finds, whichever text it is: kerned pairs, ligatures,
// narrow letters, accents, other scripts, a tab. Asked only for a text wider
// than enough, it finds that text, or gives no more than enough where none is.
TEST(OverviewTextWidths, TheWidestIsFoundAsMeasuringEveryTextFindsIt) {
    // The empty string is included so that a text of width 0 is also measured.
    const QStringList all = {QStringLiteral("Ma"), QStringLiteral("1A 1B 1C 2A 2B"), QStringLiteral("AVATAR WAVE To"),
                             QStringLiteral("ffi fl ffl"), QStringLiteral("llllllllllllllllllll"),
                             QStringLiteral("ÅÄÖ åäö Ÿ"), QStringLiteral("Ελληνικά"), QStringLiteral("عربي عربي"),
                             QStringLiteral("a\tb"), QStringLiteral("WWWW"), QStringLiteral("i, i, i, i, i, i"),
                             QString()};
    QFont font = QApplication::font();
    for (const int size : {7, 9, 13}) {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        QStringList left = all;
        // Each pass removes the widest text, so every text is the widest in some pass.
        while (!left.isEmpty()) {
            OverviewTextWidths widths;
            widths.use_font(font);
            const std::vector<QStringView> texts(left.begin(), left.end());
            const auto widest = std::max_element(left.begin(), left.end(), [&](const QString& a, const QString& b) {
                return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
            });
            const int exact = metrics.horizontalAdvance(*widest);
            EXPECT_EQ(widths.widest(texts), exact) << size << " " << widest->toStdString();
            // Enough just below, at and well above the exact width covers both outcomes of the
            // limit.
            for (const int enough : {exact - 1, exact, exact + 40}) {
                // A new object for each limit, so no width kept from an earlier call affects the
                // result.
                OverviewTextWidths fresh;
                fresh.use_font(font);
                const int found = fresh.widest(texts, enough);
                if (exact > enough)
                    EXPECT_EQ(found, exact) << size << " " << enough;
                else
                    EXPECT_LE(found, enough) << size << " " << enough;
            }
            left.erase(widest);
        }
    }
}

}  // namespace
