/*
 * Handles the day headers above the upper and lower panels' columns and the rows of recently used
 * classes and staff. A header with an empty Tag shows a day; in a cross timetable a header holds
 * an entity code in its Tag. A choice reaches the active panel through object_box or
 * view_kind_box, whose change handlers draw. It reaches the passive panel by writing that panel's
 * ViewSelection and caption, after which display() redraws. In session_.view, split_view_state 0
 * means one panel, 1 an active upper panel and 2 an active lower one.
 */
#include "grid/recent_lists.h"
#include "grid/view_kind.h"
#include "mainwindow/main_window.h"
#include "model/fixed_tables.h"
#include "overview/overview_list.h"

#include <QComboBox>
#include <algorithm>
#include <QPlainTextEdit>

namespace {

Panel other_panel(Panel panel) { return panel == Panel::Upper ? Panel::Lower : Panel::Upper; }

// Stores the index, narrowed to int16_t, in the one field of the selection that matches kind; a
// kind other than class, staff or room changes nothing.
void set_selected_entity(ViewSelection& selection, int kind, int index) {
    const auto value = static_cast<int16_t>(index);
    if (kind == view_class) selection.class_ = value;
    if (kind == view_staff) selection.staff = value;
    if (kind == view_room) selection.room = value;
}

// Same choice of field as set_selected_entity, but written into the lists' current entities, which
// only the active panel's choices change.
void set_current_entity(EntityLists& lists, int kind, int index) {
    const auto value = static_cast<int16_t>(index);
    if (kind == view_class) lists.current_class = value;
    if (kind == view_staff) lists.current_staff = value;
    if (kind == view_room) lists.current_room = value;
}

// Callers number days from 1, so header index 0 is day 1; the clamp keeps any number within the
// table's entries 0 to 7.
QString day_abbreviation(int day) { return fixed_tables().day_abbreviations[std::clamp(day, 0, 7)]; }

}  // namespace

// Skipped while the upper headers show cross columns. At most seven headers get a day caption, and
// clearing Tag is what makes the click handlers treat a header as a day rather than an entity.
void MainWindow::set_upper_day_headers() {
    if (upper_headers_show_cross(session_.view)) return;
    for (int d = 0; d < std::min<int>(session_.settings.days_per_week, 7); ++d) {
        upper_headers[d]->setText(day_header_text(session_, d + 1));
        upper_headers[d]->Tag.clear();
    }
}

void MainWindow::set_lower_day_headers() {
    if (lower_headers_show_cross(session_.view)) return;
    for (int d = 0; d < std::min<int>(session_.settings.days_per_week, 7); ++d) {
        lower_headers[d]->setText(day_header_text(session_, d + 1));
        lower_headers[d]->Tag.clear();
    }
}

void MainWindow::mark_active_panel() {
    // State 2 bolds the lower headers and caption; states 0 and 1 bold the upper ones, so an
    // unsplit window always marks the upper panel.
    const bool lower_active = session_.view.split_view_state == 2;
    auto set_bold = [](QWidget* widget, bool bold) {
        QFont font = widget->font();
        font.setBold(bold);
        widget->setFont(font);
    };
    for (int i = 0; i < day_column_count; ++i) {
        set_bold(lower_headers[i], lower_active);
        set_bold(upper_headers[i], !lower_active);
    }
    set_bold(lower_caption, lower_active);
    set_bold(upper_caption, !lower_active);
}

void MainWindow::show_columns(Panel panel, int last_column) {
    auto& columns = panel == Panel::Upper ? upper_columns : lower_columns;
    auto& headers = panel == Panel::Upper ? upper_headers : lower_headers;
    for (int i = 0; i < day_column_count; ++i) {
        columns[i]->setVisible(i <= last_column);
        headers[i]->setVisible(i <= last_column);
    }
}

void MainWindow::set_up_passive_panel(int last_column, int kind) {
    ViewState& view = session_.view;
    // In state 1 the upper panel is active, so the lower one is set up here; in any other state
    // the upper one is.
    if (view.split_view_state == 1) {
        show_columns(Panel::Lower, last_column);
        view.lower.view_kind = static_cast<int16_t>(kind);
        if (kind < view_cross) set_lower_day_headers();
    } else {
        show_columns(Panel::Upper, last_column);
        view.upper.view_kind = static_cast<int16_t>(kind);
        if (kind != view_cross) set_upper_day_headers();
    }
}

void MainWindow::write_cross_columns(Panel panel, const std::vector<HeaderColumn>& columns) {
    auto& headers = panel == Panel::Upper ? upper_headers : lower_headers;
    // The columns must not outnumber the headers: each entry is written into the header of the
    // same index without a bound check. An empty list shows and hides nothing, so the panel keeps
    // the columns it had.
    for (size_t i = 0; i < columns.size(); ++i) {
        headers[i]->setText(columns[i].caption);
        headers[i]->Tag = columns[i].tag;
    }
    if (!columns.empty()) show_columns(panel, static_cast<int>(columns.size()) - 1);
}

