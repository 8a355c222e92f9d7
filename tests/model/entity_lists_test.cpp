/*
 * Checks how the subject, class, staff and room lists are read from their texts into the session's
 * timetable. The cases cover limits and truncation messages, how each line is cut into designation
 * and rest, and reports of duplicate and cross-list designations. Further cases cover subject tags
 * and colours, staff service minutes, rebuilding the subject list, refilling the window's boxes,
 * reading list files, and resetting to a fresh value. A TestSession records dialogs and window
 * callbacks, so each test compares what was shown. The ListKind table lets one loop run the same
 * checks on all four parsers through pointers to members.
 */
#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "support/test_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Lines prefix1..prefixN, with empty and blank lines between them that must not count.
QString numbered_lines(const QString& prefix, int n) {
    QString text;
    // After each seventh line an empty line and a line of three blanks follow; n = 14 gives 14
    // entries over 18 lines.
    for (int i = 1; i <= n; ++i)
        text += prefix + QString::number(i) + crlf + (i % 7 == 0 ? QStringLiteral("\r\n   \r\n") : QString());
    return text;
}

// One row per list kind: its parser, pointers to the list's text and count on EntityLists, the
// entry limit, and the message and title expected once the limit is passed.
struct ListKind {
    const char* name;
    void (*parse)(Session&);
    QString EntityLists::*text;
    int16_t EntityLists::*count;
    int limit;
    QString limit_message;
    QString limit_title;
};

// Messages and titles are compared character for character, blanks included.
const ListKind list_kinds[] = {
    {"subjects", parse_subject_list, &EntityLists::subject_list_text, &EntityLists::subject_count, 499,
     QStringLiteral("Programmet är dimensionerat för högst  499 ämnen."), QStringLiteral("Ämneslistan")},
    {"classes", parse_class_list, &EntityLists::class_list_text, &EntityLists::class_count, 100,
     QStringLiteral("Programmet är dimensionerat för högst 100 klasser."), QStringLiteral("Klasslistan")},
    {"staff", parse_staff_list, &EntityLists::staff_list_text, &EntityLists::staff_count, 200,
     QStringLiteral("Programmet är dimensionerat för högst 200 personal."), QStringLiteral("Personallistan")},
    {"rooms", parse_room_list, &EntityLists::room_list_text, &EntityLists::room_count, 100,
     QStringLiteral("Programmet är dimensionerat för högst 100 salar."), QStringLiteral("Salslistan")},
};

// An entry removed from its list is current no longer, also while another
// kind is shown: a quick lesson would name a class that is gone.
TEST(EntityLists, AShortenedListLeavesNoCurrentEntryPastIt) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.class_list_text = QStringLiteral("7A\r\n7B\r\n7AB\r\n");
    parse_class_list(ts.session);
    ts.session.view.view_kind = view_staff;
    t.current_class = 3;
    t.class_list_text = QStringLiteral("7A\r\n7B\r\n");
    parse_class_list(ts.session);
    // Class 3 is past the new count of 2, so it goes back to 0 even though the staff view is
    // shown.
    EXPECT_EQ(t.current_class, 0);
    t.current_class = 2;
    t.class_list_text = QStringLiteral("7A\r\n7B\r\n7C\r\n");
    parse_class_list(ts.session);
    // A current class still inside the list is kept.
    EXPECT_EQ(t.current_class, 2);
}

TEST(EntityLists, ListsAreReadWholeUpToTheirLimit) {
    for (const ListKind& kind : list_kinds) {
        TestSession ts;
        ts.session.timetable.*kind.text = numbered_lines(QStringLiteral("E"), kind.limit);
        kind.parse(ts.session);
        // Exactly the limit, with blank lines between entries, is read whole: no truncation mark
        // and no dialog.
        EXPECT_EQ(ts.session.timetable.*kind.count, kind.limit) << kind.name;
        EXPECT_EQ(ts.session.timetable.list_truncated, 0) << kind.name;
        EXPECT_TRUE(ts.dialogs.shown.isEmpty()) << kind.name;
    }
}

