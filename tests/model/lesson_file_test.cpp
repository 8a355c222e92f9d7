/*
 * Tests the lesson file format, in which each record lists a subject, classes, staff, rooms and a
 * length, then optional position, group, note, weeks and student lines, and ends with an empty
 * line. Each test builds its own TestSession and loads the designation lists first, because the
 * reader resolves every word against them. Read tests compare the resulting Timetable rows, status
 * and message with fixed values, or with the general readers of times, numbers, notes and group
 * words. Write tests run write_lesson_file into a temporary file and compare its bytes with the
 * input, or read them back into a fresh session.
 */
#include "model/lesson_file.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "platform/codepage.h"
#include "support/files.h"
#include "support/test_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A small school: three subjects, two classes, two staff, two rooms.
void load_lists(Session& s) {
    // Lists are given as subject, class, staff and room texts in that order, so MA, SV and EN are
    // subjects 1 to 3, 7A and 7B are classes 1 and 2, ABC and DEF are staff 1 and 2, and A1 and B2
    // are rooms 1 and 2. Expected codes such as "001X002X" for "7A 7B" depend on these positions.
    set_list_texts(s, "MA Matematik\r\nSV Svenska\r\nEN Engelska\r\n", "7A\r\n7B\r\n", "ABC Anna\r\nDEF Erik\r\n",
                   "A1\r\nB2 MAX 30\r\n");
}

// This is the whole-text path: the bytes go through a LineReader, and the result lands in the
// session's own timetable, settings and dialogs. The piece-by-piece test compares it with the byte
// overload of read_lesson_file.
LessonFileResult read_text(TestSession& ts, const QByteArray& bytes) {
    LineReader reader;
    reader.open_bytes(bytes);
    return read_lesson_file(ts.session.timetable, ts.session.settings, ts.session.dialogs, reader);
}

QByteArray write_bytes(const Session& s) {
    // The temporary directory is removed when dir goes out of scope, so the file is read back
    // before returning. EXPECT rather than ASSERT lets the function still return bytes after a
    // failed open or commit.
    QTemporaryDir dir;
    LineWriter writer(dir.filePath("x.sca"));
    EXPECT_TRUE(writer.open());
    write_lesson_file(s.timetable, s.settings, writer);
    EXPECT_TRUE(writer.commit());
    return file_bytes(dir.filePath("x.sca"));
}

// Every record kind the writer knows, in the writer's own order and form.
const QByteArray every_kind =
    "MA\r\n-\r\nABC\r\nA1\r\n 45 min\r\nM\xc5N  8.00\r\n\r\n"
    "MA\r\n7A 7B\r\nABC DEF\r\nA1 B2\r\n 60 min\r\nFRE 13.45\r\nGRUPP 1 AV 2 PERSONAL KLASS\r\n"
    "NOT: Lab %% 80   100 \r\nVECKOR: 2334-2340 2345\r\nELEVER:  AB CDEF \r\n-ELEVER: WXYZ\r\n\r\n"
    "SV\r\n7B\r\nDEF\r\n-\r\n 40 min\r\nGRUPP 2 AV 3 SAL\r\nNOT: Extra\r\n\r\n"
    "SP\xc4RR\r\n-\r\n-\r\n-\r\n 30 min\r\nTIS 12.00\r\nVECKOR: 2336\r\n\r\n";

}  // namespace

