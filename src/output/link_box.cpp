#include "output/link_box.h"

#include "model/settings.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/page_bytes.h"
#include "output/plain_address.h"
#include "platform/byte_out.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace {

// A number as the text output writes it: a blank before a positive value.
void add_spaced_number(PageBytes& out, int value) {
    if (value >= 0) out << ' ';
    out << value;
}

std::u16string_view utf16_view(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

bool contains_word(std::u16string_view text, const QString& word) { return text.find(utf16_view(word)) != text.npos; }

// Which texts can hold one of a few words: every word is at least
// shortest characters long, so any place a word takes in a text covers one
// of the places shortest apart counted back from the text's last character.
// A text none of whose characters there occurs in a word holds none of them;
// the titles of an export nearly all end in digits or capitals, so most are
// passed over after a character or two.
class WordFilter {
public:
    explicit WordFilter(std::initializer_list<const QString*> words) {
        for (const QString* word : words) {
            shortest_ = std::min(shortest_, word->size());
            for (const QChar c : *word) {
                if (c.unicode() < 256)
                    latin1_[c.unicode()] = true;
                else
                    other_ = true;
            }
        }
        every_text_ = other_ || shortest_ == 0;
    }
    bool may_hold_word(QStringView text) const {
        if (every_text_) return true;
        const char16_t* chars = text.utf16();
        for (qsizetype i = text.size() - 1; i >= 0; i -= shortest_) {
            const char16_t c = chars[i];
            if (c < 256 && latin1_[c]) return true;
        }
        return false;
    }

private:
    std::array<bool, 256> latin1_{};
    bool other_ = false;
    bool every_text_ = false;
    qsizetype shortest_ = std::numeric_limits<qsizetype>::max();
};

// Compared in place: the names are too short for a library call to pay.
// Four characters are compared at once, the last four overlapping the ones
// before; a shorter text as its first and last two.
Q_ALWAYS_INLINE bool same_text(QStringView a, QStringView b) {
    const qsizetype size = a.size();
    if (size != b.size()) return false;
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    const auto same = [&]<typename Block>(qsizetype at, Block) {
        Block p, q;
        std::memcpy(&p, x + at, sizeof p);
        std::memcpy(&q, y + at, sizeof q);
        return p == q;
    };
    if (size >= 4) {
        for (qsizetype i = 0; i + 4 < size; i += 4)
            if (!same(i, quint64{})) return false;
        return same(size - 4, quint64{});
    }
    if (size >= 2) return same(0, quint32{}) && same(size - 2, quint32{});
    return size == 0 || x[0] == y[0];
}

// The names the lists of a link box look files up by, each with the first
// file it finds: open addressing over a power-of-two table of name numbers
// with a short hash, as the names are few characters each. Each name is
// kept once per kind of list, under the number add gives it.
class EntryFiles {
public:
    explicit EntryFiles(qsizetype names) {
        size_t size = 16;
        while (size < size_t(2 * names)) size *= 2;
        // Cleared in one call: resizing a vector fills it element by element.
        slots_ = std::make_unique<int[]>(size);
        mask_ = size - 1;
        names_.reserve(size_t(names));
    }
    static quint32 start_hash(int kind) { return next_hash(2166136261u, char16_t(kind)); }
    static quint32 next_hash(quint32 h, char16_t c) { return (h ^ c) * 16777619u; }
    static quint32 hash(int kind, QStringView name) {
        quint32 h = start_hash(kind);
        for (const QChar c : name) h = next_hash(h, c.unicode());
        return h;
    }
    // The number of the name in the kind's list, the same for a name added before.
    int add(int kind, QStringView name) {
        const quint32 h = hash(kind, name);
        int& slot = slots_[index_of(kind, name, h)];
        if (slot == 0) {
            names_.push_back({name, kind, h, 0});
            slot = int(names_.size());
            ++open_;
        }
        return slot - 1;
    }
    // Gives the file to the name when it is looked up and has no file yet;
    // the name's file afterwards, 0 when it is not looked up.
    int found(int kind, QStringView name, quint32 h, int file) {
        const int slot = slots_[index_of(kind, name, h)];
        if (slot == 0) return 0;
        Name& entry = names_[size_t(slot - 1)];
        if (entry.file != 0) return entry.file;
        entry.file = file;
        --open_;
        return file;
    }
    bool all_found() const { return open_ == 0; }
    // The file of name number n; 0 when none.
    int file(int n) const { return names_[size_t(n)].file; }

private:
    struct Name {
        QStringView name;
        int kind = 0;
        quint32 hash = 0;
        int file = 0;
    };
    // The slot that holds the name's number, or the empty one where it would go.
    size_t index_of(int kind, QStringView name, quint32 h) const {
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const int slot = slots_[i];
            if (slot == 0) return i;
            const Name& entry = names_[size_t(slot - 1)];
            if (entry.hash == h && entry.kind == kind && same_text(entry.name, name)) return i;
        }
    }

    std::unique_ptr<int[]> slots_;  // a name's number + 1; 0 when empty
    size_t mask_ = 0;
    std::vector<Name> names_;
    qsizetype open_ = 0;
};

