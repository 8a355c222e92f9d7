/*
 * Builds the HTML page of a link box: a form with an optional week list and one drop-down list per
 * exported kind (class, staff, room), each with an OK button whose script function opens the
 * chosen export file. LinkBox gathers the whole page in one PageBytes buffer: bytes writes the
 * head and its script, then body writes the form, whose lists come from whole_list_files and
 * options. When a kind has a file standing for its whole list, that list holds only that file.
 * Otherwise options looks up each class, staff member or room in FilesByName, which is built
 * lazily on first use. The free functions at the end return nothing and write nothing when there
 * are no export files.
 */
#include "export_pages/link_box.h"

#include "export_pages/page_bytes.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/timetable.h"
#include "model/week_calendar.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// A number as the text output writes it: a blank before a positive value.
void add_spaced_number(PageBytes& out, int value) {
    // Zero gets the blank as well, since the test is >= 0.
    if (value >= 0) out << ' ';
    out << value;
}

// The view borrows the QString's storage, so the string must outlive it and stay unchanged.
std::u16string_view utf16_view(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

// The characters a text holds, by their value modulo 64: a text that lacks
// one of a word's characters cannot contain the word, so most titles are
// passed over without a search.
quint64 char_set(QStringView text) {
    // For example, "ab" sets bits 'a'&63 and 'b'&63; distinct characters can share a bit, so the
    // set only rules texts out and never proves a match.
    quint64 set = 0;
    for (const QChar c : text) set |= quint64(1) << (c.unicode() & 63);
    return set;
}

bool contains_word(std::u16string_view text, quint64 text_set, const QString& word, quint64 word_set) {
    // The cheap bit test runs first; the real substring search runs only when every bit of the
    // word is present in the text.
    return (word_set & ~text_set) == 0 && text.find(utf16_view(word)) != text.npos;
}

// The first file of each name an entry can find it by: open addressing over
// a power-of-two table with a short hash, as the names are few characters each.
class FilesByName {
public:
    // The table holds views into the titles it was given, so those titles must not change or move
    // while it is in use.
    explicit FilesByName(qsizetype names = 0) { resize(names); }
    // Keeps the file already found under the name.
    void insert_first(QStringView name, int file) {
        // Keeps at least half of the slots empty, which index_of's probe loop needs in order to
        // end. For example, with 16 slots and 8 names, a ninth insert gives 18 > 16 and grows the
        // table to 32.
        if (2 * (count_ + 1) > qsizetype(slots_.size())) resize(count_ + 1);
        const quint32 h = hash(name);
        Slot& slot = slots_[index_of(name, h)];
        // A name already present keeps its earlier file and is not counted again, so the first
        // file inserted wins.
        if (slot.file != 0) return;
        slot = {name, h, file};
        ++count_;
    }
    // The file of the name; 0 when none.
    int find(QStringView name) const { return slots_.empty() ? 0 : slots_[index_of(name, hash(name))].file; }

private:
    struct Slot {
        QStringView name;
        quint32 hash = 0;
        int file = 0;  // 0 for an empty slot
    };
    static quint32 hash(QStringView name) {
        // This is 32-bit FNV-1a over the UTF-16 code units.
        quint32 h = 2166136261u;
        for (const QChar c : name) h = (h ^ c.unicode()) * 16777619u;
        return h;
    }
    // The slot that holds the name, or the empty one where it would go.
    size_t index_of(QStringView name, quint32 h) const {
        const size_t mask = slots_.size() - 1;
        // Linear probing: it steps to the next slot, wrapping through the mask, until it meets an
        // empty slot or the same hash and name.
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.file == 0 || (slot.hash == h && slot.name == name)) return i;
        }
    }
    void resize(qsizetype names) {
        // The size is the smallest power of two, at least 16, that is at least twice the number of
        // names; the table never shrinks.
        size_t size = 16;
        while (size < size_t(2 * names)) size *= 2;
        if (size <= slots_.size()) return;
        std::vector<Slot> old(size);
        // After the swap, slots_ is the new, empty table and old holds the earlier slots, which
        // are rehashed into it by their stored hash.
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.file != 0) slots_[index_of(slot.name, slot.hash)] = slot;
    }

    std::vector<Slot> slots_;
    qsizetype count_ = 0;
};

// One kind's list: its name in the form, the marks of its merged files, and
// the entries the list walks.
struct KindList {
    int kind;
    const char* select_name;
    const char* function_name;
    QString cross_mark;
    QString merged_word;
    const char* separator;  // after the last button's cell
};

