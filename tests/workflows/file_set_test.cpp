#include "allocation/allocation_rebuild.h"
#include "model/allocation_model.h"
#include "model/kept_allocation_reading.h"
#include "model/lesson_file.h"
#include "model/lessons.h"
#include "model/staff_conditions.h"
#include "output/export_set_commands.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "platform/codepage.h"
#include "support/files.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QStringList set_extensions = {".amn", ".sig", ".kla", ".sal", ".elv", ".ini", ".sca", ".tja", ".tim"};

QByteArray bytes_of(const QString& path) { return file_bytes(path); }

void write_bytes(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(write_file_bytes(path, bytes)); }

// A set in a temporary folder and a program session that opens it.
struct SetInFolder {
    QTemporaryDir dir;
    TestSession ts;
    Session& session = ts.session;
    Timetable& t = session.timetable;

    SetInFolder() { session.clock.set_fixed(QDateTime(QDate(2024, 9, 2), QTime(8, 0))); }

    QString base(const QString& name = "skola") const { return dir.filePath(name); }

    // Copies the example set of every record kind into the temporary folder.
    void copy_fixture(const QStringList& extensions = set_extensions) {
        for (const QString& extension : extensions)
            ASSERT_TRUE(QFile::copy(QStringLiteral(PLANORA_FIXTURES "/skola/skola") + extension, base() + extension));
    }

    void open_from_command_line(const QString& path) {
        session.command_line_file = path;
        open_timetable(session);
    }
};

struct FileSetTest : ::testing::Test, SetInFolder {};

}  // namespace

TEST_F(FileSetTest, ASetOfEveryRecordKindSavesBackByteForByte) {
    copy_fixture();
    open_from_command_line(base() + ".SCA");
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(session.timetable_path, base());
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(t.lesson_count, 4);
    EXPECT_EQ(t.subject_count, 3);
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_EQ(t.staff_posts.row_count(), 3);
    EXPECT_EQ(t.class_group_lists[2], "GRP1// WX ");
    // Opening computes the staff lists, in place of the extra number that the file holds.
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_staff_list), "ABC(120)");

    // Saved somewhere else, every file comes out as it went in, but for that number.
    session.timetable_path = base("kopia");
    session.modified = true;
    ASSERT_TRUE(save_timetable(session));
    EXPECT_FALSE(session.modified);
    for (const QString& extension : set_extensions) {
        QByteArray expected = bytes_of(base() + extension);
        if (extension == ".tim") expected.replace("\r\n 5 \r\n", "\r\n 0 \r\n");
        EXPECT_EQ(bytes_of(base("kopia") + extension), expected) << extension.toStdString();
    }
}

// Opening the set that is open again gives what a first opening of its
// files gives, whatever the program changed in between; the lessons and the
// allocation read the time before are taken over only while their files, and
// the lists and settings they are read against, are as they were.
TEST_F(FileSetTest, OpeningTheOpenSetAgainGivesWhatItsFilesHoldNow) {
    struct Case {
        const char* name;
        std::function<void(SetInFolder&)> change;
        bool lessons_taken_over;
        bool allocation_taken_over;
    };
    const auto replace_in_file = [](const QString& path, const QByteArray& before, const QByteArray& after) {
        QByteArray bytes = bytes_of(path);
        ASSERT_TRUE(bytes.contains(before));
        write_bytes(path, bytes.replace(before, after));
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](SetInFolder&) {}, true, true},
        {"lessons changed in the program",
         [](SetInFolder& f) {
             f.t.lesson_table[2][col_day] = 3;
             f.t.lesson_notes[2] = QStringLiteral("Ändrad");
             f.t.lesson_staff[1] = f.t.lesson_staff[2];
             f.t.lesson_removed_students[2].clear();
             f.t.lesson_count = 3;
             f.session.settings.last_lesson_id = 9;
             f.session.modified = true;
         },
         true, true},
        {"the allocation changed in the program",
         [](SetInFolder& f) {
             f.t.staff_posts.set_cell(1, staff_post_minutes, QStringLiteral("90"));
             f.t.subject_posts.add_empty_row()[subject_post_subject] = QStringLiteral("SV");
             f.t.staff_details[1].wish_text = QStringLiteral("EJ FRE EM");
             f.t.staff_detail_count = 0;
             f.t.staff_conditions[1] = QStringLiteral("X");
             f.t.totals_line.clear();
             f.session.settings.work_units[1].name = QStringLiteral("ENHET");
             f.session.settings.work_unit_count = 1;
             f.session.modified = true;
         },
         true, true},
        {"the lesson file changed",
         [&](SetInFolder& f) { replace_in_file(f.base() + ".sca", "NOT: Extra", "NOT: Annan"); }, false, true},
        {"the staff allocation file changed",
         [&](SetInFolder& f) { replace_in_file(f.base() + ".tja", "EJ M\xc5N FM", "EJ TIS EM"); }, true, false},
        {"the subject allocation file changed",
         [&](SetInFolder& f) { replace_in_file(f.base() + ".tim", "180", "160"); }, true, false},
        {"the rooms listed in another order",
         [](SetInFolder& f) { write_bytes(f.base() + ".sal", "B2 Biologi MAX 30\r\nA1 Aulan\r\n"); }, false, false},
        {"the days of the week changed",
         [&](SetInFolder& f) { replace_in_file(f.base() + ".ini", "SLUTTID: 17.00", "SLUTTID: 17.00\r\nANTAL DAGAR: 7"); },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetInFolder opened;
        opened.copy_fixture();
        // Work units, which the subject allocation file's reading sets.
        write_bytes(opened.base() + ".tim", bytes_of(opened.base() + ".tim") + "Arbetsenheter: 1\r\nSJUOR\r\n7A 7B\r\n");
        opened.open_from_command_line(opened.base());
        ASSERT_EQ(opened.t.lesson_count, 4);
        ASSERT_TRUE(opened.t.staff_posts.has_posts());
        ASSERT_EQ(opened.session.settings.work_units[1].name, "SJUOR");
        c.change(opened);
        opened.open_from_command_line(opened.base());
        EXPECT_EQ(opened.session.kept_lesson_reading->last_read_kept(), c.lessons_taken_over);
        EXPECT_EQ(opened.session.kept_allocation_reading->last_read_kept(), c.allocation_taken_over);

        // A program that opens the files as they are now, for the first time.
        SetInFolder first;
        first.open_from_command_line(opened.base());
        EXPECT_EQ(first.t.lesson_count, 4);
        EXPECT_TRUE(opened.t == first.t);
        EXPECT_TRUE(opened.session.settings == first.session.settings);
        EXPECT_EQ(opened.ts.dialogs.shown.size(), 2 * first.ts.dialogs.shown.size());
    }
}

