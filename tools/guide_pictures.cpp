// Makes the pictures of the getting-started guides: opens the example school
// in the program's own windows offscreen, takes pictures of them, and sets
// them with the numbered steps of each guide's text file into one tall
// picture of the guide's size.
//
//   planora_guide_pictures TEXT_FOLDER OUTPUT_FOLDER
//
// TEXT_FOLDER holds guide1.txt to guide3.txt, UTF-8, one entry a line:
//   title: the heading of the picture
//   step: SHOT: the text of a numbered step, shown above a picture of SHOT
//   mark: CONTROL: a label set beside a control of the last step's picture
// The pictures are written as guide1.png to guide3.png.

#include "editing/lesson_dialog.h"
#include "editing/list_editor_dialog.h"
#include "example_school.h"
#include "grid_editing/lesson_commands.h"
#include "help/guides.h"
#include "mainwindow/main_window.h"
#include "mainwindow/toolbar_commands.h"
#include "overview/overview_list.h"
#include "platform/scripted_dialogs.h"
#include "platform/scripted_windows.h"
#include "platform/services.h"
#include "print_export/print_export_dialog.h"
#include "session/session.h"
#include "settings/settings_dialog.h"
#include "settings/settings_dialog_model.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// A label for a control: its place in the window's picture and its name.
struct Mark {
    QRect place;
    QString label;
};

// A picture of one window, with the places of its named controls.
struct Shot {
    QImage image;
    QMap<QString, QRect> controls;
};

struct Step {
    QString shot;
    QString text;
    QList<QPair<QString, QString>> marks;  // control, label
};

struct GuideText {
    QString title;
    QList<Step> steps;
};

// Reads a guide's text file line by line: empty lines, lines without a colon and unknown keys are
// skipped, a later title line replaces an earlier one, and a file that cannot be opened gives a
// guide with no steps, which main reports as an error.
GuideText read_guide_text(const QString& path) {
    GuideText guide;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return guide;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        const qsizetype colon = line.indexOf(u':');
        if (line.isEmpty() || colon < 0) continue;
        const QString key = line.left(colon);
        QString rest = line.mid(colon + 1).trimmed();
        if (key == u"title") {
            guide.title = rest;
        } else if (key == u"step") {
            // The second colon splits the step into the shot's name and the text shown above it,
            // so step text may itself hold further colons.
            const qsizetype second = rest.indexOf(u':');
            guide.steps.append({rest.left(second).trimmed(), rest.mid(second + 1).trimmed(), {}});
        } else if (key == u"mark" && !guide.steps.isEmpty()) {
            // The condition above drops mark lines that come before the first step; each later
            // mark belongs to the step read most recently.
            const qsizetype second = rest.indexOf(u':');
            guide.steps.last().marks.append({rest.left(second).trimmed(), rest.mid(second + 1).trimmed()});
        }
    }
    return guide;
}

// The window's picture and where each named, visible control of it lies.
Shot take(QWidget& window) {
    // Pending layout and paint events are handled first, so the grab shows the window as it has
    // just been set up.
    QApplication::processEvents();
    Shot shot{window.grab().toImage(), {}};
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Only controls with an object name, visible within this window, are recorded, since mark
        // lines name controls by object name.
        if (child->objectName().isEmpty() || !child->isVisibleTo(&window)) continue;
        // mapTo gives the control's top-left corner in the window's coordinates, which are also
        // the pixel coordinates of the grabbed picture.
        shot.controls.insert(child->objectName(), QRect(child->mapTo(&window, QPoint(0, 0)), child->size()));
        // With GUIDE_CONTROLS set in the environment, a line is printed to stderr for each
        // recorded control larger than 40 by 15 pixels, to help find the names used in mark lines.
        if (qEnvironmentVariableIsSet("GUIDE_CONTROLS") && child->width() > 40 && child->height() > 15)
            std::fprintf(stderr, "%s %d %d %d %d\n", qPrintable(child->objectName()), shot.controls.last().x(),
                         shot.controls.last().y(), child->width(), child->height());
    }
    return shot;
}

// The lesson menu as it pops up over a lesson.
Shot lesson_menu_shot() {
    QMenu menu;
    for (const LessonMenuItem& item : lesson_menu_items()) {
        if (!item.run)
            menu.addSeparator();
        else
            menu.addAction(QString::fromUtf8(item.caption));
    }
    // The menu is never shown; adjustSize gives it its natural size so the grab holds every item,
    // with separators for items that have no run function.
    menu.adjustSize();
    return {menu.grab().toImage(), {}};
}