class LinkBox {
public:
    LinkBox(const LinkFilesSource& source, int link_kind)
        : source_(source), records_(source.records), link_kind_(link_kind) {
        // several_weeks_ is the single switch for the week prefix in names, the week list, the
        // datum script and the week added to the name in the open functions.
        several_weeks_ = source.several_weeks() && link_kind != link_kind_lists && link_kind != 4;
    }

    QByteArray bytes(const QString& title);

private:
    void week_script();
    void open_function(int number, const char* select_name);
    void body(const QString& title);
    void week_list();
    // The file that stands for a kind's whole list: the first file that is a
    // cross timetable, a merged file or a file of the kind; 0 when none.
    struct WholeListFile {
        int file = 0;
        int rule = 0;  // 1 cross timetable, 2 merged file, 3 file of the kind
    };
    std::array<WholeListFile, 3> whole_list_files(const std::array<KindList, 3>& kinds) const;
    void kind_list(const KindList& kind, const WholeListFile& whole);
    void options(const KindList& kind, const WholeListFile& whole);
    // The name and text of file k as the lists use them: the week cut off with several weeks.
    QStringView value(int file) const;
    QString display(int file) const;
    QStringView displayed(int file) const;
    // The first file of each name an entry can find it by, made once.
    const FilesByName& files_by_name();
    // The option of file k with its address as value.
    void option(int file, QStringView text, const char* after = "") {
        out_ << "<option value='";
        add_link_file_address(out_, value(file));
        (out_ << "'>" << text << "</option>").line(after);
    }

    const LinkFilesSource& source_;
    const LinkRecords& records_;
    int link_kind_;
    bool several_weeks_ = false;
    PageBytes out_;
    FilesByName files_by_name_;
    bool files_by_name_made_ = false;
};

// A display text D belongs to the entry E when D + "-" begins with E + "-",
// so D up to any of its "-" and D whole are the names it can be found by.
const FilesByName& LinkBox::files_by_name() {
    if (files_by_name_made_) return files_by_name_;
    // The flag is set before filling the table, so later calls return the same table without
    // building it again.
    files_by_name_made_ = true;
    const int count = records_.export_file_count;
    // The table is sized for two names per file up front; titles with several dashes make it grow
    // through insert_first.
    files_by_name_ = FilesByName(2 * qsizetype(count));
    for (int k = 1; k <= count; ++k) {
        const QString& title = records_.export_file_titles[k];
        // With several weeks, the first five characters are the week prefix, cut as value and
        // displayed cut it. std::min keeps a shorter title from being cut past its end.
        const qsizetype start = several_weeks_ ? std::min<qsizetype>(5, title.size()) : 0;
        const QStringView shown = QStringView(title).sliced(start);
        const std::u16string_view text(shown.utf16(), size_t(shown.size()));
        // For example, "7A-Sv-1" is filed under "7A" and "7A-Sv", and then under "7A-Sv-1" itself.
        for (size_t p = text.find(u'-'); p != text.npos; p = text.find(u'-', p + 1))
            files_by_name_.insert_first(shown.first(qsizetype(p)), k);
        files_by_name_.insert_first(shown, k);
    }
    return files_by_name_;
}

QStringView LinkBox::value(int file) const {
    const QString& name = records_.export_file_names[file];
    // The cut five characters are put back in the browser: the okN script joins the chosen
    // four-digit week value, a "-", and this value.
    return several_weeks_ ? QStringView(name).mid(5) : QStringView(name);
}

QString LinkBox::display(int file) const { return displayed(file).toString(); }

QStringView LinkBox::displayed(int file) const {
    const QString& title = records_.export_file_titles[file];
    return several_weeks_ ? QStringView(title).mid(5) : QStringView(title);
}

void LinkBox::week_script() {
    // Writes v1 and v2, the week codes of the first and last rows, and v, the month*100+day of
    // each week's Monday, ended by 1231. datum() then selects the week whose range holds today's
    // date.
    const int first = source_.first_week_row;
    const int last = source_.last_week_row;
    out_ << "var v1=";
    add_spaced_number(out_, get_row_week_code(first));
    out_.line(";");
    out_ << "var v2=";
    add_spaced_number(out_, get_row_week_code(last));
    out_.line(";");
    out_ << "var v=new Array(";
    const auto& months = fixed_tables().month_names;
    for (int row = first; row <= last; ++row) {
        const QString monday = format_day_date(source_.settings, source_.dialogs, get_row_week_code(row), 1);
        // A month stays 13 when none of the twelve month names occurs in the Monday text. For
        // example, a text holding month 3's name with leading number 14 gives 314.
        int month = 1;
        while (month <= 12 && !monday.contains(months[size_t(month)])) ++month;
        add_spaced_number(out_, 100 * month + leading_number(monday));
        out_ << ',';
    }
    out_.line("1231);");
    for (const char* text : {"function datum(){", "nu=new Date();", "v0=100*(nu.getMonth()+1)+nu.getDate();",
                             "for(i=0;i<=v2-v1;i=i+1){", "  if(v0>=v[i]&&v0<v[i+1]){",
                             "    document.form1.vruta.selectedIndex=i;", "    break;", "  }", "}", "}"})
        out_.line(text);
}

