#include "model/collision_index.h"
#include "model/lessons.h"
#include "model/option_arrays.h"
#include "overview/listed_lesson.h"
#include "overview/overview_list.h"
#include "overview/unplaced_order.h"
#include "placement_rules/collision_check.h"
#include "overview_school.h"

#include <QSet>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <utility>

namespace {

// Two placed MA lessons, unplaced SV and EN lessons (EN for two classes), a
// block and an empty row.
struct ListKinds : OverviewSchool {
    int ma_7a = add({.classes = "7A", .staff = "ABC", .rooms = "A1", .day = 1, .start = at(8, 0)});
    int sv_7b = add({.subject = "SV", .classes = "7B", .staff = "DEF", .rooms = "B2"});
    int ma_8a = add({.classes = "8A", .staff = "GHI", .rooms = "A1", .day = 2, .start = at(9, 0)});
    int block = add({.subject = "SPÄRR", .day = 3, .start = at(8, 0)});
    int empty = add({.classes = "7A", .staff = "ABC", .rooms = "A1"});
    int en_7a_7b = add({.subject = "EN", .classes = "7A 7B", .staff = "DEF"});

    ListKinds() {
        t.lesson_table[empty][col_subject] = 0;
        t.current_class = 1;
        t.current_staff = 2;
        t.current_room = 1;
        s.view.overview_subject_text = QStringLiteral("MA");
    }
};

TEST_F(ListKinds, EveryKindInBothVocabulariesListsItsLessonsNeverABlockOrAnEmptyRow) {
    t.listing_marks[ma_8a] = 1;
    t.listing_marks[block] = 1;
    t.listing_marks[empty] = 4;
    const struct {
        QString kind;
        QList<int> lessons;
    } cases[] = {
        {"Alla lektioner", {ma_7a, ma_8a, sv_7b, en_7a_7b}},
        {"Alla pass", {ma_7a, ma_8a, sv_7b, en_7a_7b}},
        {"Ej utlagda", {sv_7b, en_7a_7b}},
        {"Valt ämne", {ma_7a, ma_8a}},
        {"Vald verksamhet", {ma_7a, ma_8a}},
        {"Vald klass", {ma_7a, en_7a_7b}},
        {"Vald personal", {sv_7b, en_7a_7b}},
        {"Vald sal", {ma_7a, ma_8a}},
        {"Vald plats", {ma_7a, ma_8a}},
        {"Begärd listning", {ma_8a}},
        {"ej utlagda", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.kind), c.lessons) << c.kind.toStdString();

    t.current_class = 0;
    t.current_staff = 0;
    t.current_room = 0;
    for (const QString& kind : {list_class, list_staff, list_room}) EXPECT_TRUE(listed(kind).isEmpty());
}

TEST_F(ListKinds, EachSubjectIsHeadedAndEachLessonShowsItsClassStaffMinutesAndDay) {
    listed(list_all_lessons);
    EXPECT_EQ(rows(), QStringList({"|||||", "|MA||||", "1|7A|ABC|60|MÅN|", "3|8A|GHI|60|TIS|",  //
                                   "|||||", "|SV||||", "2|7B|DEF|60|---|",                    //
                                   "|||||", "|EN||||", "6|7A...|DEF|60|---|"}));
    EXPECT_EQ(list.rows[1].kind, OverviewRowKind::subject_header);
    EXPECT_EQ(list.rows[2].lesson, ma_7a);
    EXPECT_EQ(list.rows[3].kind, OverviewRowKind::lesson);

    // A code naming no entry shows the empty designation.
    t.lesson_classes[ma_7a] = "099X";
    listed();
    EXPECT_EQ(row_of(ma_7a), "1||ABC|60|MÅN|");
}

// A list made again over the rows of the last one lets go of their texts:
// the storage of the lesson rows' texts, copied once from a row before, is
// then held by the copy alone, and the rows read as before.
TEST_F(ListKinds, ARebuildLetsGoOfTheTextsOfTheRowsItWritesOver) {
    listed(list_all_lessons);
    const QStringList before = rows();
    std::vector<QString> copies;
    auto copied = [&](const QString& text) {
        return std::any_of(copies.begin(), copies.end(),
                           [&](const QString& copy) { return copy.data_ptr().d == text.data_ptr().d; });
    };
    for (const OverviewRow& row : list.rows)
        if (row.kind == OverviewRowKind::lesson)
            for (const QString& text : row.texts)
                // Texts made once a process (numbers, days) have no holds.
                if (text.data_ptr().d && !copied(text)) copies.push_back(text);
    ASSERT_FALSE(copies.empty());
    listed(list_all_lessons);
    EXPECT_EQ(rows(), before);
    for (const QString& copy : copies) EXPECT_TRUE(copy.isDetached()) << copy.toStdString();
}

TEST_F(ListKinds, AGivenObjectCodeListsOneObjectForOneRebuildAndBecomesCurrent) {
    const int sv_8a = add({.subject = "SV", .classes = "8A", .staff = "ABC"});
    s.view.overview_list_kind = list_unplaced;
    s.view.selected_object_code = "002XK";
    EXPECT_EQ(listed(), QList<int>({sv_7b, en_7a_7b}));
    EXPECT_EQ(t.current_class, 2);
    EXPECT_EQ(list.heading, "7B Sort: ämne");
    EXPECT_TRUE(s.view.selected_object_code.isEmpty());

    EXPECT_EQ(listed(), QList<int>({sv_7b, sv_8a, en_7a_7b}));
    EXPECT_EQ(list.heading, "Alla klasser Sort: ämne");

    // Staff and rooms alike; "Alla lektioner" lists everything, but the object becomes current.
    s.view.selected_object_code = "001XP";
    EXPECT_EQ(listed(list_staff), QList<int>({ma_7a, sv_8a}));
    EXPECT_EQ(t.current_staff, 1);
    s.view.selected_object_code = "002XS";
    EXPECT_EQ(listed(list_all_lessons).size(), 5);
    EXPECT_EQ(t.current_room, 2);
}

TEST_F(ListKinds, ARequestedListingKeepsItsHeadingAndOtherKindsEmptyIt) {
    listed(list_all_lessons);
    t.listing_marks[ma_8a] = 1;
    request_listing(s, QStringLiteral("Kolliderande lektioner"));
    EXPECT_EQ(s.view.overview_list_kind, requested_listing_kind);
    EXPECT_EQ(list.heading, "Kolliderande lektioner");
    EXPECT_EQ(listed(), QList<int>{ma_8a});
    EXPECT_EQ(list.heading, "Kolliderande lektioner");
    EXPECT_EQ(list.saved_lesson_filter, list_all_lessons);

    listed(list_class);
    EXPECT_EQ(list.heading, "");
    EXPECT_EQ(list.saved_lesson_filter, list_class);
}

TEST_F(ListKinds, ASuppressedRebuildChangesNothing) {
    listed(list_unplaced);
    const std::vector<OverviewRow> before = list.rows;
    int shown = 0;
    s.overview.show_overview_list = [&] { ++shown; };
    s.suppress_overview_refresh = true;
    s.view.overview_list_kind = list_all_lessons;
    s.view.selected_object_code = "001XK";
    rebuild_overview_list(s);
    EXPECT_EQ(list.rows, before);
    EXPECT_EQ(list.heading, "Alla klasser Sort: ämne");
    EXPECT_EQ(list.saved_lesson_filter, list_unplaced);
    EXPECT_EQ(s.view.selected_object_code, "001XK");
    EXPECT_EQ(shown, 0);
}

TEST_F(ListKinds, TheListIsPositionedOnTheSubjectOrTheCurrentUnplacedLesson) {
    // The subject box's subject heads the visible rows.
    s.view.overview_subject_text = "SV";
    listed(list_all_lessons);
    EXPECT_EQ(list.position, (OverviewPosition{5, 0, -1}));

    // Without it the row pressed last stays on top, while it lies inside the list.
    s.view.overview_subject_text.clear();
    list.overview_clicked_row = 3;
    listed();
    EXPECT_EQ(list.position.top_row, 3);
    list.overview_clicked_row = 10;
    listed();
    EXPECT_EQ(list.position, OverviewPosition{});
    EXPECT_EQ(list.overview_clicked_row, 0);

    // The list selects the current unplaced lesson's row when asked to.
    s.current_lesson = static_cast<int16_t>(sv_7b);
    list.overview_selecting = true;
    listed();
    EXPECT_EQ(list.position, (OverviewPosition{6, 6, 6}));
    EXPECT_FALSE(list.overview_selecting);

    // An unplaced current lesson that the list does not hold stays current, so
    // that the next command acts on it; an emptied row is no longer current.
    listed(list_class);
    EXPECT_EQ(s.current_lesson, sv_7b);
    s.current_lesson = static_cast<int16_t>(ma_7a);
    listed(list_staff);
    EXPECT_EQ(s.current_lesson, ma_7a);
    s.current_lesson = static_cast<int16_t>(sv_7b);
    clear_lesson(t, sv_7b);
    listed(list_class);
    EXPECT_EQ(s.current_lesson, 0);
}

TEST_F(ListKinds, AnErrorIsShownUnderTheListsTitleAndTheListStaysAsFarAsItGot) {
    t.lesson_table[ma_8a][col_day] = 9;
    QStringList pointer;
    s.main_window.set_busy = [&](bool busy) { pointer << (busy ? "hourglass" : "normal"); };
    listed(list_all_lessons);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].title, "Visa Översikten");
    EXPECT_EQ(ts.dialogs.shown[0].text, "Indexet är utanför intervallet.");
    EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(pointer, QStringList({"hourglass", "normal"}));
}

