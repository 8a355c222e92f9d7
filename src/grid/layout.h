#pragma once

#include "platform/twips.h"

#include <array>
#include <cstdint>
#include <vector>

// The main window's layout for one window size: every control's place in
// twips, worked out once at start-up from the layout size W x H by fractions
// of it, multiples of a toolbar button's width and the design sizes of
// neighbouring controls. Positions are relative to the control's container.

// The design sizes of the window and of the controls the rules use.
constexpr double design_client_width = 15915;
constexpr double design_client_height = 11265;
// The window frame, title bar and menu bar around the client area of the
// window in its normal state (the frame is not known before it is shown).
constexpr double design_frame_width = 120;
constexpr double design_frame_height = 765;

constexpr double design_toolbar_height = 495;  // toolbar
constexpr double design_button_size = 360;     // toolbar_buttons(1..11, 14..18)
constexpr double design_button12_height = 180;
constexpr double design_button13_height = 165;
constexpr double design_template_button_size = 330;  // toolbar_buttons(0)
constexpr double design_combo_height = 315;          // the view kind, object, list kind and subject boxes
constexpr double design_view_kind_box_width = 2490;  // view_kind_box
constexpr double design_object_box_width = 1650;     // object_box
constexpr double design_week_label_width = 585;      // week_label
constexpr double design_week_label_height = 195;
constexpr double design_week_box_width = 600;  // week_edit
constexpr double design_week_box_height = 285;
constexpr double design_letter_label_width = 165;  // added_students_label, group_lists_label
constexpr double design_letter_label_height = 180;
constexpr double design_header_height = 255;            // upper_headers(0)
constexpr double design_overview_toolbar_height = 285;  // overview_toolbar
constexpr double design_overview_button_width = 540;    // overview_toolbar_buttons(1..6)
constexpr double design_overview_button_height = 225;
constexpr double design_splitter_height = 120;  // list_splitter, panels_splitter
constexpr double design_scroll_width = 255;     // option_area_scroll
constexpr double design_help_button_width =
    270;  // placement_conditions_help_button, list_options_help_button, run_panel_help_button
constexpr double design_help_button_height = 255;
constexpr double design_edge_label_width = 120;     // overview_edge_label
constexpr double design_recent_label_height = 195;  // recent_class_labels, recent_staff_labels
constexpr double design_miniature_top = 870;        // miniature_frame
constexpr double design_miniature_height = 8400;
constexpr double design_placement_conditions_panel_height = 3915;  // placement_conditions_frame
constexpr double design_list_options_panel_height = 2925;          // list_options_frame
constexpr double design_run_panel_height = 2355;                   // run_panel_frame

constexpr int day_column_count = 24;
constexpr int recent_label_count = 12;
constexpr int toolbar_button_count = 19;          // toolbar_buttons(0..18)
constexpr int overview_toolbar_button_count = 7;  // overview_toolbar_buttons(0..6)
constexpr int overview_grid_column_count = 6;

// Which window size start-up takes: the screen's when the window is
// maximised, else the window's outer size with its height counted 1.015 times.
struct WindowSizeChoice {
    bool maximised = false;
    int32_t layout_width = 0;
    int32_t layout_height = 0;
};

// A screen at most 14000 twips high maximises the window.
WindowSizeChoice choose_window_size(double screen_width, double screen_height, double outer_width,
                                    double outer_height);

// A line or a filled box of a drawn decoration, in the colour of a 3D highlight or of a button shadow.
struct Decoration {
    enum class Colour { Highlight, Shadow };
    enum class Kind { Line, Box };
    Kind kind = Kind::Line;
    Colour colour = Colour::Highlight;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Decoration&) const = default;
};

enum class ColumnAlignment { LeftCentre, RightCentre, Centre };

struct MainWindowLayout {
    double W = 0;
    double H = 0;
    bool large = false;  // H above 10000
    bool small = false;  // H below 10000

    // Toolbar.
    TwipsRect toolbar;
    std::vector<Decoration> toolbar_decoration;
    // Every toolbar_buttons button with its design size; buttons 1..16 at their home positions.
    std::array<TwipsRect, toolbar_button_count> toolbar_buttons{};
    std::array<int32_t, 21> toolbar_home_left{};
    std::array<int32_t, 21> toolbar_home_top{};
    TwipsRect view_kind_box, object_box, week_label, week_edit, added_students_label, group_lists_label;

    // Upper grid.
    TwipsRect upper_time_ruler;
    double upper_time_line_x2 = 0;   // the time marker line runs from x = 0 to here
    TwipsRect upper_interval_shape;  // left and width; top and height follow the marked interval
    std::array<TwipsRect, day_column_count> upper_columns{};
    std::array<TwipsRect, day_column_count> upper_headers{};
    TwipsRect upper_caption, upper_staff_box, staff_panel_heading;
    int32_t grid_full_height = 0;
    int32_t upper_grid_height = 0;

    // Lower grid.
    TwipsRect lower_time_ruler;
    double lower_time_line_x2 = 0;
    TwipsRect lower_interval_shape;
    std::array<TwipsRect, day_column_count> lower_columns{};
    std::array<TwipsRect, day_column_count> lower_headers{};
    TwipsRect lower_caption, lower_staff_box;

    // All-weeks strip and miniature area.
    TwipsRect strip_frame, strip_picture, strip_scroll;  // strip_picture and strip_scroll inside strip_frame
    TwipsRect miniature_frame;

    // Overview area.
    TwipsRect list_kind_box, subject_box, overview_show_label, subject_label, overview_heading;
    TwipsRect overview_toolbar;
    std::vector<Decoration> overview_toolbar_decoration;
    std::array<TwipsRect, overview_toolbar_button_count> overview_toolbar_buttons{};
    std::array<int32_t, 21> overview_toolbar_home_left{};
    std::array<int32_t, 21> overview_toolbar_home_top{};
    TwipsRect overview_panel;
    // Inside overview_panel.
    TwipsRect list_splitter, panels_splitter, overview_grid, description_box, option_area;
    std::vector<Decoration> splitter_decoration;  // list_splitter and panels_splitter alike
    std::array<double, overview_grid_column_count> overview_column_widths{};
    std::array<ColumnAlignment, overview_grid_column_count> overview_column_alignments{};
    TwipsRect overview_edge_label;
    // Inside option_area.
    TwipsRect option_area_scroll;
    TwipsRect placement_conditions_frame, list_options_frame, run_panel_frame;
    // Each inside its option panel.
    TwipsRect placement_conditions_help_button, list_options_help_button, run_panel_help_button;
    float placement_conditions_panel_height = 0;
    float list_options_panel_height = 0;
    float run_panel_height = 0;
    int option_area_scroll_max = 0;

    // Recent lists: the frames, and the labels inside them.
    std::array<TwipsRect, 2> recent_frames{};
    std::array<TwipsRect, recent_label_count> recent_class_labels{};
    std::array<TwipsRect, recent_label_count> recent_staff_labels{};

    // Width of every lesson label.
    double lesson_label_width = 0;
};

// The layout for the size W x H (twips).
MainWindowLayout layout_main_window(int32_t layout_width, int32_t layout_height);

// Places the overview list, the description box and the option-panel area
// from the splitter positions inside overview_panel, with the option panel chosen
// (1 list_options_frame, 2 placement_conditions_frame, 3 run_panel_frame) at the top of its area.
void layout_overview_area(MainWindowLayout& layout, int option_panel);