constexpr std::string_view option_end = "</option>\r\n";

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
        several_weeks_ = source.several_weeks() && link_kind != link_kind_lists && link_kind != 4;
        // With several weeks each file's title begins with its week: the week
        // list offers the weeks that were exported, not every week between.
        if (several_weeks_)
            for (int file = 1; file <= records_.export_file_count; ++file)
                exported_weeks_.insert(QStringView(records_.export_file_titles[file]).left(4).toInt());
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
    // What the lists are written from: each listed kind's whole-list file,
    // and the first file of each entry; a kind's entries are the numbers of
    // its designations' names, in list order, from first_entry.
    struct ListFiles {
        std::array<WholeListFile, 3> whole;
        EntryFiles entries{0};
        std::vector<int> entry_names;
        std::array<size_t, 3> first_entry{};
    };
    ListFiles list_files(const std::array<KindList, 3>& kinds) const;
    void kind_list(const KindList& kind, const WholeListFile& whole, const EntryFiles& files, const int* names);
    void options(const KindList& kind, const WholeListFile& whole, const EntryFiles& files, const int* names);
    // The name and text of file k as the lists use them: the week cut off with several weeks.
    QStringView value(int file) const;
    QString display(int file) const;
    QStringView displayed(int file) const;
    // The option of file k with its address as value; the line ends with
    // end ("</option>", maybe blanks, CR LF).
    void option(int file, QStringView text, std::string_view end = option_end);
    bool quick_option(QStringView address, QStringView text, std::string_view end);

    const LinkFilesSource& source_;
    const LinkRecords& records_;
    int link_kind_;
    bool several_weeks_ = false;
    QSet<int> exported_weeks_;
    PageBytes out_;
};

// Nearly every option has a plain file name and a text of the code page's
// own characters only: it is written through one pointer after one test
// for room.
bool LinkBox::quick_option(QStringView address, QStringView text, std::string_view end) {
    constexpr std::string_view head = "<option value='";
    char* at = out_.room_at_end(qsizetype(head.size() + 2 + end.size()) + std::max<qsizetype>(address.size(), 8) +
                                std::max<qsizetype>(text.size(), 8));
    std::memcpy(at, head.data(), head.size());
    at += head.size();
    if (!put_plain_address(address, at)) return false;
    at += address.size();
    std::memcpy(at, "'>", 2);
    at += 2;
    if (!PageBytes::put_if(text, at, [](PageBytes::Chars c) { return PageBytes::is_own_byte(c); })) return false;
    at += text.size();
    // An option's end is eleven bytes: two copies of eight that overlap.
    ByteOut::copy(at, end.data(), static_cast<qsizetype>(end.size()));
    out_.end_at(at + end.size());
    return true;
}

void LinkBox::option(int file, QStringView text, std::string_view end) {
    const QStringView address = value(file);
    if (quick_option(address, text, end)) return;
    out_ << "<option value='";
    add_link_file_address(out_, address);
    out_ << "'>" << text;
    out_.append(end.data(), end.size());
}

// The designations a kind's list walks, in list order.
std::span<const QString> designations(const Timetable& t, int kind) {
    switch (kind) {
    case 1:
        return std::span(t.class_designations).subspan(1, size_t(t.class_count));
    case 2:
        return std::span(t.staff_signatures).subspan(1, size_t(t.staff_count));
    default:
        return std::span(t.room_designations).subspan(1, size_t(t.room_count));
    }
}

QStringView LinkBox::value(int file) const {
    const QString& name = records_.export_file_names[file];
    return several_weeks_ ? QStringView(name).mid(5) : QStringView(name);
}

QString LinkBox::display(int file) const { return displayed(file).toString(); }

QStringView LinkBox::displayed(int file) const {
    const QString& title = records_.export_file_titles[file];
    return several_weeks_ ? QStringView(title).mid(5) : QStringView(title);
}

