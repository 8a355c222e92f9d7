/*
 * Tests how the work-unit and work-team boxes of the settings are parsed, through direct calls and
 * through the settings dialog, how a changed unit is checked against the staff allocation, and how
 * the two pick-list helpers edit a box. The fixture seeds the session's lists and one unit and one
 * team. Its helpers show a group table as "name = members" lines and drain the dialogs recorded by
 * the test session. A refusal is seen three ways: the return value, session.status_word and the
 * restored tables.
 */
#include "model/text_rules.h"
#include "settings/work_group_fields.h"

#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "settings/settings_dialog_model.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Title of the dialogs raised by the allocation check; the expected texts in AllocationCheckTest
// begin with it.
const QString allocation_title = QStringLiteral("Bestämning av arbetsenheter");

// Three classes, two staff, one room; the unit ÅK7 of 7A and 7B and the team LAG1.
struct WorkGroupFieldsTest : ::testing::Test {
    TestSession t;
    Session& session = t.session;
    Settings& s = session.settings;

    WorkGroupFieldsTest() {
        // The lists are CRLF-separated: one subject, classes 7A 7B 7C, staff ABC DEF, room A1.
        set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n7C\r\n", "ABC\r\nDEF\r\n", "A1\r\n");
        // Group tables are 1-based: slot 0 is unused and the count is the last filled slot.
        s.work_units[1] = {"ÅK7", "7A 7B"};
        s.work_unit_count = 1;
        s.work_teams[1] = {"LAG1", "ABC"};
        s.work_team_count = 1;
        // Drops any dialogs raised while seeding, so take_messages sees only what a test causes.
        t.dialogs.clear();
    }

    QStringList units() const { return groups(s.work_units, s.work_unit_count); }
    QStringList teams() const { return groups(s.work_teams, s.work_team_count); }
    // Reads slots 1 to count only, so entries left past the count never show up in a comparison.
    static QStringList groups(const std::array<WorkGroup, max_work_groups + 1>& table, int count) {
        QStringList list;
        for (int i = 1; i <= count; ++i) list << table[i].name + " = " + table[i].members;
        return list;
    }

    // Returns and clears the recorded dialogs, so each check sees only the dialogs raised since
    // the previous call.
    QStringList take_messages() {
        QStringList shown;
        for (const auto& m : t.dialogs.shown) shown << m.title + ": " + m.text;
        t.dialogs.clear();
        return shown;
    }

    // OK with only the two boxes changed.
    void ok(const QString& units_text, const QString& teams_text) {
        SettingsDialogModel m;
        // Filling from the session first keeps every other field at its current value, so only the
        // two boxes differ on apply.
        fill_settings_dialog(session, m);
        m.work_units = units_text;
        m.work_teams = teams_text;
        t.dialogs.clear();
        apply_settings_dialog(session, m);
    }
};

