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

constexpr double design_toolbar_height = 495;          // Picture13
constexpr double design_button_size = 360;             // Picture12(1..11, 14..18)
constexpr double design_button12_height = 180;
constexpr double design_button13_height = 165;
constexpr double design_template_button_size = 330;    // Picture12(0)
constexpr double design_combo_height = 315;            // Combo1..4
constexpr double design_view_kind_box_width = 2490;    // Combo2
constexpr double design_object_box_width = 1650;       // Combo3
constexpr double design_week_label_width = 585;        // Label4(3)
constexpr double design_week_label_height = 195;
constexpr double design_week_box_width = 600;          // Text1
constexpr double design_week_box_height = 285;
constexpr double design_letter_label_width = 165;      // Label28, Label29
constexpr double design_letter_label_height = 180;
constexpr double design_header_height = 255;           // Label3(0)
constexpr double design_overview_toolbar_height = 285;  // Picture14
constexpr double design_overview_button_width = 540;   // Picture15(1..6)
constexpr double design_overview_button_height = 225;
constexpr double design_splitter_height = 120;         // Picture5, Picture19
constexpr double design_scroll_width = 255;            // VScroll2
constexpr double design_help_button_width = 270;       // Command22, Command3, Command18
constexpr double design_help_button_height = 255;
constexpr double design_edge_label_width = 120;        // Label16
constexpr double design_recent_label_height = 195;     // Label9, Label10
constexpr double design_miniature_top = 870;           // Picture7
constexpr double design_miniature_height = 8400;
constexpr double design_placement_conditions_panel_height = 3915;  // Picture16
constexpr double design_list_options_panel_height = 2925;          // Picture17
constexpr double design_run_panel_height = 2355;                   // Picture18

constexpr int day_column_count = 24;
constexpr int recent_label_count = 12;
constexpr int toolbar_button_count = 19;          // Picture12(0..18)
constexpr int overview_toolbar_button_count = 7;  // Picture15(0..6)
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
    TwipsRect Picture13;
    std::vector<Decoration> Picture13_decoration;
    // Every Picture12 button with its design size; buttons 1..16 at their home positions.
    std::array<TwipsRect, toolbar_button_count> Picture12{};
    std::array<int32_t, 21> toolbar_home_left{};
    std::array<int32_t, 21> toolbar_home_top{};
    TwipsRect Combo2, Combo3, Label4_3, Text1, Label28, Label29;

    // Upper grid.
    TwipsRect Picture1;
    double Tidslinje_x2 = 0;  // the time marker line runs from x = 0 to here
    TwipsRect Shape3;         // left and width; top and height follow the marked interval
    std::array<TwipsRect, day_column_count> Label2{};
    std::array<TwipsRect, day_column_count> Label3{};
    TwipsRect Label17, Picture2, Label7;
    int32_t grid_full_height = 0;
    int32_t upper_grid_height = 0;

    // Lower grid.
    TwipsRect Picture6;
    double Tidslinje2_x2 = 0;
    TwipsRect Shape5;
    std::array<TwipsRect, day_column_count> Label8{};
    std::array<TwipsRect, day_column_count> Label12{};
    TwipsRect Label11, Picture4;

    // All-weeks strip and miniature area.
    TwipsRect Picture9, Picture10, HScroll1;  // Picture10 and HScroll1 inside Picture9
    TwipsRect Picture7;

    // Overview area.
    TwipsRect Combo4, Combo1, Label4_2, Label4_0, Label6;
    TwipsRect Picture14;
    std::vector<Decoration> Picture14_decoration;
    std::array<TwipsRect, overview_toolbar_button_count> Picture15{};
    std::array<int32_t, 21> overview_toolbar_home_left{};
    std::array<int32_t, 21> overview_toolbar_home_top{};
    TwipsRect Picture3;
    // Inside Picture3.
    TwipsRect Picture5, Picture19, Grid, Text2, Picture11;
    std::vector<Decoration> splitter_decoration;  // Picture5 and Picture19 alike
    std::array<double, overview_grid_column_count> Grid_column_widths{};
    std::array<ColumnAlignment, overview_grid_column_count> Grid_column_alignments{};
    TwipsRect Label16;
    // Inside Picture11.
    TwipsRect VScroll2;
    TwipsRect Picture16, Picture17, Picture18;
    // Each inside its option panel.
    TwipsRect Command22, Command3, Command18;
    float placement_conditions_panel_height = 0;
    float list_options_panel_height = 0;
    float run_panel_height = 0;
    int VScroll2_max = 0;

    // Recent lists: the frames, and the labels inside them.
    std::array<TwipsRect, 2> Frame1{};
    std::array<TwipsRect, recent_label_count> Label9{};
    std::array<TwipsRect, recent_label_count> Label10{};

    // Width of every lesson label Label1.
    double Label1_width = 0;
};

// The layout for the size W x H (twips).
MainWindowLayout layout_main_window(int32_t layout_width, int32_t layout_height);

// Places the overview list, the description box and the option-panel area
// from the splitter positions inside Picture3, with the option panel chosen
// (1 Picture17, 2 Picture16, 3 Picture18) at the top of its area.
void layout_overview_area(MainWindowLayout& layout, int option_panel);
