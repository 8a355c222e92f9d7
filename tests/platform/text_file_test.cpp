#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct stat file_status(const QString& path) {
    struct stat status {};
    ::stat(QFile::encodeName(path).constData(), &status);
    return status;
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

}  // namespace

// A file that already holds the export's bytes is left as it is (the same
// file, its time stamps kept); any difference, however small or late in the
// file, still replaces it. Also when the file is reached through a link.
TEST(TextFile, AnExportFileHoldingTheSameBytesIsNotRewritten) {
    const QByteArray old = QByteArray(70000, 'a') + "slut\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool kept;
    };
    const Case cases[] = {
        {"the same bytes", old, true},
        {"the last byte differs", QByteArray(old).replace(old.size() - 1, 1, "!"), false},
        {"the first byte differs", QByteArray(old).replace(0, 1, "b"), false},
        {"one byte shorter", old.left(old.size() - 1), false},
        {"one byte longer", old + "x", false},
        {"empty", QByteArray(), false},
    };
    for (const bool through_link : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (through_link ? ", through a link" : ""));
            QTemporaryDir dir;
            const QString path = dir.filePath("sida.htm");
            QString error;
            ASSERT_TRUE(write_export_file(path, old, error));
            const QString written = through_link ? dir.filePath("länk.htm") : path;
            if (through_link) {
                ASSERT_TRUE(QFile::link("sida.htm", written));
            }
            const struct stat before = file_status(path);
            ASSERT_TRUE(write_export_file(written, c.bytes, error)) << error.toStdString();
            const struct stat after = file_status(path);
            EXPECT_EQ(read_all(path), c.bytes);
            EXPECT_EQ(after.st_ino == before.st_ino, c.kept);
            if (c.kept) {
                EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            }
            EXPECT_EQ(QFileInfo(written).isSymLink(), through_link);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), through_link ? 2 : 1);
        }
    }
    // An empty file and an empty export are the same too.
    QTemporaryDir dir;
    const QString path = dir.filePath("tom.htm");
    QString error;
    ASSERT_TRUE(write_export_file(path, {}, error));
    const ino_t inode = file_status(path).st_ino;
    ASSERT_TRUE(write_export_file(path, {}, error));
    EXPECT_EQ(file_status(path).st_ino, inode);
}

// A line break inside a line's text is written as a blank: the file keeps
// one line per field, so that its reader finds every field where it belongs.
TEST(TextFile, ALineBreakInsideALineIsWrittenAsABlank) {
    QTemporaryDir dir;
    const QString path = dir.filePath("rader.txt");
    LineWriter writer(path);
    ASSERT_TRUE(writer.open());
    for (const char* text : {"rad ett\r\nrad två", "a\nb", "a\rb", "slut\r\n", "hel rad"})
        writer.write_line(QString::fromUtf8(text));
    ASSERT_TRUE(writer.commit()) << writer.error().toStdString();
    // A lone CR ends no line when read, so it is kept.
    EXPECT_EQ(read_all(path), "rad ett rad tv\xe5\r\na b\r\na\rb\r\nslut \r\nhel rad\r\n");
    LineReader reader;
    ASSERT_TRUE(reader.open(path));
    QStringList lines;
    while (!reader.at_end()) lines << reader.read_line();
    EXPECT_EQ(lines, QStringList({"rad ett rad två", "a b", "a\rb", "slut ", "hel rad"}));
}

// The line end is found eight characters at a time and the rest one by one:
// a line feed at every place of texts of 0 to 40 characters, and none.
TEST(TextFile, ALineEndIsFoundAtEveryPlace) {
    for (qsizetype size = 0; size <= 40; ++size)
        for (qsizetype feed = 0; feed <= size; ++feed) {
            QString text(size, u'x');
            if (feed < size) text[feed] = u'\n';
            // Characters whose low or high byte is a line feed's are no line feed.
            for (qsizetype k = 0; k < size; k += 3)
                if (k != feed) text[k] = k % 2 ? QChar(0x0A0A) : QChar(0x0A00);
            for (qsizetype from = 0; from <= size; ++from)
                EXPECT_EQ(line_end(text.constData(), from, size), from <= feed ? feed : size)
                    << "size " << size << ", feed " << feed << ", from " << from;
        }
}