// A reading that asked the user something is read again, and asks again:
// without weekly scheduling, the first weeks line asks whether to drop them.
TEST_F(FileSetTest, AnOpeningThatAskedAsksAgainWhenTheSetIsOpenedAgain) {
    copy_fixture();
    QByteArray settings = bytes_of(base() + ".ini");
    write_bytes(base() + ".ini", settings.replace("VECKOVIS: 1", "VECKOVIS: 0"));
    for (int opening = 1; opening <= 2; ++opening) {
        open_from_command_line(base());
        EXPECT_FALSE(session.kept_lesson_reading->last_read_kept());
        EXPECT_EQ(ts.dialogs.shown.size(), opening);
        EXPECT_TRUE(t.lesson_weeks[2].isEmpty());
    }
}

// A timetable of school year 24/25, whose weeks begin at 2348, opened on a
// week of the year before: the grid goes to the first of its weeks, once the
// timetable is whole, and the week box shows it.
TEST_F(FileSetTest, AWeekBeforeTheSchoolYearOpenedGoesToItsFirstWeek) {
    copy_fixture();
    for (const int week : {2336, 2436}) {
        session.view.current_week = int16_t(week);
        QList<int> shown;
        session.main_window.show_week_code = [&](int code) {
            EXPECT_EQ(t.lesson_count, 4);
            shown << code;
        };
        open_from_command_line(base() + ".sca");
        EXPECT_TRUE(ts.dialogs.shown.isEmpty());
        EXPECT_EQ(session.view.current_week, week == 2336 ? 2348 : week);
        EXPECT_EQ(shown, week == 2336 ? QList<int>{2348} : QList<int>{});
    }
}

// A set edited in an editor that saves UTF-8 with a byte order mark opens
// as the set in the code page does, and saving writes the code page again.
TEST_F(FileSetTest, ASetSavedAsUtf8WithAByteOrderMarkOpensAsTheCodePageSet) {
    copy_fixture();
    QMap<QString, QByteArray> original;
    for (const QString& extension : set_extensions) {
        original[extension] = bytes_of(base() + extension);
        write_bytes(base() + extension, "\xef\xbb\xbf" + codepage::decode(original[extension]).toUtf8());
    }
    open_from_command_line(base());
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(t.lesson_count, 4);
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_EQ(t.staff_posts.row_count(), 3);
    EXPECT_EQ(session.settings.school_year, QStringLiteral("l\u00e5 24/25"));

    ASSERT_TRUE(save_timetable(session));
    for (const QString& extension : set_extensions) {
        QByteArray expected = original[extension];
        if (extension == ".tim") expected.replace("\r\n 5 \r\n", "\r\n 0 \r\n");
        EXPECT_EQ(bytes_of(base() + extension), expected) << extension.toStdString();
    }
}

// A set whose files were saved with their names in capitals opens under
// its name in small letters: every file is found in its other case.
TEST_F(FileSetTest, ASetNamedInCapitalsOpensWhole) {
    for (const QString& extension : set_extensions)
        ASSERT_TRUE(QFile::copy(QStringLiteral(PLANORA_FIXTURES "/skola/skola") + extension,
                                dir.filePath("SKOLA" + extension.toUpper())));
    open_from_command_line(base() + ".sca");
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(t.lesson_count, 4);
    EXPECT_EQ(t.subject_count, 3);
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_EQ(t.staff_posts.row_count(), 3);
    ASSERT_EQ(t.subject_posts.row_count(), 2);
    EXPECT_EQ(t.subject_posts.cell(1, subject_post_staff_list), "ABC(120)");
    EXPECT_EQ(t.class_group_lists[2], "GRP1// WX ");
}

TEST_F(FileSetTest, TheCaptionNamesTheSchoolAfterOpeningAndAfterSaving) {
    copy_fixture();
    QStringList captions;
    session.main_window.set_caption = [&](const QString& caption) { captions << caption; };
    open_from_command_line(base() + ".sca");
    ASSERT_FALSE(session.settings.school_name.isEmpty());
    const QString caption = session.settings.school_name + "  " + base();
    EXPECT_EQ(captions.value(captions.size() - 1), caption);
    ASSERT_TRUE(save_timetable(session));
    EXPECT_EQ(captions.value(captions.size() - 1), caption);
}

TEST_F(FileSetTest, OpeningOffersToSaveAndCanBeCancelled) {
    copy_fixture();
    t.lesson_count = 1;
    t.lesson_table[1][col_subject] = 1;
    session.modified = true;
    session.timetable_path = base("annat");

    ts.dialogs.answers = {Answer::Cancel};
    open_timetable(session);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text, "Vill du spara ändringarna?");
    EXPECT_EQ(ts.dialogs.shown[0].title, "Öppna nytt schema");
    EXPECT_EQ(t.lesson_count, 1);
    EXPECT_EQ(session.timetable_path, base("annat"));

    // No opens without saving; a cancelled file dialog keeps everything.
    ts.dialogs.clear();
    ts.dialogs.answers = {Answer::No};
    open_timetable(session);
    EXPECT_EQ(ts.dialogs.shown.last().kind, ScriptedDialogs::Shown::Kind::OpenFile);
    EXPECT_EQ(session.timetable_path, base("annat"));
    EXPECT_EQ(t.lesson_count, 1);
    EXPECT_FALSE(QFile::exists(base("annat") + ".sca"));

    ts.dialogs.answers = {Answer::No};
    ts.dialogs.file_names = {base() + ".sca"};
    open_timetable(session);
    EXPECT_EQ(session.timetable_path, base());
    EXPECT_EQ(t.lesson_count, 4);
}