// A copy of a designation or name that grows (a caption, a line of a list)
// has room for its own characters and two kilobytes more at most,
// wherever the text stands among the list's others.
TEST(EntityLists, AGrownCopyOfAListTextTakesLittleRoom) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.subject_list_text = numbered_lines(QStringLiteral("Ä"), 499);
    t.class_list_text = numbered_lines(QStringLiteral("K"), 100);
    // Staff lines get a name after the signature, so staff_names is filled too.
    t.staff_list_text = numbered_lines(QStringLiteral("P"), 200).replace(crlf, QStringLiteral(" Eva Ek") + crlf);
    t.room_list_text = numbered_lines(QStringLiteral("S"), 100);
    for (const ListKind& kind : list_kinds) kind.parse(ts.session);
    std::vector<const QString*> texts;
    for (int i = 1; i <= 499; ++i) texts.push_back(&t.subject_designations[i]);
    for (int i = 1; i <= 100; ++i) texts.push_back(&t.class_designations[i]);
    for (int i = 1; i <= 200; ++i) texts.push_back(&t.staff_signatures[i]);
    for (int i = 1; i <= 200; ++i) texts.push_back(&t.staff_names[i]);
    for (int i = 1; i <= 100; ++i) texts.push_back(&t.room_designations[i]);
    for (const QString* text : texts) {
        ASSERT_FALSE(text->isEmpty());
        // The sum is a new string built from the stored text; its capacity, counted in UTF-16
        // units, must stay under 1100 for every entry, first to last.
        EXPECT_LT((*text + QStringLiteral("  ")).capacity(), 1100) << qPrintable(*text);
    }
}

TEST(EntityLists, ALineBeyondTheLimitStopsTheReadingWithOneMessage) {
    for (const ListKind& kind : list_kinds) {
        TestSession ts;
        // Three lines past the limit: the count stops at the limit and list_truncated is set.
        ts.session.timetable.*kind.text = numbered_lines(QStringLiteral("E"), kind.limit + 3);
        kind.parse(ts.session);
        const Timetable& t = ts.session.timetable;
        EXPECT_EQ(t.*kind.count, kind.limit) << kind.name;
        EXPECT_EQ(t.list_truncated, 1) << kind.name;
        ASSERT_EQ(ts.dialogs.shown.size(), 1) << kind.name;
        // One message only, however many lines are left, made of the limit sentence and a line
        // saying the reading stops.
        EXPECT_EQ(ts.dialogs.shown[0].text, kind.limit_message + crlf + QStringLiteral("Inläsning av listan avbryts."));
        EXPECT_EQ(ts.dialogs.shown[0].title, kind.limit_title);
        EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
    }
    // The block subject above the last entry is left alone.
    TestSession ts;
    ts.session.timetable.subject_designations[block_subject] = QStringLiteral("SPÄRR");
    // With 500 lines, entry 499 is the last one read, and the block subject's designation is not
    // overwritten.
    ts.session.timetable.subject_list_text = numbered_lines(QStringLiteral("E"), 500);
    parse_subject_list(ts.session);
    EXPECT_EQ(ts.session.timetable.subject_designations[499], QStringLiteral("E499"));
    EXPECT_EQ(ts.session.timetable.subject_designations[block_subject], QStringLiteral("SPÄRR"));
}

