#include "allocation/allocation_files.h"
#include "support/files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray write_tja(StaffAllocation& allocation) {
    QTemporaryDir dir;
    LineWriter writer(dir.filePath("s.tja"));
    EXPECT_TRUE(writer.open());
    write_staff_allocation_file(allocation, writer);
    EXPECT_TRUE(writer.commit());
    return file_bytes(dir.filePath("s.tja"));
}

StaffAllocation read_tja(const QByteArray& bytes, int full_time_teaching, AllocationReadResult* result = nullptr) {
    StaffAllocation allocation;
    LineReader reader;
    reader.open_bytes(bytes);
    const AllocationReadResult r = read_staff_allocation_file(allocation, full_time_teaching, reader);
    if (result) *result = r;
    return allocation;
}

}  // namespace

TEST(StaffAllocationFile, WritesDetailsWithContentAndPosts) {
    StaffAllocation a;
    a.staff_detail_count = 3;
    a.staff_details[1] = {"ABC", "80", "7A", "\r\n\r\n  EJ MÅN\r\nOBS"};
    a.staff_details[2] = {"DEF", "", "", ""};  // only a signature: not written
    a.staff_details[3] = {"GHI", "", "", "1 DAG"};
    a.staff_posts.add_row(QStringList{"", "ABC", "MA", "7A", "120", "not", "7A", "ABC"});

    const QByteArray bytes = write_tja(a);
    EXPECT_EQ(bytes, QByteArray("\xd6nskem\xe5l: 2 \r\nABC\r\n80\r\n7A\r\nEJ M\xc5N\r\nOBS\r\n//SLUT//\r\n"
                                "GHI\r\n\r\n\r\n1 DAG\r\n//SLUT//\r\n"
                                "Poster: 1 \r\nABC\r\nMA\r\n7A\r\n120\r\nnot\r\n"));
    EXPECT_EQ(a.staff_details[1].wish_text, "EJ MÅN\r\nOBS");

    const StaffAllocation back = read_tja(bytes, 1000);
    EXPECT_EQ(back.staff_detail_count, 2);
    EXPECT_EQ(back.staff_details[1], a.staff_details[1]);
    EXPECT_EQ(back.staff_details[2], a.staff_details[3]);
    EXPECT_EQ(back.staff_posts, a.staff_posts);
}

// Blank wish lines are no content: a file of such a row alone would be
// written empty and then dropped by the next save.
TEST(StaffAllocationFile, ADetailRowOfBlankWishLinesAloneMakesNoFile) {
    StaffAllocation a;
    a.staff_detail_count = 1;
    a.staff_details[1] = {"ABC", "", "", "\r\n  \r\n"};
    EXPECT_FALSE(has_staff_allocation_file(a));
    a.staff_details[1].wish_text = "\r\n EJ FM";
    EXPECT_TRUE(has_staff_allocation_file(a));
}

// Minutes of older versions become a percentage once: what is read saves
// and reads back unchanged.
TEST(StaffAllocationFile, ServiceInMinutesBecomesAPercentageOnce) {
    const struct {
        const char* service;
        int full_time_teaching;
        const char* percent;
    } cases[] = {
        {"250", 1000, "25"},  {"250", 0, ""},     {"199", 1000, "199"}, {"1990", 1000, "199"},
        {"1995", 1000, ""},   {"2500", 1000, ""}, {"200", 1, ""},       {"-300", 1000, "-300"},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = "\xd6nskem\xe5l: 1 \r\nABC\r\n" + QByteArray(c.service) + "\r\n7A\r\n//SLUT//\r\n";
        StaffAllocation a = read_tja(bytes, c.full_time_teaching);
        EXPECT_EQ(a.staff_details[1].service_percent, c.percent) << c.service;
        const StaffAllocation back = read_tja(write_tja(a), c.full_time_teaching);
        EXPECT_EQ(back.staff_details[1], a.staff_details[1]) << c.service;
    }
}

// Counts and services of twenty digits are held at the largest value they
// can have; the records that follow are read as far as the file goes.
TEST(StaffAllocationFile, HugeNumbersAreHeldAtTheirLimits) {
    const QByteArray huge("99999999999999999999");
    AllocationReadResult result;
    StaffAllocation a = read_tja("\xd6nskem\xe5l: " + huge + "\r\nABC\r\n" + huge + "\r\n7A\r\n//SLUT//\r\n", 1000,
                                 &result);
    EXPECT_TRUE(result.details_cut);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(a.staff_detail_count, 1);
    EXPECT_EQ(a.staff_details[1].service_percent, "");

    a = read_tja("Poster: " + huge + "\r\nABC\r\nMA\r\n7A\r\n60\r\n\r\n", 1000, &result);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(a.staff_posts.row_count(), 2);

    Settings settings;
    LineReader reader;
    reader.open_bytes("Poster: " + huge + "\r\nMA\r\n7A\r\n60\r\n 0 \r\n\r\n");
    EXPECT_FALSE(read_subject_allocation_file(a, settings, reader).complete);
    EXPECT_EQ(a.subject_posts.row_count(), 2);
    reader.open_bytes("Arbetsenheter: " + huge + "\r\nLAG A\r\n7A\r\n");
    EXPECT_FALSE(read_subject_allocation_file(a, settings, reader).complete);
    EXPECT_EQ(settings.work_unit_count, 1);
}