TEST_F(FileSetTest, MissingFilesAreReportedTogether) {
    const struct {
        QStringList present;
        QString listed;
    } cases[] = {
        {{".amn", ".sig", ".kla", ".sal", ".sca"}, "ini-fil (.ini)\r\n"},
        {{".amn", ".sig", ".kla", ".sal", ".ini"}, "schema (.sca)"},
        {{".amn", ".sig", ".sal", ".ini"}, "klasser (.kla)\r\nschema (.sca)"},
    };
    for (const auto& c : cases) {
        TestSession fresh;
        QTemporaryDir folder;
        for (const QString& extension : c.present)
            QFile::copy(QStringLiteral(PLANORA_FIXTURES "/skola/skola") + extension, folder.filePath("skola") + extension);
        fresh.session.command_line_file = folder.filePath("skola");
        open_timetable(fresh.session);
        const auto messages = fresh.dialogs.messages();
        ASSERT_EQ(messages.size(), 1) << c.listed.toStdString();
        EXPECT_EQ(messages[0].title, "Öppna schema");
        EXPECT_EQ(messages[0].text, "Vid inläsning av " + folder.filePath("skola") +
                                        "\r\ngick det inte att hitta/läsa följande filer eller så var de tomma:\r\n\r\n" +
                                        c.listed);
    }
    EXPECT_EQ(missing_files_message("p", missing_classes | missing_staff, true),
              "Vid inläsning av p\r\ngick det inte att hitta/läsa följande filer eller så var de tomma:\r\n\r\n"
              "signaturer (.sig) \r\n");
}

TEST_F(FileSetTest, ALessonFileThatDoesNotMatchItsListsEndsTheProgram) {
    copy_fixture({".sca"});
    open_from_command_line(base());
    EXPECT_TRUE(ts.exit.ended);
    const auto messages = ts.dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].text, "Ämnesbeteckning MA i schemafil saknas i ämneslistan.");
    EXPECT_EQ(messages[1].icon, MessageIcon::Critical);
    EXPECT_TRUE(messages[1].text.startsWith("Schemafil och listor stämmer inte med varandra! \r\n"));
}

// An opening that ends the program leaves no line in the shared-use log,
// which would tell everybody after that the timetable is in use.
TEST_F(FileSetTest, AnOpeningThatEndsTheProgramLeavesNoLogLine) {
    copy_fixture();
    QByteArray ini = bytes_of(base() + ".ini");
    ini.replace("VECKOVIS: 1\r\n", "VECKOVIS: 1\r\nPLANORA.LOG: 1\r\n");
    write_bytes(base() + ".ini", ini);
    write_bytes(base() + ".sca", "XX\r\n-\r\nABC\r\nA1\r\n 45 min\r\n\r\n");
    open_from_command_line(base());
    EXPECT_TRUE(ts.exit.ended);
    EXPECT_TRUE(bytes_of(dir.filePath("Planora.log")).isEmpty());
}

TEST_F(FileSetTest, ATimetableWithTooManyLessonsIsNotOpened) {
    copy_fixture({".amn", ".sig", ".kla", ".sal", ".ini"});
    QByteArray lessons;
    for (int i = 0; i <= max_lessons; ++i) lessons += "MA\r\n7A\r\nABC\r\nA1\r\n 45 min\r\n\r\n";
    write_bytes(base() + ".sca", lessons);
    open_from_command_line(base());
    EXPECT_FALSE(ts.exit.ended);
    EXPECT_EQ(ts.dialogs.count("Programmet är dimensionerat för högst 4000 lektioner."), 1);
    EXPECT_TRUE(session.timetable_path.isEmpty());
    EXPECT_EQ(t.lesson_count, 0);
    EXPECT_EQ(t.subject_count, 0);
}

TEST_F(FileSetTest, GroupListsComeBackAsTheyWereSaved) {
    copy_fixture();
    open_from_command_line(base());
    const auto reopened_lists = [&] {
        TestSession other;
        other.session.command_line_file = base();
        open_timetable(other.session);
        return other.session.timetable.class_group_lists;
    };

    // A list emptied of its members in slot 1 does not keep the lists after it from being saved.
    t.class_group_lists[1] = "7A//";
    t.class_group_lists[2] = "7B//abcd";
    ASSERT_TRUE(save_timetable(session));
    auto lists = reopened_lists();
    EXPECT_EQ(lists[1], "7B//abcd");
    EXPECT_EQ(lists[2], "");

    // When every list is deleted, the old file goes with them.
    t.class_group_lists = {};
    ASSERT_TRUE(save_timetable(session));
    EXPECT_FALSE(QFile::exists(base() + ".elv"));
    lists = reopened_lists();
    EXPECT_EQ(lists[1], "");
}

// The allocation files of a set whose allocation was cleared go, so that it
// does not come back at the next opening; staff-only mode keeps the subject
// allocation's file for school mode.
TEST_F(FileSetTest, AClearedAllocationDoesNotComeBackFromItsOldFiles) {
    copy_fixture();
    open_from_command_line(base());
    ASSERT_TRUE(t.staff_posts.has_posts());
    ASSERT_TRUE(t.subject_posts.has_posts());
    const QByteArray subject_allocation = bytes_of(base() + ".tim");

    clear_staff_allocation(t);
    session.settings.staff_only_mode = 1;
    ASSERT_TRUE(save_timetable(session));
    EXPECT_FALSE(QFile::exists(base() + ".tja"));
    EXPECT_EQ(bytes_of(base() + ".tim"), subject_allocation);

    session.settings.staff_only_mode = 0;
    ASSERT_TRUE(save_timetable(session));
    EXPECT_FALSE(QFile::exists(base() + ".tim"));
    TestSession other;
    other.session.command_line_file = base();
    open_timetable(other.session);
    EXPECT_FALSE(other.session.timetable.staff_posts.has_posts());
    EXPECT_FALSE(other.session.timetable.subject_posts.has_posts());
    EXPECT_EQ(other.session.timetable.staff_detail_count, 0);
}