// Reads every_kind with weekly scheduling on, checks a sample of the decoded fields, then writes
// the timetable again and requires the exact input bytes.
TEST(LessonFile, EveryRecordKindRoundTripsByteForByte) {
    TestSession ts;
    load_lists(ts.session);
    // With weekly_mode set, the VECKOR lines are kept without the question that a timetable
    // without weekly scheduling raises; see WeeksInATimetableWithoutWeeklySchedulingAskOnce.
    ts.session.settings.weekly_mode = 1;
    const LessonFileResult result = read_text(ts, every_kind);
    ASSERT_EQ(result.status, LessonFileResult::Status::Read) << result.message.toStdString();
    const Timetable& t = ts.session.timetable;
    ASSERT_EQ(t.lesson_count, 4);
    // A "-" class line reads as the empty list "000X", and "7A 7B" reads as one code per class in
    // line order.
    EXPECT_EQ(t.lesson_classes[1], "000X");
    EXPECT_EQ(t.lesson_classes[2], "001X002X");
    EXPECT_EQ(t.lesson_table[2][col_group_code], 111);
    EXPECT_EQ(t.lesson_table[2][col_staff_percent], 80);
    EXPECT_EQ(t.lesson_table[2][col_class_percent], 100);
    EXPECT_EQ(t.lesson_notes[2], "Lab");
    EXPECT_EQ(t.lesson_added_students[2], " AB CDEF ");
    // The group line "GRUPP 2 AV 3 SAL" of the third record reads as 1004, and the second record's
    // group line reads as 111.
    EXPECT_EQ(t.lesson_table[3][col_group_code], 1004);
    // The fourth record's subject word is not in the subject list, yet it reads as block_subject,
    // and reading it also sets that subject's colour.
    EXPECT_EQ(t.lesson_table[4][col_subject], block_subject);
    EXPECT_EQ(t.subject_colours[block_subject], 9868950);
    EXPECT_EQ(t.lesson_table[1][col_day], 1);
    EXPECT_EQ(t.lesson_table[1][col_start], 97);
    // Ids are handed out in record order, so four records leave last_lesson_id at 4, and the third
    // row's id is 3.
    EXPECT_EQ(ts.session.settings.last_lesson_id, 4);
    EXPECT_EQ(t.lesson_table[3][col_lesson_id], 3);
    EXPECT_EQ(write_bytes(ts.session), every_kind);
}

// A file's bytes read a piece at a time give what a reader of the whole text
// gives, whichever line ends the pieces cut at and however the file ends.
TEST(LessonFile, BytesReadPieceByPieceReadAsTheWholeText) {
    // Three hundred copies make the text long enough for piece boundaries to fall at many
    // different points inside lines and records.
    QByteArray crlf;
    for (int n = 0; n < 300; ++n) crlf += every_kind;
    QByteArray lf = crlf;
    lf.replace("\r\n", "\n");
    // This text ends without a final line end, and its last note holds a bare "\r" inside the
    // line.
    const QByteArray unended = crlf + "SV\r\n7B\r\nDEF\r\nA1\r\n 40 min\r\nNOT: a\rb\r";
    // XX is not in the subject list, so reading stops with a refusal partway through; both paths
    // must stop at the same place and give the same message.
    const QByteArray refused = crlf + "XX\r\n7A\r\nABC\r\nA1\r\n 45 min\r\n\r\n" + crlf;
    for (const QByteArray& bytes : {crlf, lf, unended, refused, QByteArray(), QByteArray("\r\n\r\n")}) {
        TestSession whole;
        TestSession pieces;
        for (TestSession* ts : {&whole, &pieces}) {
            load_lists(ts->session);
            ts->session.settings.weekly_mode = 1;
        }
        const LessonFileResult expected = read_text(whole, bytes);
        const LessonFileResult read =
            read_lesson_file(pieces.session.timetable, pieces.session.settings, pieces.session.dialogs, bytes);
        EXPECT_EQ(read.status, expected.status) << bytes.size();
        EXPECT_EQ(read.message, expected.message) << bytes.size();
        // Only the LessonStore part of each timetable is compared, through its operator==.
        EXPECT_TRUE(static_cast<const LessonStore&>(pieces.session.timetable) ==
                    static_cast<const LessonStore&>(whole.session.timetable))
            << bytes.size();
    }
}

