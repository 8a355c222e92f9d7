#include "allocation/allocation_posts.h"
#include "allocation_fixture.h"

namespace {

// Class-list codes: "-" 0, AK7 (7A 7B) 101, 7A 1, 7B 2, 8A 3.
constexpr int no_class = 0;
constexpr int ak7 = 101;
constexpr int class_7a = 1;
constexpr int class_8a = 3;

struct PostsTest : AllocationFixture {
    PostsTest() { fill_class_lists(t, s); }

    StaffPostAdded add_staff(int staff, const QString& subject, int code, const QString& minutes,
                             const QString& note = {}) {
        t.current_staff = static_cast<int16_t>(staff);
        return ::add_staff_post(session, {}, {subject, code, minutes, note});
    }
    SubjectPostAdded add_subject(int subject, int code, const QString& planned, const QString& entry,
                                 const QString& note = {}) {
        t.current_subject = static_cast<int16_t>(subject);
        return ::add_subject_post(session, {}, {code, planned, entry, note});
    }
    // Each staff post as "signature subject key minutes note".
    QStringList staff_posts() const {
        QStringList posts;
        for (int row = 1; row < t.staff_posts.row_count(); ++row) {
            const TextGrid::Row r = t.staff_posts.row(row);
            posts << QStringList{r[staff_post_signature], r[staff_post_subject], r[staff_post_class_key],
                                 r[staff_post_minutes], r[staff_post_note]}
                         .join(u'|');
        }
        return posts;
    }
    // Each subject post as "subject key planned staff-list note".
    QStringList subject_posts() const {
        QStringList posts;
        for (int row = 1; row < t.subject_posts.row_count(); ++row) {
            const TextGrid::Row r = t.subject_posts.row(row);
            posts << QStringList{r[subject_post_subject], r[subject_post_class_key], r[subject_post_planned_minutes],
                                 r[subject_post_staff_list], r[subject_post_note]}
                         .join(u'|');
        }
        return posts;
    }
    // A refusal: the message, and nothing changed.
    void expect_refused(const QString& text, const QString& title, const StaffAllocation& before) {
        ASSERT_FALSE(ts.dialogs.messages().isEmpty());
        EXPECT_EQ(ts.dialogs.messages().last().text, text);
        EXPECT_EQ(ts.dialogs.messages().last().title, title);
        EXPECT_EQ(ts.dialogs.messages().last().icon, MessageIcon::Exclamation);
        EXPECT_TRUE(static_cast<const StaffAllocation&>(t) == before);
        EXPECT_FALSE(session.modified);
    }
    StaffAllocation allocation() const { return t; }
};

TEST_F(PostsTest, StaffPostRefusals) {
    const StaffAllocation before = allocation();
    const QString title = QStringLiteral("Lägg till post");
    t.current_staff = 1;
    ::add_staff_post(session, {}, {std::nullopt, class_7a, "60", ""});
    expect_refused("Välj ämne.", title, before);
    ::add_staff_post(session, {}, {"MA", std::nullopt, "60", ""});
    expect_refused("Välj klass/arbetsenhet.", title, before);
    // The time box is converted before the working-time subject is refused.
    const StaffPostAdded added = add_staff(1, "RAST", class_7a, "1H30");
    expect_refused("Lägg inte in arbetstid i tjänstefördelningen.", title, before);
    EXPECT_EQ(added.minutes_text, " 90");
    EXPECT_FALSE(added.changed);
}

// Class keys of one subject may be equal or disjoint, never overlapping;
// the staff tab tests only the staff posts.
TEST_F(PostsTest, StaffPostOverlaps) {
    add_staff(2, "MA", ak7, "120");
    session.modified = false;
    const StaffAllocation before = allocation();
    add_staff(1, "MA", class_7a, "60");
    expect_refused("Klasser/arbetsenheter för visst ämne får inte överlappa varandra.", "Tjänstefördelning, personal",
                   before);

    add_staff(1, "MA", ak7, "60");
    EXPECT_EQ(staff_posts(), (QStringList{"AB|MA|7A 7B|60|", "CD|MA|7A 7B|120|"}));
    EXPECT_EQ(subject_posts(), (QStringList{"MA|7A 7B|120|AB(60) CD|"}));

    // A subject post for 7A 7B without staff posts does not stop a staff post for 7A.
    add_subject_post("SV", "7A 7B", "60");
    add_staff(3, "SV", class_7a, "45");
    EXPECT_EQ(subject_posts().filter("SV"), (QStringList{"SV|7A 7B|60||", "SV|7A|45|EF|"}));
    // The subject tab changes that post of 7A as it stands, however the
    // post of 7A 7B shares its class.
    ts.dialogs.clear();
    ts.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(add_subject(2, class_7a, "50", "EF").changed);
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    EXPECT_EQ(subject_posts().filter("SV"), (QStringList{"SV|7A 7B|60||", "SV|7A|50|EF|"}));
}

TEST_F(PostsTest, StaffPostCreatesTheSubjectPostAndBecomesCurrent) {
    const StaffPostAdded first = add_staff(2, "SV", class_8a, "1h30", "  not  ");
    EXPECT_TRUE(first.changed);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(first.minutes_text, " 90");
    const StaffPostAdded second = add_staff(1, "SV", class_8a, "45");
    EXPECT_EQ(staff_posts(), (QStringList{"AB|SV|8A|45|", "CD|SV|8A|90|not"}));
    EXPECT_EQ(subject_posts(), (QStringList{"SV|8A|90|AB(45) CD|"}));
    // The post just written is current and shown.
    EXPECT_EQ(second.rows.staff_post_row, 1);
    EXPECT_EQ(second.staff.top_row, 1);
    ASSERT_TRUE(second.staff.shown);
    EXPECT_EQ(second.staff.shown->minutes, "45");

    // An empty time box gives 0 minutes.
    add_staff(3, "MA", no_class, "");
    EXPECT_EQ(staff_posts().filter("EF"), (QStringList{"EF|MA||0|"}));
}

TEST_F(PostsTest, ChangingAStaffPostAsksFirst) {
    add_staff(1, "MA", class_7a, "60", "a");
    session.modified = false;
    const StaffAllocation before = allocation();
    ts.dialogs.answers = {Answer::No};
    EXPECT_FALSE(add_staff(1, "MA", class_7a, "90", "b").changed);
    EXPECT_EQ(ts.dialogs.shown.last().text, "AB har redan tilldelats tid i MA, 7A. Vill du ändra tidigare data?");
    EXPECT_EQ(ts.dialogs.shown.last().title, "Tjänstefördelning, personal");
    EXPECT_TRUE(static_cast<const StaffAllocation&>(t) == before);
    EXPECT_FALSE(session.modified);

    ts.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(add_staff(1, "MA", class_7a, "90", "b").changed);
    EXPECT_EQ(staff_posts(), (QStringList{"AB|MA|7A|90|b"}));
    // The subject post keeps its planned time.
    EXPECT_EQ(subject_posts(), (QStringList{"MA|7A|60|AB(90)|"}));
}

TEST_F(PostsTest, RemovingAStaffPost) {
    add_staff(1, "MA", class_7a, "60");
    add_staff(2, "SV", class_8a, "30");
    session.modified = false;
    const StaffAllocation before = allocation();
    // The selected post belongs to CD while AB is shown, or to AB while ABC
    // is: no question.
    EXPECT_FALSE(remove_staff_post(session, {{}, {2, 0}}, "AB Anna Berg").changed);
    EXPECT_FALSE(remove_staff_post(session, {{}, {1, 0}}, "ABC Anna Berg").changed);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_FALSE(remove_staff_post(session, {{}, {0, 0}}, "AB Anna Berg").changed);

    ts.dialogs.answers = {Answer::No};
    EXPECT_FALSE(remove_staff_post(session, {{}, {2, 0}}, "CD").changed);
    EXPECT_EQ(ts.dialogs.shown.last().text, "Vill du ta bort SV, 8A för CD?");
    EXPECT_EQ(ts.dialogs.shown.last().title, "Ta bort ämne");
    EXPECT_TRUE(static_cast<const StaffAllocation&>(t) == before);

    EXPECT_TRUE(remove_staff_post(session, {{}, {2, 0}}, "CD").changed);
    const PostChange last = remove_staff_post(session, {{}, {1, 0}}, "AB Anna Berg");
    EXPECT_EQ(last.rows.staff_post_row, 0);
    EXPECT_EQ(t.staff_posts.row_count(), 1);
    EXPECT_TRUE(session.modified);
    // The subject posts stay, their staff lists follow.
    EXPECT_EQ(subject_posts(), (QStringList{"MA|7A|60||", "SV|8A|30||"}));
}

TEST_F(PostsTest, SubjectPostRefusals) {
    const QString title = QStringLiteral("Tjänstefördelning, ämnen");
    add_subject(1, class_7a, "40", "AB");
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    session.modified = false;
    const StaffAllocation with_post = allocation();

    t.current_subject = 1;
    ::add_subject_post(session, {}, {std::nullopt, "40", "", ""});
    expect_refused("Ingen klass vald.", title, with_post);
    add_subject(4, class_7a, "40", "");
    expect_refused("Lägg inte in arbetstid i tjänstefördelningen.", title, with_post);
    add_subject(2, class_7a, "-5", "");
    expect_refused("Felaktig tidsangivelse", title, with_post);
    add_subject(2, class_7a, "40", "AB AB");
    expect_refused("Skriv varje signatur bara en gång. Se Hjälp beträffande signaturs tjänstgöring i flera grupper.",
                   title, with_post);
    // Classes of one subject may not overlap; an empty key overlaps nothing.
    add_subject(1, ak7, "40", "");
    expect_refused("Klasser/arbetsenheter för visst ämne får inte överlappa varandra.", "Lägg/redigera till ämnespost",
                   with_post);

    ts.dialogs.answers = {Answer::No};
    EXPECT_FALSE(add_subject(2, class_7a, " ", "").changed);
    EXPECT_EQ(ts.dialogs.shown.last().text, "Ingen tid är angiven. Vill du ändå skapa posten?");
    EXPECT_TRUE(static_cast<const StaffAllocation&>(t) == with_post);
    // Created anyway, its staff get 0 minutes and so no post.
    ts.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(add_subject(2, class_7a, " ", "CD").changed);
    EXPECT_EQ(subject_posts().filter("SV"), QStringList{"SV|7A| ||"});
    EXPECT_EQ(staff_posts(), QStringList{"AB|MA|7A|40|"});
}

TEST_F(PostsTest, SubjectPostsAndTheirStaff) {
    const SubjectPostAdded added = add_subject(1, class_7a, "40", "AB CD*2 EF(30)", " n ");
    EXPECT_TRUE(added.changed);
    EXPECT_EQ(staff_posts(), (QStringList{"AB|MA|7A|40|", "CD|MA|7A|80|", "EF|MA|7A|30|"}));
    EXPECT_EQ(subject_posts(), (QStringList{"MA|7A|40|AB CD*2 EF(30)| n "}));

    // A post for the empty key stands beside the class keys; a second one is
    // the same post. A time in hours is kept as minutes with a leading blank.
    EXPECT_EQ(add_subject(1, no_class, "1H", "").planned_text, " 60");
    EXPECT_EQ(subject_posts(), (QStringList{"MA|| 60||", "MA|7A|40|AB CD*2 EF(30)| n "}));
    ts.dialogs.answers = {Answer::No};
    EXPECT_FALSE(add_subject(1, no_class, "20", "").changed);
    EXPECT_EQ(ts.dialogs.shown.last().text, "Vill du ändra data för MA, ?");
    EXPECT_EQ(ts.dialogs.shown.last().title, "Lägg/redigera ämnespost");

    // The entry is the post's staff: CD stays with new minutes and the same
    // note, AB and EF lose their posts.
    t.staff_posts.set_cell(2, staff_post_note, "kvar");
    ts.dialogs.answers = {Answer::Yes};
    const SubjectPostAdded changed = add_subject(1, class_7a, "50", "CD");
    EXPECT_TRUE(changed.changed);
    EXPECT_EQ(staff_posts(), (QStringList{"CD|MA|7A|50|kvar"}));
    EXPECT_EQ(subject_posts(), (QStringList{"MA|| 60||", "MA|7A|50|CD|"}));
    EXPECT_EQ(changed.subjects.top_row, 2);
}

// Only the 0-minute posts of the post's own subject and class key go.
TEST_F(PostsTest, ZeroMinutePostsOfOtherSubjectsStay) {
    add_staff(3, "SV", class_8a, "");
    add_staff(3, "MA", class_8a, "0");
    add_subject(1, class_8a, "40", "AB EF*0");
    EXPECT_EQ(staff_posts(), (QStringList{"AB|MA|8A|40|", "EF|SV|8A|0|"}));
}

// Byt personal can leave a staff member two posts of one subject and class
// key (CD took over AB's part of MA 7A beside its own): the subject tab's
// entry gives the member one post with its minutes, and removing the subject
// post takes both.
TEST_F(PostsTest, AMemberWithTwoPostsOfOneSubjectPostGetsOne) {
    add_subject(1, class_7a, "60", "AB(30) CD(90)");
    t.staff_posts.set_cell(1, staff_post_signature, "CD");
    t.staff_posts.set_cell(1, staff_post_note, "från AB");
    fill_class_lists(t, s);
    EXPECT_EQ(subject_posts(), (QStringList{"MA|7A|60|CD(30) CD(90)|"}));

    const SubjectPostAdded changed = add_subject(1, class_7a, "60", "CD*2");
    EXPECT_TRUE(changed.changed);
    EXPECT_EQ(staff_posts(), (QStringList{"CD|MA|7A|120|från AB"}));
    EXPECT_EQ(subject_posts(), (QStringList{"MA|7A|60|CD*2|"}));
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_staff_sum), " 120");

    add_staff(3, "MA", class_8a, "40");
    t.staff_posts.add_row(QStringList{"", "CD", "MA", "7A", "30", "", "7A", "CD"});
    fill_class_lists(t, s);
    remove_subject_post(session, {{}, {0, 1}}, "MA");
    EXPECT_EQ(staff_posts(), (QStringList{"EF|MA|8A|40|"}));
}