// The allocation files of a set opened without its lesson file, or that read
// as nothing, were not read: saving leaves them. A file cut short is reported.
TEST_F(FileSetTest, AllocationFilesThatWereNotReadStay) {
    copy_fixture();
    const QByteArray staff_allocation = bytes_of(base() + ".tja");
    const QByteArray subject_allocation = bytes_of(base() + ".tim");
    ASSERT_TRUE(QFile::remove(base() + ".sca"));
    open_from_command_line(base());
    ASSERT_FALSE(t.staff_posts.has_posts());
    ASSERT_TRUE(save_timetable(session));
    EXPECT_EQ(bytes_of(base() + ".tja"), staff_allocation);
    EXPECT_EQ(bytes_of(base() + ".tim"), subject_allocation);

    // Read as nothing: posts under a heading the reader does not know.
    write_bytes(base() + ".tja", "Okänt:\r\nAB MA 7A 60\r\n");
    TestSession other;
    other.session.command_line_file = base();
    open_timetable(other.session);
    ASSERT_TRUE(save_timetable(other.session));
    EXPECT_EQ(bytes_of(base() + ".tja"), "Okänt:\r\nAB MA 7A 60\r\n");

    // A file cut inside a record is read as far as it goes, and the user is told.
    write_bytes(base() + ".tja", staff_allocation.left(staff_allocation.size() - 12));
    TestSession cut;
    cut.session.command_line_file = base();
    open_timetable(cut.session);
    ASSERT_EQ(cut.dialogs.messages().size(), 1);
    EXPECT_EQ(cut.dialogs.messages()[0].text,
              "Filen " + base() + ".tja är ofullständig. Bara det som gick att läsa har lästs in.");
    EXPECT_EQ(cut.dialogs.messages()[0].title, "Öppna schema");
}

// Opening another set leaves nothing of the allocation open before: not when
// the new set has no allocation files, nor when its lesson file is missing
// and its allocation files are not read.
TEST_F(FileSetTest, OpeningAnotherSetLeavesNothingOfTheOldAllocation) {
    copy_fixture();
    for (const QString& extension : set_extensions)
        for (const char* copy : {"utan", "ingen"})
            ASSERT_TRUE(QFile::copy(base() + extension, base(copy) + extension));
    ASSERT_TRUE(QFile::remove(base("utan") + ".tja"));
    ASSERT_TRUE(QFile::remove(base("utan") + ".tim"));
    ASSERT_TRUE(QFile::remove(base("ingen") + ".sca"));
    for (const QString& other : {base("utan"), base("ingen")}) {
        SCOPED_TRACE(other.toStdString());
        TestSession fresh;
        Session& opened = fresh.session;
        opened.command_line_file = base();
        open_timetable(opened);
        ASSERT_TRUE(opened.timetable.staff_posts.has_posts());
        ASSERT_GT(opened.timetable.staff_detail_count, 0);
        opened.command_line_file = other;
        open_timetable(opened);
        EXPECT_FALSE(opened.timetable.staff_posts.has_posts());
        EXPECT_FALSE(opened.timetable.subject_posts.has_posts());
        EXPECT_FALSE(opened.timetable.staff_sums.has_posts());
        EXPECT_EQ(opened.timetable.staff_detail_count, 0);
    }
}

// The staff conditions that the placement check reads come from the wishes of
// the timetable open: ABC's "EJ MÅN FM" of the fixture does not outlive it in
// a set without staff wishes, nor in a set opened without its lesson file,
// nor after New.
TEST_F(FileSetTest, StaffConditionsGoWithTheWishesTheyCameFrom) {
    copy_fixture();
    for (const QString& extension : set_extensions)
        for (const char* copy : {"utan", "ingen"})
            ASSERT_TRUE(QFile::copy(base() + extension, base(copy) + extension));
    ASSERT_TRUE(QFile::remove(base("utan") + ".tja"));
    ASSERT_TRUE(QFile::remove(base("ingen") + ".sca"));
    const QString monday_forenoon_off = QStringLiteral("011111111111115");
    for (const QString& other : {base("utan"), base("ingen"), QString()}) {
        SCOPED_TRACE(other.toStdString());
        TestSession fresh;
        Session& opened = fresh.session;
        opened.command_line_file = base();
        open_timetable(opened);
        ASSERT_EQ(opened.timetable.staff_conditions[1], monday_forenoon_off);
        if (other.isEmpty()) {
            new_timetable(opened);
        } else {
            opened.command_line_file = other;
            open_timetable(opened);
        }
        EXPECT_EQ(opened.timetable.staff_detail_count, 0);
        EXPECT_EQ(opened.timetable.staff_conditions[1], no_staff_conditions);
    }
}

// A file the opening could not read is left as it is: nothing of it was read
// to be written again.
TEST_F(FileSetTest, AnUnreadableGroupListFileIsNotRemovedBySaving) {
    copy_fixture();
    ASSERT_TRUE(QFile::setPermissions(base() + ".elv", QFileDevice::WriteOwner));
    if (QFile(base() + ".elv").open(QIODevice::ReadOnly)) GTEST_SKIP() << "an administrator reads every file";
    open_from_command_line(base());
    ASSERT_TRUE(save_timetable(session));
    EXPECT_TRUE(QFile::exists(base() + ".elv"));
}

