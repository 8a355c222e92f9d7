/*
 * Converts the export dialog's state to and from a stored set of nine text sections: section 0 for
 * the general choices and one section per tab, each opening with its tag. SectionWriter appends
 * "KEYWORD:value" items, numbers followed by a blank and escaped texts closed by "//".
 * SectionReader finds items by keyword through export_item_number and export_item_text. It writes
 * a control only when the stored value differs and reports that control's name through
 * ControlChanged. Most missing items read as 0 or empty. The table section is read by position:
 * its column order is stored as fixed three-digit groups right after the tag.
 */
#include "output/export_set_codec.h"

#include "model/text_rules.h"

#include <QStringList>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// Indexed by section number; section 0 has no tag.
constexpr QStringView tags[export_set_sections] = {
    u"",           u"[PDF] ",          u"[HTML] ",           u"[LISTOR EXPORT] ", u"[TABELL] ",
    u"[UTSKRIFT] ", u"[LISTOR UTSKRIFT] ", u"[ÖVERSIKTER] ", u"[CSVFILER] "};

// The number of characters in "[TABELL] ", which is the offset where the column groups start.
constexpr qsizetype table_tag_length = 9;  // "[TABELL] "

class SectionWriter {
public:
    // Texts in section 0 end with "//", those in other sections with "// ". The output starts with
    // the section's tag.
    explicit SectionWriter(int section) : text_end_(section == 0 ? u"//" : u"// "), out_(tags[section].toString()) {}

    // Example: keyword "SAMMANSLAGNING:" and 2 give "SAMMANSLAGNING:2 ".
    void number(QStringView keyword, int value) {
        out_ += keyword;
        out_ += QString::number(value);
        out_ += u' ';
    }
    void check(QStringView keyword, bool ticked) { number(keyword, ticked ? 1 : 0); }
    // Example: keyword "REM:" and name "Vt" give "REM:Vt//" in section 0. The value is escaped, so
    // text typed by the user can be stored in an item.
    void text(QStringView keyword, const QString& value) {
        out_ += keyword;
        out_ += escape_export_text(value);
        out_ += text_end_;
    }
    void text_unless_blank(QStringView keyword, const QString& value) {
        const QString trimmed = trim_blanks(value);
        // A blank value leaves out the item entirely, so reading it back gives an empty box.
        if (!trimmed.isEmpty()) text(keyword, trimmed);
    }
    // "% ljusare": only a value of 1 to 200, after a blank.
    void lighter(const QString& box) {
        // Rounding is half to even, so "100.5" is stored as 100. The stored text starts with a
        // blank, as in "LJUSARE: 30//"; the reader trims it off again. A value of 0 or 250 writes
        // nothing.
        const double value = round_half_even(numeric_value(box));
        if (value >= 1 && value <= 200) text(u"LJUSARE:", QStringLiteral(" ") + QString::number(static_cast<int>(value)));
    }
    void raw(const QString& text) { out_ += text; }
    QString result() const { return out_; }

private:
    QStringView text_end_;
    QString out_;
};

// The number of the chosen button of a group, -1 when none is.
template <size_t N>
int chosen(const std::array<bool, N>& group) {
    // The first ticked button wins, and none ticked gives -1.
    for (size_t k = 0; k < N; ++k)
        if (group[k]) return static_cast<int>(k);
    return -1;
}

QString row_text(const ExportDialogState& state, int row) {
    // A ticked "Alla" stores "ALLA" whatever the box holds.
    return state.checks[row] ? QStringLiteral("ALLA") : trim_blanks(state.selection_edits[row]);
}

QString table_columns(const ExportDialogState& state) {
    QString columns;
    for (const QString& box : state.column_order_edits) {
        const double whole = std::trunc(numeric_value(box));
        // A number past the range of an integer keeps its last digits through its decimal text.
        const QString digits = std::fabs(whole) < 1e18 ? QString::number(static_cast<long long>(whole))
                                                       : QString::number(whole, 'f', 0);
        // Each box gives three digits: "7" gives "007", "12.9" gives "012", and "1234" keeps its
        // last three digits, "234".
        columns += digits.rightJustified(3, u'0').right(3);
    }
    return columns;
}

class SectionReader {
public:
    SectionReader(QStringView section, const ControlChanged& changed) : s_(section), changed_(changed) {}