// Each line is cut into its designation and the rest as the general field
// reader cuts it, null and empty rest apart: no separator leaves no rest, a
// separator at the end an empty one. Subject lines cut before their tags.
TEST(EntityLists, LinesAreCutAsTheFieldReaderCutsThem) {
    // Separators (commas and blanks) at every position and in runs, non-ASCII letters, and a tab.
    const QStringList lines = {
        QStringLiteral("A"),         QStringLiteral("A,"),          QStringLiteral("A ,"),
        QStringLiteral("A , , B"),   QStringLiteral(",A"),          QStringLiteral(",,A b"),
        QStringLiteral("A  B  C"),   QStringLiteral("A,,,"),        QStringLiteral("A, ,"),
        QStringLiteral("AB,CD EF"),  QStringLiteral("Å ö,ä"),       QStringLiteral("A ,,, B ,"),
        QStringLiteral("A\tB"),     QStringLiteral(", ,"),
    };
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.class_list_text = lines.join(crlf);
    // Subjects take the first ten lines plus two with tags: one after a blank, one glued to the
    // designation.
    t.subject_list_text = (lines.mid(0, 10) + QStringList{QStringLiteral("M matte <EK"), QStringLiteral("N<EU")})
                              .join(crlf);
    parse_class_list(ts.session);
    parse_subject_list(ts.session);
    ASSERT_EQ(t.class_count, lines.size());
    for (int j = 1; j <= t.class_count; ++j) {
        const SplitResult expected = split_fields(lines[j - 1]);
        // For each of these lines the written designation is not null.
        EXPECT_EQ(t.class_designations_as_written[j], expected.split_first) << j;
        EXPECT_FALSE(t.class_designations_as_written[j].isNull()) << j;
        // The description is null just when split_fields gives no rest: A has none, A, has an
        // empty one.
        EXPECT_EQ(t.class_descriptions[j], expected.split_rest) << j;
        EXPECT_EQ(t.class_descriptions[j].isNull(), expected.split_rest.isNull()) << j;
    }
    ASSERT_EQ(t.subject_count, 12);
    for (int j = 1; j <= 10; ++j) {
        const SplitResult expected = split_fields(lines[j - 1]);
        EXPECT_EQ(t.subject_designations_as_written[j], expected.split_first) << j;
        // A subject without rest takes its key, the upper-cased designation, as its full name.
        EXPECT_EQ(t.subject_full_names[j], expected.split_rest.isEmpty() ? t.subject_designations[j] : expected.split_rest) << j;
    }
    EXPECT_EQ(t.subject_designations_as_written[11], QStringLiteral("M"));
    EXPECT_EQ(t.subject_full_names[11], QStringLiteral("matte"));
    // An EK tag cut off at the line's end still sets the no-check mark and is taken out of the
    // name.
    EXPECT_EQ(t.subject_no_collision_check[11], 1);
    EXPECT_EQ(t.subject_designations_as_written[12], QStringLiteral("N"));
    // In N<EU the tag is cut from the designation with no blank before it, and the name falls back
    // to N.
    EXPECT_EQ(t.subject_full_names[12], QStringLiteral("N"));
}

TEST(EntityLists, DesignationsWrittenTwiceAreReportedAndKept) {
    // The lines MA, ma, SV and Ma hold one designation three times once upper-cased; the class
    // list reports it twice, the others three times, and every kind keeps all four entries.
    const struct {
        const ListKind& kind;
        QString message;
        int messages;
    } cases[] = {
        {list_kinds[0], QStringLiteral("Beteckningen MA är använd flera gånger i ämneslistan."), 3},
        {list_kinds[1], QStringLiteral("Beteckningen MA är använd flera gånger i klasslistan."), 2},
        {list_kinds[2], QStringLiteral("Signaturen MA är använd flera gånger i signaturlistan."), 3},
        {list_kinds[3], QStringLiteral("Beteckningen MA är använd flera gånger."), 3},
    };
    for (const auto& c : cases) {
        TestSession ts;
        ts.session.timetable.*c.kind.text = QStringLiteral("MA första\r\nma, andra\r\nSV\r\nMa tredje");
        c.kind.parse(ts.session);
        EXPECT_EQ(ts.session.timetable.*c.kind.count, 4) << c.kind.name;
        EXPECT_EQ(ts.dialogs.count(c.message), c.messages) << c.kind.name;
        EXPECT_EQ(ts.dialogs.shown.size(), c.messages) << c.kind.name;
        for (const auto& shown : ts.dialogs.shown) EXPECT_EQ(shown.title, QStringLiteral("Fel i lista"));
    }
}

TEST(EntityLists, AClassAndASignatureWithTheSameDesignationAreReportedByBothLists) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.staff_list_text = QStringLiteral("7a Anna Ek");
    t.class_list_text = QStringLiteral("7A\r\n8B");
    parse_staff_list(ts.session);
    // With no class list read, the signature has nothing to clash with.
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());

    parse_class_list(ts.session);
    parse_staff_list(ts.session);
    // Once both lists are read, each reports the shared 7A, upper-cased, from its own side; both
    // keep their entries and cancel_flag stays clear.
    ASSERT_EQ(ts.dialogs.shown.size(), 2);
    EXPECT_EQ(ts.dialogs.shown[0].text,
              QStringLiteral("Klasslistan:\r\nBeteckningen 7A är redan använd för en signatur."));
    EXPECT_EQ(ts.dialogs.shown[1].text,
              QStringLiteral("Personallistan:\r\nBeteckningen 7A är redan använd för en klass."));
    for (const auto& shown : ts.dialogs.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Dubbel användning av beteckning"));
    EXPECT_EQ(t.class_count, 2);
    EXPECT_EQ(t.staff_count, 1);
    EXPECT_FALSE(ts.session.cancel_flag);
}

