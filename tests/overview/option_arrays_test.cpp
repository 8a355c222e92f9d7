#include "model/option_arrays.h"

#include "platform/codepage.h"
#include "settings/settings_file.h"
#include "support/files.h"
#include "support/test_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A settings file without option keys leaves the list options off and gives
// automatic placement the school day, the staff lunch as the students' lunch,
// a subject at most once a day and a least break of one slot.
TEST(OptionArrays, ASettingsFileWithoutThemGivesTheDefaults) {
    QTemporaryDir dir;
    TestSession ts;
    Settings& s = ts.session.settings;
    for (int i = 0; i <= 20; ++i) {
        s.alt_options[i] = 7;
        s.auto_conditions[i] = 7;
    }
    s.auto_conditions[auto_class_lunch_start] = 0;
    const QString path = dir.filePath(QStringLiteral("skola.ini"));
    ASSERT_TRUE(write_file_bytes(path, codepage::join_lines({"STARTTID: 8.30", "SLUTTID: 16.00", "LUNCH1: 11.30",
                                                             "LUNCH2: 12.30", "LUNCHLÄNGD: 30"})));
    read_settings_file(ts.session, path);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());

    for (int i = 0; i <= alt_last_cleared; ++i) EXPECT_EQ(s.alt_options[i], 0) << i;
    EXPECT_EQ(s.auto_conditions[auto_earliest_start], 103);   // raised to the day's start
    EXPECT_EQ(s.auto_conditions[auto_latest_end], 7);         // within the day: kept
    EXPECT_EQ(s.auto_conditions[auto_class_lunch_start], 139);  // empty: the staff lunch window
    EXPECT_EQ(s.auto_conditions[auto_class_lunch_end], 7);
    EXPECT_EQ(s.auto_conditions[auto_class_lunch_minutes], 7);
    const struct {
        int entry;
        int value;
    } defaults[] = {
        {auto_subject_once_a_day, 1}, {auto_longest_class_gap, 0}, {auto_least_break, 1},
        {auto_place_whole_subject, 0}, {auto_together_line_count, 0}, {auto_leave_out_divided, 0},
        {auto_no_consecutive_days, 0}, {auto_place_together, 0}, {auto_advanced_search, 0},
    };
    for (const auto& d : defaults) EXPECT_EQ(s.auto_conditions[d.entry], d.value) << d.entry;
}

}  // namespace
