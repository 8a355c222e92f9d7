// The eight tabs of the print/export dialog: their controls, and the
// copying of their values to and from the dialog's state.

#include "output/export_dialog_setup.h"
#include "print_export/print_export_controls_dialog.h"
#include "print_export/print_export_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <tuple>

namespace {

// A tab page whose controls stand one below the other, with room left below.
QVBoxLayout* column(QWidget* page) {
    // The layout is installed on the page, so Qt makes the page its owner and every widget later
    // added to it becomes a child of the page.
    auto* layout = new QVBoxLayout(page);
    // Three pixels between stacked controls; frames use a tighter spacing of one.
    layout->setSpacing(3);
    return layout;
}

// A row of widgets in a layout, from the left.
void add_row(QVBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    // The row is created without a parent and becomes the column's child only when it is added to
    // the column at the end of this function.
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) row->addWidget(widget);
    // The trailing stretch takes the spare width, so the widgets keep their natural size and stay
    // packed at the left instead of spreading across the page.
    row->addStretch();
    layout->addLayout(row);
}

// Widgets one below the other.
void add_widgets(QVBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    // Each widget goes under the one added before it, so the order of the list is the order on
    // screen from top to bottom.
    for (QWidget* widget : widgets) layout->addWidget(widget);
}

// A column of widgets that stands beside others in a row.
QWidget* stacked(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    // The box is a plain child widget of the parent, so a whole column can take one cell in a row
    // built by add_row.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    // With zero margins the column's top edge lines up with the frames beside it in the same row.
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the widgets to a layout already installed on the box reparents them to the box.
    add_widgets(layout, widgets);
    return box;
}

// The buttons of a tab, at its foot, right-aligned.
void add_buttons(QVBoxLayout* layout, std::initializer_list<QWidget*> buttons) {
    // The stretch takes all remaining height, so the button row always sits at the foot of the
    // page, whatever the controls above it need. Each build method calls this last on its page.
    layout->addStretch();
    auto* row = new QHBoxLayout;
    // A leading stretch pushes the buttons to the right edge, so they keep their order but end
    // flush right.
    row->addStretch();
    for (QWidget* widget : buttons) row->addWidget(widget);
    layout->addLayout(row);
}

// A frame holding its controls one below the other.
QGroupBox* framed(QGroupBox* box, std::initializer_list<QWidget*> widgets) {
    // The frame owns its own vertical layout, and fill_frame later finds it again through layout()
    // and casts it back to a QVBoxLayout.
    auto* layout = new QVBoxLayout(box);
    // One pixel keeps the options in a frame closer together than the three pixels used between
    // controls on a page.
    layout->setSpacing(1);
    for (QWidget* widget : widgets) {
        // The widgets were created with the page as parent. Moving them under the frame also makes
        // the frame their group, because auto-exclusive option buttons count only siblings under
        // the same parent. This keeps the options in one frame exclusive of options elsewhere on
        // the page.
        widget->setParent(box);
        layout->addWidget(widget);
    }
    return box;
}

// A status line of an export tab: red text.
QLabel* status_line(QWidget* parent, const QString& name) {
    // The label starts empty. show_tabs later fills in its text from the matching status field of
    // the state.
    QLabel* widget = export_controls::label(parent, name, QString());
    // The style sheet colours only this label's text red; its other styling is left as it is.
    widget->setStyleSheet(QStringLiteral("color: red"));
    return widget;
}

// A one-line edit for a percentage, fixed at 40 pixels wide because it holds only a short number.
// The object name is passed through unchanged.
QLineEdit* percent_box(QWidget* parent, const QString& name) {
    QLineEdit* box = export_controls::line(parent, name);
    box->setFixedWidth(40);
    return box;
}

// The controls of a frame "Fyll schemarutor med": grey, own greys or
// colour, and how much lighter the colours are drawn.
struct FillFrame {
    // The group box that holds the three options, with the percent row under them.
    QGroupBox* frame;
    // The options in the order grey, own greys, colour, matching the captions fill_frame gives
    // them.
    std::array<QRadioButton*, 3> options;
    // The edit for how many percent lighter to draw, kept as text and read back unparsed by
    // read_tabs.
    QLineEdit* percent;
    // The label "% ljusare" that stands to the right of the percent edit.
    QLabel* label;
};

