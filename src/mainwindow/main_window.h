#pragma once

#include "grid/day_headers.h"
#include "grid/layout.h"
#include "grid/lesson_labels.h"
#include "grid/miniatures.h"
#include "grid/navigation.h"
#include "grid/picture_box_panel.h"
#include "grid_editing/drop_routing.h"
#include "grid_editing/marking.h"
#include "grid_editing/pickup.h"
#include "grid_editing/pickup_display.h"
#include "mainwindow/all_weeks_strip.h"
#include "mainwindow/overview_text_widths.h"
#include "mainwindow/time_ruler.h"
#include "overview/class_cross_placement.h"
#include "overview/placement_interval.h"
#include "platform/activation_window.h"
#include "session/session.h"

#include <QMainWindow>
#include <QSizeF>
#include <array>
#include <functional>
#include <random>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class QTableView;
class OverviewTableModel;
class WeekdayPanelMenu;
class InfoPopupMenu;
class ListOptionsPanel;
class PlacementConditionsPanel;
class PlacementRunPanel;
struct ObjectBoxEntries;

// MainWindow: the main window, with the toolbar, the two panels of the timetable
// grid with their time rulers, the overview area and the recent lists. It is
// laid out once, when it is created, for the screen of that moment.
class MainWindow : public QMainWindow, public LessonLabelMouse {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    // Lays the window out for a screen of the given size in twips instead of the primary screen's.
    MainWindow(Session& session, QSizeF screen_twips, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return session_; }
    const MainWindowLayout& layout() const { return layout_; }

    // Parts of this window still to come; each does nothing until it is set.
    struct Hooks {
        std::function<void(int)> toolbar_action;             // the command of toolbar button toolbar_buttons(index)
        std::function<void(int)> draw_miniature_timetables;  // the staff miniatures of a lesson
        std::function<void()> draw_all_weeks_strip;       // the all-weeks strip in the lower panel's place
        std::function<void(int)> show_interval_band;      // shows or hides the placement-interval band
        std::function<void()> fit_option_area;            // fits the option area to the panel shown
    } hooks;

    // The process's command line as one text, opened at the first activation.
    QString command_line;

    // The activation step: runs when the window is shown and whenever it
    // becomes active again after another of the program's windows (not a
    // message, input or file box); the first time it also reads the global
    // settings, finds today's week and opens the command line's timetable.
    void activation();

    // Redraws the time rulers and sets slot_height and week_cross_layout.
    void draw_time_ruler();
    // Redraws both panels from scratch: keeps the active panel's selection,
    // lays out the columns in their normal colour, and draws the lessons of
    // the upper panel and, in the split view, of the lower one on the label pool.
    void display();
    // Puts a drawing worked out by compute_grid_drawing on the columns, the
    // fixed-time lines and the label pool, in display's order.
    void show_drawing(const GridDrawing& drawing);
    // What the drawing reads of the columns, their headers and the menu's check marks.
    DisplayInput display_input() const;
    // The change handling of the view-kind box: shows the kind of
    // timetable its text names, or the cross timetable of the entries it names.
    void apply_view_kind();
    // The change handling of the object box (a typed or set text) and
    // its click handling (a choice from its list, by the entry's index).
    void object_box_changed();
    void object_box_chosen(int index);
    // Enter in the view-kind box or the object box, or leaving it, on a text
    // that names nothing it shows: the box takes back the text of what the grid shows.
    void view_box_finished(QComboBox* box);
    // Shows the overview list as the last rebuild left it: its rows in overview_grid,
    // its heading in overview_heading, its top row, current row and selection.
    void show_overview_list();
    // Writes the week into the week box as YY-WW.
    void show_week_code(int week);

