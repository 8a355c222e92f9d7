#include "model/staff_conditions.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

TEST(StaffConditions, CompiledFromThePhrasesThatEndALineOfTheWishText) {
    const struct {
        const char* wishes;
        const char* code;
    } cases[] = {
        {"EJ FM", "010101010101015"},
        {"ej fm", "111111111111115"},                  // compared exactly
        {"HELST EJ MÅN", "001111111111115"},           // the phrase ends the line
        {"EJ MÅN FÖRMIDDAG", "111111111111115"},
        {"EJ MÅN FM", "011111111111115"},              // not also "EJ MÅN"
        {"EJ MÅN FM\r\nEJ MÅN", "011111111111115"},    // the later phrase of the table wins
        {"EJ FM\r\nEJ TIS EM", "010001010101015"},
        {"EJ SÖN EM\r\nOBS", "111111111111105"},
        {"3 DAGAR\r\n1 DAG", "111111111111113"},
        {"OBS", "111111111111115"},
        {"", "111111111111115"},
        {"EJ FM\r", "010101010101015"},                 // a last line end
        {"X\rEJ FM", "010101010101015"},                // CR alone ends a line
        {"EJ FM\nX", "111111111111115"},                // LF alone does not
        {"EJ FMEJ FM", "010101010101015"},              // the second time ends the line
        {"EJ FM EJ MÅN\r\n\r\nEJ FRE EM", "001111111011115"},
    };
    TestSession ts;
    Timetable& t = ts.session.timetable;
    set_list_texts(ts.session, "MA\r\n", "7A\r\n", "ABC\r\nDEF\r\n", "A1\r\n");
    t.staff_detail_count = 1;
    for (const auto& c : cases) {
        t.staff_details[1] = {QStringLiteral("ABC"), {}, {}, QString::fromUtf8(c.wishes)};
        t.staff_conditions[2] = QStringLiteral("stale");
        compile_staff_conditions(t);
        EXPECT_EQ(t.staff_conditions[1], c.code) << c.wishes;
        // A staff member without a detail row has no conditions.
        EXPECT_EQ(t.staff_conditions[2], no_staff_conditions);
    }

    // A signature with two detail rows takes the first row's wishes.
    t.staff_detail_count = 2;
    t.staff_details[1] = {QStringLiteral("ABC"), {}, {}, QStringLiteral("EJ FM")};
    t.staff_details[2] = {QStringLiteral("ABC"), {}, {}, QStringLiteral("EJ EM")};
    compile_staff_conditions(t);
    EXPECT_EQ(t.staff_conditions[1], "010101010101015");
}

}  // namespace
