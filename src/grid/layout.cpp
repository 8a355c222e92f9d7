#include "grid/layout.h"

#include "model/text_rules.h"

#include <algorithm>

namespace {

int32_t rounded(double value) { return static_cast<int32_t>(round_half_even(value)); }

using Colour = Decoration::Colour;
using Kind = Decoration::Kind;

// The toolbar strip: buttons from the left with a running x, separators
// between groups, then the two boxes, the week controls and the letters.
void layout_toolbar(MainWindowLayout& L) {
    const double W = L.W;
    const double strip_height = design_toolbar_height;
    L.Picture13 = {0, 0, W, strip_height};

    for (int i = 0; i < toolbar_button_count; ++i) L.Picture12[i] = {0, 0, design_button_size, design_button_size};
    L.Picture12[0] = {0, 0, design_template_button_size, design_template_button_size};
    L.Picture12[12].height = design_button12_height;
    L.Picture12[13].height = design_button13_height;

    const double h1 = L.Picture12[1].height;
    L.Picture13_decoration.push_back(
        {Kind::Line, Colour::Highlight, 0, 0.02 * strip_height, W, 0.02 * strip_height});
    L.Picture13_decoration.push_back({Kind::Box, Colour::Shadow, 0, strip_height - h1 / 12, W, strip_height});
    auto separator = [&](double x) {
        const double bw = L.Picture12[1].width;
        L.Picture13_decoration.push_back(
            {Kind::Line, Colour::Shadow, x - 0.045 * bw, 0, x - 0.045 * bw, strip_height - h1 / 24});
        L.Picture13_decoration.push_back({Kind::Line, Colour::Highlight, x, 0, x, strip_height - h1 / 24});
    };
    auto place_button = [&](int i, double top, double x) {
        L.toolbar_home_top[i] = rounded(top);
        L.toolbar_home_left[i] = rounded(x);
        L.Picture12[i].left = L.toolbar_home_left[i];
        L.Picture12[i].top = L.toolbar_home_top[i];
    };

    const double bw = L.Picture12[1].width;
    const double button_top = 0.15 * strip_height;
    double x = 0.4 * bw;
    for (int i = 1; i <= 13; ++i) {
        const double top = i == 13 ? 1.1 * L.Picture12[13].height + button_top : button_top;
        place_button(i, top, x);
        if (i != 12) x += 1.2 * bw;  // button 13 stands under button 12
        if (i == 4 || i == 6 || i == 13) {
            separator(x);
            x += 0.2 * bw;
        }
    }
    L.Picture12[18].left = L.toolbar_home_left[6];
    L.Picture12[18].top = L.toolbar_home_top[6];

    place_button(16, button_top, x);
    L.Picture12[17].left = L.Picture12[16].left;
    L.Picture12[17].top = L.Picture12[16].top;
    x += 1.2 * bw;
    separator(x);
    x += 0.4 * bw;

    const double box_top = 0.195 * strip_height;
    L.Combo2 = {x, box_top, L.large ? W / 6 : design_view_kind_box_width, design_combo_height};
    x += L.Combo2.width + 0.2 * bw;
    L.Combo3 = {x, box_top, L.large ? W / 6 : design_object_box_width, design_combo_height};
    x += L.Combo3.width + 0.1 * bw;
    if (L.large) x += 0.4 * bw;

    L.Label4_3 = {x, 0.33 * strip_height, design_week_label_width, design_week_label_height};
    x += L.Label4_3.width;
    place_button(14, button_top, x);
    x += bw;
    L.Text1 = {x, box_top, design_week_box_width, design_week_box_height};
    x += L.Text1.width;
    place_button(15, button_top, x);

    const TwipsRect& b15 = L.Picture12[15];
    L.Label28 = {b15.left + 1.2 * b15.width, b15.top, design_letter_label_width, design_letter_label_height};
    L.Label29 = {L.Label28.left + 1.2 * L.Label28.width, b15.top, design_letter_label_width,
                 design_letter_label_height};
}

void layout_upper_grid(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    L.Picture1.height = L.small ? 0.765 * H : 0.77 * H;
    L.Picture1.width = 0.048 * W;
    L.Picture1.top = L.small ? 0.08 * H : 0.075 * H;
    L.Picture1.left = 0.01 * H;
    L.grid_full_height = rounded(reported_twips(L.Picture1.height));
    L.upper_grid_height = L.grid_full_height;

    L.Tidslinje_x2 = 0.8 * L.Picture1.width;
    L.Shape3 = {0.87 * L.Picture1.width, 0, 0.13 * L.Picture1.width, 0};

    const double header_top = L.small ? 0.057 * H : 0.052 * H;
    for (int i = 0; i < day_column_count; ++i) {
        L.Label2[i] = {(0.06 + 0.086 * i) * W, L.Picture1.top, 0.082 * W, L.Picture1.height};
        L.Label3[i] = {L.Label2[i].left, header_top, L.Label2[i].width, design_header_height};
    }
    L.Label17 = {L.Picture1.left, L.Label3[0].top, L.Picture1.width, design_header_height};
    L.Picture2 = {0.662 * W, L.Label2[6].top, 0.082 * W, L.Picture1.height};
    L.Label7 = {L.Picture2.left, L.Label3[0].top, L.Picture2.width, design_header_height};
}

void layout_lower_grid(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    L.Picture6 = {L.Picture1.left, 0.48 * H, L.Picture1.width, 0.49 * L.grid_full_height};
    L.Tidslinje2_x2 = 0.8 * L.Picture6.width;
    L.Shape5 = {0.87 * L.Picture6.width, 0, 0.13 * L.Picture6.width, 0};
    for (int i = 0; i < day_column_count; ++i) {
        L.Label8[i] = {(0.06 + 0.086 * i) * W, L.Picture6.top, 0.082 * W, L.Picture6.height};
        // The lower headers stand over their columns, as the upper ones do.
        L.Label12[i] = {L.Label8[i].left, 0.458 * H, L.Label8[i].width, L.Label3[0].height};
    }
    L.Label11 = {L.Picture1.left, L.Label12[0].top, L.Picture1.width, design_header_height};
    L.Picture4 = {L.Picture2.left, L.Label8[0].top, L.Picture2.width, 0.49 * L.grid_full_height};
}

void layout_strip_and_miniatures(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    L.Picture9 = {L.Picture6.left, 1.007 * L.Label12[0].top, 0.737 * W, 0.398 * H};
    const double sw = L.Picture9.width, sh = L.Picture9.height;
    L.Picture10 = {0.001 * sw, 0.05 * sh, 0.99 * sw, 0.91 * sh};
    L.HScroll1 = {0.04 * sw, sh - 0.04 * sh, 0.95 * sw, 0.04 * sh};
    L.Picture7 = {0.495 * W, design_miniature_top, L.Picture2.left - 0.5 * W, design_miniature_height};
}

void layout_overview(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    L.Combo4 = {0.75 * W, L.small ? 0.08 * H : 0.075 * H, 0.1248 * W, design_combo_height};
    L.Combo1 = {L.Combo4.left + 0.132 * W, L.Combo4.top, 0.108 * W, design_combo_height};
    L.Label4_2 = {L.Combo4.left, L.Label3[0].top, L.Combo4.width, design_header_height};
    L.Label4_0 = {L.Combo1.left, L.Label3[0].top, L.Combo1.width, design_header_height};
    L.Label6 = {L.Combo4.left, L.Combo4.top + 1.2 * L.Combo4.height, 0.24 * W, 0.026 * H};

    L.Picture14 = {L.Label6.left, L.Label6.top + L.Label6.height, L.Label6.width, design_overview_toolbar_height};
    const double tw = L.Picture14.width, th = L.Picture14.height;
    L.Picture14_decoration = {
        {Kind::Line, Colour::Highlight, 0, 0.02 * th, tw, 0.02 * th},
        {Kind::Line, Colour::Highlight, 0.002 * tw, 0, 0.002 * tw, th},
        {Kind::Line, Colour::Shadow, 0, 0.98 * th, tw, 0.98 * th},
        {Kind::Line, Colour::Shadow, 0.998 * tw, 0, 0.998 * tw, th},
    };

    for (auto& button : L.Picture15) button = {0, 0, design_overview_button_width, design_overview_button_height};
    const double bw2 = L.Picture15[1].width;
    double x = 0.2 * bw2;
    for (int i = 1; i <= 6; ++i) {
        L.overview_toolbar_home_top[i] = rounded(0.14 * th);
        L.overview_toolbar_home_left[i] = rounded(x);
        L.Picture15[i].left = L.overview_toolbar_home_left[i];
        L.Picture15[i].top = L.overview_toolbar_home_top[i];
        x += bw2;
        if (i == 4) x += 0.1 * bw2;
    }

    L.Picture3.width = L.Label6.width;
    L.Picture3.top = L.Picture14.top + L.Picture14.height;
    L.Picture3.left = L.Combo4.left;
    L.Picture3.height = L.Picture1.height - (L.Picture3.top - L.Picture1.top);
    const double pw = L.Picture3.width, ph = L.Picture3.height;

    L.Picture5 = {0, 0.5 * ph, pw, design_splitter_height};
    L.Picture19 = {0, ph - 1.5 * design_splitter_height, pw, design_splitter_height};
    const double sh = design_splitter_height;
    L.splitter_decoration = {
        {Kind::Box, Colour::Highlight, 0, 0, pw, 0.15 * sh},
        {Kind::Box, Colour::Shadow, 0, 0.7 * sh, pw, sh},
    };

    L.Grid = {-0.04 * pw, 0, 1.02 * pw, L.Picture5.top};
    constexpr std::array<double, overview_grid_column_count> fractions{0.04, 0.2, 0.16, 0.21, 0.2, 0.19};
    for (int c = 0; c < overview_grid_column_count; ++c) L.Grid_column_widths[c] = rounded(fractions[c] * L.Grid.width);
    L.Grid_column_alignments = {ColumnAlignment::LeftCentre,  ColumnAlignment::LeftCentre,
                                ColumnAlignment::LeftCentre,  ColumnAlignment::RightCentre,
                                ColumnAlignment::Centre,      ColumnAlignment::LeftCentre};

    L.Text2 = {0.02 * pw, L.Picture5.top + L.Picture5.height, 0.96 * pw,
               0.99 * ph - L.Picture5.top - L.Picture5.height};
    L.Label16 = {L.Picture3.left + 0.95 * pw, L.Picture3.top, design_edge_label_width, ph};

    L.Picture11 = {0, ph - L.Picture19.height, pw, L.Picture19.height};
    L.VScroll2 = {L.Picture11.width - 1.2 * design_scroll_width, 0, design_scroll_width, L.Picture11.height};
    const double panel_width = L.Picture11.width - L.VScroll2.width;
    L.Picture16 = {0, 0, panel_width, design_placement_conditions_panel_height};
    L.Picture17 = {0, 0, panel_width, design_list_options_panel_height};
    L.Picture18 = {0, 0, panel_width, design_run_panel_height};
    const double help_left = L.VScroll2.left - 1.05 * design_help_button_width;
    L.Command22 = {help_left, 0, design_help_button_width, design_help_button_height};
    L.Command3 = L.Command22;
    L.Command18 = L.Command22;
    L.placement_conditions_panel_height = static_cast<float>(design_placement_conditions_panel_height);
    L.list_options_panel_height = static_cast<float>(design_list_options_panel_height);
    L.run_panel_height = static_cast<float>(design_run_panel_height);
}

void layout_recent_lists(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    L.Frame1[0] = {0.01 * W, L.small ? 0.856 * H : 0.862 * H, 0.48 * W, 0.042 * H};
    L.Frame1[1] = {0.51 * W, L.Frame1[0].top, L.Frame1[0].width, L.Frame1[0].height};
    const double fw = L.Frame1[0].width;
    for (int i = 0; i < recent_label_count; ++i) {
        L.Label9[i] = {(0.025 + 0.08 * i) * fw, 0.4 * L.Frame1[0].height, fw / 14, design_recent_label_height};
        L.Label10[i] = L.Label9[i];
    }
}

}  // namespace