TEST(StaffAllocationFile, AFileCutShortKeepsWhatWasRead) {
    AllocationReadResult result;
    const StaffAllocation a = read_tja("\xd6nskem\xe5l: 3 \r\nABC\r\n50\r\n\r\nx\r\n//SLUT//\r\nDEF\r\n", 1000, &result);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(a.staff_detail_count, 1);
    EXPECT_EQ(a.staff_details[1].wish_text, "x");

    // The last "//SLUT//" deleted: the posts after it end up in the wishes, and the file counts as cut short.
    const StaffAllocation b = read_tja(
        "\xd6nskem\xe5l: 1 \r\nABC\r\n50\r\n\r\nx\r\nPoster: 1 \r\nABC\r\nMA\r\n7A\r\n60\r\n\r\n", 1000, &result);
    EXPECT_FALSE(result.complete);
    EXPECT_EQ(b.staff_detail_count, 1);
    EXPECT_EQ(b.staff_posts.row_count(), 1);
}

// What an editor does to a file: a blank after "//SLUT//", the empty last
// line (the note of the last post) dropped with its line end, a count edited
// by hand to say more or less than its section holds, blank lines after the
// last record. Both files read whole, as written.
TEST(AllocationFiles, AnEditorsChangesReadAsTheFileWritten) {
    const QByteArray tja("\xd6nskem\xe5l: 2 \r\nABC\r\n80\r\n7A\r\nEJ M\xc5N FM\r\n//SLUT//\r\nDEF\r\n\r\n\r\nOBS\r\n"
                         "//SLUT//\r\nPoster: 2 \r\nABC\r\nMA\r\n7A\r\n120\r\n\r\nDEF\r\nSV\r\n7B\r\n80\r\n\r\n");
    const QByteArray tim("Poster: 2 \r\nMA\r\n7A\r\n180\r\n 5 \r\nnot\r\nSV\r\n7B\r\n60\r\n 0 \r\n\r\n");
    const auto read_tim = [](const QByteArray& bytes, AllocationReadResult& result) {
        StaffAllocation a;
        Settings settings;
        LineReader reader;
        reader.open_bytes(bytes);
        result = read_subject_allocation_file(a, settings, reader);
        return a;
    };
    AllocationReadResult result;
    const StaffAllocation staff = read_tja(tja, 1000, &result);
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(staff.staff_detail_count, 2);
    ASSERT_EQ(staff.staff_posts.row_count(), 3);
    const StaffAllocation subjects = read_tim(tim, result);
    ASSERT_TRUE(result.complete);
    ASSERT_EQ(subjects.subject_posts.row_count(), 3);

    QByteArray blank_after_end = tja;
    blank_after_end.replace("//SLUT//\r\n", "//SLUT// \r\n");
    // A count that says more than the section holds ends at the next section.
    QByteArray count_too_high = tja;
    count_too_high.replace("l: 2 ", "l: 3 ");
    // A count that says less than the section holds reads on to the next section.
    QByteArray counts_too_low = tja;
    counts_too_low.replace("l: 2 ", "l: 1 ").replace("Poster: 2 ", "Poster: 1 ");
    QByteArray counts_of_none = tja;
    counts_of_none.replace("l: 2 ", "l: 0 ").replace("Poster: 2 ", "Poster: ");
    // A section's first line with blanks before it is still that line, also
    // where the records before it run on to the next section: read as a
    // record, it would be written as the section's line and read so.
    QByteArray indented = tja;
    indented.replace("\r\nPoster: 2 ", "\r\n  Poster: 2 ");
    QByteArray indented_counts_too_low = counts_too_low;
    indented_counts_too_low.replace("\r\nPoster: 1 ", "\r\n Poster: 1 ");
    const struct {
        const char* label;
        QByteArray bytes;
    } staff_cases[] = {{"blank after //SLUT//", blank_after_end},
                       {"last line end dropped", tja.chopped(2)},
                       {"count too high", count_too_high},
                       {"counts too low", counts_too_low},
                       {"counts of none", counts_of_none},
                       {"counts too low, blank lines after", counts_too_low + "\r\n \r\n"},
                       {"indented section", indented},
                       {"indented section after too few records", indented_counts_too_low}};
    for (const auto& c : staff_cases) {
        EXPECT_TRUE(read_tja(c.bytes, 1000, &result) == staff) << c.label;
        EXPECT_TRUE(result.complete) << c.label;
    }
    QByteArray tim_count_too_low = tim;
    tim_count_too_low.replace("Poster: 2 ", "Poster: 1 ");
    QByteArray tim_indented = tim;
    tim_indented.replace("Poster: 2 ", " Poster: 2 ");
    for (const QByteArray& bytes :
         {tim.chopped(2), tim_count_too_low, tim_count_too_low + "\r\n\r\n", tim_indented}) {
        EXPECT_TRUE(read_tim(bytes, result) == subjects) << bytes.toStdString();
        EXPECT_TRUE(result.complete) << bytes.toStdString();
    }
    // A post that lacks more than its note is still cut short.
    EXPECT_FALSE((read_tim(tim.chopped(7), result), result.complete));
}

