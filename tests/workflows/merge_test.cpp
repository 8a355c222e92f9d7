/*
 * Tests merge_timetables end to end. Each test writes timetable file sets, one file per extension,
 * into a temporary directory and opens one as the base through open_timetable. It then stores a
 * merge list and merges. The checks cover the merged lists, lessons, staff wishes and settings,
 * plus the ordered record of main-window hooks. expect_roll_back copies the whole timetable, the
 * settings and the path before merging and requires them unchanged afterwards, which is how
 * failure cases prove that a merge is taken back whole. Messages and questions come from the
 * scripted dialogs of TestSession, with their answers queued before the call.
 */
#include "model/text_rules.h"
#include "workflows/merge.h"

#include "model/lessons.h"
#include "placement_rules/undo_store.h"
#include "platform/codepage.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// Every exclamation message raised by the merge is expected to carry this title.
const QString title = QStringLiteral("Lägg till schema");

// The files of one set by extension, each given as its lines.
using FileSet = std::map<QString, QStringList>;

// The base timetable: two subjects, two staff members (one with wishes),
// two classes, one room and three lessons, one of them unplaced.
const FileSet grund = {
    {".amn", {"MA Matematik  <F:0000FF>", "SV Svenska"}},
    {".sig", {"ABC Anna Berg", "DEF Erik Fors"}},
    {".kla", {"7A", "7B"}},
    {".sal", {"A1"}},
    {".ini", {"VERSION: 4.4", "SKOLA: Grundskolan"}},
    {".tja", {"Önskemål: 1 ", "ABC", "80", "7A", "EJ MÅN FM", "//SLUT//"}},
    {".sca",
     {"MA", "7A", "ABC", "A1", " 60 min", "MÅN  8.00", "", "SV", "7B", "DEF", "-", " 40 min", "TIS  9.00", "", "MA",
      "7B", "DEF", "-", " 45 min", ""}},
};

// A timetable that shares designations with the base, SV with a tag against it.
const FileSet annan = {
    {".amn", {"MA Matte  <F:FF0000>", "EN Engelska", "SV<EU>"}},
    {".sig", {"ABC", "GHI Gustav Holm"}},
    {".kla", {"7A", "8A"}},
    {".sal", {"A1", "B2"}},
    // A blank after the first "//SLUT//", as an editor may leave it.
    {".tja",
     {"Önskemål: 2 ", "ABC", "50", "-", "EJ FM", "//SLUT// ", "GHI", "500", "8A", "1 DAG", "OBS", "//SLUT//"}},
    {".sca",
     {// Twice a lesson of the base; the first gives it its note.
      "MA", "7A", "ABC", "A1", " 60 min", "MÅN  8.00", "NOT: Prov", "", "MA", "7A", "ABC", "A1", " 60 min",
      "MÅN  8.00", "NOT: Annan", "",
      // New.
      "EN", "8A", "GHI", "B2", " 40 min", "ONS 10.00", "GRUPP 1 AV 2 KLASS", "VECKOR: 2334", "ID:77", "",
      // A lesson of the base, which takes its students.
      "SV", "7B", "DEF", "-", " 40 min", "TIS  9.00", "ELEVER: ABCD", "",
      // A new block.
      "SPÄRR", "-", "-", "-", " 30 min", "FRE 12.00", ""}},
};

// A set with the base's lists and the given lesson records.
FileSet with_lessons(const QStringList& records) {
    FileSet set;
    // Only the four lists are copied, so every designation in the records resolves and the set has
    // no .ini or .tja file.
    for (const QString extension : {".amn", ".sig", ".kla", ".sal"}) set[extension] = grund.at(extension);
    set[".sca"] = records;
    return set;
}

struct MergeTest : ::testing::Test {
    QTemporaryDir dir;
    TestSession ts;
    Session& session = ts.session;
    Timetable& t = session.timetable;
    // Labels appended by the window hooks, in call order.
    QStringList calls;

    MergeTest() {
        // A fixed clock keeps the results independent of when the test runs.
        session.clock.set_fixed(QDateTime(QDate(2024, 9, 2), QTime(8, 0)));
        // Each hook appends a label, so a test can check the order of unloading, redisplay and
        // busy toggling.
        ts.windows.on_unload_lesson_dialog = [this] { calls << "unload lesson dialog"; };
        ts.windows.on_unload_overview_chart = [this] { calls << "unload overview chart"; };
        session.main_window.display = [this] { calls << "display"; };
        session.overview.show_overview_list = [this] { calls << "rebuild_overview_list"; };
        session.main_window.set_busy = [this](bool busy) { calls << (busy ? "busy" : "not busy"); };
    }