TEST(EntityLists, DesignationClashTestsTheListsOfTheMaskInOrder) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    Settings& s = ts.session.settings;
    t.class_list_text = QStringLiteral("K\r\nX");
    t.staff_list_text = QStringLiteral("P\r\nX");
    t.room_list_text = QStringLiteral("S");
    parse_class_list(ts.session);
    parse_staff_list(ts.session);
    parse_room_list(ts.session);
    // The settings add work unit AE and work team AL to the designations read above.
    s.work_units[1] = {QStringLiteral("AE"), QStringLiteral("K")};
    s.work_unit_count = 1;
    s.work_teams[1] = {QStringLiteral("AL"), QStringLiteral("P")};
    s.work_team_count = 1;
    ts.dialogs.clear();

    // Mask bits, as the cases show: 1 classes, 2 signatures, 4 rooms, 8 work units, 16 work teams,
    // 31 all. A designation found only under an unset bit is no clash. X, in classes and staff, is
    // reported as a class when both bits are set. Lower-case k does not match K.
    const struct {
        const char* designation;
        int mask;
        const char* kind;  // nullptr: no clash
    } cases[] = {
        {"K", 31, "en klass."}, {"K", 30, nullptr},           {"P", 2, "en signatur."}, {"P", 29, nullptr},
        {"S", 4, "en sal."},    {"AE", 8, "en arbetsenhet."}, {"AE", 23, nullptr},      {"AL", 16, "ett arbetslag."},
        {"AL", 15, nullptr},    {"X", 3, "en klass."},        {"X", 2, "en signatur."}, {"k", 31, nullptr},
    };
    for (const auto& c : cases) {
        ts.dialogs.clear();
        // The flag starts opposite to the outcome, so the check must write false when nothing
        // clashes and true on a clash.
        ts.session.cancel_flag = c.kind == nullptr;
        QString context = QStringLiteral("Salsbyte:");
        check_designation_clash(ts.session.timetable, ts.session.settings, ts.session.dialogs, ts.session.cancel_flag,
                                QString::fromUtf8(c.designation), context, c.mask);
        const QString sentence = QStringLiteral("Salsbyte:\r\nBeteckningen ") + QString::fromUtf8(c.designation) +
                                 QStringLiteral(" är redan använd för ");
        // The sentence is added to the context after a line break whether or not a clash is found.
        EXPECT_EQ(context, sentence) << c.designation << " " << c.mask;
        EXPECT_EQ(ts.session.cancel_flag, c.kind != nullptr) << c.designation << " " << c.mask;
        if (c.kind == nullptr) {
            EXPECT_TRUE(ts.dialogs.shown.isEmpty()) << c.designation << " " << c.mask;
        } else {
            ASSERT_EQ(ts.dialogs.shown.size(), 1) << c.designation << " " << c.mask;
            EXPECT_EQ(ts.dialogs.shown[0].text, sentence + QString::fromUtf8(c.kind));
        }
    }
    // An empty context gets no line break before the sentence.
    QString context;
    check_designation_clash(ts.session.timetable, ts.session.settings, ts.session.dialogs, ts.session.cancel_flag,
                            QStringLiteral("S"), context, clash_rooms);
    EXPECT_EQ(context, QStringLiteral("Beteckningen S är redan använd för "));
}

