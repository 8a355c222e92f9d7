#include "export_pages/pdf_appended_lists.h"

#include "output/pdf_page_geometry.h"
#include "platform/recording_pdf_writer.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// The lists on the recording writer's A4 portrait page (2100 × 2970): at
// size 9 a character is 18 wide and a line 36 high, so the columns start at
// x 168 and 1113 and y 148, and a column ends after the entry that passes 2821.5.
struct AppendedListsTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    RecordingPdfWriter writer;
    PdfPageGeometry geometry;
    ListedSubjects subjects{};
    ListedStaff staff{};

    AppendedListsTest() {
        geometry.page_width = writer.page_width();
        geometry.page_height = writer.page_height();
        writer.set_file_name(QStringLiteral("lists.pdf"));
        writer.begin_document();
    }

    void add_subject(const QString& designation, const QString& full_name, bool listed = true) {
        const int s = ++t.subject_count;
        t.subject_designations[size_t(s)] = designation;
        t.subject_full_names[size_t(s)] = full_name;
        subjects[size_t(s)] = listed ? 1 : 0;
    }
    void add_subjects(int count) {
        for (int i = 1; i <= count; ++i) add_subject(QStringLiteral("S%1").arg(i), QStringLiteral("Ämne %1").arg(i));
    }
    void add_staff(const QString& signature, const QString& name, bool listed = true) {
        const int s = ++t.staff_count;
        t.staff_signatures[size_t(s)] = signature;
        t.staff_names[size_t(s)] = name;
        staff[size_t(s)] = listed ? 1 : 0;
    }
    void draw(bool subject_list, bool staff_list) {
        draw_appended_lists(writer, geometry, t, {subject_list, staff_list}, subjects, staff);
    }
    const QList<PdfOperation>& operations() const { return writer.documents.last().operations; }
    const PdfOperation& text(const QString& wanted) const {
        for (const PdfOperation& operation : operations())
            if (operation.text == wanted) return operation;
        static const PdfOperation none{};
        ADD_FAILURE() << "no " << wanted.toStdString();
        return none;
    }
    QStringList texts() const {
        QStringList list;
        for (const PdfOperation& operation : operations()) list << operation.text;
        return list;
    }
};

TEST_F(AppendedListsTest, NothingWithoutEitherBoxAndTheMarksStay) {
    add_subject("MA", "Matematik");
    add_staff("AB", "Anna Berg");
    draw(false, false);
    EXPECT_TRUE(operations().isEmpty());
    EXPECT_EQ(writer.documents.last().pages, 1);
    EXPECT_EQ(subjects[1], 1);
    EXPECT_EQ(staff[1], 1);
}

// Only marked entries whose full name is set and says more than the
// designation; the titles in size 12 bold, the entries in 9; the marks are
// erased afterwards.
TEST_F(AppendedListsTest, EntriesFollowTheMarksAndTheFullNameRules) {
    add_subject("MA", "Matematik");
    add_subject("SV", "");
    add_subject("EN", "EN");
    add_subject("BI", "Biologi", false);
    add_staff("AB", "Anna Berg");
    add_staff("CD", "");
    add_staff("EF", "EF");
    add_staff("GH", "Gun Holm", false);
    draw(true, true);
    EXPECT_EQ(texts(), QStringList({"Ämnen", "MA Matematik", "Personal", "AB Anna Berg"}));
    EXPECT_EQ(writer.documents.last().pages, 2);
    const PdfOperation& title = text("Ämnen");
    EXPECT_EQ(title.page, 2);
    EXPECT_EQ(title.left, 168);
    EXPECT_EQ(title.top, 148);
    EXPECT_EQ(title.font_size, 12);
    EXPECT_TRUE(title.bold);
    // Below the title's line (48) and one line of "x" (36).
    const PdfOperation& entry = text("MA Matematik");
    EXPECT_EQ(entry.top, 148 + 48 + 36);
    EXPECT_EQ(entry.font_size, 9);
    EXPECT_FALSE(entry.bold);
    // One empty line between the lists.
    EXPECT_EQ(text("Personal").top, entry.top + 36 + 36);
    EXPECT_EQ(std::count(subjects.begin(), subjects.end(), 1), 0);
    EXPECT_EQ(std::count(staff.begin(), staff.end(), 1), 0);
}