    QString base(const QString& name) const { return dir.filePath(name); }

    // Writes one file per extension and returns the path without an extension, the form used both
    // for opening and for merge list entries.
    QString write(const QString& name, const FileSet& files) {
        for (const auto& [extension, lines] : files) {
            QFile file(base(name) + extension);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(codepage::join_lines(lines));
        }
        return base(name);
    }

    // Opens a set as the base timetable.
    void open(const QString& path) {
        // Dialogs and calls are cleared on both sides of the open, so a test sees only what the
        // merge itself produces.
        ts.dialogs.clear();
        session.command_line_file = path;
        open_timetable(session);
        // Opening a fixture set must raise no dialog; a broken set fails here rather than inside a
        // merge check.
        ASSERT_TRUE(ts.dialogs.shown.isEmpty());
        ts.dialogs.clear();
        calls.clear();
    }

    void set_merge_list(const QStringList& paths) {
        session.settings.merge_list_count = 0;
        // The count is incremented before use, so the first path lands at index 1.
        for (const QString& path : paths) session.settings.merge_list[++session.settings.merge_list_count] = path;
    }

    // Besides collecting texts, this checks that each message carries the merge title and the
    // exclamation icon; collision messages titled otherwise are read through messages() directly.
    QStringList message_texts() const {
        QStringList texts;
        for (const auto& shown : ts.dialogs.messages()) {
            EXPECT_EQ(shown.title, title) << shown.text.toStdString();
            EXPECT_EQ(shown.icon, MessageIcon::Exclamation) << shown.text.toStdString();
            texts << shown.text;
        }
        return texts;
    }

    // Merges the list and expects the whole timetable and the settings back as they were.
    void expect_roll_back(const QStringList& paths) {
        set_merge_list(paths);
        const Timetable before = t;
        const Settings settings = session.settings;
        const QString path = session.timetable_path;
        merge_timetables(session);
        // Timetable::operator== compares the whole timetable, so any field left changed by a
        // failed merge fails here.
        EXPECT_TRUE(t == before);
        EXPECT_TRUE(session.settings == settings);
        EXPECT_EQ(session.timetable_path, path);
        // A merge that was taken back must not leave the cancel flag set.
        EXPECT_FALSE(session.cancel_flag);
    }
};

// Each record has six lines and no day line, so every lesson it gives is unplaced, like the third
// lesson of the base.
QStringList lesson_records(int count, const QString& length) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines << "MA" << "7A" << "ABC" << "A1" << length << "";
    return lines;
}