// The print, PDF and overview tabs each build an identical fill frame from this function; only the
// object names differ. option_names[k] is paired with captions[k], so the caller must list its
// names in the order grey, own greys, colour. The struct holds only pointers, and the widgets
// belong to their Qt parents.
FillFrame fill_frame(QWidget* page, const char* frame_name, const std::array<QString, 3>& option_names,
                     const char* percent_name, const char* label_name) {
    const char* const captions[] = {"förvald gråskala", "egna gråskalor", "färg"};
    // Value-initialising sets every pointer to null until the steps below fill it in.
    FillFrame fill{};
    for (int k = 0; k < 3; ++k)
        fill.options[k] = export_controls::option(page, option_names[k], QString::fromUtf8(captions[k]));
    fill.percent = percent_box(page, percent_name);
    fill.label = export_controls::label(page, label_name, QStringLiteral("% ljusare"));
    // Only the three options are passed to framed, so they form an exclusive group of their own
    // inside this frame.
    fill.frame = framed(export_controls::frame(page, frame_name, QStringLiteral("Fyll schemarutor med")),
                        {fill.options[0], fill.options[1], fill.options[2]});
    // The cast holds because framed installed a QVBoxLayout on the frame. When the row is added to
    // that layout, its percent edit and label are reparented to the frame, so they sit under the
    // options inside the border.
    add_row(static_cast<QVBoxLayout*>(fill.frame->layout()), {fill.percent, fill.label});
    return fill;
}

// One tooltip shared by the "Mappar" buttons on the PDF, HTML and list export tabs. The overview
// tab passes a shorter tooltip of its own.
const QString folders_tip = QStringLiteral("Välj mappar för export och uppladdning");

}  // namespace

// The page is created without a parent, so it belongs to whichever widget it is later placed in.
// Every build method stores each control in a member, so read_tabs and show_tabs can reach it.
QWidget* PrintExportDialog::build_print_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    print_heading = export_controls::heading(page, "print_heading", "Skriv ut valda scheman");
    // checks is an array indexed by named slots such as print_blank_form_check. Its object name is
    // built by indexed from the array name and the slot.
    checks[print_blank_form_check] =
        export_controls::check(page, indexed("checks", print_blank_form_check), "Blankett");
    print_duty_times_check =
        export_controls::check(page, "print_duty_times_check", "Skriv ut tjänstgörings- tider för personal");
    print_cross_timetables_check = export_controls::check(page, "print_cross_timetables_check", "Tvärscheman");
    print_landscape_check = export_controls::check(page, "print_landscape_check", "Liggande utskrift");
    lunch_room_label = export_controls::label(page, "lunch_room_label", "Lunchschema etc, ange sal");
    lunch_room_edit = export_controls::line(page, "lunch_room_edit");
    // A fixed 90-pixel width, because the row's stretch would otherwise leave the edit at its
    // default size.
    lunch_room_edit->setFixedWidth(90);
    // The frame's widgets are built in a helper and then copied pointer by pointer into this tab's
    // own members.
    const FillFrame fill = fill_frame(
        page, "print_fill_frame", {"print_fill_grey_option", "print_fill_own_greys_option", "print_fill_colour_option"},
        "print_lighter_edit", "print_lighter_label");
    print_fill_frame = fill.frame;
    // std::tie assigns the three option pointers in a single statement, in the same grey, own
    // greys, colour order as the struct.
    std::tie(print_fill_grey_option, print_fill_own_greys_option, print_fill_colour_option) =
        std::tuple(fill.options[0], fill.options[1], fill.options[2]);
    print_lighter_edit = fill.percent;
    print_lighter_label = fill.label;
    print_button = export_controls::button(page, "print_button", "Skriv ut");
    print_help_button = export_controls::button(page, "print_help_button", "Hjälp");
    // The order of this list is the top-to-bottom order of the checks on the tab.
    add_widgets(layout, {print_heading, checks[print_blank_form_check], print_duty_times_check,
                         print_cross_timetables_check, print_landscape_check});
    add_row(layout, {lunch_room_label, lunch_room_edit});
    // The frame is put in a row rather than added straight to the column, so the row's stretch
    // keeps it at its natural width at the left.
    add_row(layout, {print_fill_frame});
    add_buttons(layout, {print_button, print_help_button});
    return page;
}

