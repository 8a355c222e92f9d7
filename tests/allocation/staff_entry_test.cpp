#include "allocation/staff_entry.h"
#include "allocation_fixture.h"

namespace {

const QString twice =
    QStringLiteral("Skriv varje signatur bara en gång. Se Hjälp beträffande signaturs tjänstgöring i flera grupper.");
const QString negative = QStringLiteral("Felaktig tidsangivelse efter signatur");

struct EntryCase {
    const char* entry;
    double planned;
    QList<ParsedStaffMember> staff;  // AB = 1, CD = 2, EF = 3
    QString error;
};

using StaffEntryTest = AllocationFixture;

// Staff AB, CD, EF; the work team LAG1 of AB and EF.
TEST_F(StaffEntryTest, Forms) {
    s.work_teams[1] = {"LAG1", "AB EF"};
    s.work_team_count = 1;
    const EntryCase cases[] = {
        {"AB CD*2 EF(30)", 40, {{1, 40}, {2, 80}, {3, 30}}, {}},
        {"CD*-2", 40, {{2, 80}}, {}},
        {"EF(30) AB", 0, {{1, 0}, {3, 30}}, {}},
        {"AB*0.5", 45, {{1, 22}}, {}},  // 22.5: a half rounds to even
        {"XY CD  ", 40, {{2, 40}}, {}},
        {"", 40, {}, {}},
        // Twice, in any two forms.
        {"AB AB*2", 40, {}, twice},
        {"AB*2 AB", 40, {}, twice},
        {"CD AB CD", 40, {}, twice},
        {"AB(10) AB(20)", 40, {}, twice},
        {"EF(-5)", 40, {}, negative},
        // A work team stands for its members unless the entry holds "(" or "*".
        {"lag1", 60, {{1, 60}, {3, 60}}, {}},
        {"LAG1 CD*2", 60, {{2, 120}}, {}},
        {"LAG1 CD(5)", 60, {{2, 5}}, {}},
        // Lower case is read as upper case only where the entry is upper-cased.
        {"ab,cd", 60, {{1, 60}, {2, 60}}, {}},
        {"ab CD*2", 60, {{2, 120}}, {}},
    };
    for (const EntryCase& c : cases) {
        const StaffEntryParse parse = parse_staff_entry(t, s, QString::fromUtf8(c.entry), c.planned);
        EXPECT_EQ(parse.error, c.error) << c.entry;
        EXPECT_EQ(parse.staff, c.error.isEmpty() ? c.staff : QList<ParsedStaffMember>{}) << c.entry;
    }
}

}  // namespace