TEST_F(FileSetTest, GroupListsPastTheLimitAreLeftOutWithAMessage) {
    for (const int lists : {100, 105}) {
        copy_fixture();
        QByteArray file;
        for (int n = 1; n <= lists; ++n) file += "7A//lista" + QByteArray::number(n) + "\r\n";
        write_bytes(base() + ".elv", file);
        TestSession other;
        other.session.command_line_file = base();
        open_timetable(other.session);
        EXPECT_EQ(other.session.timetable.class_group_lists[100], "7A//lista100") << lists;
        if (lists == 100) {
            EXPECT_TRUE(other.dialogs.messages().isEmpty());
        } else {
            ASSERT_EQ(other.dialogs.messages().size(), 1);
            EXPECT_EQ(other.dialogs.messages()[0].text,
                      "Grupplistorna har fler än 100 listor. Bara de 100 första har lästs in.");
            EXPECT_EQ(other.dialogs.messages()[0].title, "Öppna schema");
        }
        for (const QString& extension : set_extensions) QFile::remove(base() + extension);
    }
}

// A set opened in staff-only mode has not read its subject allocation. Once
// the mode is left, the file is read, so that a save writes its posts back
// (beside any added since) instead of a file of the new posts alone.
TEST_F(FileSetTest, LeavingStaffOnlyModeReadsTheSubjectAllocationBeforeASave) {
    copy_fixture();
    const auto posts_of = [](const TextGrid& grid) {
        QStringList rows;
        for (int row = grid.header_rows(); row < grid.row_count(); ++row) rows << grid.row_texts(row).join(u'|');
        return rows;
    };
    TestSession school;
    school.session.command_line_file = base();
    open_timetable(school.session);
    const QStringList in_file = posts_of(school.session.timetable.subject_posts);
    ASSERT_FALSE(in_file.isEmpty());

    write_bytes(base() + ".ini", bytes_of(base() + ".ini") + "BARA PERSONALSCHEMAN: 1\r\n");
    open_from_command_line(base());
    ASSERT_FALSE(t.subject_posts.has_posts());
    read_subject_allocation_left_unread(session);  // still in staff-only mode: nothing read
    EXPECT_FALSE(t.subject_posts.has_posts());

    session.settings.staff_only_mode = 0;
    read_subject_allocation_left_unread(session);
    EXPECT_EQ(posts_of(t.subject_posts), in_file);
    read_subject_allocation_left_unread(session);  // read once
    EXPECT_EQ(posts_of(t.subject_posts), in_file);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());

    ASSERT_TRUE(save_timetable(session));
    TestSession reopened;
    reopened.session.command_line_file = base();
    open_timetable(reopened.session);
    EXPECT_EQ(posts_of(reopened.session.timetable.subject_posts), in_file);
}

// Staff-only mode never reads the subject allocation: "Spara som" gives the
// new set the open set's file, in place of one the replaced set had, and
// takes away a replaced set's file when the open set has none.
TEST_F(FileSetTest, SavingAsInStaffOnlyModeTakesTheOpenSetsSubjectAllocationAlong) {
    copy_fixture();
    const QByteArray own = bytes_of(base() + ".tim");
    for (const QString& extension : set_extensions)
        ASSERT_TRUE(QFile::copy(base() + extension, base("annan") + extension));
    write_bytes(base("annan") + ".tim", "Poster: 1 \r\nSV\r\n7B\r\n999\r\n 0 \r\nfrån annan\r\n");
    write_bytes(base() + ".ini", bytes_of(base() + ".ini") + "BARA PERSONALSCHEMAN: 1\r\n");
    open_from_command_line(base());
    ASSERT_FALSE(t.subject_posts.has_posts());

    ts.dialogs.file_names = {base("annan") + ".sca", base("ny") + ".sca"};
    ts.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(save_timetable_as(session));
    EXPECT_EQ(bytes_of(base("annan") + ".tim"), own);
    ASSERT_TRUE(save_timetable_as(session));
    EXPECT_EQ(bytes_of(base("ny") + ".tim"), own);
    // The new set is the open one now: a plain save keeps its file.
    ASSERT_TRUE(save_timetable(session));
    EXPECT_EQ(bytes_of(base("ny") + ".tim"), own);

    // An open set without the file leaves none behind in the set it replaces.
    ASSERT_TRUE(QFile::remove(base("ny") + ".tim"));
    ts.dialogs.file_names = {base("annan") + ".sca"};
    ts.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(save_timetable_as(session));
    EXPECT_FALSE(QFile::exists(base("annan") + ".tim"));
}

// The open set saved over its own files under another spelling of its name
// (here through a linked folder) is still the open set: the allocation files
// it did not read stay, as a plain save leaves them.
TEST_F(FileSetTest, SavingAsOverTheOpenSetByAnotherNameKeepsItsUnreadFiles) {
    copy_fixture();
    const QByteArray staff_allocation = bytes_of(base() + ".tja");
    ASSERT_TRUE(QFile::remove(base() + ".sca"));
    ASSERT_TRUE(QFile::link(dir.path(), base("lank")));
    open_from_command_line(base("lank") + "/skola.sca");
    ASSERT_TRUE(t.holds_something_to_save());
    ts.dialogs.file_names = {base() + ".sca"};
    ts.dialogs.answers = {Answer::Yes};
    ASSERT_TRUE(save_timetable_as(session));
    EXPECT_EQ(bytes_of(base() + ".tja"), staff_allocation);
}

TEST_F(FileSetTest, ASetSavedInStaffOnlyModeOpensAgain) {
    copy_fixture();
    open_from_command_line(base());
    session.settings.staff_only_mode = 1;
    session.timetable_path = base("personal");
    ASSERT_TRUE(save_timetable(session));

    TestSession other;
    other.session.command_line_file = base("personal");
    open_timetable(other.session);
    EXPECT_FALSE(other.exit.ended);
    EXPECT_TRUE(other.dialogs.shown.isEmpty());
    EXPECT_EQ(other.session.timetable.lesson_count, 4);
    EXPECT_EQ(other.session.timetable.class_count, 2);
}