QWidget* PrintExportDialog::build_pdf_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    pdf_heading = export_controls::heading(page, "pdf_heading", "Exportera valda scheman i PDF-format");
    pdf_suffix_label = export_controls::label(page, "pdf_suffix_label", "Filnamn/tillägg");
    // Three suffix edits, each named by its index and given a fixed 70-pixel width. They share one
    // row after the label.
    for (int k = 0; k < 3; ++k) {
        pdf_suffix_edits[k] = export_controls::line(page, indexed("pdf_suffix_edits", k));
        pdf_suffix_edits[k]->setFixedWidth(70);
    }
    checks[pdf_blank_form_check] = export_controls::check(page, indexed("checks", pdf_blank_form_check), "Blankett");
    pdf_duty_times_check = export_controls::check(page, "pdf_duty_times_check", "Skriv ut tjänst- göringstider");
    pdf_cross_timetables_check = export_controls::check(page, "pdf_cross_timetables_check", "Tvärscheman");
    pdf_landscape_check = export_controls::check(page, "pdf_landscape_check", "Liggande utskrift");
    pdf_link_page_check = export_controls::check(page, "pdf_link_page_check", "Skapa länksida");
    // One caption per merge option, in the order of pdf_merge_options. show_tabs later replaces
    // the text of option 1 from the state.
    const char* const merges[] = {"Ingen ", "Klass etc", "Vecka", "Alla"};
    for (int k = 0; k < 4; ++k)
        pdf_merge_options[k] = export_controls::option(page, indexed("pdf_merge_options", k), merges[k]);
    // Putting the four merge options into their own frame makes them one exclusive group, apart
    // from the fill options.
    pdf_merge_frame = framed(export_controls::frame(page, "pdf_merge_frame", "Sammanslagning"),
                             {pdf_merge_options[0], pdf_merge_options[1], pdf_merge_options[2], pdf_merge_options[3]});
    const FillFrame fill =
        fill_frame(page, "pdf_fill_frame",
                   {indexed("pdf_fill_options", 0), indexed("pdf_fill_options", 1), indexed("pdf_fill_options", 2)},
                   "pdf_lighter_edit", "pdf_lighter_label");
    pdf_fill_frame = fill.frame;
    // pdf_fill_options is an array of three, so the helper's array is copied across whole, with no
    // std::tie.
    pdf_fill_options = fill.options;
    pdf_lighter_edit = fill.percent;
    pdf_lighter_label = fill.label;
    pdf_upload_check = export_controls::check(page, "pdf_upload_check", "Uppladdning till webbplats");
    pdf_autoexport_check = export_controls::check(page, "pdf_autoexport_check", "Autoexport");
    // Slot 2 of aspx_checks belongs to the PDF tab; slot 0 is on the HTML tab and slot 1 on the
    // list export tab. read_tabs and show_tabs walk all three slots in one loop.
    aspx_checks[2] = export_controls::check(page, indexed("aspx_checks", 2), "Filtillägg .aspx");
    pdf_status_label = status_line(page, "pdf_status_label");
    pdf_export_button = export_controls::button(page, "pdf_export_button", "Exportera");
    pdf_folders_button = export_controls::button(page, "pdf_folders_button", "Mappar", folders_tip);
    pdf_help_button = export_controls::button(page, "pdf_help_button", "Hjälp");

    layout->addWidget(pdf_heading);
    add_row(layout, {pdf_suffix_label, pdf_suffix_edits[0], pdf_suffix_edits[1], pdf_suffix_edits[2]});
    // Eight checks are stacked into one column widget so that they can stand as a single cell
    // beside the two frames.
    QWidget* boxes = stacked(
        page, {checks[pdf_blank_form_check], pdf_duty_times_check, pdf_cross_timetables_check, pdf_landscape_check,
               pdf_link_page_check, pdf_upload_check, pdf_autoexport_check, aspx_checks[2]});
    // Three cells side by side from the left: the check column, the merge frame and the fill
    // frame.
    add_row(layout, {boxes, pdf_merge_frame, pdf_fill_frame});
    layout->addWidget(pdf_status_label);
    add_buttons(layout, {pdf_export_button, pdf_folders_button, pdf_help_button});
    return page;
}

QWidget* PrintExportDialog::build_html_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    html_heading = export_controls::heading(page, "html_heading", "Exportera valda scheman i HTML-format");
    html_link_page_check = export_controls::check(page, "html_link_page_check", "Skapa länksida");
    html_upload_check = export_controls::check(page, "html_upload_check", "Uppladdning till webbplats");
    html_autoexport_check = export_controls::check(page, "html_autoexport_check", "Autoexport");
    aspx_checks[0] = export_controls::check(page, indexed("aspx_checks", 0), "Filtillägg .aspx");
    html_status_label = status_line(page, "html_status_label");
    html_export_button = export_controls::button(page, "html_export_button", "Exportera");
    html_folders_button = export_controls::button(page, "html_folders_button", "Mappar", folders_tip);
    html_help_button = export_controls::button(page, "html_help_button", "Hjälp");
    // The status label goes straight under the checks, and the buttons come below the stretch that
    // add_buttons inserts.
    add_widgets(layout, {html_heading, html_link_page_check, html_upload_check, html_autoexport_check, aspx_checks[0],
                         html_status_label});
    add_buttons(layout, {html_export_button, html_folders_button, html_help_button});
    return page;
}