TEST_F(PostsTest, RemovingASubjectPostTakesItsStaffPosts) {
    add_subject(1, class_7a, "40", "AB CD*2");
    add_subject(1, class_8a, "40", "AB");
    session.modified = false;
    // The post of MA 8A is row 2; a picker on another subject does nothing.
    EXPECT_FALSE(remove_subject_post(session, {{}, {0, 1}}, "SV").changed);
    EXPECT_FALSE(remove_subject_post(session, {{}, {0, 1}}, "MAT").changed);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());

    const PostChange removed = remove_subject_post(session, {{}, {3, 1}}, "MA");
    EXPECT_EQ(ts.dialogs.shown.last().text, "Vill du ta bort MA för 7A?");
    EXPECT_EQ(ts.dialogs.shown.last().title, "Tjänstefördelning, ämnen");
    EXPECT_TRUE(removed.changed);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(staff_posts(), (QStringList{"AB|MA|8A|40|"}));
    EXPECT_EQ(subject_posts(), (QStringList{"MA|8A|40|AB|"}));
    // The current staff post (CD's, row 3) went with it.
    EXPECT_EQ(removed.rows.staff_post_row, 0);
    EXPECT_EQ(removed.rows.subject_post_row, 0);

    remove_subject_post(session, {{}, {0, 1}}, "MA");
    EXPECT_EQ(t.subject_posts.row_count(), 1);
    EXPECT_EQ(t.staff_posts.row_count(), 1);

    // A post of a signature the staff list lacks (its file edited by hand)
    // is named by the subject post's staff list and goes with it too.
    add_subject(1, class_7a, "60", "AB");
    t.staff_posts.add_row(QStringList{"XY", "XY", "MA", "7A", "60", "", "7A", "XY"});
    fill_class_lists(t, s);
    ASSERT_EQ(t.subject_posts.cell(1, subject_post_staff_list), "XY AB");
    remove_subject_post(session, {{}, {0, 1}}, "MA");
    EXPECT_EQ(staff_posts(), QStringList{});
}

}  // namespace
