#include "allocation/allocation_rebuild.h"
#include "allocation/class_lists.h"
#include "allocation_fixture.h"
#include "grid/list_boxes.h"
#include "model/work_groups.h"

namespace {

using ClassListTest = AllocationFixture;

// A post's key from its cells through the index's lookups one by one.
StaffPostKey own_staff_key(const AllocationIndex& index, const TextGrid& posts, int row) {
    const TextGrid::Row cells = posts.row(row);
    return {index.staff(cells[staff_post_signature]), index.subject(cells[staff_post_subject]),
            index.class_position(cells[staff_post_class_key])};
}

SubjectPostKey own_subject_key(const AllocationIndex& index, const TextGrid& posts, int row) {
    const TextGrid::Row cells = posts.row(row);
    return {index.subject(cells[subject_post_subject]), index.class_position(cells[subject_post_class_key])};
}

TEST_F(ClassListTest, EntriesCarryTheirCodesAndKeys) {
    const QList<ClassListEntry> expected = {{"-", 0}, {"AK7", 101}, {"7A", 1}, {"7B", 2}, {"8A", 3}};
    EXPECT_EQ(class_list_entries(t, s), expected);

    const struct {
        int code;
        const char* key;
    } keys[] = {{0, ""}, {101, "7A 7B"}, {1, "7A"}, {3, "8A"}, {102, ""}, {4, ""}};
    for (const auto& k : keys) EXPECT_EQ(class_key_of_code(t, s, k.code), k.key) << k.code;
}

TEST_F(ClassListTest, TheHundredthClassHasCodeHundred) {
    QString classes;
    for (int j = 1; j <= 100; ++j) classes += QStringLiteral("K%1\r\n").arg(j);
    t.class_list_text = classes;
    parse_class_list(session);
    const QList<ClassListEntry> entries = class_list_entries(t, s);
    ASSERT_EQ(entries.size(), 102);
    EXPECT_EQ(entries.last(), (ClassListEntry{"K100", 100}));
    EXPECT_EQ(class_key_of_code(t, s, 100), "K100");
    EXPECT_EQ(find_class_key_position(t, s, "K100"), 102);
}

// Keys compare exactly: another order or case of the same classes is no key.
TEST_F(ClassListTest, PositionsAndIndexesOfKnownAndUnknownTexts) {
    const struct {
        const char* key;
        int position;
    } positions[] = {{"", 1}, {"7A 7B", 2}, {"7A", 3}, {"8A", 5}, {"7B 7A", 0}, {"7a", 0}, {"9Z", 0}};
    for (const auto& p : positions) EXPECT_EQ(find_class_key_position(t, s, p.key), p.position) << p.key;

    EXPECT_EQ(find_staff_by_signature(t, "CD"), 2);
    EXPECT_EQ(find_staff_by_signature(t, "cd"), 0);
    EXPECT_EQ(find_staff_by_signature(t, "XY"), 0);

    // Staff member 2, subject 3 and the key of "-": 100301; a key in no list counts 0.
    add_staff_post("CD", "MENT", "", "40");
    add_staff_post("CD", "MENT", "9Z", "40");
    add_staff_post("XY", "FY", "7A", "40");
    const AllocationIndex index(t, s);
    const std::vector<StaffPostKey> staff_keys = index.staff_post_keys(t.staff_posts);
    ASSERT_EQ(staff_keys.size(), 3u);
    EXPECT_EQ(staff_keys[0].number(), 100301);
    EXPECT_EQ(staff_keys[1].number(), 100300);
    EXPECT_EQ(staff_keys[2], (StaffPostKey{0, 0, 3}));
    add_subject_post("SV", "8A", "60");
    const std::vector<SubjectPostKey> subject_keys = index.subject_post_keys(t.subject_posts);
    ASSERT_EQ(subject_keys.size(), 1u);
    EXPECT_EQ(subject_keys[0].number(), 205);
}

// The keys of a whole grid at once equal each post's own lookups, also where
// cells share their storage, or a cell's text is the start of another's
// storage: the same place with fewer characters is another text.
TEST_F(ClassListTest, KeysOfAllPostsEqualEachPostsOwnKey) {
    static const char16_t unit_key[] = u"7A 7B";
    const QString unit = QString::fromRawData(reinterpret_cast<const QChar*>(unit_key), 5);
    const QString first_class = QString::fromRawData(reinterpret_cast<const QChar*>(unit_key), 2);
    const QString signature = QStringLiteral("CD");
    for (const QString& key : {unit, first_class, unit, QStringLiteral("7A"), first_class, QStringLiteral("9Z")}) {
        add_staff_post(signature, "MENT", key, "40");
        add_subject_post("MENT", key, "40");
    }
    add_staff_post("XY", "FY", "", "40");
    const AllocationIndex index(t, s);

    const std::vector<StaffPostKey> staff_keys = index.staff_post_keys(t.staff_posts);
    ASSERT_EQ(staff_keys.size(), 7u);
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(staff_keys[row - 1], own_staff_key(index, t.staff_posts, row)) << row;
    EXPECT_EQ(staff_keys[0], (StaffPostKey{2, 3, 2}));
    EXPECT_EQ(staff_keys[1], (StaffPostKey{2, 3, 3}));
    EXPECT_EQ(staff_keys[6], (StaffPostKey{0, 0, 1}));

    const std::vector<SubjectPostKey> subject_keys = index.subject_post_keys(t.subject_posts);
    ASSERT_EQ(subject_keys.size(), 6u);
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(subject_keys[row - 1], own_subject_key(index, t.subject_posts, row)) << row;
    EXPECT_EQ(subject_keys[4], (SubjectPostKey{3, 3}));
    EXPECT_EQ(subject_keys[5], (SubjectPostKey{3, 0}));
}

// More texts of their own storage than the keys' table has places: texts
// meeting in one place are each looked up again.
TEST_F(ClassListTest, KeysOfManyStoragesEqualEachPostsOwnKey) {
    const QString keys[] = {QStringLiteral("7A 7B"), QStringLiteral("7A"), QStringLiteral("8A"), QStringLiteral("9Z")};
    for (int post = 0; post < 1500; ++post) {
        const QString& key = keys[post % 4];
        add_staff_post("CD", "MENT", QString(key.constData(), key.size()), "40");
    }
    const AllocationIndex index(t, s);
    const std::vector<StaffPostKey> staff_keys = index.staff_post_keys(t.staff_posts);
    ASSERT_EQ(staff_keys.size(), 1500u);
    for (int row = 1; row <= 1500; ++row)
        ASSERT_EQ(staff_keys[row - 1], own_staff_key(index, t.staff_posts, row)) << row;
}

// With 121 class-list entries (20 work units, then 100 classes) subject 3 at
// position 120 and subject 4 at position 20 both make the number 50420.
// The posts still sort by subject, and the pending post is the one asked for.
TEST_F(ClassListTest, MoreThanNinetyNineEntriesKeepPostsApart) {
    QString classes;
    for (int j = 1; j <= 100; ++j) classes += QStringLiteral("K%1\r\n").arg(j, 3, 10, QLatin1Char('0'));
    t.class_list_text = classes;
    parse_class_list(session);
    for (int j = 1; j <= 20; ++j)
        s.work_units[j] = {QStringLiteral("ENHET%1").arg(j), QStringLiteral("K%1").arg(j, 3, 10, QLatin1Char('0'))};
    s.work_unit_count = 20;
    ASSERT_EQ(class_list_entries(t, s).size(), 121);
    ASSERT_EQ(find_class_key_position(t, s, "K099"), 120);
    ASSERT_EQ(find_class_key_position(t, s, "K019"), 20);  // the work unit comes first

    add_staff_post("AB", "RAST", "K019", "60");  // (1, 4, 20)
    add_staff_post("AB", "MENT", "K099", "40");  // (1, 3, 120)
    add_staff_post("AB", "SV", "K001", "20");    // (1, 2, 2)
    const StaffGridOutcome outcome = rebuild_staff_grid(t, s, {}, 0, StaffPostKey{1, 3, 120});
    EXPECT_EQ(column(t.staff_posts, staff_post_subject), (QStringList{"SV", "MENT", "RAST"}));
    EXPECT_EQ(column(t.staff_posts, staff_post_sort_key), (QStringList{"50202", "50420", "50420"}));
    EXPECT_EQ(outcome.current_row, 2);
    EXPECT_EQ(outcome.top_row, 2);
}

// The class display looks at the work units whose characters besides blanks
// are as many as the key's; it names the same unit as trying every unit by
// its words would, whatever the blanks and case.
TEST_F(ClassListTest, ClassDisplaysNameTheUnitOfTheSameWords) {
    const QStringList members = {"7A 7B", "7b  7a ", " 8A", "7A 7A 7B", "åk7 8c", "7A\t7B", "", "ß 7A"};
    for (int j = 1; j <= members.size(); ++j) s.work_units[j] = {QStringLiteral("U%1").arg(j), members[j - 1]};
    s.work_unit_count = static_cast<int>(members.size());
    const QStringList keys = {"7B 7A", "7a 7b", "8a", " 8A  ", "7A 7B 7A", "8C ÅK7", "7A 7B 7B", "7A\t7B",
                              "7A  7B", "7A,7B", "", " ", "ß 7a", "SS 7A", "7A7B"};
    for (const QString& key : keys) add_staff_post("AB", "MA", key, "10");
    fill_class_lists(t, s);

    for (int row = 1; row < t.staff_posts.row_count(); ++row) {
        const QString key = t.staff_posts.cell(row, staff_post_class_key);
        QString expected = key;
        for (int j = 1; j <= s.work_unit_count; ++j) {
            if (compare_word_sets(key, s.work_units[j].members) == -1) {
                expected = s.work_units[j].name;
                break;
            }
        }
        EXPECT_EQ(t.staff_posts.cell(row, staff_post_class_display), expected) << key.toStdString();
        for (const QString& unit : members) {
            if (compare_word_sets(key, unit) == -1) {
                EXPECT_EQ(word_characters(key), word_characters(unit)) << key.toStdString();
            }
        }
    }
}

}  // namespace