QWidget* PrintExportDialog::build_list_print_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    list_print_heading =
        export_controls::heading(page, "list_print_heading", "Skriv ut valda scheman som listor (ren text)");
    // The four list print checks occupy their own named slots in the shared checks array, apart
    // from the list export slots further down.
    checks[list_print_classes_check] =
        export_controls::check(page, indexed("checks", list_print_classes_check), "klasser");
    checks[list_print_staff_check] =
        export_controls::check(page, indexed("checks", list_print_staff_check), "personal");
    checks[list_print_rooms_check] = export_controls::check(page, indexed("checks", list_print_rooms_check), "salar");
    checks[list_print_notes_check] = export_controls::check(page, indexed("checks", list_print_notes_check), "noter");
    // These are check boxes, not options, so putting them in the frame groups them only visually,
    // and any number of them may be ticked.
    list_print_frame = framed(export_controls::frame(page, "list_print_frame", "Skriv för varje lektion ut"),
                              {checks[list_print_classes_check], checks[list_print_staff_check],
                               checks[list_print_rooms_check], checks[list_print_notes_check]});
    list_print_button = export_controls::button(page, "list_print_button", "Skriv ut");
    list_clipboard_button = export_controls::button(page, "list_clipboard_button", "Till klippbordet");
    list_print_help_button = export_controls::button(page, "list_print_help_button", "Hjälp");
    layout->addWidget(list_print_heading);
    add_row(layout, {list_print_frame});
    add_buttons(layout, {list_print_button, list_clipboard_button, list_print_help_button});
    return page;
}

QWidget* PrintExportDialog::build_list_export_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    list_export_heading =
        export_controls::heading(page, "list_export_heading", "Exportera valda scheman som listor (ren text)");
    list_suffix_label = export_controls::label(page, "list_suffix_label", "Tillägg");
    list_class_suffix_edit = export_controls::line(page, "list_class_suffix_edit");
    list_staff_suffix_edit = export_controls::line(page, "list_staff_suffix_edit");
    list_room_suffix_edit = export_controls::line(page, "list_room_suffix_edit");
    // All three suffix edits get the same 70-pixel width as the PDF suffix edits.
    for (QLineEdit* box : {list_class_suffix_edit, list_staff_suffix_edit, list_room_suffix_edit})
        box->setFixedWidth(70);
    list_pdf_option = export_controls::option(page, "list_pdf_option", "PDF");
    list_html_option = export_controls::option(page, "list_html_option", "HTML");
    // The frame has an empty title. It exists to make PDF and HTML an exclusive pair, separate
    // from every other option on the tab.
    list_writer_frame =
        framed(export_controls::frame(page, "list_writer_frame", QString()), {list_pdf_option, list_html_option});
    checks[list_export_classes_check] =
        export_controls::check(page, indexed("checks", list_export_classes_check), "klasser");
    checks[list_export_staff_check] =
        export_controls::check(page, indexed("checks", list_export_staff_check), "personal");
    checks[list_export_rooms_check] = export_controls::check(page, indexed("checks", list_export_rooms_check), "salar");
    checks[list_export_notes_check] = export_controls::check(page, indexed("checks", list_export_notes_check), "noter");
    list_export_frame = framed(export_controls::frame(page, "list_export_frame", "Visa för varje lektion"),
                               {checks[list_export_classes_check], checks[list_export_staff_check],
                                checks[list_export_rooms_check], checks[list_export_notes_check]});
    merge_pdf_files_check = export_controls::check(page, "merge_pdf_files_check", "Slå ihop pdf-filer");
    list_link_page_check = export_controls::check(page, "list_link_page_check", "Skapa länksida");
    list_upload_check = export_controls::check(page, "list_upload_check", "Uppladdning till webbplats");
    list_autoexport_check = export_controls::check(page, "list_autoexport_check", "Autoexport");
    aspx_checks[1] = export_controls::check(page, indexed("aspx_checks", 1), "Filtillägg .aspx");
    list_status_label = status_line(page, "list_status_label");
    list_export_button = export_controls::button(page, "list_export_button", "Exportera");
    list_folders_button = export_controls::button(page, "list_folders_button", "Mappar", folders_tip);
    list_export_help_button = export_controls::button(page, "list_export_help_button", "Hjälp");

    layout->addWidget(list_export_heading);
    add_row(layout, {list_suffix_label, list_class_suffix_edit, list_staff_suffix_edit, list_room_suffix_edit});
    QWidget* boxes = stacked(
        page, {merge_pdf_files_check, list_link_page_check, list_upload_check, list_autoexport_check, aspx_checks[1]});
    // The writer frame, the lesson frame and the check column stand side by side, in that order
    // from the left.
    add_row(layout, {list_writer_frame, list_export_frame, boxes});
    layout->addWidget(list_status_label);
    add_buttons(layout, {list_export_button, list_folders_button, list_export_help_button});
    return page;
}