TEST(LessonFile, ReaderIsLenientWhereTheFormatAllows) {
    TestSession ts;
    load_lists(ts.session);
    // Shows the leniencies: leading and repeated empty lines, lower case, extra words after the
    // subject, commas between classes, "." for an empty staff list, a bare number as the length,
    // and "note:" and "id:" lines.
    const QByteArray text =
        "\r\n\r\nma extra words\r\n7a,7b\r\n.\r\na1\r\n45\r\nnote: x %% 90\r\nid:17\r\ngrupp 2 av 3\r\n\r\n\r\n\r\n"
        "sv\r\n7B\r\nDEF\r\n-\r\n 40 min";  // the last record without its empty line
    // The file supplies id 17 for the first record; setting last_lesson_id to 17 beforehand keeps
    // the settings consistent with that id.
    ts.session.settings.last_lesson_id = 17;  // ids come from the file
    ASSERT_EQ(read_text(ts, text).status, LessonFileResult::Status::Read);
    const Timetable& t = ts.session.timetable;
    ASSERT_EQ(t.lesson_count, 2);
    EXPECT_EQ(t.lesson_classes[1], "001X002X");
    EXPECT_EQ(t.lesson_staff[1], "000X");
    EXPECT_EQ(t.lesson_table[1][col_length], 45);
    EXPECT_EQ(t.lesson_table[1][col_staff_percent], 90);
    // The note line gives only one percentage, so the class percentage keeps 100.
    EXPECT_EQ(t.lesson_table[1][col_class_percent], 100);
    EXPECT_EQ(t.lesson_table[1][col_lesson_id], 17);
    EXPECT_EQ(t.lesson_table[1][col_group_code], 14);
    EXPECT_EQ(t.lesson_notes[1], "x");
}

TEST(LessonFile, ADesignationWrittenTwiceInItsListNamesTheFirstEntry) {
    TestSession ts;
    Timetable& t = ts.session.timetable;
    set_list_texts(ts.session, "SV\r\nMA\r\nMA Matematik igen\r\n", "7A\r\n7B\r\n7B\r\n", "ABC\r\nABC\r\n",
                   "A1\r\nB2\r\nB2\r\n");
    // MA appears at subject positions 2 and 3, 7B at class positions 2 and 3, ABC at staff
    // positions 1 and 2, and B2 at room positions 2 and 3; each lookup returns the first position.
    ASSERT_EQ(read_text(ts, "MA\r\n7B\r\nABC\r\nB2\r\n 45 min\r\n\r\n").status, LessonFileResult::Status::Read);
    EXPECT_EQ(t.lesson_table[1][col_subject], 2);
    EXPECT_EQ(t.lesson_classes[1], "002X");
    EXPECT_EQ(t.lesson_staff[1], "001X");
    EXPECT_EQ(t.lesson_rooms[1], "002X");
}

// Code lists are looked up in key form, also for letters outside ASCII; a
// refused word is named in key form.
TEST(LessonFile, CodeListsAreReadInKeyForm) {
    // Position 0 is an empty entry, and the index built with count 6 covers entries 1 to 6, so "B"
    // is code 006X.
    const std::vector<QString> designations = {"", "ÅK9", "7A", "ÉLÈVE", "ΣΩ", "Ä001", "B"};
    const DesignationIndex index(designations, 6);
    const struct {
        const char* line;
        bool read;
        const char* result;  // the codes, or the message
    } cases[] = {
        {"åk9 7a", true, "001X002X"},  {"ÅK9", true, "001X"},         {"élève,7A", true, "003X002X"},
        {"  7a  ", true, "002X"},      {"ΣΩ Ä001", true, "004X005X"}, {"7A - ÅK9", true, "000X"},
        {"ä001,,ÅK9", true, "005X001X"}, {"7A x", false, "<X>"},       {"ök", false, "<ÖK>"},
        {"ÅK", false, "<ÅK>"},         {" , ", false, "Fel i schemafil."},
        // As many one-letter words as the line can hold.
        {"b,B b", true, "006X006X006X"},
    };
    for (const auto& c : cases) {
        QString codes;
        QString message;
        EXPECT_EQ(read_code_list(QString::fromUtf8(c.line), index, "<", ">", codes, message), c.read) << c.line;
        EXPECT_EQ(c.read ? codes : message, QString::fromUtf8(c.result)) << c.line;
    }
}

