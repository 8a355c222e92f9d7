#include "settings/settings_file.h"

#include "support/test_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Planora.ini is the user's own: it lies in the configuration folder, which is
// made when the file is first written, and only its owner may read it.
TEST(GlobalSettingsFile, LiesInTheConfigurationFolderAndIsPrivate) {
    QTemporaryDir dir;
    TestSession ts;
    ts.session.config_folder = dir.filePath(QStringLiteral("config/Planora"));
    const QString path = global_settings_path(ts.session);
    EXPECT_EQ(path, dir.filePath(QStringLiteral("config/Planora/Planora.ini")));

    ts.session.settings.school_name = QStringLiteral("Norrskolan");
    ASSERT_TRUE(write_settings_file(ts.session, path, SettingsFileKind::Global).ok);
    const QFile::Permissions permissions = QFile::permissions(path);
    EXPECT_TRUE(permissions & QFile::ReadOwner);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));

    TestSession other;
    other.session.config_folder = ts.session.config_folder;
    read_settings_file(other.session, global_settings_path(other.session));
    EXPECT_EQ(other.session.settings.school_name, "Norrskolan");
    EXPECT_TRUE(other.dialogs.shown.isEmpty());
}

}  // namespace