    // Column headers and the passive panel.
    void set_upper_day_headers();
    void set_lower_day_headers();
    void mark_active_panel();
    void set_up_passive_panel(int last_column, int kind);
    // target: 1 the active panel, 2 the upper panel as passive panel, 3 the lower one.
    void open_cross_timetable(const QString& text, int kind, int day, int target);
    // The cross timetable of the names on the day: in the active panel through
    // the view boxes with one panel, otherwise in the passive panel.
    void show_involved_cross_timetable(const QString& names, int day);
    void header_click(Panel panel, int index);
    void header_double_click(Panel panel, int index);
    void header_hover(Panel panel, int index);
    // Captions of the recent-list labels from recent_class_codes and recent_staff_codes.
    void refresh_recent_labels();
    // A lesson picked up: its classes and staff become the newest of the recent lists.
    void update_recent_lists(int lesson);

    // The staff miniatures of the lesson (0 keeps the lesson shown) and the all-weeks strip.
    void draw_miniature_timetables(int lesson);
    void draw_all_weeks_strip();

    // Navigation: the panel menu over a caption (prepared, then shown at the
    // pointer) and its items, the recent lists and their frames, the
    // miniatures, the week box and the all-weeks strip.
    void prepare_panel_menu(Panel panel);
    void open_panel_menu(Panel panel, QPoint global);
    void panel_menu_item_chosen(int item);
    void recent_label_pressed(int kind, int index, Qt::MouseButton button);
    void recent_frame_pressed(int frame);
    void miniature_pressed(double y, Qt::MouseButton button);
    void miniature_click();
    void miniature_scroll_changed();
    void week_edit_changed();
    // Enter in the week box, or leaving it after typing: a text that names no
    // week gives way to the shown week again.
    void week_edit_finished();
    void strip_pressed(double x);
    void strip_scroll_changed();

    // Keys, stray drops and window commands.
    // Handles an arrow key held with Shift, Ctrl or Alt; true when it was used.
    bool handle_key(int key, Qt::KeyboardModifiers modifiers);
    // A dragged lesson released where no drop is taken, or moved over the window's background.
    void stray_drop();
    // Escape during a drag, or a drag or length change whose release was
    // lost: the lesson stays as it was.
    void cancel_drag();
    // Ends a drag, a length change or a marking on the grid unfinished, so
    // that its release changes nothing.
    void drop_grid_mouse_work();
    // Whether a mouse event in this window shows that the left button was let
    // go during a drag or a length change where the release did not reach the
    // grid (a message box that a key opened): a move with no button held or
    // a new press of the left one.
    bool lost_drag_release(const QObject* watched, const QMouseEvent* event) const;
    void drag_over_background();
    void clear_toolbar_button_hover();
    void clear_overview_button_hover();

    // The description box: the description of the lesson (0 empties
    // it), the statistics or staff deviation when the pointer moves over the
    // window's background, and its popup menu when a button is released over it.
    void show_lesson_description(int lesson);
    void background_mouse_move();
    void description_box_mouse_up(QPoint global);
    // The overview toolbar overview_toolbar_buttons(1..6): the pointer over a button and a press on it.
    void overview_button_hovered(int index);
    void overview_button_pressed_down(int index);
    // The option panels under the overview list: show_list_options shows
    // alt_options in the list-options panel, show_option_panel shows the panel that option_panel names.
    void show_list_options();
    void show_option_panel();

    // The placement interval and "Lägg ut" of the run panel. show_interval_band shows
    // the interval as the band and in the run panel's boxes; quietly
    // the boxes' change handling does nothing.
    void show_interval_band(bool quiet);
    // A press, move and release on the upper (or lower) time ruler, y in twips.
    void ruler_pressed(bool lower, double y);
    void ruler_moved(bool lower, double y);
    void ruler_released(bool lower);
    // A change of interval_start_edit or interval_end_edit, and the arrow buttons.
    void interval_typed();
    void interval_arrow(IntervalArrow arrow);
    // "Lägg ut" (lay_out_button).
    void lay_out_class_cross();
    IntervalMarking interval_marking;
    ClassCrossRunState class_cross_run;
    // Shuffles the classes of "Lägg ut"; seeded from the clock.
    std::mt19937 placement_generator;

    // What draw_time_ruler drew last on upper_time_ruler and lower_time_ruler.
    RulerDrawing upper_ruler;
    RulerDrawing lower_ruler;

