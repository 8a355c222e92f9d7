/*
 * Tests the window of getting-started guides and the printing of one guide. The window's three
 * guide buttons pick which picture label is visible, with a scroll bar that moves the picture
 * inside a frame, and guide 2 first shows a notice. Printing goes through the session's window
 * services, which record each printout, or through a painter surface writing a PDF file. A dialogs
 * subclass notes the window caption at each message, so the tests can tell whether a notice came
 * before or after the guide changed.
 */
#include "help/guides.h"
#include "help/guides_window.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QLabel>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString notice = QStringLiteral(
    "Denna guide gäller bara andra scheman än skolscheman, alltså tillfällen när programmet används för rena "
    "tjänstgöringsscheman.");

// Dialogs that also note the guide window's caption when a message comes.
struct CaptionDialogs : ScriptedDialogs {
    // The caption is taken before the message is passed on, so it shows which guide was visible
    // when the message came.
    void message(const QString& text, const QString& title, MessageIcon icon) override {
        if (window) captions << window->windowTitle();
        ScriptedDialogs::message(text, title, icon);
    }
    // Null until a test sets it; while null, no captions are noted.
    QWidget* window = nullptr;
    QStringList captions;
};

// Members are built in declaration order, so session must stay last: it is constructed from
// references to the four services above it.
struct GuidesSession {
    CaptionDialogs dialogs;
    ScriptedWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
};

// visible_guide() counts from 1 and gives 0 when no guide is shown, which maps to no picture.
QLabel* shown_picture(const GuidesWindow& window) {
    return window.visible_guide() ? window.pictures[static_cast<std::size_t>(window.visible_guide() - 1)] : nullptr;
}