WindowSizeChoice choose_window_size(double screen_width, double screen_height, double outer_width,
                                    double outer_height) {
    if (screen_height <= 14000) return {true, rounded(screen_width), rounded(screen_height)};
    return {false, rounded(outer_width), rounded(outer_height * 1.015)};
}

MainWindowLayout layout_main_window(int32_t layout_width, int32_t layout_height) {
    MainWindowLayout L;
    L.W = layout_width;
    L.H = layout_height;
    L.large = layout_height > 10000;
    L.small = layout_height < 10000;
    layout_toolbar(L);
    layout_upper_grid(L);
    layout_lower_grid(L);
    layout_strip_and_miniatures(L);
    layout_overview(L);
    layout_overview_area(L, 1);
    layout_recent_lists(L);
    L.Label1_width = L.Label2[0].width;
    return L;
}

void layout_overview_area(MainWindowLayout& L, int option_panel) {
    const double ph = L.Picture3.height;
    L.Grid.height = L.Picture5.top;
    L.Text2.top = L.Picture5.top + L.Picture5.height;
    L.Text2.height = L.Picture19.top - L.Text2.top;

    TwipsRect& panel = option_panel == 2 ? L.Picture16 : option_panel == 3 ? L.Picture18 : L.Picture17;
    panel.top = 0;
    L.Picture11.top = L.Picture19.top + L.Picture19.height;
    L.Picture11.height = std::max(0.0, ph - L.Picture11.top);
    L.VScroll2.height = 0.97 * L.Picture11.height;

    const float panel_height = option_panel == 2   ? L.placement_conditions_panel_height
                               : option_panel == 3 ? L.run_panel_height
                                                   : L.list_options_panel_height;
    if (L.Picture11.height >= 0.1 * ph && L.Picture11.height > 0)
        L.VScroll2_max = static_cast<int>(0.95 * panel_height / L.Picture11.height);
    else
        L.VScroll2_max = 7;
}