// In staff-only mode a set without classes has no ".kla", and that is not reported.
TEST_F(FileSetTest, StaffOnlyModeWithoutClassesNeedsNoClassFile) {
    copy_fixture({".amn", ".sig", ".sal", ".ini"});
    write_bytes(base() + ".ini", bytes_of(base() + ".ini") + "BARA PERSONALSCHEMAN: 1\r\n");
    write_bytes(base() + ".sca", "MA\r\n-\r\nABC\r\nA1\r\n 45 min\r\n\r\n");
    open_from_command_line(base());
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(t.lesson_count, 1);

    session.timetable_path = base("kopia");
    ASSERT_TRUE(save_timetable(session));
    EXPECT_FALSE(QFile::exists(base("kopia") + ".kla"));

    // An old class file left beside the set would bring its classes back.
    write_bytes(base("kopia") + ".kla", "7A\r\n7B\r\n");
    ASSERT_TRUE(save_timetable(session));
    EXPECT_FALSE(QFile::exists(base("kopia") + ".kla"));
    TestSession other;
    other.session.command_line_file = base("kopia");
    open_timetable(other.session);
    EXPECT_TRUE(other.dialogs.shown.isEmpty());
    EXPECT_EQ(other.session.timetable.class_count, 0);
}

TEST_F(FileSetTest, AFailedSaveKeepsTheOldSetAndTheChanges) {
    copy_fixture();
    open_from_command_line(base());
    const QByteArray old_lessons = bytes_of(base() + ".sca");
    clear_lesson(t, 1);
    session.modified = true;
    // A folder where the staff allocation file should go makes that file fail.
    ASSERT_TRUE(QFile::remove(base() + ".tja"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("skola.tja"));

    EXPECT_FALSE(save_timetable(session));
    EXPECT_TRUE(session.modified);
    const auto messages = ts.dialogs.messages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, "Spara");
    EXPECT_TRUE(messages[0].text.startsWith("Fel vid skrivning av fil.\r\n"));
    EXPECT_EQ(bytes_of(base() + ".sca"), old_lessons);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 8);
}

TEST_F(FileSetTest, SaveAsAsksBeforeReplacing) {
    copy_fixture();
    open_from_command_line(base());
    ts.dialogs.clear();

    // A cancelled dialog, and No to the replace question, change nothing.
    EXPECT_FALSE(save_timetable_as(session));
    ts.dialogs.file_names = {base() + ".sca"};
    ts.dialogs.answers = {Answer::No};
    session.timetable_path = base("nu");
    EXPECT_FALSE(save_timetable_as(session));
    EXPECT_EQ(session.timetable_path, base("nu"));
    EXPECT_EQ(ts.dialogs.shown.last().text,
              base() + ".sca. Schema med detta namn finns redan. Vill du ersätta befintligt schema?");
    EXPECT_FALSE(QFile::exists(base("nu") + ".sca"));

    // A name that cannot be saved to leaves the set under the name it had.
    ts.dialogs.clear();
    ts.dialogs.file_names = {base("saknas/ny") + ".sca"};
    EXPECT_FALSE(save_timetable_as(session));
    EXPECT_EQ(session.timetable_path, base("nu"));
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_TRUE(ts.dialogs.messages()[0].text.startsWith("Fel vid skrivning av fil.\r\n"));

    // A new name is saved once.
    ts.dialogs.file_names = {base("ny") + ".sca"};
    EXPECT_TRUE(save_timetable_as(session));
    EXPECT_EQ(session.timetable_path, base("ny"));
    EXPECT_EQ(bytes_of(base("ny") + ".sca"), bytes_of(base() + ".sca"));
}

// Texts are saved in the files' code page: a character without a byte there
// is saved as "?", and the user is told which characters were.
TEST_F(FileSetTest, CharactersTheFilesCannotHoldAreNamedAfterSaving) {
    copy_fixture();
    open_from_command_line(base());
    ts.dialogs.clear();
    t.lesson_notes[1] = QStringLiteral("Łódź-resa? \U0001F600");
    t.room_list_text += QStringLiteral("Łódź\r\n");
    ASSERT_TRUE(save_timetable(session));
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text,
              QStringLiteral("Följande tecken kan inte sparas i schemats filer och har ersatts med ?: Ł ź \U0001F600"));
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Spara");
    EXPECT_TRUE(bytes_of(base() + ".sca").contains("?\xf3" "d?-resa? ??\r\n"));

    // Texts the files hold whole, question marks among them, say nothing.
    ts.dialogs.clear();
    t.lesson_notes[1] = QStringLiteral("Åäö? é");
    t.room_list_text.chop(QStringLiteral("Łódź\r\n").size());
    ASSERT_TRUE(save_timetable(session));
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// Texts typed or pasted with line breaks (a note, the school's name, a
// post's note) are saved as one line each: the set opens again whole, each
// break read as a blank.
TEST_F(FileSetTest, TextsWithLineBreaksSaveASetThatOpensAgain) {
    copy_fixture();
    open_from_command_line(base());
    ts.dialogs.clear();
    t.lesson_notes[1] = QStringLiteral("rad ett\r\nrad två");
    session.settings.school_name = QStringLiteral("Skolan\nNorra");
    t.staff_posts.edit_row(1)[staff_post_note] = QStringLiteral("mentor\nåk 7");
    const int lessons = t.lesson_count;
    ASSERT_TRUE(save_timetable(session));

    TestSession again;
    again.session.command_line_file = base();
    open_timetable(again.session);
    EXPECT_TRUE(again.dialogs.shown.isEmpty());
    EXPECT_FALSE(again.exit.ended);
    const Timetable& read = again.session.timetable;
    ASSERT_EQ(read.lesson_count, lessons);
    int notes = 0;
    for (int lesson = 1; lesson <= lessons; ++lesson) notes += read.lesson_notes[lesson] == "rad ett rad två";
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(again.session.settings.school_name, "Skolan Norra");
    EXPECT_EQ(read.staff_posts.row(1)[staff_post_note], "mentor åk 7");
}