TEST_F(MergeTest, WithoutABaseTimetableNothingIsMerged) {
    bool dialog = false;
    ts.windows.on_merge_dialog = [&] { dialog = true; };
    // With no path open, the merge shows only a message and never opens the dialog or touches the
    // window.
    merge_timetables(session);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(message_texts(), QStringList{"Använd bara 'Lägg till schema' efter att ett grundschema öppnats."});
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(MergeTest, ACancelledDialogOrAnEmptyListChangesNothing) {
    open(write("grund", grund));
    session.modified = true;
    const Timetable before = t;
    // The first merge is cancelled through the dialog hook; the second runs with the hook removed
    // and an empty list.
    ts.windows.on_merge_dialog = [&] { session.cancel_flag = true; };
    set_merge_list({write("annan", annan)});
    merge_timetables(session);
    set_merge_list({});
    ts.windows.on_merge_dialog = nullptr;
    merge_timetables(session);
    EXPECT_TRUE(t == before);
    // The merge clears the cancel flag that the hook set.
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(session.timetable_path, base("grund"));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
}

TEST_F(MergeTest, ATimetableMergedIntoItselfAddsNothing) {
    for (const QString extension : {".sca", ".amn", ".sig", ".kla", ".sal", ".ini", ".elv", ".tja", ".tim"})
        ASSERT_TRUE(QFile::copy(PLANORA_FIXTURES "/skola/skola" + extension, base("skola") + extension));
    open(base("skola"));
    const Timetable before = t;
    const int16_t last_id = session.settings.last_lesson_id;

    // The upper-case .SCA extension still names the base; merging it adds nothing, yet the path is
    // cleared, the list emptied and the timetable marked modified.
    set_merge_list({base("skola") + ".SCA"});
    merge_timetables(session);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_TRUE(t == before);
    EXPECT_EQ(session.settings.last_lesson_id, last_id);
    EXPECT_EQ(session.timetable_path, "");
    EXPECT_EQ(session.settings.merge_list_count, 0);
    EXPECT_TRUE(session.modified);
}

// A list cut at its limit before, by an edit since mended, does not end a
// merge that keeps every list within its limit.
TEST_F(MergeTest, AListCutEarlierDoesNotEndALaterMerge) {
    for (const QString extension : {".sca", ".amn", ".sig", ".kla", ".sal", ".ini", ".elv", ".tja", ".tim"})
        ASSERT_TRUE(QFile::copy(PLANORA_FIXTURES "/skola/skola" + extension, base("skola") + extension));
    open(base("skola"));
    // A truncation mark left on the timetable does not stop a merge whose lists all fit.
    t.list_truncated = 1;
    set_merge_list({base("skola") + ".SCA"});
    merge_timetables(session);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(session.settings.merge_list_count, 0);
}

TEST_F(MergeTest, TimetablesSharingDesignationsAddOnlyWhatIsNew) {
    open(write("grund", grund));
    const Timetable before = t;
    // The undo entry pushed here is gone after the merge (see undo_entry_count below).
    push_undo(session, 1, undo_moved, 1);

    set_merge_list({write("annan", annan)});
    merge_timetables(session);
    // The week message comes from the VECKOR line of annan's EN lesson.
    EXPECT_EQ(message_texts(), QStringList{"Schemafilen innehåller lektioner som schemalagts för vissa veckor.\r\n"
                                           "Inställningen i Planora.ini är dock inte gjord för periodvis "
                                           "schemaläggning.\r\nÄndra i Planora.ini om du vill att alla lektioner "
                                           "ska visas."});

    // A designation that exists keeps the base's line, its colour included.
    EXPECT_EQ(t.subject_list_text, "MA Matematik  <F:0000FF>\r\nSV Svenska\r\nEN Engelska\r\n");
    EXPECT_EQ(t.subject_colours[1], before.subject_colours[1]);
    EXPECT_EQ(t.staff_list_text, "ABC Anna Berg\r\nDEF Erik Fors\r\nGHI Gustav Holm\r\n");
    EXPECT_EQ(t.class_list_text, "7A\r\n7B\r\n8A\r\n");
    EXPECT_EQ(t.room_list_text, "A1\r\nB2\r\n");
    EXPECT_EQ(t.staff_count, 3);

    // The wishes of a staff member with a row are passed over; the next are read.
    ASSERT_EQ(t.staff_detail_count, 2);
    EXPECT_EQ(t.staff_details[1], before.staff_details[1]);
    EXPECT_EQ(t.staff_details[2], (StaffDetailRecord{"GHI", "50", "8A", "1 DAG\r\nOBS"}));
    // The staff conditions are compiled from the wishes again.
    EXPECT_EQ(t.staff_conditions[1], "011111111111115");
    EXPECT_EQ(t.staff_conditions[3], "111111111111111");

    // Duplicates are dropped; the base lessons without note or students take theirs.
    ASSERT_EQ(t.lesson_count, 5);
    EXPECT_EQ(t.lesson_notes[1], "Prov");
    EXPECT_EQ(t.lesson_added_students[2], "ABCD");
    EXPECT_EQ(t.lesson_notes[3], "");
    EXPECT_EQ(t.lesson_classes[4], "003X");
    EXPECT_EQ(t.lesson_staff[4], "003X");
    EXPECT_EQ(t.lesson_rooms[4], "002X");
    EXPECT_EQ(t.lesson_weeks[4], "2334");
    EXPECT_EQ(t.lesson_table[4][col_group_code], 11);
    // ONS is stored as day 3, where MÅN is day 1 in the collision test.
    EXPECT_EQ(t.lesson_table[4][col_day], 3);
    // The SPÄRR record becomes a block lesson under block_subject.
    EXPECT_EQ(t.lesson_table[5][col_subject], block_subject);
    EXPECT_EQ(t.subject_designations[block_subject], "SPÄRR");
    // New lessons get new ids; the ids of the dropped ones are handed back.
    EXPECT_EQ(t.lesson_table[4][col_lesson_id], 4);
    EXPECT_EQ(t.lesson_table[5][col_lesson_id], 5);
    EXPECT_EQ(session.settings.last_lesson_id, 5);

    // The merged timetable has no path and no merge list, and is unsaved.
    EXPECT_EQ(session.timetable_path, "");
    EXPECT_EQ(session.settings.merge_list_count, 0);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(undo_entry_count(t), 0);
    // The merge toggles busy once, unloads the lesson dialog and overview chart before redisplay,
    // then toggles busy again around the overview list rebuild.
    EXPECT_EQ(calls, QStringList({"busy", "not busy", "unload lesson dialog", "unload overview chart", "display", "busy",
                                  "rebuild_overview_list", "not busy"}));
    ts.dialogs.answers = {Answer::Cancel};
    // The merged timetable is unsaved, so quitting asks; Cancel keeps the program running.
    EXPECT_FALSE(quit_program(session));
}

TEST_F(MergeTest, CollisionsAskAtTheFirstAndEveryFifth) {
    open(write("grund", grund));
    QStringList colliding;
    // Six SV lessons for 7A at MÅN 8.00 each collide with the base MA lesson of 7A at that time.
    for (int length : {20, 25, 30, 35, 40, 45})
        colliding << "SV" << "7A" << "-" << "-" << QString::number(length) << "MÅN  8.00" << "";
    const QString krock = write("krock", with_lessons(colliding));

    // No at the fifth collision takes the whole merge back.
    ts.dialogs.answers = {Answer::Yes, Answer::No};
    expect_roll_back({krock});
    const QString question = "Vill du fortsätta inläsningen av nya lektioner trots kollisioner?";
    EXPECT_EQ(ts.dialogs.count(question), 2);
    EXPECT_EQ(ts.dialogs.messages().size(), 5);
    for (const auto& shown : ts.dialogs.messages()) EXPECT_EQ(shown.title, "Kollision");
    EXPECT_EQ(ts.dialogs.shown[1].title, title);
    EXPECT_EQ(ts.dialogs.shown[1].icon, MessageIcon::Exclamation);

    // Yes both times keeps the colliding lessons where the file put them.
    ts.dialogs.clear();
    // Six collisions give six messages but still two questions. The lessons grow from 3 to 9, and
    // the last keeps MÅN as day 1.
    ts.dialogs.answers = {Answer::Yes, Answer::Yes};
    merge_timetables(session);
    EXPECT_EQ(ts.dialogs.count(question), 2);
    EXPECT_EQ(ts.dialogs.messages().size(), 6);
    EXPECT_EQ(t.lesson_count, 9);
    EXPECT_EQ(t.lesson_table[9][col_day], 1);
    EXPECT_EQ(session.status_word, 0);

    // No at the first collision ends the merge at once.
    open(base("grund"));
    ts.dialogs.answers = {Answer::No};
    expect_roll_back({krock});
    EXPECT_EQ(ts.dialogs.shown.size(), 2);
}

TEST_F(MergeTest, TheLessonLimitTakesTheWholeMergeBack) {
    FileSet big = grund;
    // 3999 lessons in the base leave room for one more, so the second lesson of tva breaks the
    // 4000 limit.
    big[".sca"] = lesson_records(3999, " 45 min");
    open(write("stor", big));
    ASSERT_EQ(t.lesson_count, 3999);
    session.modified = false;
    const QString tva = write("tva", with_lessons(lesson_records(1, " 50 min") + lesson_records(1, " 55 min")));

    expect_roll_back({tva});
    EXPECT_EQ(message_texts(), QStringList({"Programmet är dimensionerat för högst 4000 lektioner.\r\nInläsning av "
                                            "schemat avbryts.",
                                            tva + "\r\nSammanslagningen avbryts."}));
    EXPECT_EQ(t.lesson_count, 3999);
    // Row 4000, used briefly by tva's first lesson, is left blank, and the modified flag stays
    // false.
    EXPECT_TRUE(t.lesson_notes[4000].isEmpty());
    EXPECT_EQ(t.lesson_table[4000][col_length], 0);
    EXPECT_FALSE(session.modified);
}

TEST_F(MergeTest, AFailureInTheSecondTimetableTakesTheFirstBackToo) {
    open(write("grund", grund));
    session.modified = true;
    QStringList subject_box;
    session.main_window.refill_subject_box = [&](const QStringList& keys, const QString& text) {
        subject_box = keys;
        subject_box << text;
    };
    const QString first = write("annan", annan);
    // The second record names class 9Z, which no class list holds.
    FileSet broken = with_lessons({"TY", "7A", "ABC", "-", " 40 min", "", "TY", "9Z", "ABC", "-", " 40 min", ""});
    broken[".amn"] << "TY Tyska";
    broken[".tja"] = QStringList{"Önskemål: 1", "XYZ", "", "", "//SLUT//"};
    const QString second = write("trasig", broken);
    // The third path does not exist; the failure in the second file ends the merge before it is
    // reached.
    expect_roll_back({first, second, base("saknas")});
    // The first message, raised by annan's week lesson, is skipped.
    EXPECT_EQ(message_texts().mid(1), QStringList({"Klassbeteckning 9Z i schemafil saknas i klasslistan.",
                                                   second + "\r\nSchemafil och listor stämmer inte med varandra! "
                                                            "\r\nSammanslagningen avbryts."}));
    EXPECT_TRUE(session.modified);
    // The merge list survives the failure with all three entries.
    EXPECT_EQ(session.settings.merge_list_count, 3);
    // The main window shows the lists as they were.
    EXPECT_EQ(subject_box, QStringList({"MA", "SV", "MA"}));
    EXPECT_EQ(calls.mid(calls.size() - 6), QStringList({"unload lesson dialog", "unload overview chart", "display", "busy",
                                                        "rebuild_overview_list", "not busy"}));
}

TEST_F(MergeTest, EveryFaultOfARecordTakesTheMergeBackWithItsMessage) {
    // Faults where a designation or a field does not match the lists get this ending; the others
    // get the shorter one below.
    const QString lists_fault = "\r\nSchemafil och listor stämmer inte med varandra! \r\nSammanslagningen avbryts.";
    const QString other_fault = "\r\nSammanslagningen avbryts.";
    const struct {
        QStringList record;
        QString message;
        QString fault;
    } cases[] = {
        {{"XX", "7A", "ABC", "A1", "40"}, "Ämnesbeteckning XX i schemafil saknas i ämneslistan.", lists_fault},
        {{"MA", "7A 9Z", "ABC", "A1", "40"}, "Klassbeteckning 9Z i schemafil saknas i klasslistan.", lists_fault},
        {{"MA", "7A", "ABC,ZZZ", "A1", "40"}, "Signatur ZZZ i schemafil saknas i personallistan.", lists_fault},
        {{"MA", "7A", "ABC", "Q9", "40"}, "Beteckning Q9 i schemafil saknas i sals-/platslistan.", lists_fault},
        {{"MA", "7A", "", "A1", "40"}, "Fel i schemafil.", lists_fault},
        {{"MA", "7A", "ABC", "A1", " 3 min"}, "Felaktig lektionslängd i schemafil.", other_fault},
        {{"MA", "7A", "ABC", "A1", "40", "GRUPP HALVA"}, "Felaktig form på gruppangivelse i schemafil.", other_fault},
        {{"MA", "7A", "ABC", "A1", "40", "XYZ 8.00"}, "Fel i schemafil: XYZ 8.00", other_fault},
    };
    open(write("grund", grund));
    for (const auto& c : cases) {
        ts.dialogs.clear();
        // A good new lesson first, so that the failure comes part-way.
        const QString other = write("fel", with_lessons(QStringList{"SV", "7B", "-", "-", "20", "ONS 10.00", ""} + c.record));
        expect_roll_back({other});
        EXPECT_EQ(message_texts(), QStringList({c.message, other + c.fault})) << c.message.toStdString();
    }
}

TEST_F(MergeTest, ANewLessonFindsItsRowEmpty) {
    open(write("grund", grund));
    // What an earlier use left above the last lesson.
    t.lesson_notes[4] = "gammal";
    t.lesson_weeks[4] = "2334";
    t.lesson_added_students[4] = "WXYZ";
    t.lesson_table[4][col_group_code] = 12;
    t.lesson_table[4][col_day] = 2;
    set_merge_list({write("ny", with_lessons({"SV", "7A", "ABC", "A1", "40", ""}))});
    merge_timetables(session);
    ASSERT_EQ(t.lesson_count, 4);
    EXPECT_EQ(t.lesson_notes[4], "");
    EXPECT_EQ(t.lesson_weeks[4], "");
    EXPECT_EQ(t.lesson_added_students[4], "");
    EXPECT_EQ(t.lesson_table[4][col_group_code], 0);
    EXPECT_EQ(t.lesson_table[4][col_day], 0);
}

TEST_F(MergeTest, MissingFilesAreReportedAndTheRestIsMerged) {
    // glest has no .amn or .sig, and its lesson names MA, which only the base's list holds.
    const FileSet glest = {{".kla", {"9C"}}, {".sal", {"C3"}}, {".tja", {"Önskemål: 1", "GHI", "90", "", "//SLUT//"}}};
    const struct {
        int16_t staff_only_mode;
        bool with_lessons;
        QString listed;
        QString classes;
    } cases[] = {
        {0, true, "ämnen (.amn)\r\nsignaturer (.sig) \r\n", "7A\r\n7B\r\n9C\r\n"},
        {1, true, "ämnen (.amn)\r\nsignaturer (.sig) \r\n", "7A\r\n7B\r\n9C\r\n"},
        {0, false, "ämnen (.amn)\r\nsignaturer (.sig) \r\nschema (.sca)", "7A\r\n7B\r\n9C\r\n"},
    };
    for (const auto& c : cases) {
        open(write("grund", grund));
        session.settings.staff_only_mode = c.staff_only_mode;
        FileSet other = glest;
        if (c.with_lessons) other[".sca"] = QStringList{"MA", "-", "-", "C3", "30", ""};
        // write only creates the files it is given, so a .sca left by an earlier case is removed
        // first.
        QFile::remove(base("glest") + ".sca");
        set_merge_list({write("glest", other)});
        merge_timetables(session);
        EXPECT_EQ(message_texts(), QStringList{"Vid inläsning av " + base("glest") +
                                               "\r\ngick det inte att hitta/läsa följande filer eller så var de "
                                               "tomma:\r\n\r\n" + c.listed});
        EXPECT_EQ(t.class_list_text, c.classes);
        EXPECT_EQ(t.room_list_text, "A1\r\nC3\r\n");
        // GHI's wishes are added to the base's one record.
        EXPECT_EQ(t.staff_detail_count, 2);
        EXPECT_EQ(t.lesson_count, c.with_lessons ? 4 : 3);
        EXPECT_EQ(session.timetable_path, "");
    }
}

// Lessons in staff-only mode may name classes; the merge brings their classes along.
TEST_F(MergeTest, StaffOnlyModeMergesTheClassesThatLessonsName) {
    open(write("grund", grund));
    session.settings.staff_only_mode = 1;
    set_merge_list({write("annan", annan)});
    merge_timetables(session);
    EXPECT_EQ(t.class_list_text, "7A\r\n7B\r\n8A\r\n");
    EXPECT_EQ(t.lesson_count, 5);
    // list_lesson_classes gives the designations of the new lesson's classes.
    EXPECT_EQ(list_lesson_classes(t, 4), "8A");
}

TEST_F(MergeTest, StaffWishesStayWithinTheirTableAndAFileCutShortAddsNone) {
    open(write("grund", grund));
    // With 199 records filled, one slot is left below the limit of 200.
    t.staff_detail_count = 199;
    for (int row = 2; row <= 199; ++row) t.staff_details[row].signature = "S" + QString::number(row);
    FileSet wishes = with_lessons({});
    wishes[".tja"] = QStringList{"Önskemål: 3", "GHI", "50", "", "//SLUT//", "JKL", "60", "", "//SLUT//",
                                 "MNO", "70", "", "EJ FM"};
    const QString more = write("fler", wishes);
    set_merge_list({more});
    merge_timetables(session);
    EXPECT_EQ(t.staff_detail_count, 200);
    EXPECT_EQ(t.staff_details[200].signature, "GHI");
    EXPECT_EQ(message_texts(), QStringList{"Tjänstefördelningen rymmer högst 200 personer med önskemål. Önskemålen för "
                                      "2 personer i " + more + " har inte lagts till."});

    open(base("grund"));
    FileSet cut = with_lessons({"SV", "7A", "ABC", "A1", "40", ""});
    // The count promises two records but the file ends inside the second, so no wishes are added;
    // the lessons are still merged.
    cut[".tja"] = QStringList{"Önskemål: 2", "GHI", "50", "8A", "//SLUT//", "JKL", "60"};
    const QString cut_short = write("kort", cut);
    set_merge_list({cut_short});
    merge_timetables(session);
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_EQ(t.staff_details[2], StaffDetailRecord{});
    EXPECT_EQ(t.lesson_count, 4);

    // A count edited by hand that says more than the section holds ends
    // at the posts that follow, which are no staff member's wishes.
    open(base("grund"));
    cut[".tja"] = QStringList{"Önskemål: 3", "GHI", "50", "8A", "//SLUT//", "Poster: 1", "GHI", "SV", "8A", "60", ""};
    set_merge_list({write("fel", cut)});
    merge_timetables(session);
    ASSERT_EQ(t.staff_detail_count, 2);
    EXPECT_EQ(t.staff_details[2], (StaffDetailRecord{"GHI", "50", "8A", QString()}));

    // One that says less is read on to those posts.
    open(base("grund"));
    cut[".tja"] = QStringList{"Önskemål: 1", "GHI", "50", "8A", "//SLUT//", "JKL", "60", "", "EJ FM", "//SLUT//", "",
                              "Poster: 1",   "GHI", "SV", "8A", "60",       ""};
    set_merge_list({write("lag", cut)});
    merge_timetables(session);
    ASSERT_EQ(t.staff_detail_count, 3);
    EXPECT_EQ(t.staff_details[3], (StaffDetailRecord{"JKL", "60", "", "EJ FM"}));

    // A count of twenty digits promises more than any file holds.
    open(base("grund"));
    // The GHI record present is not added either, yet the lesson is merged.
    cut[".tja"] = QStringList{"Önskemål: 99999999999999999999", "GHI", "50", "8A", "//SLUT//"};
    set_merge_list({write("stor", cut)});
    merge_timetables(session);
    EXPECT_EQ(t.staff_detail_count, 1);
    EXPECT_EQ(t.lesson_count, 4);
}

TEST_F(MergeTest, TheMergeListHoldsTwentyDistinctPaths) {
    // "A B" is not kept, as index 2 holds x.sca; the first 18 of the s entries fill the list to
    // 20, and the false return marks the cut.
    QStringList lines{"", "  a,b  ", "A B", "x.sca"};
    for (int i = 1; i <= 20; ++i) lines << "s" + QString::number(i);
    EXPECT_FALSE(store_merge_list(session, lines.join("\r\n")));
    EXPECT_EQ(session.settings.merge_list_count, 20);
    EXPECT_EQ(session.settings.merge_list[1], "a,b");
    EXPECT_EQ(session.settings.merge_list[2], "x.sca");
    EXPECT_EQ(session.settings.merge_list[20], "s18");
    EXPECT_EQ(message_texts(), QStringList{"Högst 20 scheman kan läggas till. Bara de 20 första i listan har tagits med."});
    // merge_list_text joins the entries with CRLF, one line each.
    EXPECT_EQ(merge_list_text(session.settings).split(crlf).size(), 20);

    // A picked file joins the list unless it is there or the list is full.
    ts.dialogs.clear();
    // X.SCA is already listed as x.sca and is rejected silently; ny.sca is rejected because the
    // list is full, and only that raises a message.
    ts.dialogs.file_names = {"X.SCA", "ny.sca"};
    EXPECT_FALSE(browse_merge_list(session));
    EXPECT_FALSE(browse_merge_list(session));
    EXPECT_EQ(message_texts(), QStringList{"Högst 20 scheman kan läggas till. ny.sca har inte lagts till i listan."});
    // Lines ending in a lone LF are accepted too; the stored list then has room, so the picked
    // file joins it.
    ASSERT_TRUE(store_merge_list(session, "a\nb"));
    ts.dialogs.file_names = {"/skolor/c.sca"};
    EXPECT_TRUE(browse_merge_list(session));
    EXPECT_EQ(merge_list_text(session.settings), "a\r\nb\r\n/skolor/c.sca");
}

}  // namespace