// Every entry of a long list with repeats is found at its first position;
// texts differing by a character, a length or case are not found, nor is
// anything in an empty list.
TEST(LessonFile, DesignationIndexFindsTheFirstEntryOfEachText) {
    std::vector<QString> designations = {""};
    // n % 250 makes D1 to D49 and D0 appear twice, at n and at n + 250 for n below 51; D250 never
    // occurs, so it is one of the missing texts.
    for (int n = 1; n <= 300; ++n) designations.push_back(QStringLiteral("D%1").arg(n % 250));
    // Long designations that share their first four characters, and short
    // ones that share them with a long one.
    for (const char* extra : {"AB", "A", "Å", "AB", "KLASS7A", "KLASS7B", "KLAS", "KLASS7A", "KLASSÄ"})
        designations.push_back(QString::fromUtf8(extra));
    const int count = static_cast<int>(designations.size()) - 1;
    const DesignationIndex index(designations, count);
    for (int i = 1; i <= count; ++i) {
        // The expected answer is the first position at or after 1 that holds the same text, since
        // position 0 is outside the index.
        const auto first = std::find(designations.begin() + 1, designations.end(), designations[i]);
        EXPECT_EQ(index.find(designations[i]), first - designations.begin()) << i;
    }
    // The missing texts differ from listed ones by a trailing space, by case, by one character, or
    // by being a prefix or extension of a listed text.
    for (const char* missing : {"AB ", "a", "D250", "D", "", "B", "Ä", "KLASS", "KLASS7", "KLASS7C", "KLASS7AB", "KLA"})
        EXPECT_EQ(index.find(QString::fromUtf8(missing)), 0) << missing;
    // An index over zero entries and a default-constructed index both find nothing and return 0.
    EXPECT_EQ(DesignationIndex(designations, 0).find(u"A"), 0);
    EXPECT_EQ(DesignationIndex().find(u"A"), 0);
    // A code is the position padded to three digits followed by X, for example 7 gives "007X".
    EXPECT_EQ(index.code(7), QStringLiteral("007X"));
    EXPECT_EQ(index.code(250), QStringLiteral("250X"));
}

// A reading is kept under the bytes it was read from, and only once it is
// asked to keep it: a reading taken over from what was kept has nothing of
// its own to keep, whatever was read in between.
TEST(LessonFile, AKeptReadingIsTakenOverOnlyForTheBytesItWasReadFrom) {
    TestSession ts;
    load_lists(ts.session);
    Timetable& t = ts.session.timetable;
    Settings& settings = ts.session.settings;
    // The two texts differ in subject, MA (1) and SV (2), so the subject of row 1 shows which
    // reading the timetable holds.
    const QByteArray mathematics = "MA\r\n7A\r\nABC\r\nA1\r\n 45 min\r\nM\xc5N  8.00\r\n\r\n";
    const QByteArray swedish = "SV\r\n7B\r\nDEF\r\nB2\r\n 60 min\r\n\r\n";
    KeptLessonReading kept;
    auto read = [&](const QByteArray& bytes) {
        // As the settings file, read before each opening, gives it.
        settings.last_lesson_id = 0;
        EXPECT_EQ(kept.read(t, settings, ts.session.dialogs, bytes).status, LessonFileResult::Status::Read);
        EXPECT_EQ(t.lesson_count, 1);
        return t.lesson_table[1][col_subject];
    };
    read(mathematics);
    kept.keep_last_read(t, settings);
    // This reading of the Swedish text is not kept, so it does not replace the kept mathematics
    // reading.
    read(swedish);
    // Not kept: the reading of the mathematics lesson stays the one kept.
    EXPECT_EQ(read(mathematics), 1);
    EXPECT_TRUE(kept.last_read_kept());
    // Keeping right after a taken-over reading keeps nothing new; the next read of the Swedish
    // bytes must therefore be read afresh and is not reported as kept.
    kept.keep_last_read(t, settings);
    EXPECT_EQ(read(swedish), 2);
    EXPECT_FALSE(kept.last_read_kept());
}