// What a rebuild leaves in the list, for comparing two lists.
struct ListState {
    std::vector<OverviewRow> rows;
    QString heading;
    OverviewPosition position;
    std::vector<int16_t> lessons, keys, masks;
    int16_t current_lesson = 0;
    bool operator==(const ListState&) const = default;
};

ListState state_of(const Session& s) {
    const OverviewList& list = s.overview_list;
    return {list.rows,
            list.heading,
            list.position,
            {list.overview_row_lessons.begin() + 1, list.overview_row_lessons.begin() + 1 + list.overview_row_count},
            list.unplaced_sort_keys,
            list.subject_day_mask,
            s.current_lesson};
}

// Lessons of four subjects over five class sets and four staff sets, of three
// lengths; with odd ones, every sixth in a group and every fourth in weeks 35-40.
void add_mixed_lessons(OverviewSchool& school, int count, bool odd_ones) {
    const QStringList classes{"7A", "7B", "8A", "7A 8A", "7B 8A"};
    const QStringList subjects{"MA", "SV", "EN", "EU"};
    const QStringList staff{"ABC", "DEF", "GHI", "ABC DEF"};
    for (int i = 0; i < count; ++i)
        school.add({.subject = subjects[(i * 7) % 4], .classes = classes[i % 5], .staff = staff[(i / 2) % 4],
                    .length = 40 + 5 * (i % 3), .group = odd_ones && i % 6 == 5 ? 12 : 0,
                    .weeks = odd_ones && i % 4 == 3 ? "35-40" : ""});
}