    // Members kept for the run.
    int16_t first_activation_done = 0;
    std::array<int32_t, 21> toolbar_home_left{};
    std::array<int32_t, 21> toolbar_home_top{};
    std::array<int32_t, 21> overview_toolbar_home_left{};
    std::array<int32_t, 21> overview_toolbar_home_top{};
    int16_t toolbar_hover_index = 0;
    int16_t toolbar_button_pressed = 0;
    int16_t overview_toolbar_hover_index = 0;
    int16_t overview_toolbar_button_pressed = 0;
    float placement_conditions_panel_height = 0;
    float list_options_panel_height = 0;
    float run_panel_height = 0;
    MiniatureState miniatures;
    AllWeeksStripState strip;
    Bookmarks bookmarks;
    // 1 when the panel menu was opened over the upper caption, 0 the lower one.
    int16_t panel_menu_target = 0;
    // The pointer's y (twips) and button (1 left, 2 right, 4 middle) of the last press on the miniatures.
    float miniature_press_y = 0;
    int16_t miniature_press_button = 0;

    // The controls, by their names.
    QWidget* client = nullptr;  // the window's client area, below the menu bar
    PictureBox* toolbar = nullptr;
    std::array<PictureBox*, toolbar_button_count> toolbar_buttons{};
    QComboBox* view_kind_box = nullptr;
    QComboBox* object_box = nullptr;
    QLabel* subject_label = nullptr;        // "Ämne"
    QLabel* overview_show_label = nullptr;  // "Visa i Översikten"
    QLabel* week_label = nullptr;           // "Vecka"
    QLineEdit* week_edit = nullptr;
    QLabel* added_students_label = nullptr;
    QLabel* group_lists_label = nullptr;

    PictureBox* upper_time_ruler = nullptr;
    QFrame* upper_time_line = nullptr;
    QFrame* upper_interval_shape = nullptr;
    std::array<TaggedLabel*, day_column_count> upper_columns{};
    std::array<TaggedLabel*, day_column_count> upper_headers{};
    QLabel* upper_caption = nullptr;
    PictureBox* upper_staff_box = nullptr;
    QLabel* staff_panel_heading = nullptr;

    PictureBox* lower_time_ruler = nullptr;
    QFrame* lower_time_line = nullptr;
    QFrame* lower_interval_shape = nullptr;
    std::array<TaggedLabel*, day_column_count> lower_columns{};
    std::array<TaggedLabel*, day_column_count> lower_headers{};
    QLabel* lower_caption = nullptr;
    PictureBox* lower_staff_box = nullptr;

    PictureBox* strip_frame = nullptr;
    PictureBox* strip_picture = nullptr;
    QScrollBar* strip_scroll = nullptr;
    PictureBox* miniature_frame = nullptr;
    PictureBox* miniature_picture = nullptr;  // the miniatures, inside miniature_frame
    QScrollBar* miniature_scroll = nullptr;

    QComboBox* list_kind_box = nullptr;
    QComboBox* subject_box = nullptr;
    QLabel* overview_heading = nullptr;
    PictureBox* overview_toolbar = nullptr;
    std::array<PictureBox*, overview_toolbar_button_count> overview_toolbar_buttons{};
    PictureBox* overview_panel = nullptr;
    PictureBox* list_splitter = nullptr;
    PictureBox* panels_splitter = nullptr;
    QTableView* overview_grid = nullptr;  // the overview list, shown through overview_model
    OverviewTableModel* overview_model = nullptr;
    QPlainTextEdit* description_box = nullptr;
    InfoPopupMenu* description_menu = nullptr;
    QLabel* overview_edge_label = nullptr;
    PictureBox* option_area = nullptr;
    QScrollBar* option_area_scroll = nullptr;
    PictureBox* placement_conditions_frame = nullptr;
    PictureBox* list_options_frame = nullptr;
    PictureBox* run_panel_frame = nullptr;
    QPushButton* placement_conditions_help_button = nullptr;
    QPushButton* list_options_help_button = nullptr;
    QPushButton* run_panel_help_button = nullptr;
    // The contents of list_options_frame, placement_conditions_frame and run_panel_frame.
    ListOptionsPanel* list_options_panel = nullptr;
    PlacementConditionsPanel* placement_conditions_panel = nullptr;
    PlacementRunPanel* placement_run_panel = nullptr;