// A date YYMMDD of the calendar (the years 2001 to 2050) as the number
// YYYYMMDD, which orders dates across a year end; 0 for no date.
int whole_date(const QString& date) { return date.size() == 6 ? 20000000 + date.toInt() : 0; }

// The script that preselects the current week in the week list: v holds
// each listed week's Monday as YYYYMMDD, and after them the first day of the
// year after the last week, so that the last week stays chosen until then.
// A date before the first Monday chooses nothing.
void LinkBox::week_script() {
    const int first = source_.first_week_row;
    const int last = source_.last_week_row;
    out_ << "var v=new Array(";
    int last_monday = 0;
    for (int row = first; row <= last; ++row) {
        if (!exported_weeks_.contains(get_row_week_code(row))) continue;
        last_monday = whole_date(get_day_date(source_.settings, source_.dialogs, get_row_week_code(row), 1));
        add_spaced_number(out_, last_monday);
        out_ << ',';
    }
    const QDate last_sunday = QDate(last_monday / 10000, last_monday / 100 % 100, last_monday % 100).addDays(6);
    const int year_after = last_sunday.isValid() ? last_sunday.year() + 1 : 9999;
    add_spaced_number(out_, year_after * 10000 + 101);
    out_.line(");");
    for (const char* text : {"function datum(){", "nu=new Date();",
                             "v0=nu.getFullYear()*10000+(nu.getMonth()+1)*100+nu.getDate();",
                             "for(i=0;i<v.length-1;i=i+1){", "  if(v0>=v[i]&&v0<v[i+1]){",
                             "    document.form1.vruta.selectedIndex=i;", "    break;", "  }", "}", "}"})
        out_.line(text);
}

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
        if (!exported_weeks_.contains(week)) continue;
        out_ << "<option value='";
        if (week >= 0 && week <= 9999) {
            char* at = out_.room_at_end(4);
            for (int i = 3, rest = week; i >= 0; --i, rest /= 10) at[i] = char('0' + rest % 10);
            out_.end_at(at + 4);
        } else {
            out_ << QStringLiteral("%1").arg(week, 4, 10, QLatin1Char('0'));
        }
        out_ << "'>";
        add_spaced_number(out_, week);
        out_.line("</option>");
    }
    out_.line("</select></td>");
}

// One walk over the files finds both the whole-list file of each listed
// kind and, while an entry has none yet, the entries' first files. A display
// text D belongs to the entry E when D + "-" begins with E + "-", so D up to
// any of its "-" and D whole are the names it can be found by. The walk ends
// at the last file or when every listed kind has its whole-list file, as no
// entry is used then.
LinkBox::ListFiles LinkBox::list_files(const std::array<KindList, 3>& kinds) const {
    const Timetable& t = source_.timetable;
    const int mask = records_.export_kinds_mask;
    ListFiles result;
    qsizetype names = 0;
    for (size_t i = 0; i < 3; ++i)
        if (mask & (2 << i)) names += qsizetype(designations(t, kinds[i].kind).size());
    result.entries = EntryFiles(names);
    EntryFiles& files = result.entries;
    result.entry_names.reserve(size_t(names));
    for (size_t i = 0; i < 3; ++i) {
        result.first_entry[i] = result.entry_names.size();
        if (!(mask & (2 << i))) continue;
        for (const QString& designation : designations(t, kinds[i].kind))
            result.entry_names.push_back(files.add(kinds[i].kind, designation));
    }
    std::array<WholeListFile, 3>& whole = result.whole;
    const WordFilter filter{&kinds[0].cross_mark, &kinds[0].merged_word, &kinds[1].cross_mark,
                            &kinds[1].merged_word, &kinds[2].cross_mark,  &kinds[2].merged_word};
    int open = 0;
    for (size_t i = 0; i < 3; ++i)
        if (mask & (2 << i)) ++open;
    const QString* titles = records_.export_file_titles.constData();
    const int* file_kinds = records_.export_file_kinds.constData();
    const qsizetype kinds_known = records_.export_file_kinds.size();
    const qsizetype cut = several_weeks_ ? 5 : 0;
    const auto shown_text = [&](int k) {
        const QString& title = titles[k];
        return title.size() > cut ? QStringView(title.constData() + cut, title.size() - cut) : QStringView();
    };
    // A file whose text and kind are those of an earlier file finds nothing
    // new, as every name it gives was looked up for that file. With several
    // weeks the same texts come again at a fixed distance, so the file that
    // far back, as the last repeat found, is compared first. A file of a
    // known kind serves only that kind's list.
    int distance = 0;
    for (int k = 1; k <= records_.export_file_count && open > 0; ++k) {
        const QString& title = titles[k];
        const bool may_hold_word = filter.may_hold_word(title);
        const int file_kind = k < kinds_known ? file_kinds[k] : 0;
        if (may_hold_word || (file_kind >= 1 && file_kind <= 3)) {
            const std::u16string_view text = utf16_view(title);
            for (size_t i = 0; i < 3; ++i) {
                if (!(mask & (2 << i)) || whole[i].file != 0) continue;
                const KindList& kind = kinds[i];
                const int rule = may_hold_word && contains_word(text, kind.cross_mark)    ? 1
                                 : may_hold_word && contains_word(text, kind.merged_word) ? 2
                                 : file_kind == kind.kind                                 ? 3
                                                                                          : 0;
                if (rule == 0) continue;
                whole[i] = {k, rule};
                --open;
            }
        }
        if (files.all_found()) continue;
        const QStringView shown = shown_text(k);
        const int timetable_kind = records_.file_timetable_kind(k);
        if (distance != 0 && distance < k && same_text(shown, shown_text(k - distance)) &&
            timetable_kind == records_.file_timetable_kind(k - distance))
            continue;
        const char16_t* chars = shown.utf16();
        for (size_t i = 0; i < 3; ++i) {
            const int kind = kinds[i].kind;
            if (!(mask & (2 << i)) || (timetable_kind != 0 && timetable_kind != kind)) continue;
            quint32 h = EntryFiles::start_hash(kind);
            for (qsizetype p = 0; p < shown.size(); ++p) {
                if (chars[p] == u'-') files.found(kind, shown.first(p), h, k);
                h = EntryFiles::next_hash(h, chars[p]);
            }
            const int first = files.found(kind, shown, h, k);
            if (first != 0 && first != k) distance = k - first;
        }
    }
    return result;
}