TEST(StaffAllocationFile, TooManyDetailsAreCutToTheTable) {
    QByteArray bytes("\xd6nskem\xe5l: 201 \r\n");
    for (int i = 1; i <= 201; ++i) bytes += "S" + QByteArray::number(i) + "\r\n10\r\n\r\n//SLUT//\r\n";
    bytes += "Poster: 1 \r\nS1\r\nMA\r\n7A\r\n60\r\n\r\n";
    AllocationReadResult result;
    const StaffAllocation a = read_tja(bytes, 1000, &result);
    EXPECT_TRUE(result.details_cut);
    EXPECT_EQ(a.staff_detail_count, max_staff_details);
    EXPECT_EQ(a.staff_details[200].signature, "S200");
    EXPECT_EQ(a.staff_posts.row_count(), 2);
}

TEST(SubjectAllocationFile, RoundTripKeepsTheExtraStaffNumber) {
    StaffAllocation a;
    a.subject_posts.add_row(QStringList{"", "MA", "7A", "180", "ABC +5", "", " 120", "not", "7A", "MA"});
    a.subject_posts.add_row(QStringList{"", "SV", "", "60", "", "", "", "", "", "SV"});
    // Numbers are written without an exponent, so large and small ones come back.
    a.subject_posts.add_row(QStringList{"", "EN", "7B", "60", "+1300000000000000", "", "", "", "7B", "EN"});
    a.subject_posts.add_row(QStringList{"", "BI", "7B", "60", "DEF +.00001", "", "", "", "7B", "BI"});
    QTemporaryDir dir;
    LineWriter writer(dir.filePath("s.tim"));
    ASSERT_TRUE(writer.open());
    write_subject_allocation_file(a, writer);
    ASSERT_TRUE(writer.commit());

    LineReader reader;
    ASSERT_TRUE(reader.open(dir.filePath("s.tim")));
    StaffAllocation back;
    Settings settings;
    EXPECT_TRUE(read_subject_allocation_file(back, settings, reader).complete);
    ASSERT_EQ(back.subject_posts.row_count(), 5);
    EXPECT_EQ(back.subject_posts.cell(1, subject_post_staff_list), "+5");
    EXPECT_EQ(back.subject_posts.cell(1, subject_post_class_key), "7A");
    EXPECT_EQ(back.subject_posts.cell(2, subject_post_staff_list), "");
    EXPECT_EQ(back.subject_posts.cell(2, subject_post_subject), "SV");
    EXPECT_EQ(back.subject_posts.cell(3, subject_post_staff_list), "+1300000000000000");
    EXPECT_EQ(back.subject_posts.cell(4, subject_post_staff_list), "+.00001");
}

TEST(SubjectAllocationFile, ReadsWorkUnitsOfOlderVersions) {
    LineReader reader;
    reader.open_bytes("Arbetsenheter: 2 \r\nLAG A\r\n7A 7B\r\nLAG B\r\n8A\r\n");
    StaffAllocation a;
    Settings settings;
    read_subject_allocation_file(a, settings, reader);
    EXPECT_EQ(settings.work_unit_count, 2);
    EXPECT_EQ(settings.work_units[2].name, "LAG B");
    EXPECT_EQ(settings.work_units[1].members, "7A 7B");
}