    std::array<QGroupBox*, 2> recent_frames{};
    std::array<QLabel*, recent_label_count> recent_class_labels{};
    std::array<QLabel*, recent_label_count> recent_staff_labels{};

    // The lesson labels shared by both panels and the pick-up display, as
    // many of the pool's as are made so far; each carries its lesson in Tag.
    // The others are made a moment after the first activation's drawing is on screen,
    // or by lesson_label() where a drawing needs them before.
    std::vector<TaggedLabel*> lesson_labels;
    // The label at index of the pool (0..lesson_label_count - 1), made with
    // those before it where they are not made yet.
    TaggedLabel* lesson_label(int index);
    // The fixed-time lines of the upper and the lower panel, 1..240, made
    // when lines are first shown (null until then).
    std::array<QFrame*, fixed_line_count + 1> upper_fixed_lines{};
    std::array<QFrame*, fixed_line_count + 1> lower_fixed_lines{};
    QLabel* interval_band = nullptr;      // the placement-interval band
    QFrame* resize_marker = nullptr;      // the resize marker
    QFrame* time_range_marker = nullptr;  // the marking of a time range

    QMenu* file_menu = nullptr;
    QAction* new_item = nullptr;
    QAction* open_item = nullptr;
    QAction* save_item = nullptr;
    QAction* save_as_item = nullptr;
    QAction* merge_item = nullptr;
    QAction* print_export_item = nullptr;
    QAction* print_overview_item = nullptr;
    QAction* print_staff_conditions_item = nullptr;
    QAction* print_duty_times_item = nullptr;
    QAction* quit_item = nullptr;
    QMenu* lists_menu = nullptr;
    QAction* subject_colours_item = nullptr;
    QMenu* lessons_menu = nullptr;
    QAction* match_panels_item = nullptr;
    QAction* hide_unchecked_subjects_item = nullptr;
    QAction* week_overview_item = nullptr;
    QAction* group_lists_item = nullptr;
    QAction* added_students_item = nullptr;
    QAction* work_unit_names_item = nullptr;
    WeekdayPanelMenu* panel_menu = nullptr;  // the panel menu
    QAction* printer_item = nullptr;
    QAction* subjects_item = nullptr;
    QAction* classes_item = nullptr;
    QAction* rooms_item = nullptr;
    QAction* groups_item = nullptr;
    QAction* staff_allocation_item = nullptr;
    QAction* change_subject_item = nullptr;
    QAction* change_room_item = nullptr;
    QAction* room_collisions_item = nullptr;
    QAction* cross_of_dragged_item = nullptr;
    QAction* entity_overview_item = nullptr;
    QAction* all_miniatures_item = nullptr;
    QAction* staff_day_sums_item = nullptr;
    QAction* undo_item = nullptr;
    QMenu* help_menu = nullptr;