TEST_F(FileSetTest, NothingToSave) {
    EXPECT_FALSE(save_timetable(session));
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Det finns inget att spara!");
}

TEST_F(FileSetTest, SavingRunsTheAutomaticExportsOfEachMarkedSet) {
    copy_fixture();
    open_from_command_line(base());
    QList<int> table_runs;
    session.exports.export_lesson_table = [&] { table_runs << session.autoexport_set; };
    Settings& s = session.settings;
    s.export_set_count = 2;
    s.export_sets[1].sections[1] = "[PDF] AUTOEXPORT:1";
    s.export_sets[2].sections[1] = "[PDF] LÄNKSIDA:1 AUTOEXPORT:1";
    s.export_sets[2].sections[4] = "[TABELL] AUTOEXPORT:1";
    s.export_sets[2].sections[5] = "[UTSKRIFT] AUTOEXPORT:1";
    // The mark inside a text value is no item of its own.
    s.export_sets[2].sections[2] = "[HTML] TILLÄGG KLASS:x AUTOEXPORT:1// ";
    ASSERT_TRUE(save_timetable(session));
    // No HTML export is marked: it would stop at its missing export folder.
    EXPECT_EQ(ts.dialogs.count("Exportmapp ej vald i Planora.ini."), 0);
    // The PDF export runs for both sets and stops at the missing export folder.
    EXPECT_EQ(ts.dialogs.count("Ingen exportmapp är angiven i Planora.ini/Exportmappar."), 2);
    EXPECT_EQ(table_runs, (QList<int>{2}));
    EXPECT_EQ(session.autoexport_set, 0);
}

TEST_F(FileSetTest, NewKeepsListsAndSettingsWithoutLessons) {
    copy_fixture();
    session.view.overview_list_kind = list_all_lessons;
    open_from_command_line(base());
    push_undo(session, 1, undo_moved, 1);
    session.modified = true;
    ts.dialogs.answers = {Answer::No};
    ASSERT_GT(session.overview_list.rows.size(), 0);
    int lists_shown = 0;
    session.overview.show_overview_list = [&] { ++lists_shown; };
    // A student timetable shown: its students go, and its box is filled anew.
    session.view.view_kind = view_student;
    session.view.current_student = 1;
    int views_applied = 0;
    session.main_window.apply_view_kind = [&] { ++views_applied; };
    new_timetable(session);
    EXPECT_EQ(session.view.current_student, 0);
    EXPECT_EQ(views_applied, 1);
    EXPECT_EQ(ts.dialogs.shown[0].title, "Påbörja nytt schema");
    EXPECT_EQ(t.lesson_count, 0);
    EXPECT_EQ(session.overview_list.rows.size(), 0);
    EXPECT_EQ(lists_shown, 1);
    EXPECT_EQ(t.lesson_table[1][col_subject], 0);
    EXPECT_EQ(t.subject_count, 3);
    EXPECT_EQ(session.settings.school_name, "Exempelskolan");
    EXPECT_EQ(undo_entry_count(t), 0);
    EXPECT_EQ(t.staff_detail_count, 0);
    EXPECT_FALSE(t.staff_posts.has_posts());
    EXPECT_TRUE(session.timetable_path.isEmpty());
    EXPECT_FALSE(session.modified);
    EXPECT_EQ(session.settings.export_sets[1], new_timetable_export_set());
    EXPECT_TRUE(ts.windows.calls.contains("unload_overview_chart"));
    EXPECT_TRUE(ts.windows.calls.contains("unload_staff_duty_window"));
}

// A listing requested in the overview (here the collisions, with their
// reasons) was of the lessons before New: a lesson made in a row one of them
// held is no part of it.
TEST_F(FileSetTest, NewLeavesNoListingMarksForTheLessonsMadeAfter) {
    copy_fixture();
    open_from_command_line(base());
    t.listing_marks[1] = 2;
    t.collision_reasons[1] = "Kollision med AB";
    const auto listed = [this] {
        QList<int> lessons;
        for (const OverviewRow& row : session.overview_list.rows)
            if (row.lesson != 0) lessons << row.lesson;
        return lessons;
    };
    request_listing(session, "Kolliderande (orsak t.h., *=släppt lektion)");
    ASSERT_EQ(listed(), QList<int>{1});
    ts.dialogs.answers = {Answer::No};
    new_timetable(session);
    t.lesson_table[1][col_subject] = 1;
    t.lesson_classes[1] = "001X";
    t.lesson_count = 1;
    set_overview_list_kind(session, requested_listing_kind);
    rebuild_overview_list(session);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(t.collision_reasons[1].isEmpty());
}

// A listing requested in the overview names lessons of the timetable
// before: opening another, or New, shows the list kind shown before it
// again, not an empty listing under the old heading.
TEST_F(FileSetTest, OpeningAndNewEndAListingRequestedBefore) {
    copy_fixture();
    session.view.overview_list_kind = list_all_lessons;
    open_from_command_line(base());
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening);
        t.listing_marks[1] = 3;
        request_listing(session, "MA 7A");
        ASSERT_EQ(session.view.overview_list_kind, requested_listing_kind);
        ts.dialogs.answers = {Answer::No};
        if (opening)
            open_from_command_line(base());
        else
            new_timetable(session);
        EXPECT_EQ(session.view.overview_list_kind, list_all_lessons);
        EXPECT_NE(session.overview_list.heading, "MA 7A");
    }
}