// Pictures of the example school in the program's windows.
QMap<QString, Shot> take_shots(Session& session) {
    QMap<QString, Shot> shots;
    MainWindow window(session, QSizeF(15360, 11520));
    window.resize(1024, 768);
    window.first_activation_done = 1;
    window.show();
    // One main window is used for the next five shots; each is taken after changing the view
    // further, and display is called before each grab.
    set_overview_list_kind(session, QStringLiteral("Ej utlagda"));
    rebuild_overview_list(session);
    window.display();
    shots.insert(QStringLiteral("huvudfonster"), take(window));

    window.show_list_options();
    shots.insert(QStringLiteral("alternativ"), take(window));

    window.view_kind_box->setCurrentText(QStringLiteral("Personal"));
    window.display();
    shots.insert(QStringLiteral("personalschema"), take(window));

    QStringList classes;
    // Class designations are read from index 1 to class_count, and the cross timetable is opened
    // on all of them, joined by spaces.
    for (int i = 1; i <= session.timetable.class_count; ++i) classes << session.timetable.class_designations[i];
    window.open_cross_timetable(classes.join(u' '), 1, 1, 1);
    window.display();
    shots.insert(QStringLiteral("tvarschema"), take(window));

    split_view_button(session);
    window.display();
    shots.insert(QStringLiteral("delad"), take(window));

    // The split view with the lesson menu popped up over it.
    Shot with_menu = shots.value(QStringLiteral("delad"));
    const Shot menu = lesson_menu_shot();
    {
        QPainter painter(&with_menu.image);
        // The menu is drawn a third of the way across and a fifth of the way down; e.g. for a 1024
        // by 768 grab it lands at (341, 153).
        const QPoint at(with_menu.image.width() / 3, with_menu.image.height() / 5);
        painter.drawImage(at, menu.image);
        // Registering the menu's rectangle lets a mark line name lektionsmeny and have it framed
        // like any other control.
        with_menu.controls.insert(QStringLiteral("lektionsmeny"), QRect(at, menu.image.size()));
    }
    shots.insert(QStringLiteral("delad_meny"), with_menu);

    {
        // Each dialog lives in its own scope, so it is destroyed once its shot is taken.
        LessonDialog lessons(session);
        lessons.show();
        shots.insert(QStringLiteral("lektionsdialog"), take(lessons));
    }
    for (const auto& [name, kind] : {std::pair{"listor", 2}, std::pair{"personallista", 3}}) {
        ListEditorDialog lists(session);
        open_list_editor(session, lists.state, kind);
        lists.show_state();
        lists.show();
        shots.insert(QLatin1String(name), take(lists));
    }
    {
        PrintExportDialog printing(session);
        printing.show();
        printing.activation();
        shots.insert(QStringLiteral("utskrift"), take(printing));
    }
    {
        SettingsDialog settings(session);
        SettingsDialogModel model;
        fill_settings_dialog(session, model);
        settings.show_model(model);
        settings.show();
        // If more than one tab has this text, the loop leaves the last of them current.
        for (int tab = 0; tab < settings.tabs->count(); ++tab)
            if (settings.tabs->tabText(tab) == u"Veckovis") settings.tabs->setCurrentIndex(tab);
        shots.insert(QStringLiteral("installningar"), take(settings));
    }
    return shots;
}

const QColor marker_colour(0, 0, 128);

// A filled circle with the number in white.
void draw_number(QPainter& painter, QPoint centre, int number, int radius) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(marker_colour);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    // The digit's pixel size is one and a half times the radius: 16 pixels for the step numbers of
    // radius 11, 10 for the marks of radius 7.
    font.setPixelSize(radius * 3 / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter,
                     QString::number(number));
}

// Where a control lies in the shot drawn at target with the scale; empty
// when the shot does not show it.
QRect marked_place(const Shot& shot, const QString& control, QRect target, double scale) {
    // A control the shot does not record gives an empty rectangle, so the mark is neither framed
    // nor listed.
    if (!shot.controls.contains(control)) return {};
    const QRect place = shot.controls.value(control);
    // Scales and offsets the control's rectangle into the drawn picture; e.g. place (100, 50, 200,
    // 20) at scale 0.5 with target at (38, 100) gives (88, 125, 100, 10). Each side is kept at
    // least 4 pixels so tiny controls still get a visible frame.
    const QRect scaled(target.x() + static_cast<int>(place.x() * scale), target.y() + static_cast<int>(place.y() * scale),
                       std::max(4, static_cast<int>(place.width() * scale)),
                       std::max(4, static_cast<int>(place.height() * scale)));
    // Clipping to the target keeps frames inside the picture; a control wholly outside it gives an
    // empty rectangle.
    return scaled.intersected(target);
}