    // The toolbar, its Back memory and split view.
    QTimer* back_memory_timer = nullptr;  // keeps the Back memory every 200 ms
    // Split view on from one panel, off from split view; leaving it works
    // also without lessons (New and the reset before opening leave it).
    void switch_split_view();
    void end_split_view();
    // The pointer over, pressing and leaving a toolbar button.
    void toolbar_button_hovered(int index);
    void toolbar_button_pressed_down(int index);
    // The menus' items show the view state's switches.
    void show_check_marks();
    // A menu's items enabled, captioned and checked as the menu opens.
    void prepare_menu(QMenu* menu);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load(QSizeF screen_twips);
    // The file menu's shortcuts and closing the window.
    void connect_file_commands();
    void create_controls();
    void create_menus();
    // The menus of the command table and the toolbar's buttons, pictures and timer.
    void create_command_menus();
    // Alt and a letter open a menu of the menu bar, F10 the first one.
    void mark_menu_mnemonics();
    void open_menu_bar();
    void connect_commands();
    void connect_toolbar();
    void connect_toolbar_hooks();
    QPixmap toolbar_picture(int index, int size) const;
    QPixmap overview_toolbar_picture(int index, int size) const;
    // The overview list: created with the controls, placed with the layout.
    void create_overview_grid();
    void place_overview_grid();
    void apply_layout();
    void connect_controls();
    // The view state follows the boxes and check marks that the logic reads;
    // connected before the boxes' own handling, so that it is current there.
    void connect_view_state();
    void connect_session_hooks();
    // The hooks through which a class rename reaches the view-kind list and the headings.
    void connect_renaming_hooks();
    void connect_description_box();
    // Shows a text joined with CR LF in description_box, unless the box shows it already.
    void show_description_text(const QString& text);
    // Fills the option panels and connects them and their hooks.
    void create_option_panels();
    // The rulers' mouse handling, the run panel's controls and their hooks.
    void connect_interval();
    // Puts the band behind the lesson labels and above the day columns.
    void lower_interval_band();
    // Empties the run panel's interval boxes without reading them back.
    void clear_interval_boxes();
    // The miniatures' box and scroll bar, the panel menu, and the mouse and
    // change handling of the navigation controls.
    void create_navigation_controls();
    void connect_navigation();
    void connect_navigation_presses();
    // Shows a class or staff member chosen from a recent list or a miniature.
    void show_chosen_entity(const EntityChoice& choice);

    void show_mode_vocabulary(const ModeVocabulary& vocabulary);
    void show_weekly_mode_controls(const WeeklyModeControls& controls);
    // The week label, box and step buttons, in use in weekly scheduling only.
    void show_week_controls(bool in_use);
    void show_view_list(const ViewList& list);
    void set_option_panel(int panel);
    void show_columns(Panel panel, int last_column);
    // The active panel as a week timetable: its day columns with day headers.
    void show_day_columns();
    // Refills the object box and sets its text, which runs its change handling.
    void fill_object_box(const ObjectBoxEntries& box);
    // A choice from a view box's list runs its click handling, not its change handling.
    void connect_view_box(QComboBox* box, std::function<void()> change, std::function<void(int)> click);
    // Marks a view box while an event chooses an entry from its list.
    void choosing_from_list(QObject* watched, QEvent* event);
    void show_panel(Panel panel, const PanelDrawing& drawing);
    void show_lesson_labels(const std::vector<LessonLabel>& labels);
    static void set_out_of_use(TaggedLabel* label);
    // The window's own part of the reset before a timetable is opened.
    void reset_main_window();
    void clear_main_window();
    // Hides the fixed-time lines of both panels.
    void hide_fixed_time_lines();
    // Makes the fixed-time lines, hidden, where fixed_time_lines_place_ stands.
    void create_fixed_time_lines();
    void write_cross_columns(Panel panel, const std::vector<HeaderColumn>& columns);
    // Shows the cross timetable of the list on the day in the panel, as the passive one.
    void show_passive_cross_timetable(Panel panel, const QString& list, int day);

    // Makes the pool's labels up to count, out of use, each where the pool's
    // next label stands in the stacking order of the controls.
    void make_lesson_labels(int count);
    // Makes the pool's labels up to count and shows those it makes out of use.
    void make_out_of_use_labels(int count);
    // The logic's hook for the pick-up display of a dragged lesson.
    void connect_pickup_display();
    // Dragging a lesson: press, move and release on its label; a double click edits its lesson.
    void lesson_label_pressed(int index, QMouseEvent* event) override;
    void lesson_label_moved(int index, QMouseEvent* event) override;
    void lesson_label_released(int index, QMouseEvent* event) override;
    void lesson_label_double_clicked(int index) override;
    // The control under the pointer that takes a drop, and the route of the drop.
    std::pair<DropTarget, QWidget*> drop_target_at(QPoint global) const;
    // The pointer moved during a drag: outline, time line, staff panel.
    void drag_over(QPoint global);
    // The time line of the upper (or lower) ruler at the pointer's height; the other one hidden.
    void show_time_line(bool lower, QPoint global);
    // With cross_of_dragged_item ticked, the active panel becomes the cross
    // timetable of the lesson's classes, staff and rooms.
    void switch_to_cross_view(int lesson);
    // A Ctrl copy takes the next free label, sized for it but hidden.
    void take_copy_label(int copy, const TaggedLabel* pressed);
    void move_drag_outline(QPoint global);
    // The release of a dragged lesson, sent to the control under the pointer.
    void drop_dragged_lesson(QPointF global);
    void hide_staff_panels();
    // The staff panel of the upper (or lower) grid for the hovered day.
    void show_staff_occupancy(bool lower, int day);
    // What the view-matching switch changes in the other panel.
    void apply_view_match(const ViewMatch& match);
    // The pick-up display of the lesson, worked out and put on the grid.
    void show_pickup_display(int lesson);
    PickupInput pickup_input();
    void apply_pickup_display(const PickupDisplay& display);

