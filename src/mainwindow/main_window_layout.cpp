#include "mainwindow/main_window.h"
#include "model/fixed_tables.h"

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
#include <QStyle>

namespace {

template <typename Widget>
Widget* make(QWidget* parent, const QString& name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    return widget;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

void place(QWidget* widget, const TwipsRect& rect) { widget->setGeometry(twips_to_pixels(rect)); }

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
    label->setMouseTracking(true);
    return label;
}

void draw_decoration(PictureBox* box, const std::vector<Decoration>& decoration) {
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

QStyle::StandardPixmap overview_icon(int i) {
    switch (i) {
    case 1: return QStyle::SP_FileDialogListView;
    case 2: return QStyle::SP_FileDialogDetailedView;
    case 3: return QStyle::SP_ArrowDown;
    case 4: return QStyle::SP_FileDialogInfoView;
    case 5: return QStyle::SP_MediaPlay;
    default: return QStyle::SP_DialogHelpButton;
    }
}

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

void Form1::create_controls() {
    setFont(QFont(QStringLiteral("Arial"), 8));
    client = make<QWidget>(this, QStringLiteral("client"));
    client->setMouseTracking(true);
    setCentralWidget(client);

    // Toolbar.
    Picture13 = make<PictureBox>(client, QStringLiteral("Picture13"));
    Picture13->setMouseTracking(true);
    const int icon_size = twips_to_pixels(design_button_size) - 4;
    for (int i = 0; i < toolbar_button_count; ++i) {
        Picture12[i] = make<PictureBox>(Picture13, indexed("Picture12", i));
        Picture12[i]->set_picture(toolbar_picture(i, i == 12 || i == 13 ? icon_size / 2 : icon_size));
        Picture12[i]->setMouseTracking(true);
        Picture12[i]->setToolTip(QString::fromUtf8(toolbar_tooltips[i]));
    }
    Picture12[17]->setEnabled(false);
    Picture12[18]->setEnabled(false);
    Combo2 = make<QComboBox>(client, QStringLiteral("Combo2"));
    Combo2->setEditable(true);
    Combo2->setInsertPolicy(QComboBox::NoInsert);
    Combo3 = make<QComboBox>(client, QStringLiteral("Combo3"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    Label4[0] = make<QLabel>(client, indexed("Label4", 0));
    Label4[0]->setText(QStringLiteral("Ämne"));
    Label4[2] = make<QLabel>(client, indexed("Label4", 2));
    Label4[2]->setText(QStringLiteral("Visa i Översikten"));
    Label4[3] = make<QLabel>(client, indexed("Label4", 3));
    Label4[3]->setText(QStringLiteral("Vecka"));
    Label4[3]->hide();
    Text1 = make<QLineEdit>(client, QStringLiteral("Text1"));
    Text1->hide();
    Label28 = make<QLabel>(client, QStringLiteral("Label28"));
    Label29 = make<QLabel>(client, QStringLiteral("Label29"));

    // Upper panel.
    Picture1 = make<PictureBox>(client, QStringLiteral("Picture1"));
    Picture1->setFont(QFont(QStringLiteral("Arial"), 7));
    Picture1->set_back_colour(Qt::white);
    Tidslinje = make_shape(Picture1, QStringLiteral("Tidslinje"), Qt::red);
    Shape3 = make_shape(Picture1, QStringLiteral("Shape3"), QColor(0, 0, 192));
    for (int i = 0; i < day_column_count; ++i) {
        Label2[i] = make_column(client, indexed("Label2", i));
        Label3[i] = make_header(client, indexed("Label3", i));
        if (i < 7) Label3[i]->setText(fixed_tables().day_names[i + 1]);
    }
    Label17 = make<QLabel>(client, QStringLiteral("Label17"));
    Label17->setAlignment(Qt::AlignCenter);
    Label17->hide();
    Picture2 = make<PictureBox>(client, QStringLiteral("Picture2"));
    Picture2->set_back_colour(Qt::white);
    Picture2->hide();
    Label7 = make<QLabel>(client, QStringLiteral("Label7"));
    Label7->setText(QStringLiteral("Personal"));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->hide();

    // Lower panel.
    Picture6 = make<PictureBox>(client, QStringLiteral("Picture6"));
    Picture6->setFont(Picture1->font());
    Picture6->set_back_colour(Qt::white);
    Picture6->hide();
    Tidslinje2 = make_shape(Picture6, QStringLiteral("Tidslinje2"), Qt::red);
    Shape5 = make_shape(Picture6, QStringLiteral("Shape5"), QColor(0, 0, 192));
    for (int i = 0; i < day_column_count; ++i) {
        Label8[i] = make_column(client, indexed("Label8", i));
        Label8[i]->hide();
        Label12[i] = make_header(client, indexed("Label12", i));
        Label12[i]->hide();
    }
    Label11 = make<QLabel>(client, QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignCenter);
    Label11->hide();
    Picture4 = make<PictureBox>(client, QStringLiteral("Picture4"));
    Picture4->set_back_colour(Qt::white);
    Picture4->hide();

    // All-weeks strip and miniature area.
    Picture9 = make<PictureBox>(client, QStringLiteral("Picture9"));
    // The strip's frame is opaque: the lower panel's headers beneath it stay hidden.
    Picture9->set_back_colour(client->palette().color(QPalette::Window));
    Picture9->hide();
    Picture10 = make<PictureBox>(Picture9, QStringLiteral("Picture10"));
    Picture10->set_back_colour(Qt::white);
    HScroll1 = make<QScrollBar>(Picture9, QStringLiteral("HScroll1"));
    HScroll1->setOrientation(Qt::Horizontal);
    Picture7 = make<PictureBox>(client, QStringLiteral("Picture7"));
    Picture7->hide();

    // Overview area.
    // Procedures also show texts that are no item of the list kind box ("Begärd listning").
    Combo4 = make<QComboBox>(client, QStringLiteral("Combo4"));
    Combo4->setEditable(true);
    Combo4->setInsertPolicy(QComboBox::NoInsert);
    Combo1 = make<QComboBox>(client, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Label6 = make<QLabel>(client, QStringLiteral("Label6"));
    Label6->setFrameShape(QFrame::Panel);
    Label6->setFrameShadow(QFrame::Sunken);
    Label6->setMouseTracking(true);
    Picture14 = make<PictureBox>(client, QStringLiteral("Picture14"));
    Picture14->setMouseTracking(true);
    const int overview_icon_size = twips_to_pixels(design_overview_button_height) - 2;
    for (int i = 0; i < overview_toolbar_button_count; ++i) {
        Picture15[i] = make<PictureBox>(Picture14, indexed("Picture15", i));
        // Button 0 is never shown; a style's icon costs a look-up in the icon theme.
        if (i > 0) Picture15[i]->set_picture(style()->standardIcon(overview_icon(i)).pixmap(overview_icon_size));
        Picture15[i]->setToolTip(QString::fromUtf8(overview_tooltips[i]));
    }
    Picture15[0]->hide();
    Picture3 = make<PictureBox>(client, QStringLiteral("Picture3"));
    create_overview_grid();
    Text2 = make<QPlainTextEdit>(Picture3, QStringLiteral("Text2"));
    Picture5 = make<PictureBox>(Picture3, QStringLiteral("Picture5"));
    Picture5->setCursor(Qt::SizeVerCursor);
    Picture19 = make<PictureBox>(Picture3, QStringLiteral("Picture19"));
    Picture19->setCursor(Qt::SizeVerCursor);
    Picture11 = make<PictureBox>(Picture3, QStringLiteral("Picture11"));
    Picture16 = make<PictureBox>(Picture11, QStringLiteral("Picture16"));
    Picture17 = make<PictureBox>(Picture11, QStringLiteral("Picture17"));
    Picture18 = make<PictureBox>(Picture11, QStringLiteral("Picture18"));
    Picture16->hide();
    Picture18->hide();
    VScroll2 = make<QScrollBar>(Picture11, QStringLiteral("VScroll2"));
    VScroll2->setOrientation(Qt::Vertical);
    Command22 = make<QPushButton>(Picture16, QStringLiteral("Command22"));
    Command3 = make<QPushButton>(Picture17, QStringLiteral("Command3"));
    Command18 = make<QPushButton>(Picture18, QStringLiteral("Command18"));
    for (QPushButton* help : {Command22, Command3, Command18}) help->setText(QStringLiteral("?"));
    Label16 = make<QLabel>(client, QStringLiteral("Label16"));

    // Recent lists.
    Frame1[0] = make<QGroupBox>(client, indexed("Frame1", 0));
    Frame1[0]->setTitle(QStringLiteral("Klasser"));
    Frame1[1] = make<QGroupBox>(client, indexed("Frame1", 1));
    Frame1[1]->setTitle(QStringLiteral("Personal"));
    for (int i = 0; i < recent_label_count; ++i) {
        Label9[i] = make<QLabel>(Frame1[0], indexed("Label9", i));
        Label10[i] = make<QLabel>(Frame1[1], indexed("Label10", i));
    }

    // The place of the fixed-time lines over the columns (made when first
    // shown), then the lesson labels and the marks drawn over them.
    fixed_time_lines_place_ = make<QWidget>(client, QStringLiteral("fixed_time_lines_place"));
    fixed_time_lines_place_->hide();
    for (int i = 0; i < lesson_label_count; ++i) {
        Label1[i] = make<TaggedLabel>(client, indexed("Label1", i));
        Label1[i]->setFrameShape(QFrame::Box);
        Label1[i]->setWordWrap(true);
        Label1[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    Label5 = make<QLabel>(client, QStringLiteral("Label5"));
    set_back_colour(Label5, QColor(192, 192, 255));
    Label5->hide();
    Shape2 = make_shape(client, QStringLiteral("Shape2"), Qt::black);
    Shape4 = make_shape(client, QStringLiteral("Shape4"), QColor(0, 0, 192));
}

// The lines go where their place holder stands among the controls: over the
// columns and the band, under the lesson labels, as if made with the others.
void Form1::create_fixed_time_lines() {
    if (Line1[1]) return;
    for (int k = 1; k <= fixed_line_count; ++k) {
        Line1[k] = make_shape(client, indexed("Line1", k), Qt::black);
        Line2[k] = make_shape(client, indexed("Line2", k), Qt::black);
        Line1[k]->stackUnder(fixed_time_lines_place_);
        Line2[k]->stackUnder(fixed_time_lines_place_);
    }
}

void Form1::create_menus() {
    auto action = [](QMenu* menu, const char* name, const char* caption) {
        auto* item = menu->addAction(QString::fromUtf8(caption));
        item->setObjectName(QLatin1String(name));
        return item;
    };
    Arkiv = menuBar()->addMenu(QStringLiteral("Arkiv"));
    Arkiv->setObjectName(QStringLiteral("Arkiv"));
    Arkivnytt = action(Arkiv, "Arkivnytt", "Nytt");
    Arkivopen = action(Arkiv, "Arkivopen", "Öppna");
    ArkivSave = action(Arkiv, "ArkivSave", "Spara");
    arkivSaveas = action(Arkiv, "arkivSaveas", "Spara som...");
    Arkiv_Merge = action(Arkiv, "Arkiv_Merge", "Lägg till");
    Arkiv->addSeparator();
    arkivutskrift = action(Arkiv, "arkivutskrift", "Skriv ut / Exportera");
    arkiv_skrivut_oversikten = action(Arkiv, "arkiv_skrivut_oversikten", "Skriv ut Översikten");
    arkiv_villkor = action(Arkiv, "arkiv_villkor", "Skriv ut personalvillkor");
    persdata = action(Arkiv, "persdata", "Skriv ut tjänstgöringstider");
    skrivare = action(Arkiv, "skrivare", "Skrivare");
    Arkiv->addSeparator();
    arkivavsluta = action(Arkiv, "arkivavsluta", "Avsluta");

    create_command_menus();
}

// Puts every control where the layout says, draws the decorations and
// records the values the rest of the window works with.
void Form1::apply_layout() {
    const MainWindowLayout& L = layout_;
    ViewState& view = session_.view;

    place(Picture13, L.Picture13);
    draw_decoration(Picture13, L.Picture13_decoration);
    for (int i = 0; i < toolbar_button_count; ++i) place(Picture12[i], L.Picture12[i]);
    toolbar_home_left = L.toolbar_home_left;
    toolbar_home_top = L.toolbar_home_top;
    Picture12[0]->hide();
    Picture12[6]->hide();
    Picture12[14]->hide();
    Picture12[15]->hide();
    Picture12[16]->hide();
    Picture12[17]->show();
    place(Combo2, L.Combo2);
    place(Combo3, L.Combo3);
    place(Label4[3], L.Label4_3);
    place(Text1, L.Text1);
    place(Label28, L.Label28);
    place(Label29, L.Label29);

    place(Picture1, L.Picture1);
    view.grid_full_height = L.grid_full_height;
    view.upper_grid_height = L.upper_grid_height;
    Tidslinje->setGeometry(0, 0, twips_to_pixels(L.Tidslinje_x2), 1);
    place(Shape3, L.Shape3);
    for (int i = 0; i < day_column_count; ++i) {
        place(Label2[i], L.Label2[i]);
        place(Label3[i], L.Label3[i]);
        Label2[i]->setVisible(i < 5);
        Label3[i]->setVisible(i < 5);
    }
    place(Label17, L.Label17);
    place(Picture2, L.Picture2);
    place(Label7, L.Label7);

    place(Picture6, L.Picture6);
    Tidslinje2->setGeometry(0, 0, twips_to_pixels(L.Tidslinje2_x2), 1);
    place(Shape5, L.Shape5);
    for (int i = 0; i < day_column_count; ++i) {
        place(Label8[i], L.Label8[i]);
        place(Label12[i], L.Label12[i]);
    }
    place(Label11, L.Label11);
    place(Picture4, L.Picture4);

    place(Picture9, L.Picture9);
    place(Picture10, L.Picture10);
    place(HScroll1, L.HScroll1);
    place(Picture7, L.Picture7);

    place(Combo4, L.Combo4);
    place(Combo1, L.Combo1);
    place(Label4[2], L.Label4_2);
    place(Label4[0], L.Label4_0);
    place(Label6, L.Label6);
    place(Picture14, L.Picture14);
    draw_decoration(Picture14, L.Picture14_decoration);
    for (int i = 0; i < overview_toolbar_button_count; ++i) place(Picture15[i], L.Picture15[i]);
    overview_toolbar_home_left = L.overview_toolbar_home_left;
    overview_toolbar_home_top = L.overview_toolbar_home_top;

    place(Picture3, L.Picture3);
    place(Picture5, L.Picture5);
    draw_decoration(Picture5, L.splitter_decoration);
    place(Picture19, L.Picture19);
    draw_decoration(Picture19, L.splitter_decoration);
    place_overview_grid();
    place(Text2, L.Text2);
    place(Label16, L.Label16);
    place(Picture11, L.Picture11);
    place(VScroll2, L.VScroll2);
    VScroll2->setMaximum(L.VScroll2_max);
    VScroll2->setValue(0);
    place(Picture16, L.Picture16);
    place(Picture17, L.Picture17);
    place(Picture18, L.Picture18);
    place(Command22, L.Command22);
    place(Command3, L.Command3);
    place(Command18, L.Command18);
    placement_conditions_panel_height = L.placement_conditions_panel_height;
    list_options_panel_height = L.list_options_panel_height;
    run_panel_height = L.run_panel_height;
    set_option_panel(1);

    for (int i = 0; i < 2; ++i) place(Frame1[i], L.Frame1[i]);
    for (int i = 0; i < recent_label_count; ++i) {
        place(Label9[i], L.Label9[i]);
        place(Label10[i], L.Label10[i]);
        Label9[i]->clear();
        Label10[i]->clear();
    }

    const int label_width = twips_to_pixels(L.Label1_width);
    for (TaggedLabel* label : Label1) {
        label->raise();
        label->hide();
        label->resize(label_width, label->height());
    }
    Label5->raise();
    Shape2->raise();
    Shape4->raise();
}

void Form1::connect_view_state() {
    ViewState& view = session_.view;
    const struct {
        QComboBox* box;
        QString ViewState::*text;
    } boxes[] = {{Combo2, &ViewState::view_kind_text},
                 {Combo3, &ViewState::object_box_text},
                 {Combo4, &ViewState::overview_list_kind},
                 {Combo1, &ViewState::overview_subject_text}};
    for (const auto& b : boxes) {
        view.*b.text = b.box->currentText();
        connect(b.box, &QComboBox::currentTextChanged, this,
                [&view, text = b.text](const QString& now) { view.*text = now; });
    }
}

void Form1::connect_controls() {
    connect_view_state();
    connect_lesson_labels();
    connect_day_columns();
    connect_view_box(
        Combo2, [this] { apply_view_kind(); }, [this](int) { apply_view_kind(); });
    connect_view_box(
        Combo3, [this] { Combo3_change(); }, [this](int index) { Combo3_click(index); });
    connect_commands();
    connect_toolbar();
    for (int i = 0; i < day_column_count; ++i) {
        connect(Label3[i], &TaggedLabel::clicked, this, [this, i] { header_click(Panel::Upper, i); });
        connect(Label3[i], &TaggedLabel::double_clicked, this, [this, i] { header_double_click(Panel::Upper, i); });
        connect(Label3[i], &TaggedLabel::mouse_moved, this, [this, i](QMouseEvent*) { header_hover(Panel::Upper, i); });
        connect(Label12[i], &TaggedLabel::clicked, this, [this, i] { header_click(Panel::Lower, i); });
        connect(Label12[i], &TaggedLabel::double_clicked, this, [this, i] { header_double_click(Panel::Lower, i); });
        connect(Label12[i], &TaggedLabel::mouse_moved, this, [this, i](QMouseEvent*) { header_hover(Panel::Lower, i); });
    }
}
