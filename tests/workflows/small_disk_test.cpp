#include "model/lessons.h"
#include "support/files.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// A real small disk: a tmpfs mounted over a temporary folder, in a mount
// namespace of the test's own thread, so that nothing outside the test sees
// it. Only root may mount; elsewhere the tests are skipped with the reason.
class SmallDisk {
public:
    explicit SmallDisk(const char* size) {
        if (!folder_.isValid()) {
            reason_ = "no temporary folder";
            return;
        }
        if (::geteuid() != 0) {
            reason_ = "mounting a small disk needs root";
            return;
        }
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            reason_ = std::string("no private mount namespace: ") + std::strerror(errno);
            return;
        }
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("planora-test", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                    options.constData()) != 0) {
            reason_ = std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~SmallDisk() {
        if (filler_ >= 0) ::close(filler_);
        if (mounted_) ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }
    QString path(const QString& name) const { return folder_.filePath(name); }

    // Fills the disk up, then frees `left` bytes of it again.
    void fill_leaving(qint64 left) {
        if (filler_ < 0) filler_ = ::open(QFile::encodeName(path(".filler")).constData(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(filler_, 0);
        const QByteArray block(1 << 16, 'x');
        for (;;) {
            const ssize_t n = ::write(filler_, block.constData(), size_t(block.size()));
            if (n <= 0) break;
        }
        const off_t size = ::lseek(filler_, 0, SEEK_END);
        ASSERT_EQ(::ftruncate(filler_, std::max<off_t>(0, size - left)), 0);
    }
    void empty() { ASSERT_EQ(::ftruncate(filler_, 0), 0); }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    int filler_ = -1;
    std::string reason_;
};

const QStringList example_extensions = {".amn", ".ini", ".kla", ".sal", ".sca", ".sig", ".tim", ".tja"};

}  // namespace

// Saving on a disk with no room, and with one page free (room for the first
// small file of the set but not the rest): the user is told that the disk is
// full, naming the file, every file of the set stays as it was byte for byte,
// no temporary file is left, and the changes stay unsaved. With room again
// the same save succeeds.
TEST(SmallDisk, ASaveThatFindsNoRoomLeavesEveryFileOfTheSetAsItWas) {
    SmallDisk disk("4m");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    const QDir examples(QStringLiteral(PLANORA_TESTS "/../examples"));
    for (const QString& extension : example_extensions)
        ASSERT_TRUE(QFile::copy(examples.filePath("exempelskolan" + extension), disk.path("skola" + extension)));
    TestSession ts;
    Session& session = ts.session;
    session.command_line_file = disk.path("skola.sca");
    open_timetable(session);
    ASSERT_TRUE(ts.dialogs.shown.isEmpty());
    QList<QByteArray> before;
    for (const QString& extension : example_extensions) before << file_bytes(disk.path("skola" + extension));
    // Changes in every file the set holds.
    Timetable& t = session.timetable;
    t.subject_list_text += QStringLiteral("\r\nNY Nytt ämne");
    t.staff_list_text += QStringLiteral("\r\nNYP Ny person");
    t.lesson_notes[1] = QStringLiteral("ändrad");
    session.modified = true;

    for (const qint64 left : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(left);
        ts.dialogs.clear();
        disk.fill_leaving(left);
        EXPECT_FALSE(save_timetable(session));
        const auto messages = ts.dialogs.messages();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].title, "Spara");
        EXPECT_TRUE(messages[0].text.startsWith("Fel vid skrivning av fil.\r\nKan inte skriva filen " +
                                                disk.path("skola.")))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.endsWith(". Disken är full.")) << messages[0].text.toStdString();
        EXPECT_TRUE(session.modified);
        for (int i = 0; i < example_extensions.size(); ++i)
            EXPECT_EQ(file_bytes(disk.path("skola" + example_extensions[i])), before[i])
                << example_extensions[i].toStdString();
        QStringList left_over = QDir(disk.path(".")).entryList(QDir::Files | QDir::Hidden);
        left_over.removeAll(".filler");
        EXPECT_EQ(left_over.size(), example_extensions.size()) << left_over.join(' ').toStdString();
    }

    ts.dialogs.clear();
    disk.empty();
    EXPECT_TRUE(save_timetable(session));
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    EXPECT_FALSE(session.modified);
    EXPECT_TRUE(file_bytes(disk.path("skola.amn")).contains("NY Nytt"));
}
