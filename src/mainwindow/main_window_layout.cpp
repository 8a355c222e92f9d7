/*
 * Builds the main window's controls and menus, places them from layout_, and connects the
 * controls' signals. create_controls makes each control with a name and a parent, either client or
 * a frame, and leaves most of them hidden. apply_layout, which must follow it, converts the
 * layout's twips rects to pixels, draws the toolbar and splitter decorations and copies layout
 * values into the view state and window fields. Lesson labels and fixed-time lines are made on
 * demand, each stacked under a hidden place holder so it lands in the layer it would have had if
 * made with the others. connect_controls ties the combo boxes to the view state and every day
 * header to the header handlers.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_stacking.h"
#include "model/fixed_tables.h"
#include "platform/controls_window.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The lesson labels made with the window, enough for a week of the largest
// school's class (some 180): every label made and shown lengthens the start.
// The rest are made a moment after the first activation's drawing is painted.
constexpr int lesson_labels_made_at_start = 200;

// Each control gets an object name and a parent, and Qt deletes it along with that parent.
template <typename Widget>
Widget* make(QWidget* parent, const QString& name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

// Layout rects are in twips; the widget gets them converted to pixels.
void place(QWidget* widget, const TwipsRect& rect) { widget->setGeometry(twips_to_pixels(rect)); }

// Each shape starts hidden, with a solid back colour.
QFrame* make_shape(QWidget* parent, const QString& name, const QColor& colour) {
    auto* shape = make<QFrame>(parent, name);
    set_back_colour(shape, colour);
    // A shape only shows something: presses and drops go to the control beneath it.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    shape->hide();
    return shape;
}

TaggedLabel* make_column(QWidget* parent, const QString& name) {
    auto* label = make<TaggedLabel>(parent, name);
    label->setFrameShape(QFrame::Box);
    set_back_colour(label, QColor(255, 255, 224));
    return label;
}

TaggedLabel* make_header(QWidget* parent, const QString& name) {
    auto* label = make<TaggedLabel>(parent, name);
    label->setAlignment(Qt::AlignCenter);
    // Tracking lets header_hover get moves without a button held.
    label->setMouseTracking(true);
    return label;
}

void draw_decoration(PictureBox* box, const std::vector<Decoration>& decoration) {
    // Colours come from the box's palette Light and Dark roles. The box is cleared first so that a
    // second call does not draw over the first.
    const QColor highlight = box->palette().color(QPalette::Light);
    const QColor shadow = box->palette().color(QPalette::Dark);
    box->clear();
    for (const Decoration& d : decoration) {
        const QColor& colour = d.colour == Decoration::Colour::Highlight ? highlight : shadow;
        if (d.kind == Decoration::Kind::Line)
            box->draw_line(d.x1, d.y1, d.x2, d.y2, colour);
        else
            box->fill_box(d.x1, d.y1, d.x2, d.y2, colour);
    }
}

// Indexed like toolbar_buttons; entry 0 is empty, and button 0 is hidden in apply_layout.
const char* const toolbar_tooltips[toolbar_button_count] = {
    "",
    "Öppna schema",
    "Spara schema",
    "Skapa/redigera lektioner",
    "Skriv ut visat schema",
    "Växla delad/ej delad visning",
    "Växla aktivt schema",
    "Växla till senast visade schema",
    "Första schemat av vald typ",
    "Föregående schema av vald typ",
    "Nästa schema av vald typ",
    "Sista schemat av vald typ",
    "Nästa tvärschema",
    "Föregående tvärschema",
    "Föregående schema av vald typ",
    "Nästa schema av vald typ",
    "Ångra senast gjorda förändring",
    "Nästa schema av vald typ",
    "Växla aktivt schema",
};

// Indexed like overview_toolbar_buttons; entry 0 is empty, and that button is hidden once made.
const char* const overview_tooltips[overview_toolbar_button_count] = {
    "",
    "Lista ej utlagda lektioner",
    "Visa alternativ för Ej utlagda letkioner",
    "Sorteringsalternativ för Ej utlagda lektioner",
    "Visa elevvillkor för utläggningsförslag i veckoschema",
    "Automatisk utläggning i dagsschema (tvärschema)",
    "Hjälp för Översikten",
};

}  // namespace

void MainWindow::create_controls() {
    // Every control made below inherits this font unless it is given its own, as the rulers are.
    setFont(QFont(QStringLiteral("Arial"), 8));
    client = make<QWidget>(this, QStringLiteral("client"));
    client->setMouseTracking(true);
    setCentralWidget(client);

    // Toolbar.
    toolbar = make<PictureBox>(client, QStringLiteral("toolbar"));
    toolbar->setMouseTracking(true);
    // Icons are 4 pixels smaller than the designed button; buttons 12 and 13 get half that size.
    const int icon_size = twips_to_pixels(design_button_size) - 4;
    for (int i = 0; i < toolbar_button_count; ++i) {
        toolbar_buttons[i] = make<PictureBox>(toolbar, indexed("toolbar_buttons", i));
        toolbar_buttons[i]->set_picture(toolbar_picture(i, i == 12 || i == 13 ? icon_size / 2 : icon_size));
        toolbar_buttons[i]->setMouseTracking(true);
        toolbar_buttons[i]->setToolTip(QString::fromUtf8(toolbar_tooltips[i]));
    }
    // Both start disabled; apply_layout shows button 17 but leaves it disabled.
    toolbar_buttons[17]->setEnabled(false);
    toolbar_buttons[18]->setEnabled(false);
    view_kind_box = make<QComboBox>(client, QStringLiteral("view_kind_box"));
    view_kind_box->setEditable(true);
    // With NoInsert a typed text never becomes an item, though code can still set a text that is
    // not an item.
    view_kind_box->setInsertPolicy(QComboBox::NoInsert);
    object_box = make<QComboBox>(client, QStringLiteral("object_box"));
    object_box->setEditable(true);
    object_box->setInsertPolicy(QComboBox::NoInsert);
    subject_label = make<QLabel>(client, QStringLiteral("subject_label"));
    subject_label->setText(QStringLiteral("Ämne"));
    overview_show_label = make<QLabel>(client, QStringLiteral("overview_show_label"));
    overview_show_label->setText(QStringLiteral("Visa i Översikten"));
    week_label = make<QLabel>(client, QStringLiteral("week_label"));
    week_label->setText(QStringLiteral("Vecka"));
    week_edit = make<QLineEdit>(client, QStringLiteral("week_edit"));
    added_students_label = make<QLabel>(client, QStringLiteral("added_students_label"));
    group_lists_label = make<QLabel>(client, QStringLiteral("group_lists_label"));

    // Upper panel.
    upper_time_ruler = make<PictureBox>(client, QStringLiteral("upper_time_ruler"));
    upper_time_ruler->setFont(QFont(QStringLiteral("Arial"), 7));
    upper_time_ruler->set_back_colour(Qt::white);
    upper_time_line = make_shape(upper_time_ruler, QStringLiteral("upper_time_line"), Qt::red);
    upper_interval_shape = make_shape(upper_time_ruler, QStringLiteral("upper_interval_shape"), QColor(0, 0, 192));
    for (int i = 0; i < day_column_count; ++i) {
        upper_columns[i] = make_column(client, indexed("upper_columns", i));
        upper_headers[i] = make_header(client, indexed("upper_headers", i));
        // Only the first seven headers get day names, from the table's entries 1 to 7; the rest
        // stay blank until a cross timetable writes them.
        if (i < 7) upper_headers[i]->setText(fixed_tables().day_names[i + 1]);
    }
    upper_caption = make<QLabel>(client, QStringLiteral("upper_caption"));
    upper_caption->setAlignment(Qt::AlignCenter);
    upper_caption->hide();
    // The staff boxes and their heading start hidden; stray_drop hides them again after a drop
    // that is not taken.
    upper_staff_box = make<PictureBox>(client, QStringLiteral("upper_staff_box"));
    upper_staff_box->set_back_colour(Qt::white);
    upper_staff_box->hide();
    staff_panel_heading = make<QLabel>(client, QStringLiteral("staff_panel_heading"));
    staff_panel_heading->setText(QStringLiteral("Personal"));
    staff_panel_heading->setAlignment(Qt::AlignCenter);
    staff_panel_heading->hide();

    // Lower panel.
    lower_time_ruler = make<PictureBox>(client, QStringLiteral("lower_time_ruler"));
    // The lower ruler takes the upper ruler's smaller font.
    lower_time_ruler->setFont(upper_time_ruler->font());
    lower_time_ruler->set_back_colour(Qt::white);
    // Every part of the lower panel starts hidden, leaving only the upper panel in sight.
    lower_time_ruler->hide();
    lower_time_line = make_shape(lower_time_ruler, QStringLiteral("lower_time_line"), Qt::red);
    lower_interval_shape = make_shape(lower_time_ruler, QStringLiteral("lower_interval_shape"), QColor(0, 0, 192));
    for (int i = 0; i < day_column_count; ++i) {
        lower_columns[i] = make_column(client, indexed("lower_columns", i));
        lower_columns[i]->hide();
        lower_headers[i] = make_header(client, indexed("lower_headers", i));
        lower_headers[i]->hide();
    }
    lower_caption = make<QLabel>(client, QStringLiteral("lower_caption"));
    lower_caption->setAlignment(Qt::AlignCenter);
    lower_caption->hide();
    lower_staff_box = make<PictureBox>(client, QStringLiteral("lower_staff_box"));
    lower_staff_box->set_back_colour(Qt::white);
    lower_staff_box->hide();

    // All-weeks strip and miniature area.
    strip_frame = make<PictureBox>(client, QStringLiteral("strip_frame"));
    // The strip's frame is opaque: the lower panel's headers beneath it stay hidden.
    strip_frame->set_back_colour(client->palette().color(QPalette::Window));
    strip_frame->hide();
    // The picture and the scroll bar are children of the strip's frame, so they hide and move with
    // it.
    strip_picture = make<PictureBox>(strip_frame, QStringLiteral("strip_picture"));
    strip_picture->set_back_colour(Qt::white);
    strip_scroll = make<QScrollBar>(strip_frame, QStringLiteral("strip_scroll"));
    strip_scroll->setOrientation(Qt::Horizontal);
    miniature_frame = make<PictureBox>(client, QStringLiteral("miniature_frame"));
    miniature_frame->hide();

    // Overview area.
    // Procedures also show texts that are no item of the list kind box ("Begärd listning").
    list_kind_box = make<QComboBox>(client, QStringLiteral("list_kind_box"));
    list_kind_box->setEditable(true);
    list_kind_box->setInsertPolicy(QComboBox::NoInsert);
    subject_box = make<QComboBox>(client, QStringLiteral("subject_box"));
    subject_box->setEditable(true);
    subject_box->setInsertPolicy(QComboBox::NoInsert);
    overview_heading = make<QLabel>(client, QStringLiteral("overview_heading"));
    overview_heading->setFrameShape(QFrame::Panel);
    overview_heading->setFrameShadow(QFrame::Sunken);
    overview_heading->setMouseTracking(true);
    overview_toolbar = make<PictureBox>(client, QStringLiteral("overview_toolbar"));
    overview_toolbar->setMouseTracking(true);
    // Overview icons are 2 pixels smaller than the designed button height.
    const int overview_icon_size = twips_to_pixels(design_overview_button_height) - 2;
    for (int i = 0; i < overview_toolbar_button_count; ++i) {
        overview_toolbar_buttons[i] = make<PictureBox>(overview_toolbar, indexed("overview_toolbar_buttons", i));
        overview_toolbar_buttons[i]->set_picture(overview_toolbar_picture(i, overview_icon_size));
        overview_toolbar_buttons[i]->setToolTip(QString::fromUtf8(overview_tooltips[i]));
    }
    overview_toolbar_buttons[0]->hide();
    overview_panel = make<PictureBox>(client, QStringLiteral("overview_panel"));
    create_overview_grid();
    description_box = make<QPlainTextEdit>(overview_panel, QStringLiteral("description_box"));
    // Both splitters are children of the overview panel, so their rects are in its coordinates.
    list_splitter = make<PictureBox>(overview_panel, QStringLiteral("list_splitter"));
    list_splitter->setCursor(Qt::SizeVerCursor);
    panels_splitter = make<PictureBox>(overview_panel, QStringLiteral("panels_splitter"));
    panels_splitter->setCursor(Qt::SizeVerCursor);
    option_area = make<PictureBox>(overview_panel, QStringLiteral("option_area"));
    // The three option frames share option_area, and each help button is a child of its frame, so
    // it hides with that frame; only the list options frame starts visible.
    placement_conditions_frame = make<PictureBox>(option_area, QStringLiteral("placement_conditions_frame"));
    list_options_frame = make<PictureBox>(option_area, QStringLiteral("list_options_frame"));
    run_panel_frame = make<PictureBox>(option_area, QStringLiteral("run_panel_frame"));
    placement_conditions_frame->hide();
    run_panel_frame->hide();
    option_area_scroll = make<QScrollBar>(option_area, QStringLiteral("option_area_scroll"));
    option_area_scroll->setOrientation(Qt::Vertical);
    placement_conditions_help_button = make<QPushButton>(placement_conditions_frame, QStringLiteral("placement_conditions_help_button"));
    list_options_help_button = make<QPushButton>(list_options_frame, QStringLiteral("list_options_help_button"));
    run_panel_help_button = make<QPushButton>(run_panel_frame, QStringLiteral("run_panel_help_button"));
    for (QPushButton* help : {placement_conditions_help_button, list_options_help_button, run_panel_help_button})
        help->setText(QStringLiteral("?"));
    overview_edge_label = make<QLabel>(client, QStringLiteral("overview_edge_label"));

    // Recent lists.
    recent_frames[0] = make<QGroupBox>(client, indexed("recent_frames", 0));
    recent_frames[0]->setTitle(QStringLiteral("Klasser"));
    recent_frames[1] = make<QGroupBox>(client, indexed("recent_frames", 1));
    recent_frames[1]->setTitle(QStringLiteral("Personal"));
    for (int i = 0; i < recent_label_count; ++i) {
        recent_class_labels[i] = make<QLabel>(recent_frames[0], indexed("recent_class_labels", i));
        recent_staff_labels[i] = make<QLabel>(recent_frames[1], indexed("recent_staff_labels", i));
    }

    // The place of the fixed-time lines over the columns (made when first
    // shown), then the place of the lesson labels (made once the layout
    // gives their width) and the marks drawn over them.
    fixed_time_lines_place_ = make<QWidget>(client, QStringLiteral("fixed_time_lines_place"));
    // The place holders stay hidden; only their place in the stacking order counts.
    fixed_time_lines_place_->hide();
    lesson_labels_place_ = make<QWidget>(client, QStringLiteral("lesson_labels_place"));
    lesson_labels_place_->hide();
    interval_band = make<QLabel>(client, QStringLiteral("interval_band"));
    set_back_colour(interval_band, QColor(192, 192, 255));
    // The band lies over the day columns: a dropped lesson, a press that
    // marks a range and the pointer's free gap go to the column beneath.
    interval_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    interval_band->hide();
    resize_marker = make_shape(client, QStringLiteral("resize_marker"), Qt::black);
    // Both markers start hidden, like every shape make_shape makes.
    time_range_marker = make_shape(client, QStringLiteral("time_range_marker"), QColor(0, 0, 192));
}

// The lines go where their place holder stands among the controls: over the
// columns and the band, under the lesson labels, as if made with the others.
void MainWindow::create_fixed_time_lines() {
    // A non-null upper_fixed_lines[1] means the lines were already made, so later calls return at
    // once. The lines are numbered from 1 to fixed_line_count.
    if (upper_fixed_lines[1]) return;
    for (int k = 1; k <= fixed_line_count; ++k) {
        upper_fixed_lines[k] = make_shape(client, indexed("upper_fixed_lines", k), Qt::black);
        lower_fixed_lines[k] = make_shape(client, indexed("lower_fixed_lines", k), Qt::black);
        upper_fixed_lines[k]->stackUnder(fixed_time_lines_place_);
        lower_fixed_lines[k]->stackUnder(fixed_time_lines_place_);
    }
}

void MainWindow::create_menus() {
    // Each item gets an object name as well as its caption.
    auto action = [](QMenu* menu, const char* name, const char* caption) {
        auto* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QLatin1String(name));
        return item;
    };
    // The file menu's items are kept in members so that connect_file_commands can give them
    // shortcuts.
    file_menu = menuBar()->addMenu(QStringLiteral("Arkiv"));
    file_menu->setObjectName(QStringLiteral("file_menu"));
    new_item = action(file_menu, "new_item", "Nytt");
    open_item = action(file_menu, "open_item", "Öppna");
    save_item = action(file_menu, "save_item", "Spara");
    save_as_item = action(file_menu, "save_as_item", "Spara som...");
    merge_item = action(file_menu, "merge_item", "Lägg till");
    file_menu->addSeparator();
    print_export_item = action(file_menu, "print_export_item", "Skriv ut / Exportera");
    print_overview_item = action(file_menu, "print_overview_item", "Skriv ut Översikten");
    print_staff_conditions_item = action(file_menu, "print_staff_conditions_item", "Skriv ut personalvillkor");
    print_duty_times_item = action(file_menu, "print_duty_times_item", "Skriv ut tjänstgöringstider");
    printer_item = action(file_menu, "printer_item", "Skrivare");
    file_menu->addSeparator();
    quit_item = action(file_menu, "quit_item", "Avsluta");

    create_command_menus();
}

// Puts every control where the layout says, draws the decorations and
// records the values the rest of the window works with.
void MainWindow::apply_layout() {
    const MainWindowLayout& L = layout_;
    ViewState& view = session_.view;

    place(toolbar, L.toolbar);
    draw_decoration(toolbar, L.toolbar_decoration);
    // The buttons are children of the toolbar, so their rects are in its coordinates.
    for (int i = 0; i < toolbar_button_count; ++i) place(toolbar_buttons[i], L.toolbar_buttons[i]);
    // The home positions are kept for clear_toolbar_button_hover, which moves a button back after
    // a hover.
    toolbar_home_left = L.toolbar_home_left;
    toolbar_home_top = L.toolbar_home_top;
    // Buttons 0, 6 and 16 are hidden and 17 is shown, though it stays disabled from
    // create_controls.
    toolbar_buttons[0]->hide();
    toolbar_buttons[6]->hide();
    toolbar_buttons[16]->hide();
    toolbar_buttons[17]->show();
    place(view_kind_box, L.view_kind_box);
    place(object_box, L.object_box);
    show_week_controls(false);
    place(added_students_label, L.added_students_label);
    place(group_lists_label, L.group_lists_label);

    place(upper_time_ruler, L.upper_time_ruler);
    view.grid_full_height = L.grid_full_height;
    view.upper_grid_height = L.upper_grid_height;
    // The time line is one pixel high and spans from the ruler's left edge to the layout's x2.
    upper_time_line->setGeometry(0, 0, twips_to_pixels(L.upper_time_line_x2), 1);
    // The interval shape is a child of the ruler, so its rect is in ruler coordinates; ruler_moved
    // later changes only its top and height.
    place(upper_interval_shape, L.upper_interval_shape);
    for (int i = 0; i < day_column_count; ++i) {
        place(upper_columns[i], L.upper_columns[i]);
        place(upper_headers[i], L.upper_headers[i]);
        // Only the first five upper columns and headers are shown at first; show_columns later
        // follows the view.
        upper_columns[i]->setVisible(i < 5);
        upper_headers[i]->setVisible(i < 5);
    }
    place(upper_caption, L.upper_caption);
    place(upper_staff_box, L.upper_staff_box);
    place(staff_panel_heading, L.staff_panel_heading);

    place(lower_time_ruler, L.lower_time_ruler);
    lower_time_line->setGeometry(0, 0, twips_to_pixels(L.lower_time_line_x2), 1);
    place(lower_interval_shape, L.lower_interval_shape);
    // The lower columns and headers are placed but keep the hidden state that create_controls gave
    // them.
    for (int i = 0; i < day_column_count; ++i) {
        place(lower_columns[i], L.lower_columns[i]);
        place(lower_headers[i], L.lower_headers[i]);
    }
    place(lower_caption, L.lower_caption);
    place(lower_staff_box, L.lower_staff_box);

    place(strip_frame, L.strip_frame);
    place(strip_picture, L.strip_picture);
    place(strip_scroll, L.strip_scroll);
    place(miniature_frame, L.miniature_frame);

    place(list_kind_box, L.list_kind_box);
    place(subject_box, L.subject_box);
    place(overview_show_label, L.overview_show_label);
    place(subject_label, L.subject_label);
    place(overview_heading, L.overview_heading);
    place(overview_toolbar, L.overview_toolbar);
    draw_decoration(overview_toolbar, L.overview_toolbar_decoration);
    for (int i = 0; i < overview_toolbar_button_count; ++i)
        place(overview_toolbar_buttons[i], L.overview_toolbar_buttons[i]);
    // Kept for clear_overview_button_hover, which moves a hovered button back home.
    overview_toolbar_home_left = L.overview_toolbar_home_left;
    overview_toolbar_home_top = L.overview_toolbar_home_top;

    place(overview_panel, L.overview_panel);
    place(list_splitter, L.list_splitter);
    // Both splitters share one decoration.
    draw_decoration(list_splitter, L.splitter_decoration);
    place(panels_splitter, L.panels_splitter);
    draw_decoration(panels_splitter, L.splitter_decoration);
    place_overview_grid();
    place(description_box, L.description_box);
    place(overview_edge_label, L.overview_edge_label);
    place(option_area, L.option_area);
    place(option_area_scroll, L.option_area_scroll);
    // The option area's scroll range comes from the layout, and the area starts at the top.
    option_area_scroll->setMaximum(L.option_area_scroll_max);
    option_area_scroll->setValue(0);
    place(placement_conditions_frame, L.placement_conditions_frame);
    place(list_options_frame, L.list_options_frame);
    place(run_panel_frame, L.run_panel_frame);
    place(placement_conditions_help_button, L.placement_conditions_help_button);
    place(list_options_help_button, L.list_options_help_button);
    place(run_panel_help_button, L.run_panel_help_button);
    placement_conditions_panel_height = L.placement_conditions_panel_height;
    list_options_panel_height = L.list_options_panel_height;
    run_panel_height = L.run_panel_height;
    set_option_panel(1);

    for (int i = 0; i < 2; ++i) place(recent_frames[i], L.recent_frames[i]);
    for (int i = 0; i < recent_label_count; ++i) {
        place(recent_class_labels[i], L.recent_class_labels[i]);
        place(recent_staff_labels[i], L.recent_staff_labels[i]);
        // The recent labels start empty; refresh_recent_labels fills them.
        recent_class_labels[i]->clear();
        recent_staff_labels[i]->clear();
    }

    // Made and shown now, out of use, while the window is not: see set_out_of_use.
    make_out_of_use_labels(lesson_labels_made_at_start);
    // The lesson labels in their order over the other controls, the band and
    // the markers over them; made so, they already stand so at the start.
    std::vector<QWidget*> stacking(lesson_labels.begin(), lesson_labels.end());
    // The lesson label place holder follows the labels. Labels made later with stackUnder
    // therefore land just under it, above every earlier label.
    stacking.insert(stacking.end(), {lesson_labels_place_, interval_band, resize_marker, time_range_marker});
    raise_in_turn(stacking);
}

void MainWindow::make_lesson_labels(int count) {
    // Every label gets the layout's lesson width and a height of 0 until it is resized.
    const int label_width = twips_to_pixels(layout_.lesson_label_width);
    // Only labels past those already made are created, up to lesson_label_count; a count not above
    // the current size makes none.
    for (int i = static_cast<int>(lesson_labels.size()); i < std::min(count, lesson_label_count); ++i) {
        // Labels are parented to client, like the columns, so both share client coordinates.
        auto* label = make<TaggedLabel>(client, indexed("lesson_labels", i));
        label->setFrameShape(QFrame::Box);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A move over a label without a button also moves the time line and the description.
        label->setMouseTracking(true);
        label->send_mouse_to(this, i);
        label->resize(label_width, 0);
        label->stackUnder(lesson_labels_place_);
        lesson_labels.push_back(label);
    }
}

void MainWindow::make_out_of_use_labels(int count) {
    // Only the labels made by this call are shown; earlier ones keep their state.
    const std::size_t made = lesson_labels.size();
    make_lesson_labels(count);
    for (std::size_t i = made; i < lesson_labels.size(); ++i) lesson_labels[i]->show();
}

TaggedLabel* MainWindow::lesson_label(int index) {
    // index must be non-negative and below lesson_label_count, because labels are made only up to
    // that count.
    const auto at = static_cast<std::size_t>(index);
    // The drawing, the pick-up and the mouse over the columns ask in loops: a label made costs a comparison.
    if (at >= lesson_labels.size()) make_lesson_labels(index + 1);
    return lesson_labels[at];
}

void MainWindow::connect_view_state() {
    ViewState& view = session_.view;
    const struct {
        QComboBox* box;
        // Pointer to the ViewState member that mirrors the box's text.
        QString ViewState::*text;
    } boxes[] = {{view_kind_box, &ViewState::view_kind_text},
                 {object_box, &ViewState::object_box_text},
                 {list_kind_box, &ViewState::overview_list_kind},
                 {subject_box, &ViewState::overview_subject_text}};
    for (const auto& b : boxes) {
        // Each field starts with the box's current text and then follows every change of it.
        view.*b.text = b.box->currentText();
        connect(b.box, &QComboBox::currentTextChanged, this,
                [&view, text = b.text](const QString& now) { view.*text = now; });
    }
}

void MainWindow::connect_controls() {
    // connect_view_state comes first, so wherever it shares a signal with later handlers its text
    // update is connected first, and Qt calls slots in connection order.
    connect_view_state();
    connect_pickup_display();
    connect_day_columns();
    connect_view_box(
        view_kind_box, [this] { apply_view_kind(); }, [this](int) { apply_view_kind(); });
    connect_view_box(
        object_box, [this] { object_box_changed(); }, [this](int index) { object_box_chosen(index); });
    connect_commands();
    connect_toolbar();
    for (int i = 0; i < day_column_count; ++i) {
        // Each header's index is captured by value, so every lambda reports its own column to the
        // header handlers.
        connect(upper_headers[i], &TaggedLabel::clicked, this, [this, i] { header_click(Panel::Upper, i); });
        connect(upper_headers[i], &TaggedLabel::double_clicked, this,
                [this, i] { header_double_click(Panel::Upper, i); });
        connect(upper_headers[i], &TaggedLabel::mouse_moved, this,
                [this, i](QMouseEvent*) { header_hover(Panel::Upper, i); });
        connect(lower_headers[i], &TaggedLabel::clicked, this, [this, i] { header_click(Panel::Lower, i); });
        connect(lower_headers[i], &TaggedLabel::double_clicked, this,
                [this, i] { header_double_click(Panel::Lower, i); });
        connect(lower_headers[i], &TaggedLabel::mouse_moved, this,
                [this, i](QMouseEvent*) { header_hover(Panel::Lower, i); });
    }
}