    template <typename T>
    void set(T& control, const T& value, QStringView name) {
        // An equal value changes nothing and reports nothing, so the callback hears only real
        // changes.
        if (control == value) return;
        control = value;
        if (changed_) changed_(name);
    }
    // A missing item reads as 0, so a check reads as unticked and a group as its button 0.
    int number(QStringView keyword) const { return export_item_number(s_, keyword).value_or(0); }
    // Only exactly 1 ticks the box; any other number unticks it.
    void check(QStringView keyword, bool& box, QStringView name) { set(box, number(keyword) == 1, name); }
    void text(QStringView keyword, QString& box, QStringView name, bool trimmed = false) {
        const QString value = export_item_text(s_, keyword).value_or(QString());
        set(box, trimmed ? trim_blanks(value) : value, name);
    }
    // Makes button `index` of the group the chosen one; -1 chooses none.
    void choose(std::initializer_list<std::pair<bool*, QStringView>> group, int index) {
        // Each button is set by whether its position matches index, and only the button newly
        // turned on is reported. Example: in a group of three with button 0 on, index 1 turns 0
        // off silently and reports button 1. An index of -1 turns all of them off with no report.
        int k = 0;
        QStringView now_chosen;
        for (const auto& [button, name] : group) {
            const bool on = k++ == index;
            if (*button == on) continue;
            *button = on;
            if (on) now_chosen = name;
        }
        if (!now_chosen.isEmpty() && changed_) changed_(now_chosen);
    }
    QStringView section() const { return s_; }

private:
    QStringView s_;
    const ControlChanged& changed_;
};

// A fill choice that only 0, 1 and 2 make: anything else chooses none.
int fill_choice(int value) { return value >= 0 && value <= 2 ? value : -1; }

}  // namespace