QWidget* PrintExportDialog::build_table_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    table_heading =
        export_controls::heading(page, "table_heading",
                                 "Exportera valda lektioner till en tabb-separerad textfil som kan importeras till "
                                 "kalkylprogram eller andra skoladministrativa program");
    // The hint is made with the heading helper, not the label helper, so it is built the same way
    // as a heading.
    table_hint_label = export_controls::heading(
        page, "table_hint_label",
        "Ange för de kolumner som skall medtas deras ordningsföljd. Angivna nummer behöver inte "
        "vara i löpande följd.");
    layout->addWidget(table_heading);
    layout->addWidget(table_hint_label);
    // The grid is filled before it is added to the column. Its widgets become children of the page
    // once the column holds it.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    // Each grid column holds at most seven entries, after which the next pair of grid columns
    // begins.
    constexpr int rows = 7;
    for (int k = 0; k < table_column_count; ++k) {
        // Column labels start empty; show_tabs gives them their text and visibility from the
        // state.
        column_labels[k] = export_controls::label(page, indexed("column_labels", k), QString());
        column_order_edits[k] = export_controls::line(page, indexed("column_order_edits", k));
        column_order_edits[k]->setFixedWidth(36);
        // Right alignment keeps the order numbers flush in their narrow 36-pixel boxes.
        column_order_edits[k]->setAlignment(Qt::AlignRight);
        // Entry k goes to row k % 7, with its edit in grid column 2*(k/7) and its label just to
        // the right. For example, k = 9 gives row 2, edit in grid column 2 and label in grid
        // column 3. Entries therefore run down the first pair of columns before moving to the
        // next.
        grid->addWidget(column_order_edits[k], k % rows, 2 * (k / rows));
        grid->addWidget(column_labels[k], k % rows, 2 * (k / rows) + 1);
    }
    layout->addLayout(grid);
    schoolsoft_check = export_controls::check(page, "schoolsoft_check", "Export till Schoolsoft");
    week_number_only_check = export_controls::check(page, "week_number_only_check", "Bara veckonumret");
    week_number_only_check->setToolTip(QStringLiteral("Visa inte år tillsammans med veckonr"));
    table_autoexport_check = export_controls::check(page, "table_autoexport_check", "Autoexport");
    // The three checks share one row under the grid, packed to the left.
    add_row(layout, {schoolsoft_check, week_number_only_check, table_autoexport_check});
    // This is the only button on the tab that carries a tooltip; the tooltip says it empties the
    // order boxes above.
    clear_columns_button = export_controls::button(page, "clear_columns_button", "Töm", "Töm ovanstående rutor");
    table_export_button = export_controls::button(page, "table_export_button", "Exportera");
    table_help_button = export_controls::button(page, "table_help_button", "Hjälp");
    add_buttons(layout, {clear_columns_button, table_export_button, table_help_button});
    return page;
}

QWidget* PrintExportDialog::build_overview_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    overview_heading = export_controls::heading(page, "overview_heading",
                                                "Visa komprimerade översikter över valda klasser, personal och salar");
    only_active_check = export_controls::check(page, "only_active_check",
                                               "Visa bara klasser/personal/salar med verksamhet valda veckor");
    // The two layouts in a box of their own: an option button counts every
    // option button below its parent as its group, and a chosen one of the
    // fill frame below let a click on the chosen layout take its choice away.
    auto* layouts = export_controls::named(new QWidget(page), "overview_layout_options");
    // column() installs a layout on the box itself, so the two layout options become children of
    // the box rather than of the page.
    QVBoxLayout* layouts_column = column(layouts);
    // Zero margins keep the two options in line with the check above them.
    layouts_column->setContentsMargins(0, 0, 0, 0);
    // Being created with the box as parent puts this option in the same exclusive group as the
    // per-week option, and in no other.
    per_entity_option = export_controls::option(
        layouts, "per_entity_option", "Översikter valda klasser/personal/salar (en klass osv/flera veckor per blad)");
    per_week_option = export_controls::option(layouts, "per_week_option",
                                              "Översikter valda veckor (en vecka/flera klasser osv per blad)");
    add_widgets(layouts_column, {per_entity_option, per_week_option});
    const FillFrame fill =
        fill_frame(page, "overview_fill_frame",
                   {"overview_fill_grey_option", "overview_fill_own_greys_option", "overview_fill_colour_option"},
                   "overview_lighter_edit", "overview_lighter_label");
    overview_fill_frame = fill.frame;
    std::tie(overview_fill_grey_option, overview_fill_own_greys_option, overview_fill_colour_option) =
        std::tuple(fill.options[0], fill.options[1], fill.options[2]);
    overview_lighter_edit = fill.percent;
    overview_lighter_label = fill.label;
    overview_autoexport_check = export_controls::check(page, "overview_autoexport_check", "Autoexport pdf");
    overview_print_button = export_controls::button(page, "overview_print_button", "Skriv ut");
    overview_pdf_button = export_controls::button(page, "overview_pdf_button", "Exportera pdf");
    overview_preview_button = export_controls::button(page, "overview_preview_button", "Förhandsgranska skärm");
    // This folders button gets its own tooltip, which, unlike the shared one, speaks only of
    // export.
    overview_folders_button =
        export_controls::button(page, "overview_folders_button", "Mappar", QStringLiteral("Välj mappar för export"));
    overview_help_button = export_controls::button(page, "overview_help_button", "Hjälp");
    // The box of layout options is added as one widget, so its two options stay together under the
    // check.
    add_widgets(layout, {overview_heading, only_active_check, layouts});
    add_row(layout, {overview_fill_frame});
    layout->addWidget(overview_autoexport_check);
    // Five buttons at the foot of the tab, right-aligned in this order.
    add_buttons(layout, {overview_print_button, overview_pdf_button, overview_preview_button, overview_folders_button,
                         overview_help_button});
    return page;
}