TEST(EntityLists, SubjectLinesGiveKeyNameAndTags) {
    const int32_t default_colour = -1;
    // AT and EU set the kind (-1 and 1) and EK the no-check mark, in any case; FÄRG: and <F: give
    // a chosen colour only in capitals; GRÅ: and <G: give a grey. An empty <F:> gives no colour,
    // while <F:000000> is a chosen black.
    const struct {
        const char* line;
        const char* key;
        const char* as_written;
        const char* full_name;
        int kind;
        int no_check;
        int32_t chosen_colour;
        bool has_colour;
        int32_t colour;  // default_colour: the palette's entry
        int32_t grey;
    } cases[] = {
        {"MA Matematik <EU> <AT>", "MA", "MA", "Matematik", -1, 0, 0, false, default_colour, 0},
        {"ma matematik <eu>", "MA", "ma", "matematik", 1, 0, 0, false, default_colour, 0},
        {"sv Svenska färg: 0000FF", "SV", "sv", "Svenska färg: 0000FF", 0, 0, 0, false, default_colour, 0},
        {"EN Engelska FÄRG:0000FF", "EN", "EN", "Engelska", 0, 0, 255, true, 255, 0},
        {"TK, Teknik <F:00ff00> FÄRG:ff0000", "TK", "TK", "Teknik <F:00ff00>", 0, 0, 0xFF0000, true, 0xFF0000, 0},
        {"BI <F:>", "BI", "BI", "BI", 0, 0, 0, false, 0, 0},
        {"KE Kemi <F:000000>", "KE", "KE", "Kemi", 0, 0, 0, true, 0, 0},
        {"HI Historia <F:8000>", "HI", "HI", "Historia", 0, 0, 0x8000, true, 0x8000, 0},
        {"FY Fysik <ek> <G:80", "FY", "FY", "Fysik", 0, 1, 0, false, default_colour, 0x80},
        {"ID Idrott GRÅ:1f <G:22>", "ID", "ID", "Idrott", 0, 0, 0, false, default_colour, 0x1F},
        {"SL<EK>slöjd", "SL", "SL", "SL", 0, 1, 0, false, default_colour, 0},
        {"  sl <Ek>slöjd  ", "SL", "sl", "SL", 0, 1, 0, false, default_colour, 0},
        // Tags matched as written where they must be, the first of repeats,
        // the long form before the short one, and a tag cut off at the end.
        {"MU Musik <f:00ff00> <E", "MU", "MU", "Musik <f:00ff00> <E", 0, 0, 0, false, default_colour, 0},
        {"DA Dans FÄRG FÄRG:00FF00 <<at", "DA", "DA", "Dans FÄRG", -1, 0, 0xFF00, true, 0xFF00, 0},
        {"GE <G:1 GRÅ:", "GE", "GE", "<G:1", 0, 0, 0, false, default_colour, 0},
    };
    for (const auto& c : cases) {
        TestSession ts;
        Timetable& t = ts.session.timetable;
        // A first subject XX puts the tested line at entry 2, so its default colour is palette
        // entry 2.
        t.subject_list_text = QStringLiteral("XX\r\n") + QString::fromUtf8(c.line);
        parse_subject_list(ts.session);
        ASSERT_EQ(t.subject_count, 2) << c.line;
        EXPECT_EQ(t.subject_designations[2], QString::fromUtf8(c.key)) << c.line;
        EXPECT_EQ(t.subject_designations_as_written[2], QString::fromUtf8(c.as_written)) << c.line;
        EXPECT_EQ(t.subject_full_names[2], QString::fromUtf8(c.full_name)) << c.line;
        EXPECT_EQ(t.subject_kinds[2], c.kind) << c.line;
        EXPECT_EQ(t.subject_no_collision_check[2], c.no_check) << c.line;
        EXPECT_EQ(t.chosen_subject_colours[2], c.chosen_colour) << c.line;
        EXPECT_EQ(t.subject_has_colour[2], c.has_colour) << c.line;
        const int32_t colour = c.colour == default_colour ? fixed_tables().default_subject_colours[2] : c.colour;
        EXPECT_EQ(t.subject_colours[2], colour) << c.line;
        EXPECT_EQ(t.chosen_subject_greys[2], c.grey) << c.line;
    }
}

TEST(EntityLists, SubjectListIsRebuiltInNormalForm) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.subject_list_text = QStringLiteral(
        "ma Matte <F:0000ff>\r\nSV\r\nid Idrott <EK> <AT> GRÅ:0a\r\nKE Kemi <F:000000>\r\nBI Biologi <F:>\r\n"
        "EU Elevtid <eu> FÄRG:123");
    parse_subject_list(ts.session);
    rebuild_subject_list_text(ts.session.timetable, ts.session.modified);
    // Normal form: key upper-cased and two blanks before each tag. Colours take six capital hex
    // digits, so 123 becomes 000123, and greys two. An empty <F:> is dropped, and a line with no
    // name or tags is its key alone.
    const QString rebuilt = QStringLiteral(
        "MA Matte  <F:0000FF>\r\nSV\r\nID Idrott  <AT>  <EK>  <G:0A>\r\nKE Kemi  <F:000000>\r\nBI Biologi\r\n"
        "EU Elevtid  <EU>  <F:000123>\r\n");
    EXPECT_EQ(t.subject_list_text, rebuilt);
    // The text changed, so modified is set.
    EXPECT_TRUE(ts.session.modified);

    // Read again, the text gives the same subjects, black included, and rebuilds to itself.
    ts.session.modified = false;
    parse_subject_list(ts.session);
    // Black comes back as a chosen colour, while the dropped <F:> leaves entry 5 on its palette
    // colour.
    EXPECT_TRUE(t.subject_has_colour[4]);
    EXPECT_EQ(t.subject_colours[4], 0);
    EXPECT_EQ(t.subject_colours[5], fixed_tables().default_subject_colours[5]);
    rebuild_subject_list_text(ts.session.timetable, ts.session.modified);
    EXPECT_EQ(t.subject_list_text, rebuilt);
    // A rebuild that changes nothing leaves modified clear.
    EXPECT_FALSE(ts.session.modified);

    // A grey tag that is gone from the line is gone after the next parse.
    t.subject_list_text = QStringLiteral("MA\r\nSV\r\nID Idrott");
    parse_subject_list(ts.session);
    EXPECT_EQ(t.chosen_subject_greys[3], 0);
    // Tags missing from the new line clear the grey and the kind.
    EXPECT_EQ(t.subject_kinds[3], 0);
}