TEST(LessonFile, EmptyFilesGiveNoLessons) {
    // No bytes and only line ends both count as a successful read with no lessons and no dialog.
    for (const QByteArray& text : {QByteArray(), QByteArray("\r\n\r\n\r\n")}) {
        TestSession ts;
        load_lists(ts.session);
        EXPECT_EQ(read_text(ts, text).status, LessonFileResult::Status::Read);
        EXPECT_EQ(ts.session.timetable.lesson_count, 0);
        EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    }
}

TEST(LessonFile, RefusesRecordsThatDoNotMatchTheLists) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"FY\r\n7A\r\nABC\r\nA1\r\n 45 min\r\n", "Ämnesbeteckning FY i schemafil saknas i ämneslistan."},
        {"MA\r\n7C\r\nABC\r\nA1\r\n 45 min\r\n", "Klassbeteckning 7C i schemafil saknas i klasslistan."},
        {"MA\r\n7A\r\nXYZ\r\nA1\r\n 45 min\r\n", "Signatur XYZ i schemafil saknas i personallistan."},
        {"MA\r\n7A\r\nABC\r\nC3\r\n 45 min\r\n", "Beteckning C3 i schemafil saknas i sals-/platslistan."},
        {"MA\r\n7A\r\n\r\nA1\r\n 45 min\r\n", "Fel i schemafil."},
        {"MA\r\n7A\r\nABC\r\nA1\r\n 4 min\r\n", "Felaktig lektionslängd i schemafil."},
        {"MA\r\n7A\r\nABC\r\nA1\r\n 2001 min\r\n", "Felaktig lektionslängd i schemafil."},
        {"MA\r\n7A\r\nABC\r\nA1\r\n 45 min\r\nGRUPP 5 AV 6\r\n", "Felaktig form på gruppangivelse i schemafil."},
        {"MA\r\n7A\r\nABC\r\nA1\r\n 45 min\r\nL\xd6R  8.00\r\n", "Fel i schemafil: LÖR  8.00"},
    };
    for (const auto& c : cases) {
        TestSession ts;
        load_lists(ts.session);
        const LessonFileResult result = read_text(ts, c.text);
        EXPECT_EQ(result.status, LessonFileResult::Status::Refused) << c.message;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
    }
    // The limits themselves are accepted.
    TestSession ts;
    load_lists(ts.session);
    // The lengths 5 and 2000, with "-" for classes, staff and rooms, read without refusal.
    EXPECT_EQ(read_text(ts, "MA\r\n-\r\n-\r\n-\r\n 5 min\r\n\r\nMA\r\n-\r\n-\r\n-\r\n 2000 min\r\n").status,
              LessonFileResult::Status::Read);
}

TEST(LessonFile, MoreLessonsThanTheTableHoldsAreRefusedWhole) {
    TestSession ts;
    load_lists(ts.session);
    QByteArray text;
    // The loop runs max_lessons + 1 times, writing one record more than the table holds.
    for (int i = 0; i <= max_lessons; ++i) text += "MA\r\n7A\r\nABC\r\nA1\r\n 45 min\r\n\r\n";
    const LessonFileResult result = read_text(ts, text);
    EXPECT_EQ(result.status, LessonFileResult::Status::TooManyLessons);
    EXPECT_EQ(result.message, "Programmet är dimensionerat för högst 4000 lektioner.");
    // A refusal for size leaves the table untouched: the count stays 0 and row 1 is never written.
    EXPECT_EQ(ts.session.timetable.lesson_count, 0);
    EXPECT_EQ(ts.session.timetable.lesson_table[1][col_subject], 0);
}