QWidget* PrintExportDialog::build_calendar_tab() {
    auto* page = new QWidget;
    QVBoxLayout* layout = column(page);
    calendar_heading =
        export_controls::heading(page, "calendar_heading",
                                 "Exportera valda eller alla lektioner som csv-filer. Dessa kan sedan importeras till "
                                 "Google Calendar.");
    // The two file options are framed together below, so they form one exclusive pair.
    one_calendar_file_option =
        export_controls::option(page, "one_calendar_file_option", "Alla valda lektioner i en fil");
    calendar_file_per_entry_option =
        export_controls::option(page, "calendar_file_per_entry_option", " En fil per personal etc");
    // The frame's title is empty; it only groups the two options.
    calendar_files_frame = framed(export_controls::frame(page, "calendar_files_frame", QString()),
                                  {one_calendar_file_option, calendar_file_per_entry_option});
    calendar_export_button = export_controls::button(page, "calendar_export_button", "Exportera");
    calendar_help_button = export_controls::button(page, "calendar_help_button", "Hjälp");
    layout->addWidget(calendar_heading);
    add_row(layout, {calendar_files_frame});
    add_buttons(layout, {calendar_export_button, calendar_help_button});
    return page;
}

// Copies what the user has set into state_. Checks and options are stored as one bool each, and
// edits as raw text, so percentages and column orders stay unparsed strings here. Captions,
// visibility and enabled flags flow only from the state to the controls, in show_tabs. For an
// exclusive group each option has its own flag, and the group's exclusivity leaves at most one of
// them true.
void PrintExportDialog::read_tabs() {
    ExportDialogState& s = state_;
    s.print_duty_times_check = print_duty_times_check->isChecked();
    s.print_cross_timetables_check = print_cross_timetables_check->isChecked();
    s.print_landscape_check = print_landscape_check->isChecked();
    s.lunch_room_edit = lunch_room_edit->text();
    s.print_fill_grey_option = print_fill_grey_option->isChecked();
    s.print_fill_own_greys_option = print_fill_own_greys_option->isChecked();
    s.print_fill_colour_option = print_fill_colour_option->isChecked();
    s.print_lighter_edit = print_lighter_edit->text();
    // The PDF suffixes, the PDF fill options and the aspx checks of all three export tabs each
    // have exactly three entries, so one loop reads all of them.
    for (int k = 0; k < 3; ++k) {
        s.pdf_suffix_edits[k] = pdf_suffix_edits[k]->text();
        s.pdf_fill_options[k] = pdf_fill_options[k]->isChecked();
        s.aspx_checks[k] = aspx_checks[k]->isChecked();
    }
    s.pdf_duty_times_check = pdf_duty_times_check->isChecked();
    s.pdf_cross_timetables_check = pdf_cross_timetables_check->isChecked();
    s.pdf_landscape_check = pdf_landscape_check->isChecked();
    s.pdf_link_page_check = pdf_link_page_check->isChecked();
    // Each of the four merge options is read, including any that show_tabs has disabled.
    for (int k = 0; k < 4; ++k) s.pdf_merge_options[k] = pdf_merge_options[k]->isChecked();
    s.pdf_lighter_edit = pdf_lighter_edit->text();
    s.pdf_upload_check = pdf_upload_check->isChecked();
    s.pdf_autoexport_check = pdf_autoexport_check->isChecked();
    s.html_link_page_check = html_link_page_check->isChecked();
    s.html_upload_check = html_upload_check->isChecked();
    s.html_autoexport_check = html_autoexport_check->isChecked();
    s.list_class_suffix_edit = list_class_suffix_edit->text();
    s.list_staff_suffix_edit = list_staff_suffix_edit->text();
    s.list_room_suffix_edit = list_room_suffix_edit->text();
    s.list_pdf_option = list_pdf_option->isChecked();
    s.list_html_option = list_html_option->isChecked();
    s.merge_pdf_files_check = merge_pdf_files_check->isChecked();
    s.list_link_page_check = list_link_page_check->isChecked();
    s.list_upload_check = list_upload_check->isChecked();
    s.list_autoexport_check = list_autoexport_check->isChecked();
    // Every column order box is read, including boxes that show_tabs has hidden.
    for (int k = 0; k < table_column_count; ++k) s.column_order_edits[k] = column_order_edits[k]->text();
    s.schoolsoft_check = schoolsoft_check->isChecked();
    s.week_number_only_check = week_number_only_check->isChecked();
    s.table_autoexport_check = table_autoexport_check->isChecked();
    s.only_active_check = only_active_check->isChecked();
    s.per_entity_option = per_entity_option->isChecked();
    s.per_week_option = per_week_option->isChecked();
    s.overview_fill_grey_option = overview_fill_grey_option->isChecked();
    s.overview_fill_own_greys_option = overview_fill_own_greys_option->isChecked();
    s.overview_fill_colour_option = overview_fill_colour_option->isChecked();
    s.overview_lighter_edit = overview_lighter_edit->text();
    s.overview_autoexport_check = overview_autoexport_check->isChecked();
    s.one_calendar_file_option = one_calendar_file_option->isChecked();
    s.calendar_file_per_entry_option = calendar_file_per_entry_option->isChecked();
}