// The lines past the limit, which the parser does not read, stay in the
// rebuilt text, also when an entry's tags change.
TEST(EntityLists, TheRebuiltSubjectListKeepsTheLinesPastItsLimit) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    const QString past = QStringLiteral("E500 Femhundra  <EU>\r\nE501\r\n");
    for (int i = 1; i <= max_subjects; ++i) t.subject_list_text += QStringLiteral("E%1\r\n").arg(i);
    t.subject_list_text += past;
    parse_subject_list(ts.session);
    // The text as it stands after parsing; a rebuild of unchanged entries must give it back.
    const QString read = t.subject_list_text;
    rebuild_subject_list_text(t, ts.session.modified);
    EXPECT_EQ(t.subject_list_text, read);
    EXPECT_FALSE(ts.session.modified);

    t.subject_kinds[1] = 1;
    rebuild_subject_list_text(t, ts.session.modified);
    // Changing one entry's kind rewrites its line, and the unread lines past the limit still
    // follow E499 unchanged.
    EXPECT_TRUE(t.subject_list_text.startsWith(QStringLiteral("E1  <EU>\r\nE2\r\n")));
    EXPECT_TRUE(t.subject_list_text.endsWith(QStringLiteral("\r\nE499\r\n") + past));
    EXPECT_TRUE(ts.session.modified);
}