// "Ej utlagda" after lessons move day by day, updated for the moved lessons'
// subjects only, stands as a whole rebuild makes it: rows and their weekday
// masks, order, headers, keys and position. A change to anything else
// rebuilds the list whole.
TEST_F(OverviewSchool, TheUnplacedListAfterPlacementsEqualsAWholeRebuild) {
    add_mixed_lessons(*this, 24, true);
    add({.subject = "SPÄRR", .day = 2, .start = at(8, 0)});
    s.view.overview_list_kind = list_unplaced;
    s.view.view_kind = view_class;
    t.current_class = 1;
    s.view.overview_subject_text = QStringLiteral("SV");
    s.settings.alt_options[alt_longest_lesson] = 45;

    for (const int order : {sort_by_subject, sort_by_staff_count, sort_by_collisions}) {
        for (int i = 1; i <= t.lesson_count; ++i)
            if (t.lesson_table[i][col_subject] != block_subject) t.lesson_table[i][col_day] = 0;
        s.unplaced_sort_order = static_cast<int16_t>(order);
        s.settings.weekly_mode = order == sort_by_collisions ? 1 : 0;
        s.view.current_week = 36;
        rebuild_overview_list(s);
        // Place every other lesson, then take two back, one after another.
        std::vector<std::pair<int, int>> moves;
        for (int i = 1; i <= 24; i += 2) moves.emplace_back(i, 1 + i % 5);
        moves.emplace_back(5, 0);
        moves.emplace_back(1, 0);
        moves.emplace_back(2, 4);
        for (const auto& [lesson, day] : moves) {
            // Held, so that a new one cannot take its address.
            const auto basis = list.rebuild_memo.unplaced;
            ASSERT_NE(basis, nullptr);
            t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
            t.lesson_table[lesson][col_start] = static_cast<int16_t>(day == 0 ? 0 : at(8, 0) + lesson);
            if (lesson == 2) s.current_lesson = static_cast<int16_t>(lesson);
            rebuild_overview_list(s);
            EXPECT_EQ(list.rebuild_memo.unplaced, basis) << "updated in place";
            const ListState in_place = state_of(s);
            list.rebuild_memo.unplaced.reset();
            rebuild_overview_list(s);
            EXPECT_TRUE(in_place == state_of(s)) << "order " << order << ", lesson " << lesson << " to day " << day;
        }
    }

    // Other changes since the last rebuild: the list is made whole again.
    auto rebuilt_whole = [&](const std::function<void()>& change) {
        rebuild_overview_list(s);
        const auto basis = list.rebuild_memo.unplaced;
        change();
        rebuild_overview_list(s);
        return list.rebuild_memo.unplaced != basis;
    };
    EXPECT_TRUE(rebuilt_whole([&] { t.lesson_classes[4] = designation_codes("8A", t.class_designations); }));
    EXPECT_TRUE(row_of(4).startsWith("4|8A|DEF|")) << row_of(4).toStdString();
    EXPECT_TRUE(rebuilt_whole([&] { t.class_designations[3] = "8X"; }));
    EXPECT_TRUE(row_of(4).startsWith("4|8X|DEF|")) << row_of(4).toStdString();
    // The entity lists: a text edited in place, a number, a staff record.
    for (const std::function<void()>& change : std::vector<std::function<void()>>{
             [&] { t.staff_signatures[2] += QStringLiteral("1"); }, [&] { t.staff_signatures[2].chop(1); },
             [&] { t.subject_kinds[2] = 1; }, [&] { t.subject_kinds[2] = 0; },
             [&] { t.current_room = 2; },
             [&] { t.staff_details[1].wish_text = QStringLiteral("x"); }, [&] { t.staff_details[1].wish_text.clear(); }})
        EXPECT_TRUE(rebuilt_whole(change));
    EXPECT_FALSE(rebuilt_whole([&] {
        t.class_designations[2] = QString(t.class_designations[2].constData(), t.class_designations[2].size());
        s.settings.box_font = QString(s.settings.box_font.constData(), s.settings.box_font.size());
    }));
    EXPECT_TRUE(rebuilt_whole([&] { s.settings.alt_options[alt_longest_lesson] = 0; }));
    EXPECT_TRUE(rebuilt_whole([&] { t.lesson_table[6][col_length] = 30; }));
    // Every text and column that the list reads, edited in place or
    // replaced, on a lesson that is listed and on one that is not.
    for (const int lesson : {3, 24}) {
        for (TrackedColumn<QString>* texts : {&t.lesson_classes, &t.lesson_staff, &t.lesson_rooms, &t.lesson_weeks,
                                              &t.lesson_added_students, &t.lesson_removed_students}) {
            const QString before = (*texts)[lesson];
            EXPECT_TRUE(rebuilt_whole([&] { (*texts)[lesson] += QStringLiteral("1"); })) << lesson;
            EXPECT_TRUE(rebuilt_whole([&] { (*texts)[lesson] = before; })) << lesson;
        }
        for (const int column : {col_subject, col_length, col_group_code, col_lesson_id, col_class_percent,
                                 col_staff_percent, col_display_marks}) {
            const int16_t before = t.lesson_table[lesson][column];
            EXPECT_TRUE(rebuilt_whole([&] { t.lesson_table[lesson][column] = static_cast<int16_t>(before + 1); }))
                << lesson << " column " << column;
            EXPECT_TRUE(rebuilt_whole([&] { t.lesson_table[lesson][column] = before; }));
        }
    }
    // An equal text in storage of its own is no change.
    EXPECT_FALSE(rebuilt_whole([&] {
        t.lesson_staff[5] = QString(t.lesson_staff[5].constData(), t.lesson_staff[5].size());
    }));
    EXPECT_TRUE(rebuilt_whole([&] { s.view.current_week = 41; }));
    EXPECT_EQ(row_of(4), "");
}