// Pushes state_ into the controls, the reverse of read_tabs. It also applies what only the state
// decides: captions, enabled flags, visibility and status texts. Option groups go through
// export_controls::set_options as button and flag pairs instead of separate setChecked calls.
// Calling this after read_tabs with an unchanged state redisplays the same values.
void PrintExportDialog::show_tabs() {
    const ExportDialogState& s = state_;
    print_duty_times_check->setChecked(s.print_duty_times_check);
    // The checked value and the enabled flag come from separate state fields, so a check can keep
    // its value while it is disabled.
    print_duty_times_check->setEnabled(s.print_duty_times_check_enabled);
    print_cross_timetables_check->setChecked(s.print_cross_timetables_check);
    print_landscape_check->setChecked(s.print_landscape_check);
    set_text(lunch_room_edit, s.lunch_room_edit);
    export_controls::set_options({{print_fill_grey_option, s.print_fill_grey_option},
                                  {print_fill_own_greys_option, s.print_fill_own_greys_option},
                                  {print_fill_colour_option, s.print_fill_colour_option}});
    set_text(print_lighter_edit, s.print_lighter_edit);
    for (int k = 0; k < 3; ++k) {
        set_text(pdf_suffix_edits[k], s.pdf_suffix_edits[k]);
        aspx_checks[k]->setChecked(s.aspx_checks[k]);
    }
    pdf_duty_times_check->setChecked(s.pdf_duty_times_check);
    pdf_duty_times_check->setEnabled(s.pdf_duty_times_check_enabled);
    pdf_cross_timetables_check->setChecked(s.pdf_cross_timetables_check);
    pdf_landscape_check->setChecked(s.pdf_landscape_check);
    pdf_link_page_check->setChecked(s.pdf_link_page_check);
    export_controls::set_options({{pdf_merge_options[0], s.pdf_merge_options[0]},
                                  {pdf_merge_options[1], s.pdf_merge_options[1]},
                                  {pdf_merge_options[2], s.pdf_merge_options[2]},
                                  {pdf_merge_options[3], s.pdf_merge_options[3]}});
    // Each merge option has its own enabled flag, set after the checked values have been applied.
    for (int k = 0; k < 4; ++k) pdf_merge_options[k]->setEnabled(s.pdf_merge_options_enabled[k]);
    // The caption of the second merge option comes from the state and replaces the "Klass etc"
    // given when the tab was built.
    pdf_merge_options[1]->setText(s.pdf_merge_per_timetable_caption);
    export_controls::set_options({{pdf_fill_options[0], s.pdf_fill_options[0]},
                                  {pdf_fill_options[1], s.pdf_fill_options[1]},
                                  {pdf_fill_options[2], s.pdf_fill_options[2]}});
    set_text(pdf_lighter_edit, s.pdf_lighter_edit);
    pdf_upload_check->setChecked(s.pdf_upload_check);
    pdf_autoexport_check->setChecked(s.pdf_autoexport_check);
    pdf_status_label->setText(s.pdf_status_label);
    html_link_page_check->setChecked(s.html_link_page_check);
    html_upload_check->setChecked(s.html_upload_check);
    html_autoexport_check->setChecked(s.html_autoexport_check);
    html_status_label->setText(s.html_status_label);
    // The title of the list print frame and the caption of its rooms check both come from the
    // state and replace the texts given when the tab was built.
    list_print_frame->setTitle(s.list_print_frame_caption);
    checks[list_print_rooms_check]->setText(s.list_print_rooms_caption);
    set_text(list_class_suffix_edit, s.list_class_suffix_edit);
    set_text(list_staff_suffix_edit, s.list_staff_suffix_edit);
    set_text(list_room_suffix_edit, s.list_room_suffix_edit);
    // One flag enables or disables all three list suffix edits together.
    for (QLineEdit* box : {list_class_suffix_edit, list_staff_suffix_edit, list_room_suffix_edit})
        box->setEnabled(s.list_suffixes_enabled);
    export_controls::set_options({{list_pdf_option, s.list_pdf_option}, {list_html_option, s.list_html_option}});
    list_export_frame->setTitle(s.list_export_frame_caption);
    checks[list_export_rooms_check]->setText(s.list_export_rooms_caption);
    merge_pdf_files_check->setChecked(s.merge_pdf_files_check);
    // Unlike the other enabled flags, this one is worked out from the whole state by
    // merge_pdf_files_enabled, not read from a stored field.
    merge_pdf_files_check->setEnabled(merge_pdf_files_enabled(s));
    list_link_page_check->setChecked(s.list_link_page_check);
    list_upload_check->setChecked(s.list_upload_check);
    list_autoexport_check->setChecked(s.list_autoexport_check);
    list_status_label->setText(s.list_status_label);
    // Each table column gets its caption, its order text and a visibility flag. That flag hides
    // the label and the edit together, so a pair never shows half.
    for (int k = 0; k < table_column_count; ++k) {
        column_labels[k]->setText(s.column_labels[k]);
        set_text(column_order_edits[k], s.column_order_edits[k]);
        column_labels[k]->setVisible(s.columns_visible[k]);
        column_order_edits[k]->setVisible(s.columns_visible[k]);
    }
    schoolsoft_check->setChecked(s.schoolsoft_check);
    // The export check and the week number check are shown or hidden by their own flags, while the
    // autoexport check stays visible.
    schoolsoft_check->setVisible(s.schoolsoft_check_visible);
    week_number_only_check->setChecked(s.week_number_only_check);
    week_number_only_check->setVisible(s.week_number_only_check_visible);
    table_autoexport_check->setChecked(s.table_autoexport_check);
    only_active_check->setChecked(s.only_active_check);
    // The caption of the active-only check comes from the state and replaces the text given when
    // the tab was built.
    only_active_check->setText(s.only_active_caption);
    export_controls::set_options({{per_entity_option, s.per_entity_option}, {per_week_option, s.per_week_option}});
    // The preview is offered for the layout of one entity over many weeks.
    overview_preview_button->setEnabled(s.per_entity_option);
    // One flag shows or hides both layout options together.
    for (QRadioButton* weekly : {per_entity_option, per_week_option}) weekly->setVisible(s.weekly_controls_visible);
    export_controls::set_options({{overview_fill_grey_option, s.overview_fill_grey_option},
                                  {overview_fill_own_greys_option, s.overview_fill_own_greys_option},
                                  {overview_fill_colour_option, s.overview_fill_colour_option}});
    set_text(overview_lighter_edit, s.overview_lighter_edit);
    overview_autoexport_check->setChecked(s.overview_autoexport_check);
    export_controls::set_options({{one_calendar_file_option, s.one_calendar_file_option},
                                  {calendar_file_per_entry_option, s.calendar_file_per_entry_option}});
    // One flag shows or hides this set of controls together: the lunch room row, the first and
    // third PDF suffix boxes, the class checks of both list tabs, and the class and room suffix
    // edits.
    export_controls::set_visible(
        {lunch_room_label, lunch_room_edit, pdf_suffix_edits[0], pdf_suffix_edits[2], checks[list_print_classes_check],
         checks[list_export_classes_check], list_class_suffix_edit, list_room_suffix_edit},
        s.class_controls_visible);
}
