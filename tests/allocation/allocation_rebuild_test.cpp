#include "allocation/allocation_rebuild.h"
#include "allocation_fixture.h"
#include "model/text_rules.h"
#include "model/whole_numbers.h"

#include <limits>

namespace {

using RebuildTest = AllocationFixture;

const AllocationChoices per_class{true, false};
const AllocationChoices in_hours{false, true};

QStringList row_of(const TextGrid& grid, int row) { return grid.row_texts(row); }

// AB teaches the planned time, CD twice it, EF 60 minutes of it; SV 8A is
// planned at 0, SV 7B gets a post of 0 minutes; AB's post for "7B 7A" names
// the work unit but is no post of the key "7A 7B".
TEST_F(RebuildTest, StaffListsSumsAndOrder) {
    add_staff_post("EF", "MA", "7A", "60");
    add_staff_post("CD", "MA", "7A", "240");
    add_staff_post("AB", "MA", "7A", "120");
    add_staff_post("AB", "SV", "8A", "30");
    add_staff_post("CD", "SV", "7B", "0");
    add_staff_post("AB", "MA", "7B 7A", "45");
    add_subject_post("SV", "7B", "90");
    add_subject_post("MA", "7A", "120");
    add_subject_post("SV", "8A", "0");
    add_subject_post("MA", "7A 7B", "100");

    fill_class_lists(t, s);

    const TextGrid& staff = t.staff_posts;
    EXPECT_EQ(column(staff, staff_post_sort_key),
              (QStringList{"50100", "50103", "50205", "100103", "100204", "150103"}));
    EXPECT_EQ(column(staff, staff_post_signature_display), (QStringList{"AB", "", "", "CD", "", "EF"}));
    EXPECT_EQ(column(staff, staff_post_class_display), (QStringList{"AK7", "7A", "8A", "7A", "7B", "7A"}));
    EXPECT_EQ(column(staff, staff_post_class_key), (QStringList{"7B 7A", "7A", "8A", "7A", "7B", "7A"}));

    const TextGrid& subjects = t.subject_posts;
    EXPECT_EQ(column(subjects, subject_post_sort_key), (QStringList{"102", "103", "204", "205"}));
    EXPECT_EQ(column(subjects, subject_post_subject_display), (QStringList{"MA", "", "SV", ""}));
    EXPECT_EQ(column(subjects, subject_post_class_display), (QStringList{"AK7", "7A", "7B", "8A"}));
    EXPECT_EQ(column(subjects, subject_post_staff_list), (QStringList{"", "AB CD*2 EF(60)", "CD*0", "AB(30)"}));
    EXPECT_EQ(column(subjects, subject_post_staff_sum), (QStringList{" 0", " 420", " 0", " 30"}));
    EXPECT_EQ(t.totals_line, "Total planerad tid:\r\n7h30");
}

// Posts of one key keep the order they had, among posts of other keys.
TEST_F(RebuildTest, PostsOfOneKeyKeepTheirOrder) {
    for (const char* minutes : {"1", "2", "3", "4", "5", "6"}) {
        add_staff_post("CD", "MA", "7A", minutes);
        add_staff_post("AB", "MA", "7A", minutes);
    }
    add_subject_post("SV", "7B", "90");
    add_subject_post("MA", "7A", "10");
    add_subject_post("SV", "7B", "91");
    add_subject_post("MA", "7A", "11");
    fill_class_lists(t, s);
    EXPECT_EQ(column(t.staff_posts, staff_post_minutes),
              (QStringList{"1", "2", "3", "4", "5", "6", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(column(t.staff_posts, staff_post_signature_display),
              (QStringList{"AB", "", "", "", "", "", "CD", "", "", "", "", ""}));
    EXPECT_EQ(column(t.subject_posts, subject_post_planned_minutes), (QStringList{"10", "11", "90", "91"}));
    EXPECT_EQ(column(t.subject_posts, subject_post_staff_list),
              (QStringList{"AB(1) AB(2) AB(3) AB(4) AB(5) AB(6) CD(1) CD(2) CD(3) CD(4) CD(5) CD(6)",
                           "AB(1) AB(2) AB(3) AB(4) AB(5) AB(6) CD(1) CD(2) CD(3) CD(4) CD(5) CD(6)", "", ""}));
}

// The file reader puts the extra staff number into the staff list; the
// rebuild writes the computed list in its place.
TEST_F(RebuildTest, TheStaffListIsAlwaysComputed) {
    add_subject_post("MA", "7A", "120");
    t.subject_posts.set_cell(1, subject_post_staff_list, "+5");
    fill_class_lists(t, s);
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_staff_list), "");
}

TEST_F(RebuildTest, TotalsLineAndPlannedSums) {
    add_staff_post("AB", "MA", "7A", "1200");
    add_subject_post("MA", "7A", "1200");
    fill_class_lists(t, s);
    EXPECT_EQ(t.totals_line, "Total planerad tid:\r\n20h00");

    // Non-teaching and working time both count as not teaching.
    add_staff_post("AB", "MENT", "7A", "60");
    add_staff_post("AB", "RAST", "8A", "30");
    add_subject_post("MENT", "7A", "60");
    add_subject_post("RAST", "8A", "30");
    add_subject_post("SV", "7A 7B", "60");
    fill_class_lists(t, s);
    EXPECT_EQ(t.totals_line, "Total planerad tid:\r\n20h00 + (1h30) = 21h30");

    // Per subject the staff sums, a non-teaching subject's in parentheses.
    EXPECT_EQ(column(t.planned_sums, 0), (QStringList{"MA", "SV", "MENT", "RAST"}));
    EXPECT_EQ(column(t.planned_sums, 1), (QStringList{"20h00", "", "(1h00)", "0h30"}));
    EXPECT_EQ(column(t.planned_sums, 2), (QStringList{"", "", "", ""}));

    // Per class the planned minutes; the work unit's post counts for 7A and
    // 7B, and a key naming a class twice counts for it once.
    add_subject_post("SV", "  7B  7B ", "15");
    rebuild_subject_grid(t, s, per_class, 0);
    EXPECT_EQ(column(t.planned_sums, 0), (QStringList{"7A", "7B", "8A"}));
    EXPECT_EQ(column(t.planned_sums, 1), (QStringList{"22h00", "1h15", "0h30"}));
}

TEST_F(RebuildTest, WithoutSubjectPostsTheTotalsAreEmpty) {
    fill_class_lists(t, s);
    EXPECT_EQ(t.totals_line, "");
    EXPECT_EQ(t.planned_sums.row_count(), 0);

    add_subject_post("MA", "7A", "60");
    fill_class_lists(t, s);
    ASSERT_FALSE(t.totals_line.isEmpty());
    t.subject_posts.clear_posts();
    fill_class_lists(t, s);
    EXPECT_EQ(t.totals_line, "");
    EXPECT_EQ(t.planned_sums.row_count(), 0);
}

// A signature twice in the staff list shows the same sums on both of its
// rows; the posts of a signature not in the list show on none.
TEST_F(RebuildTest, StaffSumsOfRepeatedAndUnknownSignatures) {
    t.staff_signatures[3] = "AB";
    add_staff_post("AB", "MA", "7A", "520");
    add_staff_post("AB", "MENT", "7A", "60");
    add_staff_post("XY", "MA", "7B", "500");
    add_staff_post("CD", "RAST", "8A", "30");
    rebuild_staff_sums(t, s, false, 0);
    ASSERT_EQ(t.staff_sums.row_count(), 6);
    EXPECT_EQ(row_of(t.staff_sums, 0), (QStringList{"AB", "520", "", "", "1"}));
    EXPECT_EQ(row_of(t.staff_sums, 1), (QStringList{"", "(60)", "", "", "1"}));
    EXPECT_EQ(row_of(t.staff_sums, 2), (QStringList{"CD", "", "", "", "2"}));
    EXPECT_EQ(row_of(t.staff_sums, 3), (QStringList{"", "(30)", "", "", "2"}));
    EXPECT_EQ(row_of(t.staff_sums, 4), (QStringList{"AB", "520", "", "", "3"}));
    EXPECT_EQ(row_of(t.staff_sums, 5), (QStringList{"", "(60)", "", "", "3"}));
}

// Targets are FULL U (1000) and FULL EU (1100) times the service percent.
TEST_F(RebuildTest, StaffSumsAndDeviations) {
    add_detail("AB", "50");
    add_detail("CD", "50");
    add_staff_post("AB", "MA", "7A", "520");
    add_staff_post("AB", "MENT", "7A", "60");
    add_staff_post("CD", "MA", "7B", "500");
    add_staff_post("EF", "MA", "8A", "1000");
    rebuild_staff_sums(t, s, false, 0);
    ASSERT_EQ(t.staff_sums.row_count(), 4);
    EXPECT_EQ(row_of(t.staff_sums, 0), (QStringList{"AB", "520", "+20", "", "1"}));
    EXPECT_EQ(row_of(t.staff_sums, 1), (QStringList{"", "(60)", "(-490)", "", "1"}));
    EXPECT_EQ(row_of(t.staff_sums, 2), (QStringList{"CD", "500", "", "", "2"}));
    EXPECT_EQ(row_of(t.staff_sums, 3), (QStringList{"EF", "1000", "", "", "3"}));

    rebuild_staff_sums(t, s, true, 0);
    EXPECT_EQ(row_of(t.staff_sums, 0), (QStringList{"AB", "8h40", "+0h20", "", "1"}));
    EXPECT_EQ(row_of(t.staff_sums, 1), (QStringList{"", "(1h00)", "(-8h10)", "", "1"}));
    EXPECT_EQ(row_of(t.staff_sums, 3), (QStringList{"EF", "16h40", "", "", "3"}));

    // No deviation without a percent above 0.
    for (const char* percent : {"0", "", "-5", "x"}) {
        t.staff_details[1].service_percent = percent;
        rebuild_staff_sums(t, s, false, 0);
        EXPECT_EQ(t.staff_sums.cell(0, 2), "") << percent;
        EXPECT_EQ(t.staff_sums.cell(1, 2), "") << percent;
    }

    // Half a minute of target rounds to even: 500.5 is 500, 501.5 is 502.
    for (const auto& [full_time, deviation] : {std::pair{1001, ""}, std::pair{1003, "-2"}}) {
        s.full_time_teaching = static_cast<int16_t>(full_time);
        rebuild_staff_sums(t, s, false, 0);
        EXPECT_EQ(t.staff_sums.cell(2, 2), deviation) << full_time;
    }
}

TEST_F(RebuildTest, StaffSumSelection) {
    add_staff_post("AB", "MENT", "7A", "60");
    EXPECT_EQ(rebuild_staff_sums(t, s, false, 1).row, 0);
    // CD's first row comes after both of AB's rows.
    EXPECT_EQ(rebuild_staff_sums(t, s, false, 2).row, 2);
    const StaffSumSelection none = rebuild_staff_sums(t, s, false, 0);
    EXPECT_FALSE(none.row);
    EXPECT_TRUE(none.hidden);

    t.staff_posts.clear_posts();
    EXPECT_FALSE(rebuild_staff_sums(t, s, false, 0).hidden);
}

TEST_F(RebuildTest, PendingPostsAndWhatTheFieldsShow) {
    add_detail("AB", "80", "7A", "EJ MÅN");
    add_staff_post("CD", "MA", "7A", "240");
    add_staff_post("AB", "MA", "7A", "120", "not");
    add_staff_post("AB", "SV", "8A", "30");

    // The pending post becomes current and comes into view.
    StaffGridOutcome staff = rebuild_staff_grid(t, s, {}, 0, StaffPostKey{2, 1, 3});
    EXPECT_EQ(staff.current_row, 3);
    EXPECT_EQ(staff.top_row, 3);
    ASSERT_TRUE(staff.shown);
    EXPECT_EQ(t.current_staff, 2);
    EXPECT_EQ(staff.shown->picker_entry, 2);
    EXPECT_EQ(staff.shown->details, StaffDetailsShown{});
    EXPECT_EQ(staff.shown->staff_sum_row, 1);
    EXPECT_EQ(staff.shown->subject_entries, QList<int>{1});
    EXPECT_EQ(staff.shown->class_entries, QList<int>{3});
    EXPECT_EQ(staff.shown->minutes, "240");

    // Without a pending post the current row stays and shows its post.
    staff = rebuild_staff_grid(t, s, {}, 1);
    EXPECT_EQ(staff.current_row, 1);
    EXPECT_EQ(staff.top_row, 0);
    EXPECT_EQ(t.current_staff, 1);
    EXPECT_EQ(staff.shown->details, (StaffDetailsShown{"80", "7A", "EJ MÅN"}));
    EXPECT_EQ(staff.shown->note, "not");
    EXPECT_FALSE(rebuild_staff_grid(t, s, {}, 0).shown);

    // No post: the member's details stay, the post fields empty.
    const StaffPostShown none = show_staff_post(t, s, 0);
    EXPECT_EQ(none.row, 0);
    EXPECT_EQ(none.details.wish_text, "EJ MÅN");
    EXPECT_EQ(none.staff_sum_row, 0);
    EXPECT_TRUE(none.subject_entries.isEmpty() && none.minutes.isEmpty());

    // A pending subject post comes into view; the current row stays.
    add_subject_post("SV", "8A", "30", "halv");
    add_subject_post("MA", "7A 7B", "120");
    const SubjectGridOutcome subjects = rebuild_subject_grid(t, s, {}, 2, SubjectPostKey{1, 2});
    EXPECT_EQ(subjects.top_row, 1);
    ASSERT_TRUE(subjects.shown);
    EXPECT_EQ(subjects.shown->row, 2);
    EXPECT_EQ(t.current_subject, 2);
    EXPECT_EQ(subjects.shown->picker_entry, 2);
    EXPECT_EQ(subjects.shown->class_entries, QList<int>{5});
    EXPECT_EQ(subjects.shown->planned_minutes, "30");
    EXPECT_EQ(subjects.shown->staff_list, "AB");
    EXPECT_EQ(subjects.shown->note, "halv");
}

// Whole numbers written digit by digit read as the general conversions give them.
TEST(WholeNumbers, ReadAsTheGeneralConversionsGiveThem) {
    const auto whole_sign_form = [](int32_t value) {
        char16_t text[12];
        return QString(reinterpret_cast<const QChar*>(text), put_whole_sign_form(text, value) - text);
    };
    const int32_t limit = std::numeric_limits<int32_t>::max();
    for (const int32_t value : {0, 1, -1, 9, -9, 10, -10, 45, 99, 100, -100, 1000, 99999, 100000, 123456789, -987654321,
                                16777216, 16777217, limit, -limit})
        EXPECT_EQ(whole_sign_form(value), sign_form(static_cast<double>(value))) << value;
    for (const long long value : {0LL, 7LL, -7LL, 32767LL, -32768LL, 1000000LL, std::numeric_limits<long long>::max(),
                                  std::numeric_limits<long long>::min()})
        EXPECT_EQ(whole_number_text(value), number_text(value)) << value;
}

}  // namespace