// New replaces the export settings sets: the print/export dialog, which
// "Stäng" only hides, no longer offers those of the timetable before.
TEST_F(FileSetTest, NewUnloadsThePrintDialogWithTheExportSetsOfTheTimetableBefore) {
    copy_fixture();
    open_from_command_line(base());
    apply_option_set(session);
    session.export_dialog.set_name_combo = "Klasser PDF";
    session.export_dialog.selection_edits[row_classes] = "7A";
    store_option_set(session, StoreMode::add);
    ASSERT_TRUE(session.export_dialog.set_name_list.contains("Klasser PDF"));
    ts.dialogs.answers = {Answer::No};
    ts.windows.calls.clear();
    new_timetable(session);
    EXPECT_TRUE(ts.windows.calls.contains("unload_print_dialog"));
    EXPECT_TRUE(session.export_dialog == ExportDialogState{});
    // The dialog made next shows the one set New leaves.
    apply_option_set(session);
    EXPECT_EQ(session.export_dialog.set_name_list, QStringList{"Förvalda inställningar"});
    EXPECT_EQ(session.export_dialog.selection_edits[row_classes], "");
    EXPECT_EQ(session.export_dialog.sets_frame_caption, "Spara inställningar 1 / 1");
}

TEST_F(FileSetTest, QuitAsksAboutUnsavedChanges) {
    EXPECT_TRUE(quit_program(session));
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());

    copy_fixture();
    open_from_command_line(base());
    session.modified = true;
    ts.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(quit_program(session));
    EXPECT_EQ(ts.dialogs.shown.last().title, "Avsluta");

    clear_lesson(t, 4);
    ts.dialogs.answers = {Answer::Yes};
    EXPECT_TRUE(quit_program(session));
    EXPECT_FALSE(bytes_of(base() + ".sca").contains("SP\xc4RR"));
}

TEST_F(FileSetTest, OlderTimetablesWithStaffPercentZeroAreConverted) {
    copy_fixture();
    write_bytes(base() + ".ini", "VERSION: 2.70\r\n");
    QByteArray lessons = bytes_of(base() + ".sca");
    lessons.replace("NOT: Lab %% 80   100 ", "NOT: Lab %% 0   100 ");
    lessons.replace("NOT: Extra", "NOT: Extra %% 0 100");
    lessons.replace("VECKOR: 2334-2340 2345\r\n", "");
    lessons.replace("VECKOR: 2336\r\n", "");
    write_bytes(base() + ".sca", lessons);

    ts.dialogs.answers = {Answer::No};
    open_from_command_line(base());
    EXPECT_EQ(t.lesson_table[2][col_staff_percent], 0);
    EXPECT_FALSE(session.modified);

    TestSession yes;
    yes.session.command_line_file = base();
    yes.dialogs.answers = {Answer::Yes};
    open_timetable(yes.session);
    const Timetable& y = yes.session.timetable;
    EXPECT_EQ(yes.dialogs.count(yes.dialogs.shown[0].text), 1);
    EXPECT_EQ(yes.dialogs.shown[0].title, "Möjlig versionskonflikt");
    EXPECT_EQ(y.lesson_table[2][col_staff_percent], 100);
    EXPECT_EQ(y.lesson_table[3][col_staff_percent], 100);
    EXPECT_EQ(y.subject_kinds[1], 1);
    EXPECT_EQ(y.subject_kinds[2], 1);
    EXPECT_TRUE(y.subject_list_text.contains("<EU>"));
    EXPECT_TRUE(yes.session.modified);
    // The allocation's derived columns count the converted subjects as not teaching.
    Timetable refilled = y;
    fill_class_lists(refilled, yes.session.settings);
    EXPECT_FALSE(y.totals_line.isEmpty());
    EXPECT_EQ(refilled.totals_line, y.totals_line);
    EXPECT_EQ(refilled.staff_posts, y.staff_posts);
    EXPECT_EQ(refilled.planned_sums, y.planned_sums);
}

TEST_F(FileSetTest, OpeningKeepsTheSharedUseLogAndQuittingTakesItsLineOut) {
    copy_fixture();
    QByteArray ini = bytes_of(base() + ".ini");
    ini.replace("VECKOVIS: 1\r\n", "VECKOVIS: 1\r\nPLANORA.LOG: 1\r\n");
    write_bytes(base() + ".ini", ini);
    // The log lies beside the timetable, where everybody who shares it looks.
    open_from_command_line(base());
    const QString log = dir.filePath("Planora.log");
    EXPECT_TRUE(bytes_of(log).startsWith("240902 " + codepage::encode(base().toUpper()) + " /// "));

    // Cancel keeps the program, and its line, until it really ends.
    session.modified = true;
    ts.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(quit_program(session));
    EXPECT_FALSE(bytes_of(log).isEmpty());
    ts.dialogs.answers = {Answer::No};
    EXPECT_TRUE(quit_program(session));
    EXPECT_TRUE(bytes_of(log).isEmpty());
}

TEST_F(FileSetTest, WeeksOfTimetablesBeforeVersionFourAreConvertedAndLeftUnsaved) {
    copy_fixture();
    QByteArray ini = bytes_of(base() + ".ini");
    ini.replace("VERSION: 4.4", "VERSION: 3.9");
    ini.replace("STARTVECKA: 2334", "STARTVECKA: 34");
    ini.replace("SLUTVECKA: 2402", "SLUTVECKA: 2");
    write_bytes(base() + ".ini", ini);
    QByteArray lessons = bytes_of(base() + ".sca");
    lessons.replace("VECKOR: 2334-2340 2345", "VECKOR: 34-40 45");
    write_bytes(base() + ".sca", lessons);

    ts.dialogs.inputs = {"23/24"};
    open_from_command_line(base());
    EXPECT_EQ(session.settings.start_week, 2334);
    EXPECT_EQ(session.settings.end_week, 2402);
    EXPECT_EQ(t.lesson_weeks[2], "2334-2340 2345");
    EXPECT_TRUE(session.modified);

    // Declining ends the program.
    TestSession declined;
    declined.session.command_line_file = base();
    declined.dialogs.inputs = {""};
    open_timetable(declined.session);
    EXPECT_TRUE(declined.exit.ended);
}

TEST_F(FileSetTest, TheResetLeavesAnEmptyTimetable) {
    copy_fixture();
    open_from_command_line(base());
    t.collision_reasons[2] = "*";
    t.listing_marks[3] = 1;
    clear_timetable(session);
    EXPECT_TRUE(t == Timetable{});
    EXPECT_FALSE(session.modified);
}