void LinkBox::options(const KindList& kind, const WholeListFile& whole, const EntryFiles& files, const int* names) {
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
    // Staff show their names as typed; rooms' options end in blanks.
    const Timetable& t = source_.timetable;
    const std::string_view after = kind.kind == 3 ? "</option>&nbsp;&nbsp;&nbsp;&nbsp;\r\n" : option_end;
    const std::span<const QString> entries = designations(t, kind.kind);
    for (size_t e = 0; e < entries.size(); ++e) {
        const int k = files.file(names[e]);
        if (k == 0) continue;
        if (kind.kind == 2)
            option(k, t.staff_names[e + 1], after);
        else if (records_.file_from_outside(k))
            option(k, outside_text_escaped(display(k)), after);
        else
            option(k, displayed(k), after);
    }
}

void LinkBox::kind_list(const KindList& kind, const WholeListFile& whole, const EntryFiles& files,
                        const int* names) {
    out_.line("<td  valign='top'>");
    (out_ << "<select name='" << kind.select_name).line("' size='1'>");
    options(kind, whole, files, names);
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
    if (mask & (2 | 4 | 8)) {
        const ListFiles files = list_files(kinds);
        for (size_t i = 0; i < 3; ++i)
            if (mask & (2 << i))
                kind_list(kinds[i], files.whole[i], files.entries, files.entry_names.data() + files.first_entry[i]);
    }
    out_.line("</tr></table>");
    out_.line("</form>");
    const OtherExportLinks links = other_export_links(settings, link_kind_);
    if (!links.first.isEmpty() || !links.second.isEmpty()) {
        out_ << "<b><font size=-1>";
        if (!links.first.isEmpty()) out_ << links.first << "<br>";
        (out_ << links.second).line("</font></b>");
    }
    out_.line("</font></body></html>");
}

QByteArray LinkBox::bytes(const QString& title) {
    out_.reserve(4096 + 48 * qsizetype(records_.export_file_count));
    out_.line("<html><head>");
    (out_ << "<title>" << link_school_text(source_.settings)).line("</title>");
    out_.line("<script>");
    if (several_weeks_) week_script();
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
    if (source.records.export_file_count == 0) return {};
    return LinkBox(source, link_kind).bytes(title);
}

bool write_link_box(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind) {
    if (source.records.export_file_count == 0) return false;
    return write_link_file(source.dialogs, path, link_box_bytes(source, title, link_kind),
                           QStringLiteral("Fel vid skrivning av länkruta."), QStringLiteral("Skapa länkruta"));
}