TEST(EntityLists, StaffLinesGiveNameAndServiceInMinutes) {
    // 21h30 is 21 * 60 + 30 = 1290 minutes, a plain number is minutes, 1.5H is 90, a fraction of
    // minutes is cut to 600, and words before the number give 0. A line with no name takes the
    // upper-cased signature as its name.
    const struct {
        const char* line;
        const char* name;
        int minutes;
    } cases[] = {
        {"LN Zavi Radezud TJÄNST: 21h30", "Zavi Radezud", 1290},
        {"AB tjänst: 1200", "AB", 1200},
        {"cd", "CD", 0},
        {"EF Eva Fors Tjänst:1.5H", "Eva Fors", 90},
        {"GH Gun Hed TJÄNST: 600.5 min", "Gun Hed", 600},
        {"IJ Ivar TJÄNST: ca 600", "Ivar", 0},
        {"KL Karl Lund", "Karl Lund", 0},
        // The first mark counts, in any case; without "Ä" or the colon it is no mark.
        {"MN Mia tjäNST:60 TJÄNST:30", "Mia", 60},
        {"OP Ola TJANST: 600", "Ola TJANST: 600", 0},
        {"QR Qin tjänst 600", "Qin tjänst 600", 0},
        {"ST Stina TJÄNST:", "Stina", 0},
        // Services beyond the 16-bit minutes are held at its limits.
        {"A TJÄNST:99999999h", "A", 32767},
        {"B TJÄNST: -99999999h30", "B", -32768},
        {"C TJÄNST: 99999999999999999999", "C", 32767},
    };
    for (const auto& c : cases) {
        TestSession ts;
        ts.session.timetable.staff_list_text = QString::fromUtf8(c.line);
        parse_staff_list(ts.session);
        EXPECT_EQ(ts.session.timetable.staff_names[1], QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(ts.session.timetable.staff_service_minutes[1], c.minutes) << c.line;
    }
}

TEST(EntityLists, RoomDescriptionKeepsItsCapacity) {
    TestSession ts;
    // The key is upper-cased, and the written form and the description after the comma, capacity
    // included, are kept.
    ts.session.timetable.room_list_text = QStringLiteral("b12, Biologisal MAX 30");
    parse_room_list(ts.session);
    EXPECT_EQ(ts.session.timetable.room_designations[1], QStringLiteral("B12"));
    EXPECT_EQ(ts.session.timetable.room_designations_as_written[1], QStringLiteral("b12"));
    EXPECT_EQ(ts.session.timetable.room_descriptions[1], QStringLiteral("Biologisal MAX 30"));
}

TEST(EntityLists, ParsersRefillTheBoxesOfTheKindShown) {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    // The kind shown is matched against each list's word ignoring case, the rooms word coming from
    // the session.
    QString& view_kind = s.view.view_kind_text;
    QStringList filled;
    QString box_text;
    int fills = 0;
    s.main_window.refill_object_box = [&](const QStringList& keys, const QString& text) {
        filled = keys;
        box_text = text;
        ++fills;
    };
    t.class_list_text = QStringLiteral("7a\r\n7b");
    t.room_list_text = QStringLiteral("r1, Sal");
    t.staff_list_text = QStringLiteral("AB");

    view_kind = QStringLiteral("Personal");
    t.current_class = 2;
    parse_class_list(s);
    parse_room_list(s);
    // With staff shown, reading classes or rooms refills no box and keeps the current class.
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(t.current_class, 2);

    view_kind = QStringLiteral("klasser");
    parse_class_list(s);
    EXPECT_EQ(filled, QStringList({QStringLiteral("7A"), QStringLiteral("7B")}));
    EXPECT_EQ(box_text, QStringLiteral("7A"));
    // With classes shown, the box gets the keys and the first key as its text, and the current
    // class moves to 1.
    EXPECT_EQ(t.current_class, 1);

    s.rooms_word = QStringLiteral("Platser");
    view_kind = QStringLiteral("platser");
    t.room_list_text.clear();
    t.current_room = 3;
    parse_room_list(s);
    EXPECT_EQ(fills, 2);
    EXPECT_TRUE(filled.isEmpty());
    EXPECT_EQ(box_text, QString());
    // An empty room list gives an empty box with null text and no current room.
    EXPECT_EQ(t.current_room, 0);

    QStringList subjects;
    s.main_window.refill_subject_box = [&](const QStringList& keys, const QString& text) {
        subjects = keys + QStringList{text};
    };
    t.subject_list_text = QStringLiteral("ma\r\nsv");
    parse_subject_list(s);
    // The subject box is refilled whatever kind is shown: the keys, then the first key as its
    // text, and the current subject moves to 1.
    EXPECT_EQ(subjects, QStringList({QStringLiteral("MA"), QStringLiteral("SV"), QStringLiteral("MA")}));
    EXPECT_EQ(t.current_subject, 1);
}

TEST(EntityLists, StaffListSetsTheMiniatureMenuAndTheConditions) {
    TestSession ts;
    Session& s = ts.session;
    QList<bool> shown;
    s.main_window.show_all_miniatures_item = [&](bool visible) { shown.append(visible); };
    s.timetable.staff_list_text = numbered_lines(QStringLiteral("S"), 12);
    parse_staff_list(s);
    s.timetable.staff_list_text = numbered_lines(QStringLiteral("S"), 13);
    parse_staff_list(s);
    // The show-all-miniatures item is visible for 12 staff and hidden for 13.
    EXPECT_EQ(shown, QList<bool>({true, false}));
    // Every staff member gets the same default conditions string.
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(s.timetable.staff_conditions[i], QStringLiteral("111111111111115"));

    // A staff member with wishes in the staff allocation gets their conditions.
    s.timetable.staff_details[1] = {QStringLiteral("S2"), {}, {}, QStringLiteral("EJ FM")};
    s.timetable.staff_detail_count = 1;
    parse_staff_list(s);
    // Detail 1 names signature S2, so staff member 2's conditions follow the wish in its fourth
    // field, while staff member 1 keeps the default.
    EXPECT_EQ(s.timetable.staff_conditions[2], QStringLiteral("010101010101015"));
    EXPECT_EQ(s.timetable.staff_conditions[1], QStringLiteral("111111111111115"));
}

TEST(EntityLists, SubjectLookups) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.subject_list_text = QStringLiteral("ma Matematik\nSV\r\nMA Matte");
    parse_subject_list(ts.session);
    // Lookup goes by the upper-case key: a bare LF also ends a line, the first of the two MA lines
    // wins, lower-case ma is not found, and 0 means none.
    EXPECT_EQ(find_subject(t, QStringLiteral("MA")), 1);
    EXPECT_EQ(find_subject(t, QStringLiteral("SV")), 2);
    EXPECT_EQ(find_subject(t, QStringLiteral("ma")), 0);
    EXPECT_EQ(find_subject(t, QStringLiteral("EN")), 0);
    EXPECT_EQ(get_subject_name(t, 1, false), QStringLiteral("MA"));
    EXPECT_EQ(get_subject_name(t, 1, true), QStringLiteral("Matematik"));
    EXPECT_EQ(get_subject_name_as_written(t, 1, false), QStringLiteral("ma"));
    // SV has no name, so asking for the full name gives its designation.
    EXPECT_EQ(get_subject_name_as_written(t, 2, true), QStringLiteral("SV"));
}