// A wish text is its lines joined by CR LF: no line leaves it null, an empty
// line empty, and a file that ends before "//SLUT//" keeps the lines so far.
TEST(StaffAllocationFile, WishLinesAreJoinedByLineEnds) {
    const struct {
        QByteArray wishes;  // the lines between the detail's fields and the end
        const char* text;   // nullptr: null
    } cases[] = {
        {"//SLUT//\r\n", nullptr},
        {"\r\n//SLUT//\r\n", ""},
        {"A\r\n\r\n//SLUT//\r\n", "A\r\n"},
        {"A\r\n B \r\n//SLUT//\r\n", "A\r\n B "},
        {"\r\nA\r\n", "\r\nA"},
    };
    for (const auto& c : cases) {
        const StaffAllocation a = read_tja("\xd6nskem\xe5l: 1 \r\nABC\r\n50\r\n\r\n" + c.wishes, 1000);
        ASSERT_EQ(a.staff_detail_count, 1) << c.wishes.toStdString();
        const QString& text = a.staff_details[1].wish_text;
        EXPECT_EQ(text.isNull(), c.text == nullptr) << c.wishes.toStdString();
        if (c.text) {
            EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.wishes.toStdString();
        }
    }
}

// A wish text is writable exactly when a second staff member's details,
// written after it, read back as they were.
TEST(StaffAllocationFile, AWishLineThatEndsTheWishesIsNotWritable) {
    const struct {
        const char* wishes;
        bool writable;
    } cases[] = {
        {"EJ FM", true},
        {"//SLUT//x\r\nx//SLUT//\r\n/SLUT/", true},
        {"a\r//SLUT//", true},
        {"//SLUT//", false},
        {"EJ FM\r\n  //SLUT//  ", false},
        {"EJ FM\r\n//SLUT//\r\nOBS", false},
        {"EJ FM\n//SLUT//", true},
        {"EJ FM\r\n//SLUT//\n", false},
    };
    for (const auto& c : cases) {
        StaffAllocation a;
        a.staff_detail_count = 2;
        a.staff_details[1] = {"ABC", "80", "7A", QString::fromUtf8(c.wishes)};
        a.staff_details[2] = {"DEF", "50", "7B", "OBS"};
        const StaffAllocation written = a;
        const StaffAllocation back = read_tja(write_tja(a), 1000);
        EXPECT_EQ(is_writable_wish_text(written.staff_details[1].wish_text), c.writable) << c.wishes;
        EXPECT_EQ(back.staff_detail_count == 2 && back.staff_details[2] == written.staff_details[2], c.writable)
            << c.wishes;
    }
}

// A section read again replaces what the one before read, in a grid read
// into before (its rows kept as storage): the texts of the earlier section
// and of the earlier file go exactly once. Clearing the allocation at the
// end leaves a text kept from a cell its storage's only holder.
TEST(AllocationFiles, SectionsReadAgainReplaceTheEarlierOnes) {
    StaffAllocation a;
    Settings settings;
    LineReader reader;
    reader.open_bytes("Poster: 2 \r\nMA\r\n7A\r\n60\r\n0\r\n\r\nSV\r\n7B\r\n40\r\n5\r\nnot\r\n"
                      "Poster: 1 \r\nEN\r\n8A\r\n30\r\n0\r\n\r\n");
    read_subject_allocation_file(a, settings, reader);
    const QByteArray tja("\xd6nskem\xe5l: 2 \r\nAB\r\n50\r\n7A\r\nX\r\n//SLUT//\r\nCD\r\n\r\n\r\n//SLUT//\r\n"
                         "Poster: 2 \r\nAB\r\nMA\r\n7A\r\n60\r\n\r\nAB\r\nSV\r\n7A\r\n40\r\n\r\n"
                         "\xd6nskem\xe5l: 1 \r\nEF\r\n\r\n7A\r\n//SLUT//\r\n"
                         "Poster: 1 \r\nCD\r\nMA\r\n7A\r\n60\r\n\r\n");
    for (int round = 0; round < 2; ++round) {
        reader.open_bytes(tja);
        EXPECT_TRUE(read_staff_allocation_file(a, 1000, reader).complete);
    }
    EXPECT_EQ(a.subject_posts.row_count(), 2);
    EXPECT_EQ(a.subject_posts.row_texts(1), (QStringList{QString(), "EN", "8A", "30", QString(), QString(), QString(),
                                                   "", "8A", "EN"}));
    ASSERT_EQ(a.staff_posts.row_count(), 2);
    EXPECT_EQ(a.staff_posts.row_texts(1), (QStringList{QString(), "CD", "MA", "7A", "60", "", "7A", "CD"}));
    EXPECT_EQ(a.staff_detail_count, 1);
    EXPECT_EQ(a.staff_details[1], (StaffDetailRecord{"EF", "", "7A", QString()}));
    EXPECT_EQ(a.staff_details[2], (StaffDetailRecord{"CD", "", "", QString()}));

    const QString kept = a.staff_posts.cell(1, staff_post_subject);
    clear_staff_allocation(a);
    EXPECT_TRUE(kept.isDetached());
}