// Accepted text is normalised: names are upper-cased, members are sorted into class-list order and
// case, unknown classes such as XX are dropped, commas separate like blanks, a comma ending a name
// is stripped, and lines without "=" are skipped.
TEST_F(WorkGroupFieldsTest, UnitsTakeTheirClassesInListOrder) {
    const struct {
        QString text;
        QStringList units;
    } cases[] = {
        {"åk7 = 7B 7A XX", {"ÅK7 = 7A 7B"}},
        {"ÅK7 = 7A\r\nutan likhetstecken\r\nÅK8 = 7C,7b\r\n", {"ÅK7 = 7A", "ÅK8 = 7B 7C"}},
        {"ÅK7 = 7A\r\nsist utan", {"ÅK7 = 7A"}},
        {"ÅK7, = 7A", {"ÅK7 = 7A"}},
        {"- = ", {"- = "}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(parse_work_units(session, c.text)) << c.text.toStdString();
        EXPECT_EQ(units(), c.units) << c.text.toStdString();
        EXPECT_EQ(take_messages(), QStringList{}) << c.text.toStdString();
        // An accepted parse leaves the status word at 0.
        EXPECT_EQ(session.status_word, 0);
    }
    QStringList lines;
    // 101 lines go in and the call still succeeds; only max_work_groups units are kept, and slot
    // 100 holds E100, so the surplus is dropped without a message.
    for (int i = 1; i <= 101; ++i) lines << QStringLiteral("E%1 = 7A").arg(i);
    EXPECT_TRUE(parse_work_units(session, lines.join(crlf)));
    EXPECT_EQ(s.work_unit_count, max_work_groups);
    EXPECT_EQ(s.work_units[100].name, "E100");
}

// A refused name brings the previous units back, status 2, and leaves the
// box of work teams unread even when it was edited.
TEST_F(WorkGroupFieldsTest, RefusedUnitNamesRestoreTheUnits) {
    // Suffix of the refusal messages raised by the unit box itself; refusals for a clash with a
    // class or team name carry no such suffix.
    const QString restored = QStringLiteral(" Tidigare arbetsenheter återställs.");
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {"ÅK 7 = 7A", "Ange arbetsenheter: Använd inte mellanslag i arbetsenhetsbeteckningar." + restored},
        {"7A,7B = 7C", "Ange arbetsenheter: Använd inte mellanslag i arbetsenhetsbeteckningar." + restored},
        {" = 7A", "Ange arbetsenheter: Felaktig angivelse av arbetsenhet." + restored},
        {"ÅK7 = 7A\r\nåk7 = 7B", "Ange arbetsenheter: Arbetsenhetsbeteckningen ÅK7 är använd flera gånger." + restored},
        {"ÅK8 = 7C\r\n7A = 7B",
         "Dubbel användning av beteckning: Arbetsenheter:\r\nBeteckningen 7A är redan använd för en klass."},
        {"LAG1 = 7A",
         "Dubbel användning av beteckning: Arbetsenheter:\r\nBeteckningen LAG1 är redan använd för ett arbetslag."},
    };
    // The team box is edited in every case, but teams stay LAG1 = ABC, which shows that a unit
    // refusal stops apply before the team box is read.
    for (const auto& c : cases) {
        ok(c.text, "NYTT = DEF");
        EXPECT_EQ(units(), QStringList{"ÅK7 = 7A 7B"}) << c.text.toStdString();
        EXPECT_EQ(teams(), QStringList{"LAG1 = ABC"}) << c.text.toStdString();
        EXPECT_EQ(take_messages(), QStringList{c.message}) << c.text.toStdString();
        EXPECT_FALSE(session.cancel_flag);
    }
    // A direct call reports the unit refusal as status 2.
    EXPECT_FALSE(parse_work_units(session, "A B = 7A"));
    EXPECT_EQ(session.status_word, 2);
}

// Units are accepted first, so team names are checked against the new units: ÅK9 clashes, while
// ÅK7 is free because it is no longer a unit.
TEST_F(WorkGroupFieldsTest, TeamsAfterAcceptedUnits) {
    const QString restored = QStringLiteral(" Tidigare arbetslag återställs.");
    const struct {
        QString text;
        QStringList teams;
        QString message;
    } cases[] = {
        {"lag2 = def abc XX\r\nLAG3 = DEF", {"LAG2 = ABC DEF", "LAG3 = DEF"}, {}},
        {"LAG 2 = ABC", {"LAG1 = ABC"}, "Ange arbetslag: Använd inte mellanslag i arbetslagsbeteckningar." + restored},
        {"= ABC", {"LAG1 = ABC"}, "Ange arbetslag: Felaktig angivelse av arbetslag." + restored},
        {"L = ABC\r\nL = DEF",
         {"LAG1 = ABC"},
         "Ange arbetslag: Arbetslagsbeteckningen L är använd flera gånger." + restored},
        // Against the new units, not the old ones.
        {"ÅK9 = ABC",
         {"LAG1 = ABC"},
         "Dubbel användning av beteckning: Arbetslag:\r\nBeteckningen ÅK9 är redan använd för en arbetsenhet."},
        {"ÅK7 = ABC", {"ÅK7 = ABC"}, {}},
    };
    for (const auto& c : cases) {
        ok("ÅK9 = 7C", c.text);
        EXPECT_EQ(units(), QStringList{"ÅK9 = 7C"}) << c.text.toStdString();
        EXPECT_EQ(teams(), c.teams) << c.text.toStdString();
        EXPECT_EQ(take_messages(), c.message.isEmpty() ? QStringList{} : QStringList{c.message})
            << c.text.toStdString();
        // ok replaced both tables, so slot 1 of each is put back before the next case; the unit
        // count stays 1 from the accepted box.
        s.work_units[1] = {"ÅK7", "7A 7B"};
        s.work_teams[1] = {"LAG1", "ABC"};
        s.work_team_count = 1;
    }
    // A team refusal is reported as status 3.
    EXPECT_FALSE(parse_work_teams(session, "A B = ABC"));
    EXPECT_EQ(session.status_word, 3);
}

// The staff allocation names the unit ÅK7 by its classes in one subject post
// and one staff post; single classes are not examined.
struct AllocationCheckTest : WorkGroupFieldsTest {
    StaffAllocation& a = session.timetable;