// Updated in place, the weekday masks and the cross timetable's day options
// follow the text rule where class texts are not whole codes (a list cut
// short, blanks, "000X", none, a code standing across two others), in the
// shown week: the list equals a whole rebuild that reads the collision
// index's codes and one with the index held, which compares the texts,
// whether the update itself reads the index or not.
TEST_F(OverviewSchool, UpdatesInPlaceFollowTheClassTextRuleWhereCodesAreNotWhole) {
    const QStringList classes{"001X", "002X", "001X003X", "001X00", " 002X ", "000X", "X002", "001X002X", "1X00", ""};
    const int count = 30;
    for (int i = 0; i < count; ++i) {
        const int row = add({.subject = i % 3 == 2 ? "SV" : "MA", .staff = "ABC", .weeks = i % 7 == 6 ? "35-40" : ""});
        t.lesson_classes[row] = classes[i % classes.size()];
    }
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = sort_by_subject;
    s.view.view_kind = view_cross;
    s.view.current_day = 2;
    s.settings.weekly_mode = 1;
    s.view.current_week = 41;
    auto& alt = s.settings.alt_options;
    std::mt19937 random(5);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (const int option : {0, int{alt_cross_subject_on_day}, int{alt_cross_not_two_days_running},
                             int{alt_cross_not_three_days_running}}) {
        alt = {};
        if (option != 0) alt[option] = 1;
        for (int i = 1; i <= count; ++i) t.lesson_table[i][col_day] = t.lesson_table[i][col_start] = 0;
        rebuild_overview_list(s);
        for (int move = 0; move < 40; ++move) {
            const int lesson = pick(1, count);
            const bool place = t.lesson_table[lesson][col_day] == 0 || move % 3 == 0;
            const int day = place ? pick(1, 5) : 0;
            t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
            t.lesson_table[lesson][col_start] = static_cast<int16_t>(day == 0 ? 0 : at(8, 0) + lesson);
            const auto basis = list.rebuild_memo.unplaced;
            const bool held = move % 2 == 1;
            {
                std::optional<CollisionIndex::Hold> hold;
                if (held) hold.emplace(collision_index(s));
                rebuild_overview_list(s);
            }
            ASSERT_EQ(list.rebuild_memo.unplaced, basis) << "updated in place";
            const ListState in_place = state_of(s);
            const std::string where = "option " + std::to_string(option) + ", lesson " + std::to_string(lesson) +
                                      " to day " + std::to_string(day) + (held ? ", index held" : "");
            list.rebuild_memo.unplaced.reset();
            rebuild_overview_list(s);
            EXPECT_TRUE(in_place == state_of(s)) << where;
            list.rebuild_memo.unplaced.reset();
            {
                CollisionIndex::Hold hold(collision_index(s));
                rebuild_overview_list(s);
            }
            EXPECT_TRUE(in_place == state_of(s)) << where << ", texts compared";
        }
    }
}