// The shot scaled into the box, its marks drawn as numbered frames with their
// labels listed beside.
void draw_shot(QPainter& painter, const Shot& shot, const Step& step, QRect box) {
    if (shot.image.isNull()) return;
    // The picture keeps its aspect ratio, is centred across the box and aligned to the box's top.
    const QSize size = shot.image.size().scaled(box.size(), Qt::KeepAspectRatio);
    const QRect target(box.x() + (box.width() - size.width()) / 2, box.y(), size.width(), size.height());
    painter.drawImage(target, shot.image);
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
    // One scale serves both axes because the aspect ratio is kept; e.g. a 1024-wide shot in a
    // 500-wide box gives about 0.488.
    const double scale = static_cast<double>(size.width()) / shot.image.width();
    int number = 0;
    for (const auto& [control, label] : step.marks) {
        const QRect place = marked_place(shot, control, target, scale);
        if (place.isEmpty()) continue;
        painter.setPen(QPen(QColor(200, 0, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(place);
        // The badge's centre is 7 pixels in from the frame's corner, so a badge of radius 7 sits
        // in that corner. The labels are written by mark_legend, not here.
        draw_number(painter, place.topLeft() + QPoint(7, 7), ++number, 7);
        (void)label;
    }
}

// The labels of a step's marks, numbered as on its picture.
QString mark_legend(const Shot& shot, const Step& step) {
    QStringList parts;
    int number = 0;
    // Tests each control against the whole picture at scale 1, so marks whose controls are absent
    // or lie outside the picture take no number.
    for (const auto& [control, label] : step.marks)
        if (!marked_place(shot, control, QRect(QPoint(0, 0), shot.image.size()), 1.0).isEmpty())
            parts << QStringLiteral("%1 %2").arg(++number).arg(label);
    return parts.join(QStringLiteral(",  "));
}

QImage compose(const GuideText& text, QSize size, const QMap<QString, Shot>& shots) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int margin = 8;
    const int width = size.width() - 2 * margin;

    QFont title_font(QStringLiteral("Arial"));
    title_font.setPixelSize(17);
    title_font.setBold(true);
    painter.setFont(title_font);
    painter.setPen(marker_colour);
    const QRect title_box(margin, margin, width, 24);
    painter.drawText(title_box, Qt::AlignLeft | Qt::AlignVCenter, text.title);
    painter.setPen(QPen(marker_colour, 2));
    painter.drawLine(margin, title_box.bottom() + 4, size.width() - margin, title_box.bottom() + 4);

    QFont step_font(QStringLiteral("Arial"));
    step_font.setPixelSize(12);
    QFont legend_font(QStringLiteral("Arial"));
    legend_font.setPixelSize(10);
    const int top = title_box.bottom() + 12;
    // The height below the title is split equally among the steps; e.g. a height of 1000 with top
    // 43 and three steps gives (1000 - 43 - 8) / 3 = 316 pixels each.
    const int per_step = text.steps.isEmpty() ? 0 : (size.height() - top - margin) / text.steps.size();
    for (int i = 0; i < text.steps.size(); ++i) {
        const Step& step = text.steps[i];
        // A step naming an unknown shot gets an empty Shot: no picture is drawn and its legend is
        // empty.
        const Shot shot = shots.value(step.shot);
        const int y = top + i * per_step;
        draw_number(painter, QPoint(margin + 11, y + 11), i + 1, 11);
        painter.setFont(step_font);
        painter.setPen(Qt::black);
        const QRect text_box(margin + 30, y, width - 30, per_step);
        const QRect used = painter.boundingRect(text_box, Qt::TextWordWrap, step.text);
        painter.drawText(text_box, Qt::TextWordWrap, step.text);
        // The picture starts 4 pixels below the wrapped text, and never above y + 26, so it clears
        // the step's number badge.
        int picture_top = std::max(used.bottom(), y + 22) + 4;
        const QString legend = mark_legend(shot, step);
        int legend_height = 0;
        if (!legend.isEmpty()) {
            painter.setFont(legend_font);
            legend_height = painter.boundingRect(text_box, Qt::TextWordWrap, legend).height() + 4;
        }
        // The picture takes what is left of the step's band after the text, the legend at its
        // bottom and a 6-pixel gap.
        const QRect box(margin + 30, picture_top, width - 30, y + per_step - picture_top - legend_height - 6);
        // A box of 20 pixels or less is left without a picture, and so is one of negative height
        // when the text fills the band.
        if (box.height() > 20) draw_shot(painter, shot, step, box);
        if (!legend.isEmpty()) {
            painter.setFont(legend_font);
            painter.setPen(QColor(160, 0, 0));
            painter.drawText(QRect(margin + 30, y + per_step - legend_height - 4, width - 30, legend_height),
                             Qt::TextWordWrap, legend);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: planora_guide_pictures TEXT_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    // The offscreen platform must be set before QApplication is made, so the windows render
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir texts(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    // The output folder is created, with any missing parents; exit code 1 marks this and the later
    // failures, 2 a wrong argument count.
    if (!QDir().mkpath(output.path())) return 1;

    ScriptedDialogs dialogs;
    ScriptedWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    auto session = std::make_unique<Session>(dialogs, windows, exit, clipboard);
    make_example_school(*session);
    // Every shot is taken once, before any guide is read, and shared by all guides.
    const QMap<QString, Shot> shots = take_shots(*session);

    for (int guide = 1; guide <= guide_count; ++guide) {
        const GuideText text = read_guide_text(texts.filePath(QStringLiteral("guide%1.txt").arg(guide)));
        // A guide with no steps, including one whose file could not be read, stops the run before
        // any further picture is written.
        if (text.steps.isEmpty()) {
            std::fprintf(stderr, "guide%d.txt holds no steps\n", guide);
            return 1;
        }
        // Each guide's picture has the size guide_info gives for that guide.
        const QImage picture = compose(text, guide_info(guide).picture_size, shots);
        if (!picture.save(output.filePath(QStringLiteral("guide%1.png").arg(guide)))) return 1;
    }
    return 0;
}