// Writes function okN, which does nothing when the list's value is empty; the window size and bars
// depend on the link kind.
void LinkBox::open_function(int number, const char* select_name) {
    (out_ << "function ok" << number).line("(){");
    (out_ << "var namn=document.form1." << select_name).line(".value");
    out_.line("if(namn=='')return;");
    if (several_weeks_) out_.line("namn=document.form1.vruta.value+'-'+namn");
    switch (link_kind_) {
    case link_kind_html:
        out_.line("window.open(namn,'','toolbar=no,location=no,status=no,menubar=no,scrollbars=no,"
                  "resizable=no,width = 510,height=506;');");
        break;
    case link_kind_lists:
        out_.line("window.open(namn,'','toolbar=no,location=no,status=no,menubar=no,scrollbars=yes,"
                  "resizable=yes,width = 600,height=600;');");
        break;
    default:
        out_.line("window.open(namn);");
    }
    out_.line("}");
}

void LinkBox::week_list() {
    out_.line("<td valign='top'>");
    out_.line("<select name='vruta' size='1'>");
    for (int row = source_.first_week_row; row <= source_.last_week_row; ++row) {
        const int week = get_row_week_code(row);
        // The value is the week zero-padded to four digits, so week 7 gives "0007" with the text "
        // 7"; this matches the five characters value and displayed cut.
        out_ << "<option value='" << QStringLiteral("%1").arg(week, 4, 10, QLatin1Char('0')) << "'>";
        add_spaced_number(out_, week);
        out_.line("</option>");
    }
    out_.line("</select></td>");
}

// One walk over the files for the three kinds, each title's characters
// gathered once.
std::array<LinkBox::WholeListFile, 3> LinkBox::whole_list_files(const std::array<KindList, 3>& kinds) const {
    std::array<WholeListFile, 3> whole;
    std::array<quint64, 3> cross_sets{};
    std::array<quint64, 3> merged_sets{};
    for (size_t i = 0; i < 3; ++i) {
        cross_sets[i] = char_set(kinds[i].cross_mark);
        merged_sets[i] = char_set(kinds[i].merged_word);
    }
    int open = 3;
    // The walk stops early once all three kinds have a file; open counts the kinds still without
    // one.
    for (int k = 1; k <= records_.export_file_count && open > 0; ++k) {
        const std::u16string_view title = utf16_view(records_.export_file_titles[k]);
        const quint64 set = char_set(records_.export_file_titles[k]);
        const int file_kind = records_.export_file_kinds.value(k);
        for (size_t i = 0; i < 3; ++i) {
            if (whole[i].file != 0) continue;
            const KindList& kind = kinds[i];
            // The rules are tried in this order for each file, so one file matching several rules
            // takes the lowest number. A later file never replaces an earlier one for the same
            // kind.
            const int rule = contains_word(title, set, kind.cross_mark, cross_sets[i])    ? 1
                             : contains_word(title, set, kind.merged_word, merged_sets[i]) ? 2
                             : file_kind == kind.kind                                      ? 3
                                                                                           : 0;
            if (rule == 0) continue;
            whole[i] = {k, rule};
            --open;
        }
    }
    return whole;
}

void LinkBox::options(const KindList& kind, const WholeListFile& whole) {
    // A whole-list file makes the list a single option: a fixed text for a cross timetable, the
    // merged word for a merged file, or link_file_text for a file of the kind.
    switch (whole.rule) {
    case 1:
        return option(whole.file, u"Tvärscheman");
    case 2:
        return option(whole.file, kind.merged_word);
    case 3:
        return option(whole.file, link_file_text(records_, whole.file, display(whole.file)));
    default:
        break;
    }
    const FilesByName& first_file = files_by_name();
    const Timetable& t = source_.timetable;
    const auto entry_option = [&](const QString& designation, const QString* text, const char* after) {
        // Entries with no file under their name are left out of the list.
        const int k = first_file.find(designation);
        if (k == 0) return;
        // Staff options show the staff name rather than the file's title, and files from outside
        // have their titles escaped.
        if (text)
            option(k, *text, after);
        else if (records_.file_from_outside(k))
            option(k, outside_text_escaped(display(k)), after);
        else
            option(k, displayed(k), after);
    };
    switch (kind.kind) {
    case 1:
        for (int c = 1; c <= t.class_count; ++c) entry_option(t.class_designations[size_t(c)], nullptr, "");
        break;
    case 2:
        for (int s = 1; s <= t.staff_count; ++s)
            entry_option(t.staff_signatures[size_t(s)], &t.staff_names[size_t(s)], "");
        break;
    default:
        // Every room option is followed by the gap text, as its after argument.
        for (int r = 1; r <= t.room_count; ++r)
            entry_option(t.room_designations[size_t(r)], nullptr, "&nbsp;&nbsp;&nbsp;&nbsp;");
    }
}