// Under the order by subject the top row is the first row showing the
// subject box's text. Updated in place, the list finds it as a search of
// every row does: when a class shows the text too, when rows before it
// leave, when it leaves, and when it comes back.
TEST_F(OverviewSchool, TheTopRowFollowsTheSubjectTextThroughUpdatesInPlace) {
    const QStringList subjects{"MA", "SV", "EN"};
    const QStringList classes{"7A", "7B", "8A"};
    for (int i = 0; i < 18; ++i) add({.subject = subjects[i % 3], .classes = classes[(i / 3) % 3], .staff = "ABC"});
    t.class_designations[2] = QStringLiteral("SV");
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = sort_by_subject;
    s.view.overview_subject_text = QStringLiteral("SV");
    rebuild_overview_list(s);
    const auto basis = list.rebuild_memo.unplaced;
    auto first_showing = [&] {
        for (std::size_t r = 0; r < list.rows.size(); ++r)
            if (list.rows[r].texts[1] == "SV") return static_cast<int>(r);
        return 0;
    };
    // MA of class "SV", MA of 7A, every SV lesson, the MA lessons left (then
    // before the first "SV", in EN), and all back.
    std::vector<int> lessons{4, 13, 1, 10, 2, 5, 8, 11, 14, 17, 7, 16};
    lessons.insert(lessons.end(), lessons.rbegin(), lessons.rend());
    QSet<int> tops;
    for (std::size_t k = 0; k < lessons.size(); ++k) {
        const int lesson = lessons[k];
        const bool out = k < lessons.size() / 2;
        t.lesson_table[lesson][col_day] = static_cast<int16_t>(out ? 1 + lesson % 5 : 0);
        t.lesson_table[lesson][col_start] = static_cast<int16_t>(out ? at(8, 0) + lesson : 0);
        rebuild_overview_list(s);
        ASSERT_EQ(list.rebuild_memo.unplaced, basis) << "updated in place";
        EXPECT_EQ(list.position.top_row, first_showing()) << "lesson " << lesson << (out ? " placed" : " back");
        tops.insert(list.position.top_row);
    }
    EXPECT_GE(tops.size(), 4);
    const ListState in_place = state_of(s);
    list.rebuild_memo.unplaced.reset();
    rebuild_overview_list(s);
    EXPECT_TRUE(in_place == state_of(s));
}

