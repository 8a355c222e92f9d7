/*
 * Computes the main window's control rectangles for one layout size, in twips, without touching
 * any window. layout_main_window fills a MainWindowLayout section by section: toolbar, upper grid,
 * lower grid, the all-weeks strip and miniature area, the overview area and the recent lists.
 * Later sections read rectangles that earlier ones set, so the order of those calls matters.
 * layout_overview_area can also be called on its own to re-place the overview list, the
 * description box and the option area after a splitter moves or another option panel is chosen.
 * Toolbar positions advance a running x in multiples of a button's width, while grid and overview
 * rectangles are fractions of W and H.
 */
#include "grid/layout.h"

#include "model/text_rules.h"

#include <algorithm>

namespace {

// Rounds half to even before narrowing, so 2.5 gives 2 and 3.5 gives 4; home positions, column
// widths and grid_full_height are stored as these whole twips.
int32_t rounded(double value) { return static_cast<int32_t>(round_half_even(value)); }

using Colour = Decoration::Colour;
using Kind = Decoration::Kind;

// The toolbar strip: buttons from the left with a running x, separators
// between groups, then the two boxes, the week controls and the letters.
void layout_toolbar(MainWindowLayout& L) {
    const double W = L.W;
    const double strip_height = design_toolbar_height;
    L.toolbar = {0, 0, W, strip_height};

    for (int i = 0; i < toolbar_button_count; ++i)
        L.toolbar_buttons[i] = {0, 0, design_button_size, design_button_size};
    L.toolbar_buttons[0] = {0, 0, design_template_button_size, design_template_button_size};
    L.toolbar_buttons[12].height = design_button12_height;
    L.toolbar_buttons[13].height = design_button13_height;

    // h1 is a plain button's height, 360. The shadow band at the strip's bottom is h1/12 = 30
    // twips high, and the separators stop h1/24 = 15 twips above the bottom.
    const double h1 = L.toolbar_buttons[1].height;
    L.toolbar_decoration.push_back({Kind::Line, Colour::Highlight, 0, 0.02 * strip_height, W, 0.02 * strip_height});
    L.toolbar_decoration.push_back({Kind::Box, Colour::Shadow, 0, strip_height - h1 / 12, W, strip_height});
    auto separator = [&](double x) {
        const double bw = L.toolbar_buttons[1].width;
        L.toolbar_decoration.push_back(
            {Kind::Line, Colour::Shadow, x - 0.045 * bw, 0, x - 0.045 * bw, strip_height - h1 / 24});
        L.toolbar_decoration.push_back({Kind::Line, Colour::Highlight, x, 0, x, strip_height - h1 / 24});
    };
    // Stores the rounded home position in toolbar_home_top and toolbar_home_left and moves the
    // button there; buttons placed any other way get no home entry.
    auto place_button = [&](int i, double top, double x) {
        L.toolbar_home_top[i] = rounded(top);
        L.toolbar_home_left[i] = rounded(x);
        L.toolbar_buttons[i].left = L.toolbar_home_left[i];
        L.toolbar_buttons[i].top = L.toolbar_home_top[i];
    };

    // With bw 360 and a strip 495 high, buttons sit 74 twips down (0.15 × 495 = 74.25, rounded)
    // and x starts at 144. Buttons 1 to 4 land at 144, 576, 1008 and 1440, a separator follows at
    // 1872, and button 5 lands at 1944.
    const double bw = L.toolbar_buttons[1].width;
    const double button_top = 0.15 * strip_height;
    double x = 0.4 * bw;
    for (int i = 1; i <= 13; ++i) {
        // Button 13 is pushed down by 1.1 of its own height plus button_top, to 256 twips with the
        // design sizes, so it fits below button 12 in the same slot.
        const double top = i == 13 ? 1.1 * L.toolbar_buttons[13].height + button_top : button_top;
        place_button(i, top, x);
        if (i != 12) x += 1.2 * bw;  // button 13 stands under button 12
        // The separator goes where x stands after the group's last button has advanced it, and a
        // further 0.2 widths (72 twips) of gap follow.
        if (i == 4 || i == 6 || i == 13) {
            separator(x);
            x += 0.2 * bw;
        }
    }
    // Button 18 shares button 6's home and button 17 shares button 16's, so each pair occupies one
    // slot; neither 17 nor 18 gets a home entry of its own.
    L.toolbar_buttons[18].left = L.toolbar_home_left[6];
    L.toolbar_buttons[18].top = L.toolbar_home_top[6];

    place_button(16, button_top, x);
    L.toolbar_buttons[17].left = L.toolbar_buttons[16].left;
    L.toolbar_buttons[17].top = L.toolbar_buttons[16].top;
    x += 1.2 * bw;
    separator(x);
    x += 0.4 * bw;

    // The boxes sit 0.195 of the strip down. In a large layout each box takes a sixth of W,
    // otherwise its design width, and a large layout also adds 0.4 widths before the week
    // controls.
    const double box_top = 0.195 * strip_height;
    L.view_kind_box = {x, box_top, L.large ? W / 6 : design_view_kind_box_width, design_combo_height};
    x += L.view_kind_box.width + 0.2 * bw;
    L.object_box = {x, box_top, L.large ? W / 6 : design_object_box_width, design_combo_height};
    x += L.object_box.width + 0.1 * bw;
    if (L.large) x += 0.4 * bw;

    // The week label, button 14, the week box and button 15 follow each other without gaps; button
    // 14 advances x by exactly one button width.
    L.week_label = {x, 0.33 * strip_height, design_week_label_width, design_week_label_height};
    x += L.week_label.width;
    place_button(14, button_top, x);
    x += bw;
    L.week_edit = {x, box_top, design_week_box_width, design_week_box_height};
    x += L.week_edit.width;
    place_button(15, button_top, x);

    // The two letter labels are placed from button 15's rounded position, each one 1.2 widths of
    // the item to its left further right.
    const TwipsRect& b15 = L.toolbar_buttons[15];
    L.added_students_label = {b15.left + 1.2 * b15.width, b15.top, design_letter_label_width,
                              design_letter_label_height};
    L.group_lists_label = {L.added_students_label.left + 1.2 * L.added_students_label.width, b15.top,
                           design_letter_label_width, design_letter_label_height};
}

void layout_upper_grid(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    // A small layout (H below 10000) gets a slightly shorter ruler that starts slightly lower. H
    // of exactly 10000 is neither small nor large and takes the 0.77 and 0.075 fractions.
    L.upper_time_ruler.height = L.small ? 0.765 * H : 0.77 * H;
    L.upper_time_ruler.width = 0.048 * W;
    L.upper_time_ruler.top = L.small ? 0.08 * H : 0.075 * H;
    L.upper_time_ruler.left = 0.01 * H;
    // grid_full_height is the ruler's height as reported_twips gives it, rounded; the lower
    // ruler's height and the lower staff box's height are derived from it.
    L.grid_full_height = rounded(reported_twips(L.upper_time_ruler.height));
    L.upper_grid_height = L.grid_full_height;

    L.upper_time_line_x2 = 0.8 * L.upper_time_ruler.width;
    L.upper_interval_shape = {0.87 * L.upper_time_ruler.width, 0, 0.13 * L.upper_time_ruler.width, 0};

    const double header_top = L.small ? 0.057 * H : 0.052 * H;
    // The 24 columns start at 0.06 W and step by 0.086 W with a width of 0.082 W, which leaves a
    // gap of 0.004 W. With W 15915, column 0 starts at about 955 and is about 1305 wide; each
    // header shares its column's left and width.
    for (int i = 0; i < day_column_count; ++i) {
        L.upper_columns[i] = {(0.06 + 0.086 * i) * W, L.upper_time_ruler.top, 0.082 * W, L.upper_time_ruler.height};
        L.upper_headers[i] = {L.upper_columns[i].left, header_top, L.upper_columns[i].width, design_header_height};
    }
    L.upper_caption = {L.upper_time_ruler.left, L.upper_headers[0].top, L.upper_time_ruler.width, design_header_height};
    // 0.662 W equals 0.06 + 7 × 0.086, so the staff box takes the place of day column 7 and has
    // its width.
    L.upper_staff_box = {0.662 * W, L.upper_columns[6].top, 0.082 * W, L.upper_time_ruler.height};
    L.staff_panel_heading = {L.upper_staff_box.left, L.upper_headers[0].top, L.upper_staff_box.width,
                             design_header_height};
}

void layout_lower_grid(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    // The lower grid keeps the upper ruler's left and width but starts at 0.48 H and is 0.49 of
    // grid_full_height high, so it needs layout_upper_grid to have run first.
    L.lower_time_ruler = {L.upper_time_ruler.left, 0.48 * H, L.upper_time_ruler.width, 0.49 * L.grid_full_height};
    L.lower_time_line_x2 = 0.8 * L.lower_time_ruler.width;
    L.lower_interval_shape = {0.87 * L.lower_time_ruler.width, 0, 0.13 * L.lower_time_ruler.width, 0};
    for (int i = 0; i < day_column_count; ++i) {
        L.lower_columns[i] = {(0.06 + 0.086 * i) * W, L.lower_time_ruler.top, 0.082 * W, L.lower_time_ruler.height};
        // The lower headers stand over their columns, as the upper ones do.
        L.lower_headers[i] = {L.lower_columns[i].left, 0.458 * H, L.lower_columns[i].width, L.upper_headers[0].height};
    }
    L.lower_caption = {L.upper_time_ruler.left, L.lower_headers[0].top, L.upper_time_ruler.width, design_header_height};
    L.lower_staff_box = {L.upper_staff_box.left, L.lower_columns[0].top, L.upper_staff_box.width,
                         0.49 * L.grid_full_height};
}

void layout_strip_and_miniatures(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    // The strip frame starts just below the lower headers' top (1.007 times it) and covers 0.737 W
    // by 0.398 H; the picture and the scroll bar inside it are fractions of the frame, not of the
    // window.
    L.strip_frame = {L.lower_time_ruler.left, 1.007 * L.lower_headers[0].top, 0.737 * W, 0.398 * H};
    const double sw = L.strip_frame.width, sh = L.strip_frame.height;
    L.strip_picture = {0.001 * sw, 0.05 * sh, 0.99 * sw, 0.91 * sh};
    L.strip_scroll = {0.04 * sw, sh - 0.04 * sh, 0.95 * sw, 0.04 * sh};
    // The miniature frame starts at 0.495 W and is 0.162 W wide (0.662 W - 0.5 W), so it ends
    // 0.005 W before the upper staff box.
    L.miniature_frame = {0.495 * W, design_miniature_top, L.upper_staff_box.left - 0.5 * W, design_miniature_height};
}

void layout_overview(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    // The overview column starts at 0.75 W, level with the upper time ruler's top, and the subject
    // box follows 0.132 W to its right.
    L.list_kind_box = {0.75 * W, L.small ? 0.08 * H : 0.075 * H, 0.1248 * W, design_combo_height};
    L.subject_box = {L.list_kind_box.left + 0.132 * W, L.list_kind_box.top, 0.108 * W, design_combo_height};
    L.overview_show_label = {L.list_kind_box.left, L.upper_headers[0].top, L.list_kind_box.width, design_header_height};
    L.subject_label = {L.subject_box.left, L.upper_headers[0].top, L.subject_box.width, design_header_height};
    L.overview_heading = {L.list_kind_box.left, L.list_kind_box.top + 1.2 * L.list_kind_box.height, 0.24 * W,
                          0.026 * H};

    L.overview_toolbar = {L.overview_heading.left, L.overview_heading.top + L.overview_heading.height,
                          L.overview_heading.width, design_overview_toolbar_height};
    const double tw = L.overview_toolbar.width, th = L.overview_toolbar.height;
    // The four lines draw a raised frame: highlight along the top and left edges, shadow along the
    // bottom and right edges.
    L.overview_toolbar_decoration = {
        {Kind::Line, Colour::Highlight, 0, 0.02 * th, tw, 0.02 * th},
        {Kind::Line, Colour::Highlight, 0.002 * tw, 0, 0.002 * tw, th},
        {Kind::Line, Colour::Shadow, 0, 0.98 * th, tw, 0.98 * th},
        {Kind::Line, Colour::Shadow, 0.998 * tw, 0, 0.998 * tw, th},
    };

    // Button 0 keeps only its design size. Buttons 1 to 6 sit 0.14 of the toolbar's height down,
    // side by side from 0.2 widths (108 twips), with an extra 54-twip gap after button 4.
    for (auto& button : L.overview_toolbar_buttons)
        button = {0, 0, design_overview_button_width, design_overview_button_height};
    const double bw2 = L.overview_toolbar_buttons[1].width;
    double x = 0.2 * bw2;
    for (int i = 1; i <= 6; ++i) {
        L.overview_toolbar_home_top[i] = rounded(0.14 * th);
        L.overview_toolbar_home_left[i] = rounded(x);
        L.overview_toolbar_buttons[i].left = L.overview_toolbar_home_left[i];
        L.overview_toolbar_buttons[i].top = L.overview_toolbar_home_top[i];
        x += bw2;
        if (i == 4) x += 0.1 * bw2;
    }

    L.overview_panel.width = L.overview_heading.width;
    L.overview_panel.top = L.overview_toolbar.top + L.overview_toolbar.height;
    L.overview_panel.left = L.list_kind_box.left;
    // The panel runs down to the upper time ruler's bottom. With W 15915 and H 11265 it starts
    // about 1801 twips down and is about 7718 high.
    L.overview_panel.height = L.upper_time_ruler.height - (L.overview_panel.top - L.upper_time_ruler.top);
    const double pw = L.overview_panel.width, ph = L.overview_panel.height;

    // The list splitter starts at half the panel and the panels splitter 1.5 splitter heights (180
    // twips) above the panel's bottom. layout_overview_area places everything else from these two.
    L.list_splitter = {0, 0.5 * ph, pw, design_splitter_height};
    L.panels_splitter = {0, ph - 1.5 * design_splitter_height, pw, design_splitter_height};
    const double sh = design_splitter_height;
    L.splitter_decoration = {
        {Kind::Box, Colour::Highlight, 0, 0, pw, 0.15 * sh},
        {Kind::Box, Colour::Shadow, 0, 0.7 * sh, pw, sh},
    };

    // The grid reaches 4% of the panel past its left edge and is 1.02 panel widths wide. The six
    // fractions add up to 1, so the column widths fill the grid, each rounded separately.
    L.overview_grid = {-0.04 * pw, 0, 1.02 * pw, L.list_splitter.top};
    constexpr std::array<double, overview_grid_column_count> fractions{0.04, 0.2, 0.16, 0.21, 0.2, 0.19};
    for (int c = 0; c < overview_grid_column_count; ++c)
        L.overview_column_widths[c] = rounded(fractions[c] * L.overview_grid.width);
    L.overview_column_alignments = {ColumnAlignment::LeftCentre, ColumnAlignment::LeftCentre,
                                    ColumnAlignment::LeftCentre, ColumnAlignment::RightCentre,
                                    ColumnAlignment::Centre,     ColumnAlignment::LeftCentre};

    L.description_box = {0.02 * pw, L.list_splitter.top + L.list_splitter.height, 0.96 * pw,
                         0.99 * ph - L.list_splitter.top - L.list_splitter.height};
    L.overview_edge_label = {L.overview_panel.left + 0.95 * pw, L.overview_panel.top, design_edge_label_width, ph};

    // These first option-area values are overwritten by layout_overview_area, which
    // layout_main_window calls next.
    L.option_area = {0, ph - L.panels_splitter.height, pw, L.panels_splitter.height};
    L.option_area_scroll = {L.option_area.width - 1.2 * design_scroll_width, 0, design_scroll_width,
                            L.option_area.height};
    const double panel_width = L.option_area.width - L.option_area_scroll.width;
    L.placement_conditions_frame = {0, 0, panel_width, design_placement_conditions_panel_height};
    L.list_options_frame = {0, 0, panel_width, design_list_options_panel_height};
    L.run_panel_frame = {0, 0, panel_width, design_run_panel_height};
    // The three help buttons share one place at the top of their panels: 1.05 of their own width
    // left of the scroll bar.
    const double help_left = L.option_area_scroll.left - 1.05 * design_help_button_width;
    L.placement_conditions_help_button = {help_left, 0, design_help_button_width, design_help_button_height};
    L.list_options_help_button = L.placement_conditions_help_button;
    L.run_panel_help_button = L.placement_conditions_help_button;
    // The design panel heights are kept as floats; layout_overview_area divides them by the option
    // area's height to get the scroll maximum.
    L.placement_conditions_panel_height = static_cast<float>(design_placement_conditions_panel_height);
    L.list_options_panel_height = static_cast<float>(design_list_options_panel_height);
    L.run_panel_height = static_cast<float>(design_run_panel_height);
}

void layout_recent_lists(MainWindowLayout& L) {
    const double W = L.W, H = L.H;
    // Two frames stand side by side at 0.01 W and 0.51 W, each 0.48 W wide. The class labels step
    // by 0.08 frame widths from 0.025 and are a fourteenth of a frame wide. The staff labels copy
    // them, since positions are relative to each label's own frame.
    L.recent_frames[0] = {0.01 * W, L.small ? 0.856 * H : 0.862 * H, 0.48 * W, 0.042 * H};
    L.recent_frames[1] = {0.51 * W, L.recent_frames[0].top, L.recent_frames[0].width, L.recent_frames[0].height};
    const double fw = L.recent_frames[0].width;
    for (int i = 0; i < recent_label_count; ++i) {
        L.recent_class_labels[i] = {(0.025 + 0.08 * i) * fw, 0.4 * L.recent_frames[0].height, fw / 14,
                                    design_recent_label_height};
        L.recent_staff_labels[i] = L.recent_class_labels[i];
    }
}

}  // namespace

