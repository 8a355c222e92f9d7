#include "platform/codepage.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

TEST(Codepage, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = codepage::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(codepage::encode(text), all);
}

TEST(Codepage, MapsTheWindowsCharacters) {
    EXPECT_EQ(codepage::decode("\x80\xe5\xe4\xf6\xc5\xc4\xd6\x96"), QStringLiteral("€åäöÅÄÖ–"));
    EXPECT_EQ(codepage::encode(QStringLiteral("Är €")), QByteArray("\xc4r \x80"));
    // The undefined bytes come back as themselves.
    for (char b : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'})
        EXPECT_EQ(codepage::encode(codepage::decode(QByteArray(1, b))), QByteArray(1, b));
    // A character outside the code page becomes a question mark.
    EXPECT_EQ(codepage::encode(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}

TEST(Codepage, TextsOfAnyLengthEncodeCharacterByCharacter) {
    // Long texts go by blocks: one odd character anywhere in a text of any
    // length gives the same bytes as each character alone.
    const char16_t odd[] = {u'\t', u'\r', u'\n', u'\x7f', 0x81,   0x9f,   0xa0,
                            0xe9,  0xff,  0x100, 0x20ac,  0x4e2d, 0x8000, 0xffff};
    for (const int size : {1, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 47, 48, 49, 70}) {
        for (const char16_t c : odd) {
            for (int at = 0; at < size; ++at) {
                QString text(size, u'a');
                for (int k = 0; k < size; ++k) text[k] = QChar(u'A' + k % 26);
                text[at] = QChar(c);
                QByteArray expected, expected_field;
                for (const QChar ch : text) {
                    const QByteArray b = codepage::encode(QString(ch));
                    expected += b;
                    expected_field += (ch == u'\t' || ch == u'\r' || ch == u'\n') ? QByteArray(" ") : b;
                }
                QByteArray bytes(size, '\0'), field(size, '\0');
                codepage::encode_into(bytes.data(), text);
                codepage::encode_field_into(field.data(), text);
                ASSERT_EQ(bytes, expected) << size << " " << int(c) << " at " << at;
                ASSERT_EQ(field, expected_field) << size << " " << int(c) << " at " << at;
            }
        }
    }
}

TEST(Codepage, BytesOfAnyLengthDecodeByteByByte) {
    // Long byte runs go by blocks: one byte of 0x80-0x9F, or any other,
    // anywhere in a run of any length gives the character of that byte alone.
    const unsigned char odd[] = {0x00, 0x09, 0x7f, 0x80, 0x81, 0x96, 0x9f, 0xa0, 0xe5, 0xff};
    for (const int size : {1, 7, 8, 15, 16, 17, 31, 32, 33, 70}) {
        for (const unsigned char b : odd) {
            for (int at = 0; at < size; ++at) {
                QByteArray bytes(size, 'a');
                for (int k = 0; k < size; ++k) bytes[k] = static_cast<char>('A' + k % 26);
                bytes[at] = static_cast<char>(b);
                QString expected;
                for (const char c : bytes) expected += codepage::decode(QByteArray(1, c));
                ASSERT_EQ(codepage::decode(bytes), expected) << size << " " << int(b) << " at " << at;
            }
        }
    }
    EXPECT_EQ(codepage::decode(QByteArray(1, '\x96')), QString(QChar(0x2013)));
}

TEST(Codepage, SplitsLinesEndingInCrLfOrLf) {
    EXPECT_EQ(codepage::split_lines("a\r\nb\nc"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(codepage::split_lines("a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(codepage::split_lines(""), QStringList{});
    EXPECT_EQ(codepage::join_lines({"a", "b"}), QByteArray("a\r\nb\r\n"));
}

TEST(TextFile, WritesCrLfAndReadsLineByLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lista.txt");
    LineWriter writer(path);
    ASSERT_TRUE(writer.open());
    writer.write_line(QStringLiteral("Måndag"));
    writer.write_line(QString());
    writer.write_bytes("sista");
    writer.write_line(QString());
    ASSERT_TRUE(writer.commit());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("M\xe5ndag\r\n\r\nsista\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"lista.txt"});

    LineReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.read_line(), QStringLiteral("Måndag"));
    EXPECT_EQ(reader.read_line(), QString());
    EXPECT_FALSE(reader.at_end());
    EXPECT_EQ(reader.read_line(), QStringLiteral("sista"));
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.line_number(), 3);
}

TEST(TextFile, ACancelledWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("schema.sca");
    {
        LineWriter writer(path);
        ASSERT_TRUE(writer.open());
        writer.write_line("gammal");
        ASSERT_TRUE(writer.commit());
    }
    {
        LineWriter writer(path);
        ASSERT_TRUE(writer.open());
        writer.write_line("ny");
        writer.cancel();
    }
    {
        // Dropped without commit, as when an export stops on an error.
        LineWriter writer(path);
        ASSERT_TRUE(writer.open());
        writer.write_line("halv");
    }
    LineReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.read_line(), "gammal");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"schema.sca"});
}

TEST(TextFile, AFolderThatIsMissingIsAnErrorThatLeavesNothing) {
    QTemporaryDir dir;
    LineWriter writer(dir.filePath("saknas/sida.htm"));
    EXPECT_FALSE(writer.open());
    EXPECT_FALSE(writer.error().isEmpty());
    EXPECT_FALSE(writer.commit());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// What a symbolic link holds, as it was made.
QString link_text(const QString& link) {
    char text[4096];
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), text, sizeof text);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(text, n));
}

// Writing goes through a symbolic link to the file it names,
// also along a chain of relative links and to a file not made yet; the links
// stay as they were.
TEST(TextFile, ASymbolicLinkIsWrittenThrough) {
    QTemporaryDir dir;
    QDir folder(dir.path());
    ASSERT_TRUE(folder.mkdir("mål"));
    const QString old_target = dir.filePath("mål/lista.txt");
    QFile old(old_target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("gammal\r\n");
    old.close();
    const struct {
        const char* link;
        QString points_to;
        const char* target;
    } cases[] = {
        {"direkt.txt", old_target, "mål/lista.txt"},
        {"kedja.txt", "mellan.txt", "mål/lista.txt"},
        {"ny.txt", "mål/ny.txt", "mål/ny.txt"},
    };
    ASSERT_TRUE(QFile::link("mål/lista.txt", dir.filePath("mellan.txt")));
    for (const auto& c : cases) ASSERT_TRUE(QFile::link(c.points_to, dir.filePath(c.link)));
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        LineWriter writer(dir.filePath(c.link));
        ASSERT_TRUE(writer.open());
        writer.write_line(c.link);
        ASSERT_TRUE(writer.commit()) << writer.error().toStdString();
        EXPECT_EQ(link_text(dir.filePath(c.link)), c.points_to);
        QFile target(dir.filePath(c.target));
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), QByteArray(c.link) + "\r\n");
    }
    EXPECT_EQ(link_text(dir.filePath("mellan.txt")), "mål/lista.txt");
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), entries);
    EXPECT_EQ(QDir(dir.filePath("mål")).entryList(QDir::Files | QDir::Hidden), (QStringList{"lista.txt", "ny.txt"}));
}