void MainWindow::open_cross_timetable(const QString& text, int kind, int day, int target) {
    ViewState& view = session_.view;
    // An empty name from the chooser ends the call with no change. Target 1 is the active panel:
    // the current day is set and view_kind_box's change handler draws. Target 2 is the passive
    // upper panel, and any other value the passive lower one.
    const QString list = choose_cross_timetable_list(session_, text, kind);
    if (list.isEmpty()) return;
    if (target == 1) {
        view.current_day = static_cast<int16_t>(day);
        view_kind_box->setCurrentText(list);
        return;
    }
    show_passive_cross_timetable(target == 2 ? Panel::Upper : Panel::Lower, list, day);
}

void MainWindow::show_passive_cross_timetable(Panel panel, const QString& list, int day) {
    // Fills only the passive panel's selection, caption and headers; callers that need the panel
    // redrawn call display() themselves.
    ViewSelection& selection = panel == Panel::Upper ? session_.view.upper : session_.view.lower;
    selection.view_kind = view_cross;
    selection.day = static_cast<int16_t>(day);
    selection.object_text = day_abbreviation(day);
    selection.kind_text = list;
    (panel == Panel::Upper ? upper_caption : lower_caption)->setText(selection.object_text);
    write_cross_columns(panel, cross_timetable_columns_of_text(session_, list));
}

void MainWindow::show_involved_cross_timetable(const QString& names, int day) {
    const int split = session_.view.split_view_state;
    // Unsplit, the two boxes' handlers switch and draw the single panel; split, the passive panel
    // is the lower one in state 1 and the upper one in state 2.
    if (split == 0) {
        view_kind_box->setCurrentText(names);
        object_box->setCurrentText(day_abbreviation(day));
        return;
    }
    show_passive_cross_timetable(split == 1 ? Panel::Lower : Panel::Upper, names, day);
    // Drawn here: a room change that the dialog's choice takes back redraws nothing after it.
    display();
}

void MainWindow::header_click(Panel panel, int index) {
    ViewState& view = session_.view;
    EntityLists& lists = session_.timetable;
    const TaggedLabel* header = (panel == Panel::Upper ? upper_headers : lower_headers)[index];
    const bool active = panel_is_active(view, panel);
    const Panel other = other_panel(panel);
    ViewSelection& other_selection = other == Panel::Upper ? view.upper : view.lower;
    QLabel* other_caption = other == Panel::Upper ? upper_caption : lower_caption;
    const bool follow = view.match_panels && view.split_view_state != 0;

    // An empty Tag marks a day header. A click on it only moves a following panel that shows a
    // cross timetable to that day, header index 0 being day 1.
    if (header->Tag.isEmpty()) {
        if (follow && panel_view_kind(view, other) == view_cross) {
            const QString abbreviation = day_abbreviation(index + 1);
            if (panel_is_active(view, other)) {
                object_box->setCurrentText(abbreviation);
            } else {
                other_selection.day = static_cast<int16_t>(index + 1);
                other_selection.object_text = abbreviation;
                other_caption->setText(abbreviation);
                display();
            }
        }
        return;
    }

    const QString tag = header->Tag;
    const int entity = tag_index(tag);
    const int kind = tag_kind(tag);
    view.selected_object_code = tag;
    if (active) set_current_entity(lists, kind, entity);
    if (kind == view_class || kind == view_staff) {
        // Only the first four characters of the tag are kept as the recent code; room tags add
        // nothing to the recent lists.
        add_recent_code(kind == view_class ? view.recent_class_codes : view.recent_staff_codes, tag.left(4));
        refresh_recent_labels();
    }
    if (follow && panel_view_kind(view, other) == kind) {
        const QString designation = entity_designation(lists, kind, entity);
        if (panel_is_active(view, other)) {
            object_box->setCurrentText(designation);
        } else {
            set_selected_entity(other_selection, kind, entity);
            other_selection.object_text = designation;
            other_caption->setText(designation);
            display();
        }
    }
    if (active) rebuild_overview_list(session_);
    view.selected_object_code.clear();
}

void MainWindow::header_double_click(Panel panel, int index) {
    ViewState& view = session_.view;
    if (session_.timetable.lesson_count <= 0) return;
    const TaggedLabel* header = (panel == Panel::Upper ? upper_headers : lower_headers)[index];
    const bool active = panel_is_active(view, panel);

    if (!header->Tag.isEmpty()) {
        const int entity = tag_index(header->Tag);
        const int kind = tag_kind(header->Tag);
        const QString word = kind == view_class   ? QStringLiteral("Klasser")
                             : kind == view_staff ? QStringLiteral("Personal")
                                                  : session_.rooms_word;
        // On the active panel the entity becomes current and switching view_kind_box draws it. On
        // a passive panel the selection is written and the panel is set up with days_per_week
        // columns, the last index shown being days_per_week - 1.
        if (active) {
            set_current_entity(session_.timetable, kind, entity);
            view_kind_box->setCurrentText(word);
        } else {
            ViewSelection& selection = panel == Panel::Upper ? view.upper : view.lower;
            const QString designation = entity_designation(session_.timetable, kind, entity);
            set_selected_entity(selection, kind, entity);
            selection.object_text = designation;
            selection.kind_text = word;
            (panel == Panel::Upper ? upper_caption : lower_caption)->setText(designation);
            set_up_passive_panel(session_.settings.days_per_week - 1, kind);
        }
    } else if (!(panel == Panel::Upper && panel_view_kind(view, panel) == view_student)) {
        const int target = active ? 1 : panel == Panel::Upper ? 2 : 3;
        open_cross_timetable(panel_entity_designation(session_, panel), panel_view_kind(view, panel), index + 1,
                             target);
    }
    display();
}

