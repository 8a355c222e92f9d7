#include "mainwindow/main_window.h"

#include "overview/list_options_panel.h"
#include "overview/option_copy.h"
#include "overview/overview_list.h"
#include "overview/placement_conditions_panel.h"
#include "overview/placement_run_panel.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The panel fills its picture box; the box's help button stays on top of it.
void fill_box(QWidget* box, QWidget* panel, QPushButton* help) {
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    help->raise();
}

}  // namespace

void MainWindow::create_option_panels() {
    list_options_panel = new ListOptionsPanel(list_options_frame);
    placement_conditions_panel = new PlacementConditionsPanel(placement_conditions_frame);
    placement_run_panel = new PlacementRunPanel(run_panel_frame);
    fill_box(list_options_frame, list_options_panel, list_options_help_button);
    fill_box(placement_conditions_frame, placement_conditions_panel, placement_conditions_help_button);
    fill_box(run_panel_frame, placement_run_panel, run_panel_help_button);
    fit_option_panel_heights();

    // A list option takes effect at once.
    list_options_panel->edited = [this] {
        const auto before = session_.settings.alt_options;
        store_list_options(session_.settings, list_options_panel->boxes);
        if (session_.settings.alt_options != before) mark_option_edit(session_);
        rebuild_overview_list(session_);
    };
    placement_conditions_panel->edited = [this] { mark_option_edit(session_); };
    connect(list_options_help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("5.5 Alternativ för Översikten"),
                                             QStringLiteral("5.6 Automatisk"), 1);
    });
    connect(placement_conditions_help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("5.7 Automatisk utläggning"),
                                             QStringLiteral("5.8 Individuella"), 1);
    });

    OverviewHooks& overview = session_.overview;
    overview.show_list_options = [this] { show_list_options(); };
    overview.show_option_panel = [this] { show_option_panel(); };
    overview.show_placement_conditions = [this] {
        fill_placement_condition_boxes(session_.settings, placement_conditions_panel->boxes);
        placement_conditions_panel->show_boxes();
    };
    // Before the first settings read has filled the conditions panel there is
    // nothing in it to copy, and the arrays stand as they are.
    overview.store_placement_conditions = [this] {
        if (placement_conditions_panel->filled &&
            store_placement_conditions(session_, placement_conditions_panel->boxes))
            placement_conditions_panel->show_boxes();
    };
    show_list_options();
}

// The option panels were laid out for a narrower font: a panel whose
// controls need more height gets it, so that none covers another; the option
// area scrolls over the taller panel.
void MainWindow::fit_option_panel_heights() {
    const auto fit = [](TwipsRect& box, float& height, const QWidget* panel) {
        const double needed = pixels_to_twips(panel->sizeHint().height());
        if (needed <= box.height) return;
        box.height = needed;
        height = static_cast<float>(needed);
    };
    MainWindowLayout& L = layout_;
    fit(L.list_options_frame, L.list_options_panel_height, list_options_panel);
    fit(L.placement_conditions_frame, L.placement_conditions_panel_height, placement_conditions_panel);
    fit(L.run_panel_frame, L.run_panel_height, placement_run_panel);
    layout_overview_area(L, session_.view.option_panel);
    apply_overview_area();
}

void MainWindow::show_list_options() {
    fill_list_option_boxes(session_, list_options_panel->boxes);
    list_options_panel->show_boxes();
}

void MainWindow::show_option_panel() {
    if (hooks.fit_option_area) hooks.fit_option_area();
    const int panel = session_.view.option_panel;
    if (panel < 1 || panel > 3) return;
    if (panel == 1) show_list_options();
    // "Avbryt" stays usable while a run searches.
    if (panel == 3 && !class_cross_run.running) placement_run_panel->cancel_run_button->setEnabled(false);
    set_option_panel(panel);
}