// The thread's real and effective user is an ordinary one while it lives, so
// that file permissions count when the tests run as root. Only the calling
// thread changes (the raw system call, not the library's process-wide one).
struct OrdinaryUser {
    bool switched = getuid() == 0 && syscall(SYS_setresuid, 65534, 65534, 0) == 0;
    ~OrdinaryUser() {
        if (switched) syscall(SYS_setresuid, 0, 0, 0);
    }
};

// A file that exists but may not be written is refused by every way of
// writing, directly or through a link, with the same error, and stays as it
// was, even in a folder where it could be replaced.
TEST(TextFile, ATargetThatMayNotBeWrittenIsRefused) {
    if (getuid() == 0 && !OrdinaryUser().switched) GTEST_SKIP() << "root, and the thread cannot change its user";
    QTemporaryDir dir;
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(dir.path(), everyone));
    const QString path = dir.filePath("schema.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("gammal\r\n");
    old.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::link(path, dir.filePath("länk.txt")));
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const char* name : {"schema.txt", "länk.txt"}) {
        SCOPED_TRACE(name);
        const QString written = dir.filePath(QString::fromUtf8(name));
        QString error;
        {
            OrdinaryUser user;
            LineWriter writer(written);
            EXPECT_FALSE(writer.open());
            error = writer.error();
            writer.write_line("ny");
            EXPECT_FALSE(writer.commit());
            // Bytes the file already holds are refused too.
            QString same_error;
            EXPECT_FALSE(write_export_file(written, "gammal\r\n", same_error));
            EXPECT_EQ(same_error, error);
        }
        EXPECT_EQ(error, "Kan inte skriva filen " + written + ". Filen är skrivskyddad och kan inte ersättas.");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("gammal\r\n"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), entries);
}