    AllocationCheckTest() {
        // The class key column of these rows holds "7B 7A", the classes of ÅK7 in an order other
        // than the unit's.
        a.subject_posts.add_row(QStringList{"", "MA", "ÅK7", "120", "ABC", "", "", "", "7B 7A", "MA"});
        a.subject_posts.add_row(QStringList{"", "MA", "7C", "60", "DEF", "", "", "", "7C", "MA"});
        a.staff_posts.add_row(QStringList{"", "ABC", "MA", "ÅK7", "120", "", "7B 7A", "ABC"});
        a.staff_posts.add_row(QStringList{"", "DEF", "MA", "7C", "60", "", "7C", "DEF"});
    }

    // Class keys in the order subject row 1, subject row 2, staff row 1, staff row 2.
    QStringList keys() const {
        return {a.subject_posts.cell(1, subject_post_class_key), a.subject_posts.cell(2, subject_post_class_key),
                a.staff_posts.cell(1, staff_post_class_key), a.staff_posts.cell(2, staff_post_class_key)};
    }
};

// Only the set of classes is compared: no question is asked and the keys keep their stored order
// "7B 7A".
TEST_F(AllocationCheckTest, TheSameClassesInAnyOrderAreAccepted) {
    EXPECT_TRUE(parse_work_units(session, "ÅK7 = 7A 7B\r\nÅK8 = 7C"));
    EXPECT_TRUE(take_messages().isEmpty());
    EXPECT_EQ(keys(), QStringList({"7B 7A", "7C", "7B 7A", "7C"}));
}

TEST_F(AllocationCheckTest, AChangedUnitIsWrittenIntoTheAllocationOnYes) {
    const QString question = allocation_title +
                             ": Arbetsenhet ÅK7 som används i tjänstefördelningen har ändrats. Ska ändringen införas "
                             "i tjänstefördelningen? Svarar du NEJ återställs tidigare arbetsenheter.";
    // With Yes, both ÅK7 keys become the new classes in the unit's order, "7A 7C"; the unchanged
    // 7C rows are left alone.
    t.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(parse_work_units(session, "ÅK7 = 7A 7C"));
    EXPECT_EQ(take_messages(), QStringList{question});
    EXPECT_EQ(keys(), QStringList({"7A 7C", "7C", "7A 7C", "7C"}));
    EXPECT_EQ(units(), QStringList{"ÅK7 = 7A 7C"});

    t.dialogs.answers = {Answer::No};
    // With No, the call fails with status 2 and the units accepted just before stay in place, so
    // "restored" means the last accepted state.
    EXPECT_FALSE(parse_work_units(session, "ÅK7 = 7B 7C"));
    EXPECT_EQ(take_messages(), QStringList{question});
    EXPECT_EQ(units(), QStringList{"ÅK7 = 7A 7C"});
    EXPECT_EQ(keys(), QStringList({"7A 7C", "7C", "7A 7C", "7C"}));
    EXPECT_EQ(session.status_word, 2);
}

TEST_F(AllocationCheckTest, RemovedOrUnknownUnitsAreRefused) {
    const struct {
        QString text;
        QString message;
    } cases[] = {
        {"ÅK8 = 7C", allocation_title +
                         ": Arbetsenhet ÅK7 som används i tjänstefördelningen har tagits bort. Tidigare "
                         "arbetsenheter återställs. Ska arbetsenheten inte användas måste den först avlägsnas ur "
                         "tjänstefördelningen."},
        {"", allocation_title +
                 ": Arbetsenhet ÅK7 som används i tjänstefördelningen har tagits bort. Tidigare arbetsenheter "
                 "återställs. Ska arbetsenheten inte användas måste den först avlägsnas ur tjänstefördelningen."},
    };
    for (const auto& c : cases) {
        // Dropping ÅK7, or emptying the box, is refused through the dialog too, and both tables
        // come back unchanged.
        ok(c.text, "NYTT = DEF");
        EXPECT_EQ(take_messages(), QStringList{c.message}) << c.text.toStdString();
        EXPECT_EQ(units(), QStringList{"ÅK7 = 7A 7B"});
        EXPECT_EQ(teams(), QStringList{"LAG1 = ABC"});
    }

    // A key that no unit, old or new, lists.
    a.subject_posts.add_row(QStringList{"", "SV", "", "60", "", "", "", "", "7B 7C", "SV"});
    // The new row's key "7B 7C" matches no unit, so even an unchanged box fails with the mismatch
    // message.
    EXPECT_FALSE(parse_work_units(session, "ÅK7 = 7A 7B"));
    EXPECT_EQ(take_messages(),
              QStringList{allocation_title + ": Arbetsenheterna överenstämmer inte med tjänstefördelningen. Tidigare "
                                             "arbetsenheter återställs och bör kontrolleras mot tjänstefördelningen."});
}