// Each opening starts at guide 1 from its top; guide 2 gives its notice each
// time, before it is shown; another guide starts from its top again.
TEST(Guides, OpenAtGuideOneAndSwitchFromTheTop) {
    GuidesSession gs;
    GuidesWindow window(gs.session, nullptr);
    gs.dialogs.window = &window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Komma igång-guide 1: Skolschema"));
    EXPECT_EQ(window.visible_guide(), 1);
    // A fresh window shows guide 1 from its top, so the picture sits at y 0 with the bar at its
    // start.
    EXPECT_EQ(shown_picture(window)->y(), 0);
    EXPECT_EQ(window.scroll_bar->value(), 0);
    EXPECT_EQ(window.scroll_bar->maximum(), 50);
    EXPECT_TRUE(gs.dialogs.messages().isEmpty());
    for (int guide = 1; guide <= guide_count; ++guide)
        EXPECT_EQ(window.pictures[static_cast<std::size_t>(guide - 1)]->size(), guide_info(guide).picture_size);
    EXPECT_EQ(window.duty_guide_button->font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_TRUE(window.duty_guide_button->font().bold());

    // Going through the notice twice shows that it is given on every switch to guide 2, not once.
    // Switching to guide 3 in between makes the second switch a real change of guide.
    for (int time = 0; time < 2; ++time) {
        window.duty_guide_button->click();
        ASSERT_EQ(gs.dialogs.messages().size(), time + 1);
        EXPECT_EQ(gs.dialogs.messages()[time].text, notice);
        EXPECT_EQ(gs.dialogs.messages()[time].title, QStringLiteral("Guide tjänstgöringsscheman"));
        EXPECT_EQ(gs.dialogs.messages()[time].icon, MessageIcon::Information);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Komma igång-guide 2: Tjänstgöringschema"));
        EXPECT_EQ(window.visible_guide(), 2);
        window.controls_guide_button->click();
    }
    // The notice came while the guide before was still shown.
    EXPECT_EQ(gs.dialogs.captions, QStringList({QStringLiteral("Komma igång-guide 1: Skolschema"),
                                                QStringLiteral("Komma igång-guide 3: Kontrollerna")}));

    // Scrolled to the end, the picture's bottom meets the frame's; the next
    // guide shows from its top with the bar back at 0.
    window.scroll_bar->setValue(50);
    // The label is kept so the test can check after switching that it is hidden, not just moved
    // aside.
    QLabel* third = shown_picture(window);
    EXPECT_EQ(third->y() + third->height(), window.picture_frame->height());
    window.school_guide_button->click();
    EXPECT_EQ(window.scroll_bar->value(), 0);
    EXPECT_EQ(shown_picture(window)->y(), 0);
    EXPECT_TRUE(third->isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Komma igång-guide 1: Skolschema"));
}

// The top goes from 0 at bar value 0 to frame height minus picture height at 50: 322 - 1127 =
// -805. At 25 the exact half, -402.5, comes out as -403.
TEST(Guides, ScrollFormula) {
    EXPECT_EQ(guide_picture_top(1127, 322, 0), 0);
    EXPECT_EQ(guide_picture_top(1127, 322, 50), -805);
    EXPECT_EQ(guide_picture_top(1127, 322, 25), -403);
}

// Guide 3 on one sheet: the title centred at 3 % of the height in Arial bold
// 14, the picture 80 % of the height high at 10 %, in its own proportions.
TEST(Guides, PrintsTheShownGuideOnOneSheet) {
    GuidesSession gs;
    GuidesWindow window(gs.session, nullptr);
    window.controls_guide_button->click();
    window.print_button->click();
    ASSERT_EQ(gs.windows.printouts.size(), 1);
    const PrintRecord& record = *gs.windows.printouts[0];
    EXPECT_TRUE(record.ended);
    EXPECT_EQ(record.pages, 1);
    ASSERT_EQ(record.texts.size(), 1);
    const PrintedText& title = record.texts[0];
    EXPECT_EQ(title.text, QStringLiteral("Guide 3: Kontrollerna"));
    EXPECT_EQ(title.font_name, QStringLiteral("Arial"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.font_size, 14);
    // W and H are the sheet size the printing is expected to use. The title width is a fixed 6
    // units per character per point: 21 characters at size 14 give 1764, so x is about (11906 -
    // 1764) / 2 = 5071.
    const int W = 11906, H = 16838;
    const int title_width = static_cast<int>(title.text.size()) * 6 * 14;
    EXPECT_NEAR(title.x, (W - title_width) / 2, 1);
    EXPECT_NEAR(title.y, H * 0.03, 1);
    ASSERT_EQ(record.shapes.size(), 1);
    const PrintedShape& picture = record.shapes[0];
    EXPECT_EQ(picture.kind, ShapeKind::picture);
    EXPECT_NEAR(picture.y1, H * 0.1, 1);
    EXPECT_NEAR(picture.y2 - picture.y1, H * 0.8, 1);
    // The height is 80 % of 16838, about 13470. The width keeps the picture's 495 by 740
    // proportions, about 9011, and equal margins left and right centre it.
    EXPECT_NEAR(picture.x2 - picture.x1, 495.0 / 740.0 * H * 0.8, 1);
    EXPECT_NEAR(picture.x1, W - picture.x2, 1);
    EXPECT_EQ(picture.picture.size(), QSize(495, 740));
    EXPECT_TRUE(gs.dialogs.messages().isEmpty());
}

// A printer that cannot be opened, or fails, gets the printing error; no
// guide shown prints nothing.
TEST(Guides, PrinterFailuresAndNoGuide) {
    GuidesSession gs;
    // A printer that cannot be opened records no printout at all. That is why only one printout
    // exists after both failures.
    gs.windows.printer_fails = true;
    print_guide(gs.session, 1, guide_picture(1));
    gs.windows.printer_fails = false;
    // With the failure at the first print call, the printout is started but never ended.
    gs.windows.fail_at_print = 1;
    print_guide(gs.session, 2, guide_picture(2));
    ASSERT_EQ(gs.dialogs.messages().size(), 2);
    EXPECT_EQ(gs.dialogs.messages()[0].text, QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."));
    EXPECT_EQ(gs.dialogs.messages()[1].text, QStringLiteral("Fel vid utskrift.\r\nSkrivaren svarar inte."));
    for (const auto& shown : gs.dialogs.messages()) {
        EXPECT_EQ(shown.title, QStringLiteral("Komma igång-guider"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    }
    ASSERT_EQ(gs.windows.printouts.size(), 1);
    EXPECT_FALSE(gs.windows.printouts[0]->ended);

    gs.windows.fail_at_print = 0;
    // Guide 0 means no guide is shown: a printout is still opened but gets no page and no text.
    print_guide(gs.session, 0, QImage());
    ASSERT_EQ(gs.windows.printouts.size(), 2);
    EXPECT_EQ(gs.windows.printouts[1]->pages, 0);
    EXPECT_TRUE(gs.windows.printouts[1]->texts.isEmpty());
}

// A guide printed to a PDF file is one page with its title.
TEST(Guides, PrintsToAPdfFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("guide.pdf"));
    GuidesSession gs;
    // Each printer opening now writes to a real PDF file instead of the recording surface.
    gs.windows.on_open_printer = [&path](const QString&, const QString&) -> std::unique_ptr<PageSurface> {
        auto writer = std::make_shared<QPdfWriter>(path);
        // The writer is also handed over as a shared pointer, because the lambda's own pointer is
        // gone once the lambda returns.
        return std::make_unique<PainterPageSurface>(*writer, writer);
    };
    GuidesWindow window(gs.session, nullptr);
    window.print_button->click();
    EXPECT_TRUE(gs.dialogs.messages().isEmpty());
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("1"));
    EXPECT_TRUE(pdf_text(path).contains(QStringLiteral("Guide 1: högstadieschema")));
}

}  // namespace