TEST(TextFile, AnExportFileReplacesTheOldOneAndKeepsItsPermissionsAndGroup) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sida.htm");
    QString error;
    ASSERT_TRUE(write_export_file(path, "gammal", error));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
    // A file shared through a group other than the writer's own, where the
    // writer may give it one (an administrator may give any).
    const QByteArray name = QFile::encodeName(path);
    const gid_t shared_group = getgid() + 1;
    const bool group_given = ::chown(name.constData(), static_cast<uid_t>(-1), shared_group) == 0;
    ASSERT_TRUE(write_export_file(path, "ny", error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("ny"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, permissions & 0x7077);
    struct stat status {};
    ASSERT_EQ(::stat(name.constData(), &status), 0);
    if (group_given) {
        EXPECT_EQ(status.st_gid, shared_group);
    }
    EXPECT_FALSE(write_export_file(dir.filePath("saknas/sida.htm"), "x", error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextFile, PrivateFilesAreReadableByTheOwnerOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Planora.ini");
    // Also when they replace a file that others could read.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                QFileDevice::ReadOther));
    LineWriter writer(path);
    ASSERT_TRUE(writer.open());
    writer.set_private();
    writer.write_line("FTPLÖSEN:x");
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

TEST(TextFile, AnExportFileThatCannotReplaceItsTargetLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    // A folder of the target's name: the file is written but the rename fails.
    ASSERT_TRUE(QDir(dir.path()).mkdir("sida.htm"));
    QString error;
    EXPECT_FALSE(write_export_file(dir.filePath("sida.htm"), QByteArray(100000, 'x'), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"sida.htm"});
}

// A file saved by an editor that marks its encoding reads in that encoding,
// without the mark; any other file reads in the code page.
TEST(TextFile, AFileWithAByteOrderMarkIsReadInItsEncoding) {
    const QString text = QStringLiteral("\u00c5sa \u00f6\r\nSP\u00c4RR\n");
    const struct {
        const char* label;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", "\xef\xbb\xbf" + text.toUtf8()},
        {"UTF-16 LE", QByteArray("\xff\xfe") + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text))},
        {"UTF-16 BE", QByteArray("\xfe\xff") + QByteArray(QStringEncoder(QStringConverter::Utf16BE)(text))},
        {"code page", "\xc5sa \xf6\r\nSP\xc4RR\n"},
    };
    for (const auto& c : cases) {
        LineReader reader;
        reader.open_bytes(c.bytes);
        EXPECT_EQ(reader.read_line(), QStringLiteral("\u00c5sa \u00f6")) << c.label;
        EXPECT_EQ(reader.read_line(), QStringLiteral("SP\u00c4RR")) << c.label;
        EXPECT_TRUE(reader.at_end()) << c.label;
        EXPECT_EQ(decode_file_text(c.bytes), text) << c.label;
    }
    // The code page's own "\xef\xbb" at the start is no mark.
    EXPECT_EQ(decode_file_text("\xef\xbb" "A"), QStringLiteral("\u00ef\u00bbA"));
}

TEST(TextFile, FindsASiblingInAnotherCase) {
    QTemporaryDir dir;
    QFile file(dir.filePath("SKOLA.SCA"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(resolve_path_case(dir.filePath("skola.sca")), dir.filePath("SKOLA.SCA"));
    EXPECT_EQ(resolve_path_case(dir.filePath("annan.sca")), dir.filePath("annan.sca"));
}

TEST(ScriptedDialogs, RecordsAndAnswersFromTheQueue) {
    ScriptedDialogs dialogs;
    dialogs.answers = {Answer::No};
    dialogs.inputs = {"2024"};
    dialogs.message("Text", "Titel", MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.question("Fråga?", "T", QuestionButtons::YesNoCancel), Answer::No);
    EXPECT_EQ(dialogs.question("Igen?", "T", QuestionButtons::YesNo), Answer::Yes);
    EXPECT_EQ(dialogs.input("År?", "T", "x"), "2024");
    EXPECT_EQ(dialogs.input("År?", "T", "x"), "x");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, "Titel");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(dialogs.count("År?"), 2);
}