// Rows moved away leave the list empty, and an update in place then
// sees a change of its rows and rebuilds the list whole.
TEST_F(OverviewSchool, RowsMovedAwayAreAChangeTheNextUpdateSees) {
    for (int i = 0; i < 6; ++i) add({.subject = i % 2 ? "MA" : "SV", .classes = "7A", .staff = "ABC"});
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = sort_by_subject;
    rebuild_overview_list(s);
    const ListState whole = state_of(s);
    const OverviewRows taken = std::move(list.rows);
    EXPECT_TRUE(list.rows.empty());
    rebuild_overview_list(s);
    EXPECT_TRUE(whole == state_of(s));
    EXPECT_TRUE(taken == list.rows);
}

// A lesson placed on a day that its subject's lessons of its class already
// have leaves the weekday masks as they were: the other lessons keep their
// rows (their texts' storage too) and the list still equals a whole
// rebuild; placed on a new day, their rows are made again.
TEST_F(OverviewSchool, RowsWhoseWeekdayMaskStandsAreKeptThroughAnUpdateInPlace) {
    for (int i = 0; i < 5; ++i) add({.classes = i == 4 ? "7B" : "7A", .staff = "ABC"});
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = sort_by_subject;
    rebuild_overview_list(s);
    auto row_storage = [&](int lesson) {
        for (const OverviewRow& row : list.rows)
            if (row.lesson == lesson) return row.texts[3].constData();
        return static_cast<const QChar*>(nullptr);
    };
    struct Move {
        int lesson, day;
        bool kept;
    };
    for (const Move& m : {Move{1, 1, false}, Move{2, 1, true}, Move{3, 2, false}}) {
        const auto basis = list.rebuild_memo.unplaced;
        const QChar* before = row_storage(4);
        t.lesson_table[m.lesson][col_day] = static_cast<int16_t>(m.day);
        t.lesson_table[m.lesson][col_start] = static_cast<int16_t>(at(8, 0) + m.lesson);
        rebuild_overview_list(s);
        ASSERT_EQ(list.rebuild_memo.unplaced, basis);
        EXPECT_EQ(row_storage(4) == before, m.kept) << "lesson " << m.lesson;
        const ListState in_place = state_of(s);
        list.rebuild_memo.unplaced.reset();
        rebuild_overview_list(s);
        EXPECT_TRUE(in_place == state_of(s)) << "lesson " << m.lesson;
    }
}