// A list file "skola.amn" in the folder holding the bytes; its path.
QString list_file(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("skola.amn"));
    QFile file(path);
    // Opening and writing are checked, but the path is returned either way.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    return path;
}

TEST(EntityLists, ListFileIsReadAsTrimmedNonEmptyLines) {
    QTemporaryDir dir;
    const QString path = list_file(dir, "  MA Matematik \r\n\r\n\xC5K Ekonomi\n   \r\nSV");
    // Lines are trimmed, empty ones dropped and each ends in CRLF; the lone non-ASCII byte reads
    // as Å, and a missing file gives an empty string.
    EXPECT_EQ(read_list_file(path), QStringLiteral("MA Matematik\r\nÅK Ekonomi\r\nSV\r\n"));
    EXPECT_EQ(read_list_file(dir.filePath(QStringLiteral("saknas.amn"))), QString());
}

// Columns pasted from a spreadsheet are separated by tabs, which read as
// blanks, in a list file and in a list stored from the list dialog alike.
TEST(EntityLists, TabsInAListReadAsBlanks) {
    QTemporaryDir dir;
    const QString path = list_file(dir, "MA\tMatematik\t\r\n\t\r\n\tSV\tSvenska\r\n");
    const QString expected = QStringLiteral("MA Matematik\r\nSV Svenska\r\n");
    // Tabs read as blanks before lines are trimmed, so leading and trailing tabs go and a tab-only
    // line is dropped.
    EXPECT_EQ(read_list_file(path), expected);
    // Text stored from the list dialog is cut the same way and also ends in CRLF.
    EXPECT_EQ(stored_list_text(QStringLiteral("MA\tMatematik\t\r\n\t\r\n\tSV\tSvenska")), expected);

    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.subject_list_text = read_list_file(path);
    parse_subject_list(ts.session);
    EXPECT_EQ(t.subject_designations[1], QStringLiteral("MA"));
    EXPECT_EQ(t.subject_full_names[2], QStringLiteral("Svenska"));
}

}  // namespace

// Resetting in place leaves what a fresh value holds: texts null, not merely
// empty, and every number, mark and colour at its default.
TEST(EntityLists, ResetInPlaceLeavesAFreshValue) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    set_list_texts(ts.session, "MA Matte <F:0000FF> <G:7F> <EU> <EK>\r\nSV\r\n", "7A Sjuan\r\n",
                   "ABC Anna TJÄNST: 21h30\r\n", "A1 Aulan\r\n");
    // Empty but not null texts, so the reset must make them null.
    t.staff_conditions[1] = QStringLiteral("");
    t.class_descriptions[2] = QStringLiteral("");
    t.list_truncated = 1;
    t.current_class = t.current_staff = t.current_room = 1;
    // Compared as EntityLists only; the read lists and the marks set above differ from a fresh
    // value.
    ASSERT_FALSE(static_cast<const EntityLists&>(t) == EntityLists{});
    reset_entity_lists(t);
    EXPECT_TRUE(static_cast<const EntityLists&>(t) == EntityLists{});
    // QString equality does not tell null from empty, so these texts are checked one by one.
    for (const QString* text : {&t.subject_list_text, &t.subject_designations[1], &t.subject_full_names[1],
                                &t.staff_conditions[1], &t.staff_names[1], &t.class_descriptions[2]})
        EXPECT_TRUE(text->isNull());
}