    // Mouse work on the day columns: the free gap, marking a time range and
    // drawing a lesson from the marking template.
    void connect_day_columns();
    void day_column_pressed(bool lower_grid, int index, QMouseEvent* event);
    void day_column_moved(bool lower_grid, int index, QMouseEvent* event);
    void day_column_released(bool lower_grid, int index, QMouseEvent* event);
    // The marker over the pressed column as the marking's state has it.
    void place_marker();

    // The overview list's mouse work and controls, the overview toolbar and
    // the splitters of the overview panel.
    void connect_overview_work();
    void connect_overview_list();
    void connect_overview_toolbar();
    void connect_splitters();
    // A press, a double click and a change of the current row in the list.
    void overview_list_pressed(const QMouseEvent* event);
    void overview_list_double_clicked();
    void overview_row_changed(int row);
    // An unplaced lesson pressed at the point in the list is dragged onto the grid.
    void start_list_drag(int lesson, QPoint at, QPoint global);
    void list_kind_box_changed();
    void subject_box_edited();
    // Places the list, the description box, the splitters and the option
    // area as the overview panel's part of the layout has them.
    void apply_overview_area();
    void fit_option_panel_heights();
    void fit_overview_columns_to_texts();
    void fit_recent_labels(std::array<QLabel*, recent_label_count>& labels,
                           const std::array<TwipsRect, recent_label_count>& designed);
    // The option panel that option_panel names, or none.
    PictureBox* shown_option_panel() const;

    Session& session_;
    MainWindowLayout layout_;
    // Set while show_overview_list sets the list's current row, which is no choice of the user's.
    bool filling_overview_list_ = false;
    // The widths of the texts the list has shown, in the font they were
    // measured in: each rebuild measures only texts it has not met before.
    OverviewTextWidths overview_text_widths_;
    // From a press on list_splitter (splitter_drag_list) or panels_splitter
    // (splitter_drag_panels) until the release.
    bool splitter_drag_list = false;
    bool splitter_drag_panels = false;
    bool activating_ = false;
    // The view box whose list the user is choosing from, while the choice is handled.
    QComboBox* list_choice_box_ = nullptr;
    // The text of the view-kind box that the view shown was last chosen by.
    QString shown_view_kind_text_;
    DragState drag_;
    bool dragging_ = false;
    // The outline that follows the pointer during a drag: the dragged label's
    // place at the press, moved by the pointer since.
    QFrame* drag_outline_ = nullptr;
    QPoint drag_press_at_;
    QRect drag_label_rect_;
    PickupMemory pickup_memory_;
    // The lower columns that the last pick-up turned red refuse a drop.
    std::array<bool, day_column_count> lower_red_{};
    DayColumnMarking marking_;
    // An empty control that keeps the fixed-time lines' place in the stacking
    // order of the controls until the lines are made.
    QWidget* fixed_time_lines_place_ = nullptr;
    // An empty control over the lesson labels and under the controls above
    // them: the place of the pool's labels not made yet.
    QWidget* lesson_labels_place_ = nullptr;
    // Set by the first activation: the rest of the pool is made a moment after its
    // drawing is on screen, out of the start's way and before a drag needs it.
    bool rest_of_labels_after_paint_ = false;
    ActivationWatch activation_watch_;
};
