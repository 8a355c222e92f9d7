#pragma once

#include "grid_editing/marking.h"
#include "grid_editing/drop_routing.h"
#include "grid_editing/pickup.h"
#include "grid_editing/pickup_display.h"
#include "mainwindow/all_weeks_strip.h"
#include "grid/day_headers.h"
#include "grid/layout.h"
#include "grid/lesson_labels.h"
#include "grid/miniatures.h"
#include "grid/navigation.h"
#include "grid/picture_box_panel.h"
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


// Form1: the main window, with the toolbar, the two panels of the timetable
// grid with their time rulers, the overview area and the recent lists. It is
// laid out once, when it is created, for the screen of that moment.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(Session& session, QWidget* parent = nullptr);
    // Lays the window out for a screen of the given size in twips instead of the primary screen's.
    Form1(Session& session, QSizeF screen_twips, QWidget* parent = nullptr);

    Session& session() { return session_; }
    const MainWindowLayout& layout() const { return layout_; }

    // Parts of this window still to come; each does nothing until it is set.
    struct Hooks {
        std::function<void(int)> toolbar_action;          // the command of toolbar button Picture12(index)
        std::function<void(int)> draw_miniature_timetables;  // the staff miniatures of a lesson
        std::function<void()> draw_all_weeks_strip;       // the all-weeks strip in the lower panel's place
        std::function<void(int)> setLabel5;               // shows or hides the placement-interval band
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
    // The change handling of the view-kind box Combo2: shows the kind of
    // timetable its text names, or the cross timetable of the entries it names.
    void apply_view_kind();
    // The change handling of the object box Combo3 (a typed or set text) and
    // its click handling (a choice from its list, by the entry's index).
    void Combo3_change();
    void Combo3_click(int index);
    // Shows the overview list as the last rebuild left it: its rows in Grid,
    // its heading in Label6, its top row, current row and selection.
    void show_overview_list();
    // Writes the week into the week box as YY-WW.
    void show_week_code(int week);

    // Column headers and the passive panel.
    void set_upper_day_headers();
    void set_lower_day_headers();
    void mark_active_panel();
    void setpassivt(int last_column, int kind);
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
    void vd_click(int item);
    void recent_label_pressed(int kind, int index, Qt::MouseButton button);
    void recent_frame_pressed(int frame);
    void miniature_pressed(double y, Qt::MouseButton button);
    void miniature_click();
    void VScroll1_change();
    void Text1_change();
    // Enter in the week box, or leaving it after typing: a text that names no
    // week gives way to the shown week again.
    void Text1_finished();
    void strip_pressed(double x);
    void HScroll1_change();

    // Keys, stray drops and window commands.
    // Handles an arrow key held with Shift, Ctrl or Alt; true when it was used.
    bool handle_key(int key, Qt::KeyboardModifiers modifiers);
    // A dragged lesson released where no drop is taken, or moved over the window's background.
    void stray_drop();
    // Escape during a drag: the lesson stays where it was.
    void cancel_drag();
    void drag_over_background();
    void clear_toolbar_button_hover();
    void clear_overview_button_hover();

    // The description box Text2: the description of the lesson (0 empties
    // it), the statistics or staff deviation when the pointer moves over the
    // window's background, and its popup menu when a button is released over it.
    void show_lesson_description(int lesson);
    void background_mouse_move();
    void Text2_mouse_up(QPoint global);
    // The overview toolbar Picture15(1..6): the pointer over a button and a press on it.
    void overview_button_hovered(int index);
    void overview_button_pressed_down(int index);
    // The option panels under the overview list: show_list_options shows
    // alt_options in the list-options panel, show_option_panel shows the panel that option_panel names.
    void show_list_options();
    void show_option_panel();

    // The placement interval and "Lägg ut" of the run panel. setLabel5 shows
    // the interval as the band Label5 and in the run panel's boxes; quietly
    // the boxes' change handling does nothing.
    void setLabel5(bool quiet);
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

    // What draw_time_ruler drew last on Picture1 and Picture6.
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
    PictureBox* Picture13 = nullptr;
    std::array<PictureBox*, toolbar_button_count> Picture12{};
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    std::array<QLabel*, 4> Label4{};  // 0 "Ämne", 2 "Visa i Översikten", 3 "Vecka"
    QLineEdit* Text1 = nullptr;
    QLabel* Label28 = nullptr;
    QLabel* Label29 = nullptr;

    PictureBox* Picture1 = nullptr;
    QFrame* Tidslinje = nullptr;
    QFrame* Shape3 = nullptr;
    std::array<TaggedLabel*, day_column_count> Label2{};
    std::array<TaggedLabel*, day_column_count> Label3{};
    QLabel* Label17 = nullptr;
    PictureBox* Picture2 = nullptr;
    QLabel* Label7 = nullptr;

    PictureBox* Picture6 = nullptr;
    QFrame* Tidslinje2 = nullptr;
    QFrame* Shape5 = nullptr;
    std::array<TaggedLabel*, day_column_count> Label8{};
    std::array<TaggedLabel*, day_column_count> Label12{};
    QLabel* Label11 = nullptr;
    PictureBox* Picture4 = nullptr;

    PictureBox* Picture9 = nullptr;
    PictureBox* Picture10 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    PictureBox* Picture7 = nullptr;
    PictureBox* Picture8 = nullptr;  // the miniatures, inside Picture7
    QScrollBar* VScroll1 = nullptr;

    QComboBox* Combo4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label6 = nullptr;
    PictureBox* Picture14 = nullptr;
    std::array<PictureBox*, overview_toolbar_button_count> Picture15{};
    PictureBox* Picture3 = nullptr;
    PictureBox* Picture5 = nullptr;
    PictureBox* Picture19 = nullptr;
    QTableView* Grid = nullptr;  // the overview list, shown through grid_model
    OverviewTableModel* grid_model = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    InfoPopupMenu* inforutan = nullptr;
    QLabel* Label16 = nullptr;
    PictureBox* Picture11 = nullptr;
    QScrollBar* VScroll2 = nullptr;
    PictureBox* Picture16 = nullptr;
    PictureBox* Picture17 = nullptr;
    PictureBox* Picture18 = nullptr;
    QPushButton* Command22 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command18 = nullptr;
    // The contents of Picture17, Picture16 and Picture18.
    ListOptionsPanel* list_options_panel = nullptr;
    PlacementConditionsPanel* placement_conditions_panel = nullptr;
    PlacementRunPanel* placement_run_panel = nullptr;

    std::array<QGroupBox*, 2> Frame1{};
    std::array<QLabel*, recent_label_count> Label9{};
    std::array<QLabel*, recent_label_count> Label10{};

    // The lesson labels shared by both panels and the pick-up display; each
    // carries its lesson in Tag.
    std::array<TaggedLabel*, lesson_label_count> Label1{};
    // The fixed-time lines of the upper and the lower panel, 1..240, made
    // when lines are first shown (null until then).
    std::array<QFrame*, fixed_line_count + 1> Line1{};
    std::array<QFrame*, fixed_line_count + 1> Line2{};
    QLabel* Label5 = nullptr;  // the placement-interval band
    QFrame* Shape2 = nullptr;  // the resize marker
    QFrame* Shape4 = nullptr;  // the marking of a time range

    QMenu* Arkiv = nullptr;
    QAction* Arkivnytt = nullptr;
    QAction* Arkivopen = nullptr;
    QAction* ArkivSave = nullptr;
    QAction* arkivSaveas = nullptr;
    QAction* Arkiv_Merge = nullptr;
    QAction* arkivutskrift = nullptr;
    QAction* arkiv_skrivut_oversikten = nullptr;
    QAction* arkiv_villkor = nullptr;
    QAction* persdata = nullptr;
    QAction* arkivavsluta = nullptr;
    QMenu* Listor = nullptr;
    QAction* farger = nullptr;
    QMenu* Lektioner = nullptr;
    QAction* Lektioner_matcha = nullptr;
    QAction* lektioner_visaejkolli = nullptr;
    QAction* Lektioner_veckooversikt = nullptr;
    QAction* Lektioner_visagrupperiklasschema = nullptr;
    QAction* Lektioner_visaleleviklasschema = nullptr;
    QAction* Lektioner_visaae = nullptr;
    WeekdayPanelMenu* veckodagarna = nullptr;  // the panel menu
    QAction* skrivare = nullptr;
    QAction* listsubjects = nullptr;
    QAction* listclasses = nullptr;
    QAction* listrooms = nullptr;
    QAction* listgroups = nullptr;
    QAction* Tjanstefordelning = nullptr;
    QAction* lektioner_bytamne = nullptr;
    QAction* lektioner_bytsal = nullptr;
    QAction* lektioner_kollisalar = nullptr;
    QAction* lektioner_tvardragen = nullptr;
    QAction* Lektioner_oversiktallaklasser = nullptr;
    QAction* Lektioner_allamini = nullptr;
    QAction* Lektioner_summor = nullptr;
    QAction* meny_angra = nullptr;
    QMenu* Help = nullptr;

    // The toolbar, its Back memory and split view.
    QTimer* Timer1 = nullptr;  // keeps the Back memory every 200 ms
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
    // The Arkiv menu's shortcuts and closing the window.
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
    // The overview list Grid: created with the controls, placed with the layout.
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
    // Shows a text joined with CR LF in Text2, unless the box shows it already.
    void show_description_text(const QString& text);
    // Fills the option panels and connects them and their hooks.
    void create_option_panels();
    // The rulers' mouse handling, the run panel's controls and their hooks.
    void connect_interval();
    // Puts the band Label5 behind the lesson labels and above the day columns.
    void lower_interval_band();
    // Empties the run panel's interval boxes without reading them back.
    void clear_interval_boxes();
    void load_manual();
    void first_activation();
    // The miniatures' box and scroll bar, the panel menu, and the mouse and
    // change handling of the navigation controls.
    void create_navigation_controls();
    void connect_navigation();
    void connect_navigation_presses();
    // Shows a class or staff member chosen from a recent list or a miniature.
    void show_chosen_entity(const EntityChoice& choice);

    void show_mode_vocabulary(const ModeVocabulary& vocabulary);
    void show_weekly_mode_controls(const WeeklyModeControls& controls);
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

    // Dragging a lesson: press, move and release on its label.
    void connect_lesson_labels();
    void lesson_label_pressed(int index, QMouseEvent* event);
    void lesson_label_moved(int index, QMouseEvent* event);
    void lesson_label_released(int index, QMouseEvent* event);
    // The control under the pointer that takes a drop, and the route of the drop.
    std::pair<DropTarget, QWidget*> drop_target_at(QPoint global) const;
    // The pointer moved during a drag: outline, time line, staff panel.
    void drag_over(QPoint global);
    // The time line of the upper (or lower) ruler at the pointer's height; the other one hidden.
    void show_time_line(bool lower, QPoint global);
    // With lektioner_tvardragen ticked, the active panel becomes the cross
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
    PickupInput pickup_input() const;
    void apply_pickup_display(const PickupDisplay& display);

    // Mouse work on the day columns: the free gap, marking a time range and
    // drawing a lesson from the marking template.
    void connect_day_columns();
    void day_column_pressed(bool lower_grid, int index, QMouseEvent* event);
    void day_column_moved(bool lower_grid, int index, QMouseEvent* event);
    void day_column_released(bool lower_grid, int index, QMouseEvent* event);
    // The marker Shape4 over the pressed column as the marking's state has it.
    void place_marker();

    // The overview list's mouse work and controls, the overview toolbar and
    // the splitters of the overview panel.
    void connect_overview_work();
    void connect_overview_list();
    void connect_overview_toolbar();
    void connect_splitters();
    // A press, a double click and a change of the current row in the list Grid.
    void overview_list_pressed(const QMouseEvent* event);
    void overview_list_double_clicked();
    void overview_row_changed(int row);
    // An unplaced lesson pressed at the point in the list is dragged onto the grid.
    void start_list_drag(int lesson, QPoint at, QPoint global);
    void Combo4_change();
    void Combo1_change();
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
    // From a press on the splitter Picture5 (Picture19) until the release.
    bool splitter_drag_list = false;
    bool splitter_drag_panels = false;
    bool activating_ = false;
    // The view box whose list the user is choosing from, while the choice is handled.
    QComboBox* list_choice_box_ = nullptr;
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
    ActivationWatch activation_watch_;
};