// A Yes is carried out at once: a later refusal restores the units but not the allocation.
TEST_F(AllocationCheckTest, KeysRewrittenBeforeARefusalStayRewritten) {
    a.subject_posts.add_row(QStringList{"", "SV", "", "60", "", "", "", "", "7B 7C", "SV"});
    // The keys of the ÅK7 rows are rewritten although the call returns false and the units are
    // restored.
    EXPECT_FALSE(parse_work_units(session, "ÅK7 = 7A 7C"));
    EXPECT_EQ(keys(), QStringList({"7A 7C", "7C", "7A 7C", "7C"}));
    EXPECT_EQ(units(), QStringList{"ÅK7 = 7A 7B"});
}

TEST_F(WorkGroupFieldsTest, ShowAddsClassesFromThePickList) {
    QString chosen;
    ScriptedPickList pick;
    // The scripted pick list answers each request with whatever `chosen` holds at that moment.
    pick.reaction = [&](const PickListRequest&) { return chosen; };
    t.windows.pick_list_window = &pick;

    // Without a selection the box must end with a name and "=".
    QString box = "ÅK7 = 7A\r\nÅK8 =\r\n\r\n";
    chosen = "7B 7C";
    // The trailing blank lines are dropped and the chosen classes follow "ÅK8 = ".
    EXPECT_TRUE(pick_work_unit_classes(session, box, 0, 0));
    EXPECT_EQ(box, "ÅK7 = 7A\r\nÅK8 = 7B 7C");
    ASSERT_EQ(pick.requests.size(), 1);
    const PickListRequest& request = pick.requests[0];
    EXPECT_EQ(request.caption, "Klasser");
    ASSERT_EQ(request.entries.size(), 3);
    EXPECT_EQ(request.entries[2].text, "7C");
    // item_data is the class's 1-based place in the class list: 7C is third.
    EXPECT_EQ(request.entries[2].item_data, 3);
    EXPECT_FALSE(request.entries[0].selected);

    // The box now ends with "7B 7C", not "=", and nothing is selected, so a message is shown and
    // no pick list is opened.
    EXPECT_FALSE(pick_work_unit_classes(session, box, 0, 0));
    EXPECT_EQ(take_messages(), QStringList{"Skapa/redigera arbetsenheter: Byt markerade klasser mot klasser från lista "
                                           "eller skapa ny arbetsenhet på ny rad. Skriv i det senare fallet först "
                                           "arbetsenhetsbeteckningen följd av ="});
    EXPECT_EQ(pick.requests.size(), 1);

    // A selection is replaced; the classes in it start selected.
    box = "ÅK7 = 7a,7B\r\nÅK8 = 7C";
    chosen = "7C";
    // Start 6 and length 5 select "7a,7B" after the six characters of "ÅK7 = "; the choice
    // replaces it followed by a blank.
    EXPECT_TRUE(pick_work_unit_classes(session, box, 6, 5));
    EXPECT_EQ(box, "ÅK7 = 7C \r\nÅK8 = 7C");
    const auto& items = pick.requests[1].entries;
    // Preselection ignores case: "7a" selects the entry 7A.
    EXPECT_TRUE(items[0].selected && items[1].selected && !items[2].selected);

    // Nothing chosen changes nothing.
    chosen.clear();
    // An empty choice returns false and the box keeps its text.
    EXPECT_FALSE(pick_work_unit_classes(session, box, 0, 3));
    EXPECT_EQ(box, "ÅK7 = 7C \r\nÅK8 = 7C");
}

TEST_F(WorkGroupFieldsTest, ShowAddsStaffFromThePickList) {
    ScriptedPickList pick;
    pick.reaction = [&](const PickListRequest&) { return QStringLiteral("DEF"); };
    t.windows.pick_list_window = &pick;
    QString box = "LAG1 = ABC";
    // Start 7 and length 3 select "ABC" after "LAG1 = "; here the replacement gets no trailing
    // blank.
    EXPECT_TRUE(pick_work_team_staff(session, box, 7, 3));
    EXPECT_EQ(box, "LAG1 = DEF");
    EXPECT_EQ(pick.requests[0].caption, "Personal");
    // The first entry, ABC, starts unselected.
    EXPECT_FALSE(pick.requests[0].entries[0].selected);

    EXPECT_FALSE(pick_work_team_staff(session, box, 0, 0));
    EXPECT_EQ(
        take_messages(),
        QStringList{"Skapa/redigera arbetslag: Byt markerade signaturer mot signaturer från lista eller skapa "
                    "nytt arbetslag på ny rad. Skriv i det senare fallet först arbetslagsbeteckningen följd av ="});

    // Without staff there is nothing to pick.
    session.timetable.staff_count = 0;
    box = "LAG2 =";
    // With a staff count of 0 the call fails before any pick list is opened, so the request count
    // stays at 1.
    EXPECT_FALSE(pick_work_team_staff(session, box, 0, 0));
    EXPECT_EQ(pick.requests.size(), 1);
}

}  // namespace