TEST(LessonFile, WeeksInATimetableWithoutWeeklySchedulingAskOnce) {
    // weekly_mode is left at its default here, so the first VECKOR line raises the question and
    // the second record reuses the answer.
    const QByteArray text =
        "MA\r\n-\r\n-\r\n-\r\n 45 min\r\nVECKOR: 2334\r\n\r\nSV\r\n-\r\n-\r\n-\r\n 45 min\r\nVECKOR: 2335\r\n\r\n";
    for (Answer answer : {Answer::Yes, Answer::No}) {
        TestSession ts;
        load_lists(ts.session);
        ts.dialogs.answers = {answer};
        read_text(ts, text);
        ASSERT_EQ(ts.dialogs.shown.size(), 1);
        EXPECT_EQ(ts.dialogs.shown[0].title, "Öppna schema");
        EXPECT_TRUE(ts.dialogs.shown[0].text.startsWith("Schemafilen innehåller lektioner som schemalagts"));
        // The second lesson is checked to show that the single answer applies to records after the
        // question: Yes drops the weeks and No keeps "2335".
        EXPECT_EQ(ts.session.timetable.lesson_weeks[2], answer == Answer::Yes ? "" : "2335");
    }
}

TEST(LessonFile, AnUnreadableTimeLeavesTheLessonUnplaced) {
    TestSession ts;
    load_lists(ts.session);
    // A colon in place of a point makes the time unreadable; the reader shows the time-format
    // message once and leaves the day at 0.
    read_text(ts, "MA\r\n-\r\n-\r\n-\r\n 45 min\r\nM\xc5N 8:00\r\n\r\n");
    EXPECT_EQ(ts.dialogs.count("Ange tiden i formen 9.00."), 1);
    EXPECT_EQ(ts.session.timetable.lesson_table[1][col_day], 0);
}

// Position and note lines in the writer's form and in others read as the
// general readers of times and notes read what follows the first word.
TEST(LessonFile, PositionsAndNotesReadAsTheirGeneralReaders) {
    // The list mixes the writer's form with leading commas, missing zeros, surplus digits, letters
    // and inner spaces.
    const char* times[] = {" 8.00", "8.05", "08.07", "12.34", "0.00", "00.02", "9.3", "19.999", ",8.00",
                           "  10.45", "1a.00", "99.99", "7.5x", "7 .50"};
    for (const char* time : times) {
        TestSession ts;
        load_lists(ts.session);
        read_text(ts, QByteArray("MA\r\n-\r\n-\r\n-\r\n 45 min\r\nM\xc5N ") + time + "\r\nNOT: " + time +
                          " rest\r\n\r\n");
        TestSession reference;
        // The reference reads what split_fields leaves after the first word, in a separate session
        // so that its dialogs can be counted on their own.
        const int start = parse_time_of_day(reference.session.dialogs, split_fields(QStringLiteral("M\u00c5N ") + time).split_rest);
        const auto& row = ts.session.timetable.lesson_table[1];
        // A negative result from the reference means an unreadable time, and then both start and
        // day must stay 0.
        EXPECT_EQ(row[col_start], start < 0 ? 0 : start) << time;
        EXPECT_EQ(row[col_day], start < 0 ? 0 : 1) << time;
        EXPECT_EQ(ts.dialogs.shown.size(), reference.dialogs.shown.size()) << time;
        EXPECT_EQ(ts.session.timetable.lesson_notes[1],
                  parse_note_line(QStringLiteral("NOT: ") + time + QStringLiteral(" rest")).note)
            << time;
    }
}

// A position in the writer's form rounds its minutes to the nearest five as
// the general reader of times does, whatever their remainder.
TEST(LessonFile, PositionMinutesRoundAsTheGeneralReaderRounds) {
    for (int minutes = 0; minutes < 60; ++minutes) {
        // Minutes are padded to two digits, so minute 5 gives "9.05", and each is compared with
        // the general reader's rounding.
        const QByteArray time = "9." + QByteArray::number(minutes).rightJustified(2, '0');
        TestSession ts;
        load_lists(ts.session);
        read_text(ts, QByteArray("MA\r\n-\r\n-\r\n-\r\n 45 min\r\nM\xc5N ") + time + "\r\n\r\n");
        TestSession reference;
        const int start = parse_time_of_day(reference.session.dialogs, QString::fromLatin1(time));
        EXPECT_EQ(ts.session.timetable.lesson_table[1][col_start], start) << time.constData();
    }
}