// 72 entries fill the first column below the title, 75 a column without
// it; the second column, then a new page. A marked
// staff text wider than 0.45 W allows one column only, for the subject list too.
TEST_F(AppendedListsTest, FullColumnsGoOnInTheSecondColumnThenOnANewPage) {
    struct Case {
        bool wide_staff;
        int entry;
        int page;
        int left;
        int top;
    };
    for (const Case& c : {Case{false, 72, 2, 168, 232 + 71 * 36}, Case{false, 73, 2, 1113, 148},
                          Case{false, 147, 2, 1113, 148 + 74 * 36}, Case{false, 148, 3, 168, 148},
                          Case{true, 73, 3, 168, 148}}) {
        SCOPED_TRACE(c.entry);
        t.subject_count = 0;
        t.staff_count = 0;
        subjects.fill(0);
        staff.fill(0);
        add_subjects(150);
        add_staff("AB", c.wide_staff ? QString(52, u'x') : QStringLiteral("Anna Berg"));
        writer.end_document();
        writer.documents.clear();
        writer.begin_document();
        draw(true, false);
        const PdfOperation& entry = text(QStringLiteral("S%1 Ämne %1").arg(c.entry));
        EXPECT_EQ(entry.page, c.page);
        EXPECT_EQ(entry.left, c.left);
        EXPECT_EQ(entry.top, c.top);
    }
}

// The staff list starts in the next column when the subject list ended
// below 0.8 H (2376), else after one empty line; without the subject list
// at the top.
TEST_F(AppendedListsTest, StaffListStartsBelowOrInTheNextColumn) {
    struct Case {
        int subject_count;
        bool subject_list;
        int left;
        int top;
    };
    for (const Case& c : {Case{59, true, 168, 232 + 59 * 36 + 36}, Case{60, true, 1113, 148},
                          Case{60, false, 168, 148}}) {
        SCOPED_TRACE(c.subject_count);
        t.subject_count = 0;
        t.staff_count = 0;
        subjects.fill(0);
        add_subjects(c.subject_count);
        add_staff("AB", "Anna Berg");
        writer.end_document();
        writer.documents.clear();
        writer.begin_document();
        draw(c.subject_list, true);
        EXPECT_EQ(text("Personal").left, c.left);
        EXPECT_EQ(text("Personal").top, c.top);
    }
}

// The first address of a name is a blue link between black texts on the
// entry's line; a second address stays text.
TEST_F(AppendedListsTest, AddressesInNamesBecomeLinks) {
    add_staff("AB", "Anna Berg anna@skola.se rum 3");
    add_staff("CD", "Per Dahl http://www.skola.se/per");
    add_staff("EF", "Eva Fors ef@skola.se, http://www.skola.se/ef");
    draw(false, true);
    struct Piece {
        PdfOperation::Kind kind;
        const char* text;
        const char* target;
        int colour;
        int left;
    };
    const int x = 168;
    const QList<QList<Piece>> lines{
        {{PdfOperation::Kind::Text, "AB Anna Berg ", "", 0, x},
         {PdfOperation::Kind::Link, "anna@skola.se", "mailto:anna@skola.se", 0xFF0000, x + 13 * 18},
         {PdfOperation::Kind::Text, " rum 3", "", 0, x + 26 * 18}},
        {{PdfOperation::Kind::Text, "CD Per Dahl ", "", 0, x},
         {PdfOperation::Kind::Link, "www.skola.se/per", "http://www.skola.se/per", 0xFF0000, x + 12 * 18}},
        {{PdfOperation::Kind::Text, "EF Eva Fors ", "", 0, x},
         {PdfOperation::Kind::Link, "ef@skola.se", "mailto:ef@skola.se", 0xFF0000, x + 12 * 18},
         {PdfOperation::Kind::Text, ", http://www.skola.se/ef", "", 0, x + 23 * 18}}};
    QList<PdfOperation> drawn = operations().mid(1);
    for (const QList<Piece>& line : lines) {
        const double top = drawn.front().top;
        for (const Piece& piece : line) {
            ASSERT_FALSE(drawn.isEmpty());
            const PdfOperation operation = drawn.takeFirst();
            EXPECT_EQ(operation.kind, piece.kind) << piece.text;
            EXPECT_EQ(operation.text, QString::fromUtf8(piece.text));
            EXPECT_EQ(operation.target, QString::fromUtf8(piece.target));
            EXPECT_EQ(operation.colour, piece.colour) << piece.text;
            EXPECT_EQ(operation.left, piece.left) << piece.text;
            EXPECT_EQ(operation.top, top) << piece.text;
        }
    }
    EXPECT_TRUE(drawn.isEmpty());
    EXPECT_EQ(writer.text_colour(), 0);
}

// Without marked entries the subject list keeps its title, the staff list is
// left out, and a staff list alone adds no page; the marks are erased all the same.
TEST_F(AppendedListsTest, AStaffListWithoutEntriesIsLeftOut) {
    add_subject("MA", "Matematik", false);
    add_staff("AB", "Anna Berg", false);
    add_staff("CD", "CD");
    draw(true, true);
    EXPECT_EQ(writer.documents.last().pages, 2);
    EXPECT_EQ(texts(), QStringList({"Ämnen"}));
    staff[2] = 1;
    draw(false, true);
    EXPECT_EQ(writer.documents.last().pages, 2);
    EXPECT_EQ(texts(), QStringList({"Ämnen"}));
    EXPECT_EQ(staff[2], 0);
}

}  // namespace