void MainWindow::header_hover(Panel panel, int index) {
    if (panel == Panel::Upper && toolbar_hover_index != 0) clear_toolbar_button_hover();
    const QString caption = (panel == Panel::Upper ? upper_headers : lower_headers)[index]->text();
    // Only in a cross timetable, and only captions longer than two characters, are copied into the
    // description box.
    if (panel_view_kind(session_.view, panel) == view_cross && caption.size() > 2)
        description_box->setPlainText(caption);
    session_.view.described_lesson = 0;
}

void MainWindow::refresh_recent_labels() {
    const ViewState& view = session_.view;
    const EntityLists& lists = session_.timetable;
    for (int k = 0; k < recent_label_count; ++k) {
        recent_class_labels[k]->setText(
            entity_designation(lists, view_class, recent_code_entry(view.recent_class_codes, k)));
        recent_staff_labels[k]->setText(
            entity_designation(lists, view_staff, recent_code_entry(view.recent_staff_codes, k)));
    }
    fit_recent_labels(recent_class_labels, layout_.recent_class_labels);
    fit_recent_labels(recent_staff_labels, layout_.recent_staff_labels);
}

// The labels stand in a row with the designed spacing; one whose designation
// is wider than the designed width gets the width, and those after it move
// on. When the named ones do not all fit in the frame, the oldest are hidden
// and the rest move up to the start: the newest stay in sight.
void MainWindow::fit_recent_labels(std::array<QLabel*, recent_label_count>& labels,
                                   const std::array<TwipsRect, recent_label_count>& designed) {
    // The width comes from the first designed rect and the gap from the space between the first
    // two: a first rect at 100 px that is 60 wide, with a second at 170, gives a gap of 10.
    const int width = twips_to_pixels(designed[0].width);
    const int gap = twips_to_pixels(designed[1].left) - twips_to_pixels(designed[0].left) - width;
    const int start = twips_to_pixels(designed[0].left);
    const int frame_width = labels[0]->parentWidget()->width();
    std::array<int, recent_label_count> needed{};
    int last_named = -1;
    for (int k = 0; k < recent_label_count; ++k) {
        // A label needs the designed width or its text's advance plus 2 pixels, whichever is more;
        // an empty label keeps the designed width. last_named stays -1 when no label has text.
        needed[k] = std::max(width, labels[k]->fontMetrics().horizontalAdvance(labels[k]->text()) + 2);
        if (!labels[k]->text().isEmpty()) last_named = k;
    }
    // The right edge of the named labels from the first in sight on.
    int right_edge = start;
    // With start 5, needs of 60, 80 and 60, and gap 10 for three named labels, the right edge is 5
    // + 60 + 10 + 80 + 10 + 60 = 225.
    for (int k = 0; k <= last_named; ++k) right_edge += needed[k] + (k < last_named ? gap : 0);
    int first = 0;
    // Drops labels from the front while the row overflows, but never the last named one. In a
    // frame 200 wide, dropping the first gives 225 - 70 = 155, which fits, so first becomes 1.
    for (; first < last_named && right_edge > frame_width; ++first) right_edge -= needed[first] + gap;
    int x = start;
    for (int k = 0; k < recent_label_count; ++k) {
        QLabel* label = labels[k];
        if (k < first) {
            label->hide();
            continue;
        }
        label->setGeometry(x, label->y(), needed[k], label->height());
        // A label is hidden when its right edge passes the frame. Unnamed labels after the named
        // ones are placed the same way and shown only if they fit.
        label->setVisible(x + needed[k] <= frame_width);
        x += needed[k] + gap;
    }
}

void MainWindow::update_recent_lists(int lesson) {
    ::update_recent_lists(session_.view, session_.timetable, lesson);
    refresh_recent_labels();
}

void MainWindow::apply_view_match(const ViewMatch& match) {
    if (match.panel == 0) return;
    if (match.through_object_box) {
        object_box->setCurrentText(match.text);
        return;
    }
    const Panel panel = match.panel == 1 ? Panel::Upper : Panel::Lower;
    ViewSelection& selection = panel == Panel::Upper ? session_.view.upper : session_.view.lower;
    if (match.kind == view_cross) selection.day = match.value;
    else set_selected_entity(selection, match.kind, match.value);
    selection.object_text = match.text;
    (panel == Panel::Upper ? upper_caption : lower_caption)->setText(match.text);
    display();
}