void LinkBox::kind_list(const KindList& kind, const WholeListFile& whole) {
    out_.line("<td  valign='top'>");
    (out_ << "<select name='" << kind.select_name).line("' size='1'>");
    options(kind, whole);
    out_.line("</select>");
    (out_ << "<input type='button' value='OK' OnClick='" << kind.function_name << "()'>" << kind.separator)
        .line("</td>");
}

void LinkBox::body(const QString& title) {
    const Settings& settings = source_.settings;
    out_ << "<body";
    if (!settings.link_box_background.isEmpty()) out_ << " bgcolor=#" << settings.link_box_background;
    if (several_weeks_) out_ << " onLoad='datum()'";
    out_.line(">");
    out_.line("<font face=Arial>");
    (out_ << "<b>" << title).line("</b><br>");
    out_.line("<form name='form1'>");
    out_.line("<table border='0'><tr>");
    // Bits 2, 4 and 8 of the mask stand for the class, staff and room lists, and each gets its
    // header cell and its list only when set.
    const int mask = records_.export_kinds_mask;
    if (several_weeks_) out_.line("<td><font size=-1>Vecka&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</font></td>");
    if (mask & 2) out_.line("<td><font size=-1>Klass</font></td>");
    if (mask & 4) out_.line("<td><font size=-1>Personal</font></td>");
    if (mask & 8) out_.line("<td><font size=-1>Sal</font></td>");
    out_.line("<tr>");
    if (several_weeks_) week_list();
    const char* gap = "&nbsp;&nbsp;&nbsp;&nbsp;";
    const std::array<KindList, 3> kinds = {
        KindList{1, "kruta", "ok1", QStringLiteral("K-Tvärscheman"), QStringLiteral("Klasser"), gap},
        KindList{2, "pruta", "ok2", QStringLiteral("P-Tvärscheman"), QStringLiteral("Personal"), gap},
        KindList{3, "sruta", "ok3", QStringLiteral("S-Tvärscheman"), QStringLiteral("Salar"), ""},
    };
    // The files are walked only when at least one list is shown; 2 << i maps the kinds 0, 1 and 2
    // to the bits 2, 4 and 8.
    if (mask & (2 | 4 | 8)) {
        const std::array<WholeListFile, 3> whole = whole_list_files(kinds);
        for (size_t i = 0; i < 3; ++i)
            if (mask & (2 << i)) kind_list(kinds[i], whole[i]);
    }
    out_.line("</tr></table>");
    out_.line("</form>");
    const OtherExportLinks links = other_export_links(settings, link_kind_);
    // The links' block is written only when at least one of the two texts is non-empty.
    if (!links.first.isEmpty() || !links.second.isEmpty()) {
        out_ << "<b><font size=-1>";
        if (!links.first.isEmpty()) out_ << links.first << "<br>";
        (out_ << links.second).line("</font></b>");
    }
    out_.line("</font></body></html>");
}

QByteArray LinkBox::bytes(const QString& title) {
    // Reserves a rough size guess, a fixed part and 48 bytes per file, so the buffer seldom has to
    // grow.
    out_.reserve(4096 + 48 * qsizetype(records_.export_file_count));
    out_.line("<html><head>");
    (out_ << "<title>" << link_school_text(source_.settings)).line("</title>");
    out_.line("<script>");
    if (several_weeks_) week_script();
    // All three open functions are written even when their list is not shown in the form.
    open_function(1, "kruta");
    open_function(2, "pruta");
    open_function(3, "sruta");
    out_.line("</script>");
    out_.line("</head>");
    body(title);
    return out_.take();
}

}  // namespace

QByteArray link_box_bytes(const LinkFilesSource& source, const QString& title, int link_kind) {
    // With no export files there is no page, and the result is an empty array.
    if (source.records.export_file_count == 0) return {};
    return LinkBox(source, link_kind).bytes(title);
}

bool write_link_box(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    // With no export files nothing is written and the result is false; otherwise the result is
    // write_link_file's, given an error text and a caption.
    if (source.records.export_file_count == 0) return false;
    return write_link_file(source.dialogs, path, link_box_bytes(source, title, link_kind),
                           QStringLiteral("Fel vid skrivning av länkruta."), QStringLiteral("Skapa länkruta"));
}