// Length lines read as numeric_value reads them, in the writer's form and others.
TEST(LessonFile, LengthsReadAsTheGeneralReaderReads) {
    // The cases cover fractions, leading zeros, signs, ranges, a missing number and values just
    // outside the limits.
    const char* lengths[] = {" 45 min", "45",        "  0045min", " 45.5 min", " 46.5 min", " 45. min", " 2000 min",
                             " 2001 min", " 4 min", " 12345 min", " 00045 min", " -45 min", "+45", " 45-50 min",
                             "", " min",  "45 ", " 5"};
    for (const char* length : lengths) {
        TestSession ts;
        load_lists(ts.session);
        const LessonFileResult result = read_text(ts, QByteArray("MA\r\n-\r\n-\r\n-\r\n") + length + "\r\n\r\n");
        const double value = numeric_value(QString::fromLatin1(length));
        // Any value below 5 or above 2000 under numeric_value must be refused; everything else
        // must be stored as to_int16 of that value.
        if (value < 5 || value > 2000) {
            EXPECT_EQ(result.status, LessonFileResult::Status::Refused) << length;
            continue;
        }
        ASSERT_EQ(result.status, LessonFileResult::Status::Read) << length;
        EXPECT_EQ(ts.session.timetable.lesson_table[1][col_length], to_int16(value)) << length;
    }
}

// Note lines with percentage marks read as their general reader reads them.
TEST(LessonFile, NotesWithPercentagesReadAsTheirGeneralReader) {
    // Variants of the "%%" mark: with and without spaces, missing or surplus numbers, signs, a
    // repeated mark, and the mark before the colon.
    const char* lines[] = {"NOT: Lab %% 80   100 ", "NOT: %%50", "NOT:Lab%%", "NOT: a %% b c", "NOT %%", "NOT%%: x",
                           "NOT: ,,Lab %% 75", "NOT: x %% 1 2 3", "NOT: %%  %% 60 70", "NOT: Lab%%-25 +40"};
    for (const char* line : lines) {
        TestSession ts;
        load_lists(ts.session);
        ASSERT_EQ(read_text(ts, QByteArray("MA\r\n-\r\n-\r\n-\r\n 45 min\r\n") + line + "\r\n\r\n").status,
                  LessonFileResult::Status::Read)
            << line;
        // The note text and both percentages must equal what parse_note_line gives for the same
        // line.
        const NoteLine note = parse_note_line(QString::fromLatin1(line));
        const auto& row = ts.session.timetable.lesson_table[1];
        EXPECT_EQ(ts.session.timetable.lesson_notes[1], note.note) << line;
        EXPECT_EQ(row[col_staff_percent], note.staff_percent) << line;
        EXPECT_EQ(row[col_class_percent], note.class_percent) << line;
    }
}

// Group lines in the writer's form and in others read as the general reading
// of the whole line reads them.
TEST(LessonFile, GroupLinesReadAsTheirGeneralReader) {
    QStringList lines = {"grupp 1 av 2",      "GRUPP  1 AV 2",    "GRUPP 1 AV 2 KLASS PERSONAL", "GRUPP,2 AV 3 SAL",
                         "GRUPPER 1 AV 1",    "GRUPP 1 AV 1 PERS", "GRUPP 2 AV 4 SAL PERSONAL KLASS", "GRUPP 5 AV 6",
                         "GRUPP 1 AV 2 KLASS ", "GRU 1 AV 3"};
    // Every part digit 0 to 9 with every scope sum made from 10, 100 and 1000 is turned into group
    // words by group_words and added as a further line.
    for (int part = 0; part <= 9; ++part)
        for (int scope : {0, 10, 100, 110, 1000, 1010, 1100, 1110})
            lines << QStringLiteral("GRUPP ") + group_words(part + scope);
    for (const QString& line : lines) {
        TestSession ts;
        load_lists(ts.session);
        const LessonFileResult result =
            read_text(ts, "MA\r\n-\r\n-\r\n-\r\n 45 min\r\n" + line.toLatin1() + "\r\n\r\n");
        // The reference normalizes the trimmed line and parses the words after its first one; a
        // negative result must mean the record is refused.
        const int expected = parse_group_words(split_fields(normalize_designation(line.trimmed())).split_rest);
        EXPECT_EQ(result.status == LessonFileResult::Status::Refused, expected < 0) << line.toStdString();
        if (expected >= 0) {
            EXPECT_EQ(ts.session.timetable.lesson_table[1][col_group_code], expected) << line.toStdString();
        }
    }
}

