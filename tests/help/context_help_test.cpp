#include "help/context_help.h"

#include "help_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The text of what select_manual_section selected; empty after a message.
QString selected(TestSession& ts, const QString& from, const QString& to, int show) {
    const auto section = select_manual_section(ts.session, from, to, show);
    return section ? manual_store(ts.session).fragment(*section).toPlainText() : QString();
}

TEST(ContextHelp, TheSectionRunsFromTheFromAnchorUpToTheCharacterBeforeTheToAnchor) {
    TestSession ts;
    load_fixture_manual(ts.session);
    ASSERT_FALSE(manual_missing(ts.session));
    struct Case {
        QString from;
        QString to;
        QString section;
    };
    const Case cases[] = {
        // The line end before the next heading is left out.
        {QStringLiteral("5.4 Översikten"), QStringLiteral("5.5 Alternativ för Översikten"),
         QStringLiteral("5.4 Översikten\nÖversikten listar lektioner.")},
        // Both marks are stripped from both anchors.
        {QStringLiteral("5.5 Alternativ för Översikten (*)"), QStringLiteral("5.6 Automatisk *"),
         QStringLiteral("5.5 Alternativ för Översikten\nAlternativen styr listan.")},
        {QStringLiteral("5.5 Alternativ för Översikten *"), QStringLiteral("5.6 Automatisk (*)"),
         QStringLiteral("5.5 Alternativ för Översikten\nAlternativen styr listan.")},
        // The last chapter runs to the end marker.
        {QStringLiteral("9. Speciella schematyper"), QStringLiteral("---"),
         QStringLiteral("9. Speciella schematyper\nSista kapitlet.")},
        // The end anchor is searched from the start of the from-anchor, so a
        // to-anchor inside the from-anchor ends the section there.
        {QStringLiteral("5.10 Utläggning"), QStringLiteral("Utläggning"), QStringLiteral("5.10")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.toStdString());
        EXPECT_EQ(selected(ts, c.from, c.to, 0), c.section);
    }
    const QString whole = selected(ts, QStringLiteral("1. Översikt"), QStringLiteral("---"), 0);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("1. Översikt\n")));
    EXPECT_TRUE(whole.endsWith(QStringLiteral("\n9. Speciella schematyper\nSista kapitlet.")));
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// Show 1 keeps the stripped anchors as the section last shown; show 0 and
// an error leave them as they were.
TEST(ContextHelp, OnlyAShownSectionIsKeptAsTheSectionLastShown) {
    TestSession ts;
    load_fixture_manual(ts.session);
    const ManualStore& store = manual_store(ts.session);
    ASSERT_FALSE(selected(ts, QStringLiteral("5.3 Inforutan (*)"), QStringLiteral("5.4 Översikten *"), 1).isEmpty());
    EXPECT_EQ(store.help_section_start, QStringLiteral("5.3 Inforutan"));
    EXPECT_EQ(store.help_section_end, QStringLiteral("5.4 Översikten"));
    ASSERT_FALSE(selected(ts, QStringLiteral("2. Listorna"), QStringLiteral("2.8 Planora"), 0).isEmpty());
    EXPECT_EQ(store.help_section_start, QStringLiteral("5.3 Inforutan"));

    struct Case {
        QString from;
        QString to;
        QString message;
    };
    const Case errors[] = {
        {QStringLiteral("5.4 Översikten"), QStringLiteral("2. Listorna"),
         QStringLiteral("Fel i hjälptext: Texten \"2. Listorna\" finns inte i manualen efter \"5.4 Översikten\".")},
        {QStringLiteral("5.99 Saknas"), QStringLiteral("---"),
         QStringLiteral("Fel i hjälptext: Texten \"5.99 Saknas\" finns inte i manualen.")},
        {QStringLiteral("7. Spara"), QStringLiteral("7."),
         QStringLiteral("Fel i hjälptext: Avsnittet mellan \"7. Spara\" och \"7.\" är tomt.")},
    };
    for (const Case& c : errors) {
        ts.dialogs.clear();
        EXPECT_TRUE(selected(ts, c.from, c.to, 1).isEmpty());
        ASSERT_EQ(ts.dialogs.messages().size(), 1);
        EXPECT_EQ(ts.dialogs.messages()[0].text, c.message);
        EXPECT_EQ(ts.dialogs.messages()[0].title, QStringLiteral("Fel i hjälptext"));
        EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(store.help_section_start, QStringLiteral("5.3 Inforutan"));
    EXPECT_EQ(store.help_section_end, QStringLiteral("5.4 Översikten"));
}

// Without the manual every help button and the help window's own lookups
// only say so: a missing file by the program's own message, a file that is
// there but cut short, not rich text or not a file to read, by its name.
TEST(ContextHelp, AMissingOrDamagedManualIsReportedWhateverShowIs) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("planora.rtf"));
    struct Case {
        const char* contents;  // nullptr: no file; "/": a folder of that name
        QString message;
        QString title;
    };
    const QString missing = QStringLiteral("Hittar inte manualen planora.rtf som ska ligga i programmets mapp.");
    const QString damaged =
        QStringLiteral("Manualen %1 är skadad och kan inte visas: filen är inte en hel RTF-fil.").arg(path);
    const Case cases[] = {
        {nullptr, missing, QStringLiteral("Hjälptext saknas")},
        {"{\\rtf1\\ansi 1. \\'d6versikt\\par 9.3 Manual som bryts", damaged, QStringLiteral("Fel i hjälptext")},
        {"1. Översikt, som vanlig text", damaged, QStringLiteral("Fel i hjälptext")},
        {"", damaged, QStringLiteral("Fel i hjälptext")},
        {"/", QStringLiteral("Manualen %1 finns men kan inte öppnas för läsning.").arg(path),
         QStringLiteral("Fel i hjälptext")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents ? c.contents : "no file");
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (c.contents && QByteArray(c.contents) == "/") {
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.contents) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        TestSession ts;
        ts.session.data_folders = {dir.path()};
        ASSERT_TRUE(manual_missing(ts.session));
        for (int show : {0, 1}) {
            ts.dialogs.clear();
            EXPECT_FALSE(select_manual_section(ts.session, QStringLiteral("1. Översikt"), QStringLiteral("---"), show));
            ASSERT_EQ(ts.dialogs.messages().size(), 1);
            EXPECT_EQ(ts.dialogs.messages()[0].text, c.message);
            EXPECT_EQ(ts.dialogs.messages()[0].title, c.title);
            EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
        }
        EXPECT_TRUE(manual_store(ts.session).help_section_start.isEmpty());
    }
}

}  // namespace