WindowSizeChoice choose_window_size(double screen_width, double screen_height, double outer_width,
                                    double outer_height) {
    // A screen height of exactly 14000 still maximises. Otherwise the outer height grows by 1.5%,
    // so 10000 gives 10150; every size is rounded half to even.
    if (screen_height <= 14000) return {true, rounded(screen_width), rounded(screen_height)};
    return {false, rounded(outer_width), rounded(outer_height * 1.015)};
}

MainWindowLayout layout_main_window(int32_t layout_width, int32_t layout_height) {
    MainWindowLayout L;
    L.W = layout_width;
    L.H = layout_height;
    // H of exactly 10000 leaves large and small both false, so every rule that tests either flag
    // takes its other branch.
    L.large = layout_height > 10000;
    L.small = layout_height < 10000;
    layout_toolbar(L);
    layout_upper_grid(L);
    layout_lower_grid(L);
    layout_strip_and_miniatures(L);
    layout_overview(L);
    // The overview area starts with option panel 1, the list options frame, at the top of its
    // area.
    layout_overview_area(L, 1);
    layout_recent_lists(L);
    // Every lesson label is as wide as day column 0, which is 0.082 W.
    L.lesson_label_width = L.upper_columns[0].width;
    return L;
}

void layout_overview_area(MainWindowLayout& L, int option_panel) {
    const double ph = L.overview_panel.height;
    // overview_grid fills the panel above the list splitter, and description_box fills the room
    // between the two splitters; moving a splitter and calling this function again re-places both.
    L.overview_grid.height = L.list_splitter.top;
    L.description_box.top = L.list_splitter.top + L.list_splitter.height;
    L.description_box.height = L.panels_splitter.top - L.description_box.top;

    // Any option_panel value other than 2 or 3, including 0, picks the list options frame.
    TwipsRect& panel = option_panel == 2   ? L.placement_conditions_frame
                       : option_panel == 3 ? L.run_panel_frame
                                           : L.list_options_frame;
    panel.top = 0;
    L.option_area.top = L.panels_splitter.top + L.panels_splitter.height;
    // The option area runs from under the panels splitter to the panel's bottom, and its height is
    // clamped so it is never negative.
    L.option_area.height = std::max(0.0, ph - L.option_area.top);
    L.option_area_scroll.height = 0.97 * L.option_area.height;

    const float panel_height = option_panel == 2   ? L.placement_conditions_panel_height
                               : option_panel == 3 ? L.run_panel_height
                                                   : L.list_options_panel_height;
    // The scroll maximum is the panel's height in option-area heights, scaled by 0.95 and
    // truncated: an area of 1000 twips under the 3915-high placement conditions panel gives 3. An
    // area below a tenth of the panel gives 7; so does the first layout's 60-twip area in a panel
    // about 7718 high.
    if (L.option_area.height >= 0.1 * ph && L.option_area.height > 0)
        L.option_area_scroll_max = static_cast<int>(0.95 * panel_height / L.option_area.height);
    else
        L.option_area_scroll_max = 7;
}