TEST(LessonFile, WriterKeepsWhatItsReaderReads) {
    TestSession ts;
    load_lists(ts.session);
    Timetable& t = ts.session.timetable;
    // Rows are filled directly, bypassing the reader, so the writer sees values only the table can
    // hold, such as row 1 having no class codes at all.
    t.lesson_count = 3;
    // A lesson with an empty class list, a whole-part group code, and a block without a day.
    t.lesson_table[1] = {0, 2, 0, 45, 0, 0, 10, 1, 100, 100};
    t.lesson_table[2] = {0, 1, 0, 45, 3, 109, 0, 2, 100, 100};
    t.lesson_classes[2] = "002X";
    t.lesson_table[3] = {0, block_subject, 0, 30, 0, 0, 0, 3, 100, 100};
    t.lesson_staff[2] = "001X";
    ts.session.settings.last_lesson_id = 3;
    const QByteArray bytes = write_bytes(ts.session);

    TestSession back;
    load_lists(back.session);
    ASSERT_EQ(read_text(back, bytes).status, LessonFileResult::Status::Read);
    const Timetable& b = back.session.timetable;
    ASSERT_EQ(b.lesson_count, 3);
    // Written in the writer's order: MA (row 2), SV (row 1), the block.
    EXPECT_EQ(b.lesson_table[1][col_subject], 1);
    EXPECT_EQ(b.lesson_table[2][col_subject], 2);
    EXPECT_EQ(b.lesson_table[2][col_group_code], 10);
    // The class list that row 1 had empty comes back as "000X", and its group code 10 is kept.
    EXPECT_EQ(b.lesson_classes[2], "000X");
    EXPECT_EQ(b.lesson_table[3][col_subject], block_subject);
    // The block written without a day comes back still without one.
    EXPECT_EQ(b.lesson_table[3][col_day], 0);
}

// A note comes back as it was saved, a comma at its start too, with and
// without the percentages after it; a merged file's note reads the same.
TEST(LessonFile, NotesComeBackAsTheyWereSaved) {
    const char* notes[] = {",se nedan", ",", ",,Lab, sal 2", "a, b", "x ,y"};
    for (const char* text : notes) {
        // Writing 80 makes the writer add the percentage part after the note, while 100 leaves the
        // note line without it, so both note-line forms are tested.
        for (const int16_t staff_percent : {100, 80}) {
            const QString note = QString::fromUtf8(text);
            TestSession ts;
            load_lists(ts.session);
            Timetable& t = ts.session.timetable;
            t.lesson_count = 1;
            t.lesson_table[1] = {0, 1, 0, 45, 0, 0, 0, 1, 100, staff_percent};
            t.lesson_notes[1] = note;
            const QByteArray bytes = write_bytes(ts.session);

            TestSession back;
            load_lists(back.session);
            ASSERT_EQ(read_text(back, bytes).status, LessonFileResult::Status::Read) << text;
            EXPECT_EQ(back.session.timetable.lesson_notes[1], note) << text;
            EXPECT_EQ(back.session.timetable.lesson_table[1][col_staff_percent], staff_percent) << text;
            // The NOT: line is cut out of the written bytes up to its '\r' and decoded with the
            // codepage, so the note also reads back correctly through parse_note_line alone.
            const qsizetype at = bytes.indexOf("NOT:");
            const QString line = codepage::decode(bytes.mid(at, bytes.indexOf('\r', at) - at));
            EXPECT_EQ(parse_note_line(line).note, note) << text;
        }
    }
}