// The items are found by keyword when read, so their order within a section matters only in the
// table section, whose column groups are read by position.
ExportSettingsSet write_export_set(const ExportDialogState& st, const QString& selected_students, bool weekly_mode) {
    ExportSettingsSet set;
    {
        SectionWriter w(0);
        w.text(u"KLASSER:", row_text(st, row_classes));
        w.text(u"SIGNATURER:", row_text(st, row_staff));
        w.text(u"SALAR:", row_text(st, row_rooms));
        // The weeks are stored only in weekly mode; otherwise the item is missing and reading the
        // set empties the weeks box.
        if (weekly_mode) w.text(u"VECKOR:", trim_blanks(st.weeks_edit));
        w.text(u"PERIOD:", trim_blanks(st.period_edit));
        // The students are written raw, not escaped. The item is their count in four digits (the
        // string holds one code per four characters), then the codes and "//": 8 characters give
        // "ELEVER:0002", the codes, then "//".
        if (!selected_students.isEmpty())
            w.raw(QStringLiteral("ELEVER:") + QString::number(selected_students.size() / 4).rightJustified(4, u'0') +
                  selected_students + QStringLiteral("//"));
        w.text(u"REM:", trim_blanks(st.set_name_combo));
        // The leading blank separates these items from the "//" that closes the text before them;
        // the reader looks them up without it.
        w.check(u" ÄMNESLISTA:", st.append_subject_list_check);
        w.check(u" SIGLISTA:", st.append_staff_list_check);
        w.text(u"EXTRANOT:", trim_blanks(st.general_note_edit));
        set.sections[0] = w.result();
    }
    {
        SectionWriter w(1);
        w.text_unless_blank(u"TILLÄGG KLASS:", st.pdf_suffix_edits[0]);
        w.text_unless_blank(u"TILLÄGG PERSONAL:", st.pdf_suffix_edits[1]);
        w.text_unless_blank(u"TILLÄGG SAL:", st.pdf_suffix_edits[2]);
        w.check(u"TJÄNSTGÖRINGSTIDER:", st.pdf_duty_times_check);
        w.check(u"TVÄRSCHEMAN:", st.pdf_cross_timetables_check);
        w.check(u"LIGGANDE:", st.pdf_landscape_check);
        w.check(u"LÄNKSIDA:", st.pdf_link_page_check);
        w.check(u"UPPLADDNING:", st.pdf_upload_check);
        w.check(u"AUTOEXPORT:", st.pdf_autoexport_check);
        // No chosen button is stored as 0 in the PDF section, so it reads back as the first
        // button.
        w.number(u"SAMMANSLAGNING:", std::max(chosen(st.pdf_merge_options), 0));
        w.number(u"FÄRGVAL:", std::max(chosen(st.pdf_fill_options), 0));
        w.lighter(st.pdf_lighter_edit);
        w.check(u"ASPX:", st.aspx_checks[2]);
        set.sections[1] = w.result();
    }
    {
        SectionWriter w(2);
        w.check(u"LÄNKSIDA:", st.html_link_page_check);
        w.check(u"UPPLADDNING:", st.html_upload_check);
        w.check(u"AUTOEXPORT:", st.html_autoexport_check);
        w.check(u"ASPX:", st.aspx_checks[0]);
        set.sections[2] = w.result();
    }
    {
        SectionWriter w(3);
        w.text_unless_blank(u"TILLÄGG KLASS:", st.list_class_suffix_edit);
        w.text_unless_blank(u"TILLÄGG PERSONAL:", st.list_staff_suffix_edit);
        w.text_unless_blank(u"TILLÄGG SAL:", st.list_room_suffix_edit);
        // The item is written only for the PDF choice; when it is missing, the reader picks the
        // HTML option.
        if (st.list_pdf_option) w.number(u"PDF:", 1);
        w.check(u"VISA KLASS:", st.checks[list_export_classes_check]);
        w.check(u"VISA PERSONAL:", st.checks[list_export_staff_check]);
        w.check(u"VISA SAL:", st.checks[list_export_rooms_check]);
        w.check(u"VISA NOTER:", st.checks[list_export_notes_check]);
        w.check(u"SLÅ IHOP:", st.merge_pdf_files_check);
        w.check(u"LÄNKSIDA:", st.list_link_page_check);
        w.check(u"UPPLADDNING:", st.list_upload_check);
        w.check(u"AUTOEXPORT:", st.list_autoexport_check);
        w.check(u"ASPX:", st.aspx_checks[1]);
        set.sections[3] = w.result();
    }
    {
        SectionWriter w(4);
        // The column groups come first, right after the tag. The keywords that follow begin with a
        // blank to keep them apart from the digits.
        w.raw(table_columns(st));
        w.check(u" SCHOOLSOFT:", st.schoolsoft_check);
        w.check(u" BARAVECKONR:", st.week_number_only_check);
        w.check(u" AUTOEXPORT:", st.table_autoexport_check);
        set.sections[4] = w.result();
    }
    {
        SectionWriter w(5);
        w.check(u"TJÄNSTGÖRINGSTIDER:", st.print_duty_times_check);
        w.check(u"TVÄRSCHEMAN:", st.print_cross_timetables_check);
        w.check(u"LIGGANDE:", st.print_landscape_check);
        // Unlike the PDF section, no chosen fill is stored as -1 here, and fill_choice reads it
        // back as none chosen.
        w.number(u"FÄRGVAL:", chosen(std::array{st.print_fill_grey_option, st.print_fill_own_greys_option,
                                                st.print_fill_colour_option}));
        w.lighter(st.print_lighter_edit);
        w.text_unless_blank(u"LUNCHSCHEMA:", st.lunch_room_edit);
        set.sections[5] = w.result();
    }
    {
        SectionWriter w(6);
        w.check(u"VISA KLASS:", st.checks[list_print_classes_check]);
        w.check(u"VISA PERSONAL:", st.checks[list_print_staff_check]);
        w.check(u"VISA SAL:", st.checks[list_print_rooms_check]);
        w.check(u"VISA NOTER:", st.checks[list_print_notes_check]);
        set.sections[6] = w.result();
    }
    {
        SectionWriter w(7);
        w.check(u"VISA BARA MED VERKSAMHET:", st.only_active_check);
        // 0 stands for per entity and 1 for per week; with neither chosen, the item is left out.
        if (st.per_entity_option || st.per_week_option) w.number(u"VALDA KLASSER:", st.per_entity_option ? 0 : 1);
        w.number(u"FÄRGVAL:", chosen(std::array{st.overview_fill_grey_option, st.overview_fill_own_greys_option,
                                                st.overview_fill_colour_option}));
        w.check(u"AUTOEXPORT:", st.overview_autoexport_check);
        set.sections[7] = w.result();
    }
    {
        SectionWriter w(8);
        w.number(u"CSVFILER:", st.calendar_file_per_entry_option ? 1 : 0);
        set.sections[8] = w.result();
    }
    return set;
}