// Between updates in place of one list, a change of a removed students'
// text is seen however it was written, also through a reference taken
// before an update and written after it, and the list is made whole again;
// an equal text written is no change. The marks alone must find it: the
// checking mode, which compares every text, is off here.
TEST_F(OverviewSchool, RemovedStudentsChangedBetweenUpdatesInPlaceAreSeen) {
    add_mixed_lessons(*this, 24, false);
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = sort_by_subject;
    struct Unchecked {
        bool was = std::exchange(ColumnMarks::checking(), false);
        ~Unchecked() { ColumnMarks::checking() = was; }
    } unchecked;
    // Lesson 9 (MA) stays unplaced; the lessons placed (EU, EN, SV) do not redo its row.
    const int lesson = 9;
    TrackedColumn<QString>& removed = t.lesson_removed_students;
    struct Case {
        const char* name;
        std::function<std::function<void()>()> take;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"kept reference", [&]() -> std::function<void()> {
             QString& students = removed[lesson];
             return [&students] { students = QStringLiteral("KEY1"); };
         }, true},
        {"item", [&]() -> std::function<void()> { return [&] { removed[lesson] = QStringLiteral("KEY1"); }; }, true},
        {"equal text", [&]() -> std::function<void()> {
             return [&] { removed[lesson] = QString(removed[lesson].constData(), removed[lesson].size()); };
         }, false},
        {"whole", [&]() -> std::function<void()> { return [&] { removed.whole()[lesson] = QStringLiteral("KEY1"); }; }, true},
        {"assigned", [&]() -> std::function<void()> {
             return [&] {
                 TrackedColumn<QString> other(removed);
                 other[lesson] = QStringLiteral("KEY1");
                 removed = other;
             };
         }, true},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= t.lesson_count; ++i) t.lesson_table[i][col_day] = t.lesson_table[i][col_start] = 0;
        removed[lesson] = c.whole ? QString() : QStringLiteral("KEY2");
        list.rebuild_memo.unplaced.reset();
        rebuild_overview_list(s);
        const auto basis = list.rebuild_memo.unplaced;
        auto place = [&](int placed) {
            t.lesson_table[placed][col_day] = static_cast<int16_t>(placed);
            t.lesson_table[placed][col_start] = static_cast<int16_t>(at(8, 0));
            rebuild_overview_list(s);
        };
        place(2);
        const std::function<void()> write = c.take();
        place(3);
        ASSERT_EQ(list.rebuild_memo.unplaced, basis) << c.name;
        write();
        place(4);
        EXPECT_EQ(list.rebuild_memo.unplaced != basis, c.whole) << c.name;
        const ListState after = state_of(s);
        list.rebuild_memo.unplaced.reset();
        rebuild_overview_list(s);
        EXPECT_TRUE(after == state_of(s)) << c.name;
    }
}

// Double-click placement brings the collision index in step with the lessons
// it placed alone and the list trusts it: after each placement the index
// equals one built afresh and the list a whole rebuild, also when another
// column or text of a lesson changed before the placement.
TEST_F(OverviewSchool, TheListAfterDoubleClickPlacementsEqualsAWholeRebuild) {
    add_mixed_lessons(*this, 30, false);
    auto& a = s.settings.auto_conditions;
    a[auto_earliest_start] = static_cast<int16_t>(at(8, 0));
    a[auto_latest_end] = static_cast<int16_t>(at(16, 0));
    s.view.overview_list_kind = list_unplaced;
    s.view.view_kind = view_class;
    t.current_class = 1;
    s.unplaced_sort_order = sort_by_subject;
    rebuild_overview_list(s);
    int placed = 0;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        if (lesson % 7 == 3) t.lesson_table[lesson - 1][col_class_percent] = 50;
        if (lesson % 7 == 5) t.lesson_removed_students[lesson + 1] = QStringLiteral("KEY1");
        if (lesson % 7 == 6) t.lesson_staff[lesson + 1] = t.lesson_staff[lesson - 1];
        listed_lesson_double_clicked(s, lesson, false);
        if (t.lesson_table[lesson][col_day] == 0) {
            rebuild_overview_list(s);
        } else {
            ++placed;
        }
        CollisionIndex fresh;
        fresh.refresh(t);
        ASSERT_TRUE(s.collision_index->same_content(fresh)) << lesson;
        const ListState in_place = state_of(s);
        list.rebuild_memo.unplaced.reset();
        rebuild_overview_list(s);
        EXPECT_TRUE(in_place == state_of(s)) << "lesson " << lesson;
    }
    EXPECT_GT(placed, 10);
}

}  // namespace