// Fills the dialog from a set in the same section order as write_export_set. Every difference from
// the current state is reported through changed, except the students label, which is set directly.
void read_export_set(const ExportSettingsSet& set, ExportDialogState& st, QString& selected_students,
                     const ControlChanged& changed) {
    {
        SectionReader r(set.sections[0], changed);
        r.text(u"KLASSER:", st.selection_edits[0], u"selection_edits(0)");
        r.text(u"SIGNATURER:", st.selection_edits[1], u"selection_edits(1)");
        r.text(u"SALAR:", st.selection_edits[2], u"selection_edits(2)");
        r.text(u"VECKOR:", st.weeks_edit, u"weeks_edit");
        r.text(u"PERIOD:", st.period_edit, u"period_edit");
        r.set(selected_students, export_item_students(r.section()), u"selected_students");
        // The label follows the students read, whether or not they changed, and is not reported.
        st.students_chosen_label_visible = !selected_students.isEmpty();
        r.text(u"REM:", st.set_name_combo, u"set_name_combo");
        r.check(u"ÄMNESLISTA:", st.append_subject_list_check, u"append_subject_list_check");
        r.check(u"SIGLISTA:", st.append_staff_list_check, u"append_staff_list_check");
        r.text(u"EXTRANOT:", st.general_note_edit, u"general_note_edit");
    }
    {
        SectionReader r(set.sections[1], changed);
        r.text(u"TILLÄGG KLASS:", st.pdf_suffix_edits[0], u"pdf_suffix_edits(0)");
        r.text(u"TILLÄGG PERSONAL:", st.pdf_suffix_edits[1], u"pdf_suffix_edits(1)");
        r.text(u"TILLÄGG SAL:", st.pdf_suffix_edits[2], u"pdf_suffix_edits(2)");
        r.check(u"TJÄNSTGÖRINGSTIDER:", st.pdf_duty_times_check, u"pdf_duty_times_check");
        r.check(u"TVÄRSCHEMAN:", st.pdf_cross_timetables_check, u"pdf_cross_timetables_check");
        r.check(u"LIGGANDE:", st.pdf_landscape_check, u"pdf_landscape_check");
        r.check(u"LÄNKSIDA:", st.pdf_link_page_check, u"pdf_link_page_check");
        r.check(u"UPPLADDNING:", st.pdf_upload_check, u"pdf_upload_check");
        r.check(u"AUTOEXPORT:", st.pdf_autoexport_check, u"pdf_autoexport_check");
        const int merge = r.number(u"SAMMANSLAGNING:");
        r.choose({{&st.pdf_merge_options[0], u"pdf_merge_options(0)"},
                  {&st.pdf_merge_options[1], u"pdf_merge_options(1)"},
                  {&st.pdf_merge_options[2], u"pdf_merge_options(2)"},
                  {&st.pdf_merge_options[3], u"pdf_merge_options(3)"}},
                 merge >= 0 && merge <= 3 ? merge : 0);
        const int fill = r.number(u"FÄRGVAL:");
        r.choose({{&st.pdf_fill_options[0], u"pdf_fill_options(0)"},
                  {&st.pdf_fill_options[1], u"pdf_fill_options(1)"},
                  {&st.pdf_fill_options[2], u"pdf_fill_options(2)"}},
                 fill_choice(fill) < 0 ? 0 : fill);
        // Trimmed, so the blank the writer puts before the number is dropped.
        r.text(u"LJUSARE:", st.pdf_lighter_edit, u"pdf_lighter_edit", true);
        r.check(u"ASPX:", st.aspx_checks[2], u"aspx_checks(2)");
    }
    {
        SectionReader r(set.sections[2], changed);
        r.check(u"LÄNKSIDA:", st.html_link_page_check, u"html_link_page_check");
        r.check(u"UPPLADDNING:", st.html_upload_check, u"html_upload_check");
        r.check(u"AUTOEXPORT:", st.html_autoexport_check, u"html_autoexport_check");
        r.check(u"ASPX:", st.aspx_checks[0], u"aspx_checks(0)");
    }
    {
        SectionReader r(set.sections[3], changed);
        r.text(u"TILLÄGG KLASS:", st.list_class_suffix_edit, u"list_class_suffix_edit");
        r.text(u"TILLÄGG PERSONAL:", st.list_staff_suffix_edit, u"list_staff_suffix_edit");
        r.text(u"TILLÄGG SAL:", st.list_room_suffix_edit, u"list_room_suffix_edit");
        r.choose({{&st.list_pdf_option, u"list_pdf_option"}, {&st.list_html_option, u"list_html_option"}},
                 r.number(u"PDF:") == 1 ? 0 : 1);
        r.check(u"VISA KLASS:", st.checks[list_export_classes_check], u"list_export_classes_check");
        r.check(u"VISA PERSONAL:", st.checks[list_export_staff_check], u"list_export_staff_check");
        r.check(u"VISA SAL:", st.checks[list_export_rooms_check], u"list_export_rooms_check");
        r.check(u"VISA NOTER:", st.checks[list_export_notes_check], u"list_export_notes_check");
        r.check(u"SLÅ IHOP:", st.merge_pdf_files_check, u"merge_pdf_files_check");
        r.check(u"LÄNKSIDA:", st.list_link_page_check, u"list_link_page_check");
        r.check(u"UPPLADDNING:", st.list_upload_check, u"list_upload_check");
        r.check(u"AUTOEXPORT:", st.list_autoexport_check, u"list_autoexport_check");
        r.check(u"ASPX:", st.aspx_checks[1], u"aspx_checks(1)");
    }
    {
        SectionReader r(set.sections[4], changed);
        const QStringView section = set.sections[4];
        for (int k = 0; k < table_column_count; ++k) {
            const qsizetype at = table_tag_length + 3 * k;
            // Column k is read from offset 9 + 3k. "007" gives "7", while "000" or an unreadable
            // group empties the box. Every column is reported under the same name.
            const double value = numeric_value(section.mid(at, 3));
            r.set(st.column_order_edits[k], value > 0 ? QString::number(static_cast<long long>(value)) : QString(),
                  u"column_order_edits");
        }
        r.check(u"SCHOOLSOFT:", st.schoolsoft_check, u"schoolsoft_check");
        r.check(u"BARAVECKONR:", st.week_number_only_check, u"week_number_only_check");
        r.check(u"AUTOEXPORT:", st.table_autoexport_check, u"table_autoexport_check");
    }
    {
        SectionReader r(set.sections[5], changed);
        r.check(u"TJÄNSTGÖRINGSTIDER:", st.print_duty_times_check, u"print_duty_times_check");
        r.check(u"TVÄRSCHEMAN:", st.print_cross_timetables_check, u"print_cross_timetables_check");
        r.check(u"LIGGANDE:", st.print_landscape_check, u"print_landscape_check");
        r.choose({{&st.print_fill_grey_option, u"print_fill_grey_option"},
                  {&st.print_fill_own_greys_option, u"print_fill_own_greys_option"},
                  {&st.print_fill_colour_option, u"print_fill_colour_option"}},
                 fill_choice(r.number(u"FÄRGVAL:")));
        r.text(u"LJUSARE:", st.print_lighter_edit, u"print_lighter_edit", true);
        r.text(u"LUNCHSCHEMA:", st.lunch_room_edit, u"lunch_room_edit");
    }
    {
        SectionReader r(set.sections[6], changed);
        r.check(u"VISA KLASS:", st.checks[list_print_classes_check], u"list_print_classes_check");
        r.check(u"VISA PERSONAL:", st.checks[list_print_staff_check], u"list_print_staff_check");
        r.check(u"VISA SAL:", st.checks[list_print_rooms_check], u"list_print_rooms_check");
        r.check(u"VISA NOTER:", st.checks[list_print_notes_check], u"list_print_notes_check");
    }
    {
        SectionReader r(set.sections[7], changed);
        r.check(u"VISA BARA MED VERKSAMHET:", st.only_active_check, u"only_active_check");
        // A set stored with neither layout chosen has no item, and keeps neither.
        const int layout = export_item_number(r.section(), u"VALDA KLASSER:").value_or(-1);
        // A stored value of 2 or more, or below -1, leaves both options as they were.
        if (layout >= -1 && layout <= 1)
            r.choose({{&st.per_entity_option, u"per_entity_option"}, {&st.per_week_option, u"per_week_option"}},
                     layout);
        r.choose({{&st.overview_fill_grey_option, u"overview_fill_grey_option"},
                  {&st.overview_fill_own_greys_option, u"overview_fill_own_greys_option"},
                  {&st.overview_fill_colour_option, u"overview_fill_colour_option"}},
                 fill_choice(r.number(u"FÄRGVAL:")));
        r.check(u"AUTOEXPORT:", st.overview_autoexport_check, u"overview_autoexport_check");
    }
    {
        SectionReader r(set.sections[8], changed);
        const int files = r.number(u"CSVFILER:");
        // A missing item reads 0 and picks one file for all entries; any value other than 0 or 1
        // leaves both options as they were.
        if (files == 0 || files == 1)
            r.choose({{&st.one_calendar_file_option, u"one_calendar_file_option"},
                      {&st.calendar_file_per_entry_option, u"calendar_file_per_entry_option"}},
                     files);
    }
}

QString export_set_name(const ExportSettingsSet& set) {
    // The set's name is its REM item in section 0, empty when the set has none.
    return export_item_text(set.sections[0], u"REM:").value_or(QString());
}
