/*
 * Builds the HTML timetable pages: the page header, each lesson's texts and box layout, and the
 * bytes of the whole page. A lesson reaches the byte store HtmlBoxBytes by one of two paths. The
 * QString path runs html_lesson_texts, then html_lesson_box, then add of the box. The byte path
 * runs add_texts, then add with the index add_texts returned. Both paths share box_layout, and
 * put_box stores each box's bytes once, without its number, split into four pieces.
 * append_html_timetable_page numbers the chosen boxes from 1 and puts each number into the stored
 * pieces through append_style and append_body.
 */
#include "export_pages/html_timetable_page.h"

#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/work_groups.h"
#include "output/export_names.h"
#include "output/page_bytes.h"
#include "output/pdf_file_names.h"
#include "platform/byte_out.h"
#include "platform/text_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Page geometry in pixels: the top of the first time step, the top of the description table at the
// foot, and the width of a box that fills a whole day column.
constexpr int first_step_top = 26;
constexpr int description_top = 420;
constexpr int full_width = 90;

// Day columns are 100 px apart, starting 10 px in: day 1 at 10, day 5 at 410.
int day_left(int day) { return (day - 1) * 100 + 10; }

// Nearest whole number, a half going to the even neighbour.
int round_even(double value) { return static_cast<int>(std::nearbyint(value)); }

// The subject colour, stored with red in the lowest byte, as RRGGBB.
bool has_rgb(int colour) { return colour >= 0x100 && colour <= 0xFFFFFF; }

// Writes the six digits of a colour that has_rgb.
template <typename Char>
void put_rgb(Char* out, int colour) {
    // Digits go per byte, lowest byte first, so red leads: 0x0080FF gives byte 0 = FF, byte 1 = 80
    // and byte 2 = 00, hence "FF8000".
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int byte = 0; byte < 3; ++byte) {
        const int value = (colour >> (8 * byte)) & 0xFF;
        out[2 * byte] = Char(hex[value >> 4]);
        out[2 * byte + 1] = Char(hex[value & 15]);
    }
}

// Colours that pass has_rgb are written by put_rgb straight into the string's UTF-16 units. The
// others take their hex text, padded from the left, and swap its byte pairs.
QString html_colour(int colour) {
    if (has_rgb(colour)) {
        QString rgb(6, Qt::Uninitialized);
        put_rgb(reinterpret_cast<char16_t*>(rgb.data()), colour);
        return rgb;
    }
    // Below 0x100 the hex text is too short for six digits; the cut pieces
    // are kept as they come.
    const QString bgr = (QStringLiteral("0000") + QString::number(colour, 16).toUpper()).right(6);
    // For example, 0x5A gives "00005A", which becomes "5A0000". The value 5 gives only "00005", so
    // the swap yields the five characters "50000".
    return bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

// The subject's full name as the detail line shows it: in the key form, with
// "_" as a blank too.
QString detail_subject_name(const QString& name) { return normalize_designation(name, u'_'); }

// A lone "-" (an empty list) becomes empty. A line over 64 characters keeps 64 and gets "...", so
// 70 characters become 67.
QString cut_detail(const QString& line) {
    if (line == QStringLiteral("-")) return {};
    if (line.size() > 64) return line.left(64) + QStringLiteral("...");
    return line;
}

}  // namespace

// Gives pixels per ten minutes, so the school day fills the space from first_step_top to
// description_top with 1 % to spare. day_start and day_end count five-minute slots, 12 an hour. A
// 9-hour day (108 slots) gives 394 × 0.99 / 54 ≈ 7.22. A day of zero or negative length gives 0.
float html_ten_minute_height(const Settings& settings) {
    const float hours = static_cast<float>(settings.day_end - settings.day_start) / 12.0F;
    if (!(hours > 0)) return 0;
    return static_cast<float>((description_top - first_step_top) * 0.99 / (6 * hours));
}

// The heading is the school name and year. In weekly mode 1 it also gets the week, chosen as
// follows. With no period text, it is the week number. With a period text that holds no ';', it is
// the whole period text. Otherwise it is the label the period text gives the week, or the number
// when there is none. Dates and special-day texts are filled only in weekly mode 1 with no period
// text; otherwise each day shows its upper-case name.
HtmlPageHeader html_page_header(const Settings& settings, UserDialogs& dialogs, const QString& period_text, int week) {
    HtmlPageHeader header;
    header.heading = settings.school_name;
    if (!settings.school_year.isEmpty()) header.heading += QStringLiteral(" ") + settings.school_year;
    if (settings.weekly_mode == 1) {
        if (period_text.isEmpty()) {
            header.heading += QStringLiteral(", vecka ") + format_week_number(settings, week);
        } else if (!period_text.contains(u';')) {
            header.heading += QStringLiteral(", ") + period_text;
        } else if (!find_week_label(period_text, week).has_value()) {
            header.heading += QStringLiteral(", vecka ") + format_week_number(settings, week);
        } else {
            header.heading += QStringLiteral(", ") + week_label_heading(period_text, week);
        }
    }
    header.dates_shown = settings.weekly_mode == 1 && period_text.isEmpty();
    for (int d = 1; d <= 5; ++d) {
        const QString& name = fixed_tables().day_names_upper[d];
        if (header.dates_shown) {
            header.day_texts[d - 1] = name.left(3) + QStringLiteral(" ") + format_day_date(settings, dialogs, week, d);
            header.special_day_texts[d - 1] = find_special_day_text(settings, dialogs, week, d);
        } else {
            header.day_texts[d - 1] = name;
        }
    }
    return header;
}

// Builds every text a lesson's box and hover details need, each detail line cut by cut_detail; it
// is the QString counterpart of HtmlBoxBytes::add_texts.
HtmlLessonTexts html_lesson_texts(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked,
                                  int lesson) {
    const LessonRow& row = timetable.lesson_table[lesson];
    const int subject = row[col_subject];
    const int start = row[col_start];
    const int length = row[col_length];

    HtmlLessonTexts texts;
    texts.colour = html_colour(timetable.subject_colours[subject]);
    texts.start_text = format_time_of_day(start);
    // Length counts minutes and a slot is five minutes, so the end is start + length / 5 slots.
    // Slot 97 (" 8.00") with 45 minutes ends at slot 106, " 8.45".
    const QString end_text = format_time_of_day(start + length / 5.0);
    texts.classes = list_lesson_classes(timetable, lesson);
    texts.rooms = list_lesson_rooms(timetable, lesson);
    const QString staff = list_lesson_staff(timetable, lesson);

    const QString& weeks = timetable.lesson_weeks[lesson];
    const QString name = detail_subject_name(timetable.subject_full_names[subject]);
    QString line1;
    line1.reserve(name.size() + texts.start_text.size() + end_text.size() + 11 + weeks.size());
    line1.append(name).append(u' ').append(texts.start_text).append(u'-').append(end_text);
    // The weeks suffix is added only when the lesson has a week text, so the 64-character cut may
    // fall inside it.
    if (!weeks.isEmpty()) line1.append(u"  veckor: ").append(weeks);
    texts.subject_line = cut_detail(line1);
    texts.staff_line = cut_detail(staff);
    texts.rooms_line = cut_detail(texts.rooms);
    // Only the classes detail line gets the work-unit naming; the classes text shown in the box
    // keeps the plain list.
    texts.classes_line = cut_detail(apply_work_unit_name(settings, work_unit_names_ticked, texts.classes));
    const QString& note = timetable.lesson_notes[lesson];
    // An empty note stays empty instead of becoming a bare "Not: ".
    texts.note_line = cut_detail(note.isEmpty() ? QString() : QStringLiteral("Not: ") + note);
    return texts;
}

namespace {

// The texts of HtmlLessonTexts in order, then the subject's designation as
// the box shows it.
enum TextId { colour_text, start_text, classes_text, rooms_text, subject_line, staff_line, rooms_line, classes_line,
              note_line, designation_text, text_count };

// What the layout asks of a class or room list: whether it is "-", its
// length and whether it holds a blank.
struct ListFacts {
    bool dash = false;
    qsizetype size = 0;
    bool blank = false;
};

ListFacts list_facts(const QString& text) {
    return {text == QStringLiteral("-"), text.size(), text.contains(u' ')};
}

// Counts bytes. With one byte per character this equals the QString form's character count, and
// only a single '-' byte is the dash.
ListFacts list_facts(QByteArrayView text) {
    return {text.size() == 1 && text[0] == '-', text.size(),
            std::memchr(text.data(), ' ', size_t(text.size())) != nullptr};
}

// Where a lesson's box stands on a page of the kind and which of its texts it
// shows, for the box as texts and as bytes alike.
struct BoxLayout {
    int left = 0, width = 0, top = 0, height = 0;
    QStringView designation;  // the subject's, cut to its room
    int padding = 0;          // "&nbsp;" after it
    int second = -1;          // the TextId cut to second_size, none when -1
    qsizetype second_size = 0;
    int line2 = staff_line;
    int line3 = rooms_line;
};

// start_five: the start text holds five characters without its blanks;
// facts_of(TextId) gives the ListFacts of the class or the room list.
template <typename Facts>
BoxLayout box_layout(const Settings& settings, const Timetable& timetable, int page_kind, int lesson, float h,
                     bool start_five, const Facts& facts_of) {
    const LessonRow& row = timetable.lesson_table[lesson];
    const int subject = row[col_subject];
    const int start = row[col_start];
    const int length = row[col_length];
    const int group_code = row[col_group_code];

    // The group code picks the part of the day column the box takes. On class pages it is the last
    // two digits when they are 10 or more; on staff pages, the last three when 100 or more; on
    // other pages, the whole code from 1000 on. Otherwise g is 0, the whole column. Its last digit
    // p is the part: code 1234 gives p = 4 on every page kind, while code 5 gives p = 0.
    int g = 0;
    if (page_kind == page_class) {
        g = group_code % 100;
        if (g < 10) g = 0;
    } else if (page_kind == page_staff) {
        g = group_code % 1000;
        if (g < 100) g = 0;
    } else {
        g = group_code < 1000 ? 0 : group_code;
    }
    const int p = g % 10;

    BoxLayout box;
    const FixedTables& tables = fixed_tables();
    // Offsets and widths are fractions of full_width, taken from the fixed tables by p. Parts 2,
    // 4, 5, 7, 8 and 9 are moved 2 px further right.
    box.left = round_even(day_left(row[col_day]) + static_cast<double>(tables.group_part_offsets[p]) * full_width);
    if (p == 2 || p == 4 || p == 5 || p == 7 || p == 8 || p == 9) box.left += 2;
    box.width = round_even(static_cast<double>(tables.group_part_widths[p]) * full_width);
    // h is pixels per ten minutes and a slot is five minutes, hence h / 2 per slot. With h = 7.2,
    // a lesson 12 slots after day start gets top 26 + 43.2, which rounds to 69.
    box.top = round_even(first_step_top + static_cast<double>(start - settings.day_start) * h / 2);
    // Length in minutes times h / 10: 45 minutes at h = 7.2 give 32.4, so 32 px.
    box.height = round_even(static_cast<double>(length) * h / 10);

    // Sets how many characters of the designation fit: 6 in a whole column, 5 when the start time
    // has two hour digits (trimmed size 5, as in "10.15"), 3 for parts 1 and 2, and 2 for the
    // rest.
    int c = p == 0 ? 6 : (p <= 2 ? 3 : 2);
    if (c == 6 && start_five) c = 5;
    box.designation = QStringView(timetable.subject_designations[subject]).left(c);
    // Since the designation is cut to c, padding is at least 1: "MA" with c = 6 gets 5 "&nbsp;".
    box.padding = int(c - box.designation.size() + 1);

    // Class pages show the rooms under the designation, other pages the classes. The list is left
    // out when it is "-", or when it runs to 2c characters or more and holds a blank; otherwise it
    // is cut to 2c. With c = 3, "7A 7B 7C" is dropped, but "ABCDEFGH" shows as "ABCDEF".
    const int second_text = page_kind == page_class ? rooms_text : classes_text;
    const ListFacts second = facts_of(second_text);
    if (!second.dash && (second.size < 2 * c || !second.blank)) {
        box.second = second_text;
        box.second_size = std::min(second.size, qsizetype(2 * c));
    }
    // Detail lines two and three are staff then rooms on class pages, classes then staff on room
    // pages, and classes then rooms on any other page.
    box.line2 = page_kind == page_class ? staff_line : classes_line;
    box.line3 = page_kind == page_room ? staff_line : rooms_line;
    return box;
}

// The members of HtmlLessonTexts in TextId order.
constexpr std::array<QString HtmlLessonTexts::*, 9> text_members = {
    &HtmlLessonTexts::colour,       &HtmlLessonTexts::start_text, &HtmlLessonTexts::classes,
    &HtmlLessonTexts::rooms,        &HtmlLessonTexts::subject_line, &HtmlLessonTexts::staff_line,
    &HtmlLessonTexts::rooms_line,   &HtmlLessonTexts::classes_line, &HtmlLessonTexts::note_line,
};

}  // namespace

// Lays out the box from ready texts; text_members turns a TextId into the matching HtmlLessonTexts
// member. designation_text has no member, so box_layout takes the designation from the timetable.
HtmlLessonBox html_lesson_box(const Settings& settings, const Timetable& timetable, int page_kind, int lesson, float h,
                              const HtmlLessonTexts& texts) {
    const BoxLayout layout =
        box_layout(settings, timetable, page_kind, lesson, h, QStringView(texts.start_text).trimmed().size() == 5,
                   [&](int k) { return list_facts(texts.*text_members[size_t(k)]); });
    HtmlLessonBox box;
    box.colour = texts.colour;
    box.left = layout.left;
    box.width = layout.width;
    box.top = layout.top;
    box.height = layout.height;
    box.start_text = texts.start_text;
    box.subject_text.reserve(layout.designation.size() + 6 * layout.padding);
    // '_' shows as a blank in the box, as the byte path does with std::replace.
    box.subject_text.append(layout.designation).replace(u'_', u' ');
    for (int n = 0; n < layout.padding; ++n) box.subject_text.append(u"&nbsp;");
    // second_text stays empty when box_layout left the list out.
    if (layout.second >= 0) box.second_text = (texts.*text_members[size_t(layout.second)]).left(layout.second_size);
    box.details = {texts.subject_line, texts.*text_members[size_t(layout.line2)],
                   texts.*text_members[size_t(layout.line3)], texts.note_line};
    return box;
}

// Runs the whole QString path for one lesson: its texts, then its box.
HtmlLessonBox html_lesson_box(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked,
                              int page_kind, int lesson, float h) {
    return html_lesson_box(settings, timetable, page_kind, lesson, h,
                           html_lesson_texts(settings, timetable, work_unit_names_ticked, lesson));
}

namespace {

// The digits of the numbers below 1000, four bytes each, and their counts.
struct SmallNumbers {
    // Built at compile time. Each row is four bytes with zeros after the digits, so a writer can
    // copy all four and advance by the size: 7 is "7" plus three zero bytes, size 1.
    char digits[1000][4]{};
    char sizes[1000]{};
    constexpr SmallNumbers() {
        for (int n = 0; n < 1000; ++n) {
            const int size = n < 10 ? 1 : n < 100 ? 2 : 3;
            sizes[n] = char(size);
            for (int k = size - 1, v = n; k >= 0; --k, v /= 10) digits[n][k] = char('0' + v % 10);
        }
    }
};
constexpr SmallNumbers small_numbers;

// A box's number on its page as text.
struct BoxNumber {
    // 12 bytes hold the text of any int, at most 11 characters with a minus sign. Numbers below
    // 1000 come from small_numbers.
    char digits[12]{};
    qsizetype size;
    explicit BoxNumber(int number) {
        if (number >= 0 && number < 1000) {
            std::memcpy(digits, small_numbers.digits[number], 4);
            size = small_numbers.sizes[number];
        } else {
            size = std::to_chars(digits, digits + sizeof digits, number).ptr - digits;
        }
    }
};

}  // namespace

// The font is encoded into the code page once here and copied into every box.
HtmlBoxBytes::HtmlBoxBytes(const Settings& settings) : font_(codepage::encode(settings.html_font)) {}

void HtmlBoxBytes::reserve(int boxes) {
    // About the most a box takes: its literals, the font twice and four cut
    // detail lines. Room not filled is never touched.
    const qsizetype most = 1024 + 2 * font_.size();
    bytes_.reserve(bytes_.size() + most * boxes);
    boxes_.reserve(boxes_.size() + size_t(boxes));
}

namespace {

// A box's values and texts, as texts (QStringView) or as code-page bytes
// (QByteArrayView).
template <typename Text>
struct BoxParts {
    int left = 0, top = 0, width = 0, height = 0;
    Text colour, subject;
    int padding = 0;  // "&nbsp;" after the subject
    Text start, second;
    std::array<Text, 4> details;
};

// Writes a box's pieces through one pointer into room taken once.
class BoxPieceWriter {
public:
    // Writes with no bounds check; the caller takes enough room first, as put_box does with its
    // upper bound.
    explicit BoxPieceWriter(char* at) : at_(at) {}
    char* at() const { return at_; }
    template <std::size_t N>
    Q_ALWAYS_INLINE void put(const char (&literal)[N]) {
        // N - 1 leaves out the literal's closing zero.
        std::memcpy(at_, literal, N - 1);
        at_ += N - 1;
    }
    Q_ALWAYS_INLINE void put(QByteArrayView bytes) {
        ByteOut::copy(at_, bytes.data(), bytes.size());
        at_ += bytes.size();
    }
    // One byte a character in the code page.
    void put(QStringView text) {
        // encode_into writes one byte per UTF-16 unit, so the pointer moves by text.size().
        codepage::encode_into(at_, text);
        at_ += text.size();
    }
    // A number as QString::number writes it, at most 11 bytes.
    Q_ALWAYS_INLINE void put(int value) {
        // Copies four bytes for any number below 1000 but moves only by its digit count. The extra
        // bytes land in room still to be written, which the 11 bytes reserved per number leave
        // free.
        if (value >= 0 && value < 1000) {
            std::memcpy(at_, small_numbers.digits[value], 4);
            at_ += small_numbers.sizes[value];
            return;
        }
        // 11 bytes fit the longest int, "-2147483648".
        at_ = std::to_chars(at_, at_ + 11, value).ptr;
    }


private:
    char* at_;
};

// Appends the box's bytes but its number; the sizes of the pieces between
// the number's places.
template <typename Text>
std::array<int, 4> put_box(ByteOut& bytes, const QByteArray& font, const BoxParts<Text>& box) {
    // Holds seven "&nbsp;" of six bytes each; the padding is clamped to 0..7 and that many are
    // written from this literal.
    static constexpr char nbsp[] = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    // The literals below take less than 512 bytes, each number at most 11.
    const QByteArrayView font_bytes(font);
    // An upper bound on the box's bytes, so one reservation serves the whole writer with no
    // checks. Only the part actually written is kept, by set_end.
    const qsizetype most = 512 + 4 * 11 + 2 * font_bytes.size() + box.colour.size() + box.subject.size() +
                           (sizeof nbsp - 1) + box.start.size() + box.second.size() + box.details[0].size() +
                           box.details[1].size() + box.details[2].size() + box.details[3].size();
    char* const begin = bytes.end_with_room(most);
    BoxPieceWriter w(begin);
    std::array<int, 4> sizes{};
    const char* mark = begin;
    // Each piece call records the bytes written since the last mark. The pieces are cut where the
    // box number will go: the style rule after "#rutaN", the table head up to "id=ruta", the rest
    // up to '<div id="text', and the hover text after it.
    const auto piece = [&](int k) {
        sizes[size_t(k)] = int(w.at() - mark);
        mark = w.at();
    };
    w.put(" {position: absolute; left:  ");
    w.put(box.left);
    w.put("px; top:  ");
    w.put(box.top);
    w.put("px}\r\n");
    piece(0);
    w.put("<table border=1 cellpadding=0 cellspacing=0 bgcolor=#");
    w.put(box.colour);
    w.put(" bordercolor=#705012 id=ruta");
    piece(1);
    w.put(".style.display='none'\">\r\n<tr><td width= ");
    w.put(box.width);
    w.put(" height= ");
    w.put(box.height);
    w.put(" valign=top><font face='");
    w.put(font_bytes);
    w.put("'><font size=-1>");
    w.put(box.subject);
    w.put(QByteArrayView(nbsp, 6 * std::clamp(box.padding, 0, 7)));
    w.put("</font>\r\n");
    // The start time shows only in a box as wide as the whole column.
    if (box.width == full_width) {
        w.put("<font size=-2>");
        w.put(box.start);
        w.put("</font>\r\n");
    }
    // Only a box taller than 34 px shows the second list; when there is none, an empty font
    // element is written.
    if (box.height > 34) {
        w.put("<font size=-2><br>");
        w.put(box.second);
        w.put("</font>\r\n");
    }
    w.put("</font></td></tr>\r\n</table>\r\n<div id=\"text");
    piece(2);
    w.put("\" style=\"display: none\">\r\n<font face='");
    w.put(font_bytes);
    w.put("' size=-2>\r\n");
    w.put(box.details[0]);
    w.put("<br>");
    w.put(box.details[1]);
    w.put("<br>");
    w.put(box.details[2]);
    w.put("<br>");
    w.put(box.details[3]);
    w.put("\r\n</font>\r\n</div>\r\n");
    piece(3);
    // Only now does the buffer's end move past the written bytes.
    bytes.set_end(w.at());
    return sizes;
}

}  // namespace

// Records where the box starts in bytes_ and the sizes of its pieces. The returned index is what
// append_style and append_body take.
int HtmlBoxBytes::keep(const std::array<int, 4>& sizes, qsizetype at) {
    boxes_.push_back(Pieces{at, sizes[0], sizes[1], sizes[2], sizes[3]});
    return int(boxes_.size()) - 1;
}

// Stores a box laid out as QStrings; put_box encodes its texts into the code page as it writes
// them.
int HtmlBoxBytes::add(const HtmlLessonBox& box) {
    BoxParts<QStringView> parts;
    parts.left = box.left;
    parts.top = box.top;
    parts.width = box.width;
    parts.height = box.height;
    parts.colour = box.colour;
    parts.subject = box.subject_text;
    parts.start = box.start_text;
    parts.second = box.second_text;
    parts.details = {box.details[0], box.details[1], box.details[2], box.details[3]};
    const qsizetype at = bytes_.size();
    return keep(put_box(bytes_, font_, parts), at);
}

namespace {

// The size of the bytes without the blanks and control spaces at their ends
// that QByteArrayView::trimmed drops, without a call into the library.
qsizetype trimmed_size(QByteArrayView text) {
    // Uses the same set as ASCII white space: blank, tab, line feed, vertical tab, form feed and
    // carriage return.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* first = text.data();
    const char* end = first + text.size();
    while (first < end && space(*first)) ++first;
    while (end > first && space(end[-1])) --end;
    return end - first;
}

// Grows out by one byte per UTF-16 unit and encodes the text there.
void put_encoded(ByteOut& out, QStringView text) { codepage::encode_into(out.extend(text.size()), text); }

// Copies n bytes the buffer holds from at to its end.
void put_copy(ByteOut& out, qsizetype at, qsizetype n) {
    // Copies the buffer's own earlier bytes. The source address is found from the offset after
    // extend, so it stays right even if growing moves the buffer.
    char* to = out.extend(n);
    std::memcpy(to, out.data() + at, size_t(n));
}

// A time of day as format_time_of_day writes it; the times of a school day
// without a QString.
void put_time(ByteOut& out, int slot) {
    // Slot 1 is 0.00 and each slot adds five minutes. Slot 110 gives hours 109 / 12 = 9 and
    // minutes 5 × 1, written " 9.05", with a leading blank for a one-digit hour. Slots below 1, or
    // of 100 hours and more, go through format_time_of_day.
    const int hours = (slot - 1) / 12;
    if (slot >= 1 && hours < 100) {
        const int minutes = 5 * ((slot - 1) % 12);
        char* at = out.extend(5);
        at[0] = hours < 10 ? ' ' : char('0' + hours / 10);
        at[1] = char('0' + hours % 10);
        at[2] = '.';
        at[3] = char('0' + minutes / 10);
        at[4] = char('0' + minutes % 10);
        return;
    }
    put_encoded(out, format_time_of_day(slot));
}

// Appends texts[index] in the code page, encoded into names the first time
// it is asked for; at[index] holds its offset and size in names, -1 before.
template <typename Texts>
void put_kept(ByteOut& out, ByteOut& names, std::vector<std::array<qsizetype, 2>>& at, const Texts& texts,
              size_t index) {
    // The cache is sized to the text list on first use, with each entry -1 until its text is
    // encoded. Later calls only copy the kept bytes.
    if (at.empty()) at.resize(texts.size(), {-1, 0});
    std::array<qsizetype, 2>& kept = at[index];
    if (kept[0] < 0) {
        kept = {names.size(), texts[index].size()};
        put_encoded(names, texts[index]);
    }
    out.append(names.data() + kept[0], kept[1]);
}

// The designations the codes name, as list_designations gives them: each
// followed by a blank, the whole without outer blanks, "-" when empty. The
// designations are encoded once into names.
template <std::size_t N>
void put_designations(ByteOut& out, ByteOut& names, std::vector<std::array<qsizetype, 2>>& at, QStringView codes,
                      const std::array<QString, N>& designations) {
    const qsizetype from = out.size();
    // Reads the codes four characters at a time. An index that lesson_code_index rejects, or one
    // past the designations, is skipped.
    for (qsizetype i = 0; i < codes.size(); i += 4) {
        const int index = lesson_code_index(codes.mid(i, 4));
        if (index < 0 || static_cast<std::size_t>(index) >= N) continue;
        put_kept(out, names, at, designations, size_t(index));
        out.append(' ');
    }
    // Only a blank has the blank's byte, so the bytes trim as the text does.
    char* begin = out.data() + from;
    const char* first = begin;
    const char* end = out.data() + out.size();
    while (first < end && *first == ' ') ++first;
    while (end > first && end[-1] == ' ') --end;
    // For example, codes for "7A" and "7B" give "7A 7B ", trimmed to "7A 7B". When no code is
    // valid nothing is left, and "-" is written instead.
    if (first == end) {
        out.truncate(from);
        out.append('-');
        return;
    }
    // The kept bytes can overlap their new place, hence memmove.
    if (first != begin) std::memmove(begin, first, size_t(end - first));
    out.truncate(from + (end - first));
}

// Cuts the detail line written from `from` on as cut_detail does: one byte a
// character, so 64 bytes are 64 characters.
void cut_line(ByteOut& out, qsizetype from) {
    // Only the one-byte "-" is emptied; a line of more than 64 bytes keeps 64 and gets "...".
    const qsizetype n = out.size() - from;
    if (n == 1 && out.data()[from] == '-') {
        out.truncate(from);
    } else if (n > 64) {
        out.truncate(from + 64);
        out.append("...", 3);
    }
}

}  // namespace

// Encodes a lesson's texts once into text_bytes_, back to back in TextId order. at[k] is where
// text k starts and at[text_count] where the last one ends, so text k spans at[k] to at[k + 1].
// kept_at_ caches names encoded into names_: 0 for subject full names, 1 classes, 2 staff, 3
// rooms. The returned index is what the second add takes, for a box of any page kind.
int HtmlBoxBytes::add_texts(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked,
                            int lesson) {
    const LessonRow& row = timetable.lesson_table[lesson];
    const int subject = row[col_subject];
    const int start = row[col_start];
    const int length = row[col_length];
    ByteOut& out = text_bytes_;
    std::array<qsizetype, text_count + 1> at{};

    at[colour_text] = out.size();
    const int colour = timetable.subject_colours[subject];
    // Colours that pass has_rgb are written directly; the rest take html_colour's text, so both
    // paths give the same characters.
    if (has_rgb(colour))
        put_rgb(out.extend(6), colour);
    else
        put_encoded(out, html_colour(colour));
    at[start_text] = out.size();
    put_time(out, start);
    at[classes_text] = out.size();
    put_designations(out, names_, kept_at_[1], timetable.lesson_classes[lesson], timetable.class_designations);
    at[rooms_text] = out.size();
    put_designations(out, names_, kept_at_[3], timetable.lesson_rooms[lesson], timetable.room_designations);

    at[subject_line] = out.size();
    std::vector<std::array<qsizetype, 2>>& name_at = kept_at_[0];
    if (name_at.empty()) name_at.resize(timetable.subject_full_names.size(), {-1, 0});
    std::array<qsizetype, 2>& name = name_at[size_t(subject)];
    if (name[0] < 0) {
        const QString text = detail_subject_name(timetable.subject_full_names[subject]);
        name = {names_.size(), text.size()};
        put_encoded(names_, text);
    }
    out.append(names_.data() + name[0], name[1]);
    out.append(' ');
    // The subject line reuses the start time's bytes already written between at[start_text] and
    // at[classes_text].
    put_copy(out, at[start_text], at[classes_text] - at[start_text]);
    out.append('-');
    // The end slot start + length / 5 is rounded to a whole slot, halves to even, counting from
    // slot 1. Slot 97 with 45 minutes gives 105 + 1 = 106, " 8.45"; with 47 minutes it gives
    // 105.4, which rounds to 105, so still 106.
    put_time(out, static_cast<int>(round_half_even(start + length / 5.0 - 1)) + 1);
    const QString& weeks = timetable.lesson_weeks[lesson];
    if (!weeks.isEmpty()) {
        out.append("  veckor: ", 10);
        put_encoded(out, weeks);
    }
    cut_line(out, at[subject_line]);

    at[staff_line] = out.size();
    put_designations(out, names_, kept_at_[2], timetable.lesson_staff[lesson], timetable.staff_signatures);
    cut_line(out, at[staff_line]);
    at[rooms_line] = out.size();
    // The rooms line copies the rooms text, which ends where the subject line begins.
    put_copy(out, at[rooms_text], at[subject_line] - at[rooms_text]);
    cut_line(out, at[rooms_line]);
    at[classes_line] = out.size();
    // The classes line copies the classes text, unless work-unit names are ticked and there are
    // classes. In that case the QString list goes through apply_work_unit_name and is encoded.
    const QByteArrayView classes(out.data() + at[classes_text], at[rooms_text] - at[classes_text]);
    if (!work_unit_names_ticked || classes == QByteArrayView("-"))
        put_copy(out, at[classes_text], classes.size());
    else
        put_encoded(out, apply_work_unit_name(settings, true, list_lesson_classes(timetable, lesson)));
    cut_line(out, at[classes_line]);
    at[note_line] = out.size();
    const QString& note = timetable.lesson_notes[lesson];
    // An empty note writes nothing, so note_line stays empty without a cut.
    if (!note.isEmpty()) {
        out.append("Not: ", 5);
        put_encoded(out, note);
        cut_line(out, at[note_line]);
    }
    // Then the subject's designation as the box shows it, "_" as a blank.
    at[designation_text] = out.size();
    put_encoded(out, timetable.subject_designations[subject]);
    // Changes only the designation's bytes, from at[designation_text] on.
    std::replace(out.data() + at[designation_text], out.data() + out.size(), '_', ' ');
    at[text_count] = out.size();
    texts_.push_back(at);
    return int(texts_.size()) - 1;
}

// Lays out a box from texts that add_texts stored. base stays valid, since this call writes only
// to bytes_, never to text_bytes_.
int HtmlBoxBytes::add(const Settings& settings, const Timetable& timetable, int page_kind, int lesson, float h,
                      int texts_index) {
    const std::array<qsizetype, text_count + 1>& offsets = texts_[size_t(texts_index)];
    const char* base = text_bytes_.data();
    const auto text = [&](int k) { return QByteArrayView(base + offsets[k], offsets[k + 1] - offsets[k]); };
    // Gets the same facts html_lesson_box gets, here from bytes: trimmed_size for the
    // five-character start time, and list_facts on the stored class or room text.
    const BoxLayout layout = box_layout(settings, timetable, page_kind, lesson, h,
                                        trimmed_size(text(start_text)) == 5,
                                        [&](int k) { return list_facts(text(k)); });
    BoxParts<QByteArrayView> parts;
    parts.left = layout.left;
    parts.top = layout.top;
    parts.width = layout.width;
    parts.height = layout.height;
    parts.colour = text(colour_text);
    // One byte a character: the cut designation is the start of its bytes.
    parts.subject = text(designation_text).first(layout.designation.size());
    parts.padding = layout.padding;
    parts.start = text(start_text);
    if (layout.second >= 0) parts.second = text(layout.second).first(layout.second_size);
    parts.details = {text(subject_line), text(layout.line2), text(layout.line3), text(note_line)};
    const qsizetype at = bytes_.size();
    return keep(put_box(bytes_, font_, parts), at);
}

namespace {

// Appends the pieces of a box with its number into room taken once: the
// number's digits are copied four bytes at a time, so the room has three
// bytes to spare.
class BoxWriter {
public:
    // The three spare bytes cover BoxNumber's four-byte copy of a one- to three-digit number. The
    // destructor moves the buffer's end to what was written.
    BoxWriter(ByteOut& out, qsizetype size) : out_(out), at_(out.end_with_room(size + 3)) {}
    ~BoxWriter() { out_.set_end(at_); }
    void put(const char* bytes, qsizetype size) {
        std::memcpy(at_, bytes, size_t(size));
        at_ += size;
    }
    template <std::size_t N>
    void put(const char (&literal)[N]) {
        std::memcpy(at_, literal, N - 1);
        at_ += N - 1;
    }
    void put(const BoxNumber& n) {
        // Small numbers are copied as four bytes and larger ones by their size; at moves by the
        // size either way.
        std::memcpy(at_, n.digits, n.size <= 4 ? 4 : size_t(n.size));
        at_ += n.size;
    }

private:
    ByteOut& out_;
    char* at_;
};

}  // namespace

// Writes "#rutaN", the stored position rule, then "#textN" with the fixed place of the hover text.
// For box 3 this gives "#ruta3 {position: absolute; left:  110px; top:  69px}" and then "#text3
// {position: absolute; left: 15px; top: 425px; z-index: 2}".
void HtmlBoxBytes::append_style(ByteOut& out, int box, int number) const {
    static_assert(description_top == 420, "the detail line's top below is description_top + 5");
    static constexpr char box_selector[] = "#ruta";
    static constexpr char text[] = "#text";
    static constexpr char line[] = " {position: absolute; left: 15px; top: 425px; z-index: 2}\r\n";
    const Pieces& p = boxes_[size_t(box)];
    const BoxNumber n(number);
    // sizeof counts each literal's closing zero, three bytes more than are written.
    BoxWriter w(out, sizeof box_selector + sizeof text + sizeof line + p.style + 2 * n.size);
    w.put(box_selector);
    w.put(n);
    w.put(bytes_.data() + p.at, p.style);
    w.put(text);
    w.put(n);
    w.put(line);
}

// Puts the number into the body's four places: after "id=ruta", in both mouse handlers that show
// and hide "textN", and after '<div id="text'.
void HtmlBoxBytes::append_body(ByteOut& out, int box, int number) const {
    static constexpr char over[] = " onmouseover=\"document.all.text";
    static constexpr char out_of[] = ".style.display='block'\" onmouseout = \"document.all.text";
    const Pieces& p = boxes_[size_t(box)];
    const BoxNumber n(number);
    // The body pieces follow the style piece in bytes_.
    const char* at = bytes_.data() + p.at + p.style;
    BoxWriter w(out, sizeof over + sizeof out_of + p.head + p.table + p.div + 4 * n.size);
    w.put(at, p.head);
    w.put(n);
    w.put(over);
    w.put(n);
    w.put(out_of);
    w.put(n);
    at += p.head;
    w.put(at, p.table);
    w.put(n);
    w.put(at + p.table, p.div);
}

// Writes a whole page into bytes. PageBytes and the store's append calls write to the same buffer
// in turn, so the order of the calls is the order on the page. Boxes are numbered from 1 in list
// order because text0 is taken by the fixed hint line.
void append_html_timetable_page(ByteOut& bytes, const HtmlPageHeader& header, const QString& entity_name,
                                const HtmlBoxBytes& store, const std::vector<int>& boxes) {
    const QByteArray& font = store.font();
    PageBytes out(bytes);
    const auto font_small = [&] { (out << "<font face='" << font).line("' size=-2>"); };
    out.line("<html>").line("<head>");
    (out << "<title>" << header.heading << u" -  Schema för " << entity_name).line("</title>");
    out.line("<style>");
    for (int d = 1; d <= 5; ++d)
        (out << "#dag" << d << "{position: absolute; left: " << day_left(d)).line("px;  top: 4 px}");
    (out << "#beskrivning {position: absolute; left: 10px; top: " << description_top).line("px; z-index: 1}");
    // Writes one style pair per box, numbered from 1.
    for (size_t k = 0; k < boxes.size(); ++k) store.append_style(bytes, boxes[k], int(k) + 1);
    (out << "#text0 {position: absolute; left: 15px; top: " << description_top + 64).line("px; z-index: 2}");
    // Special-day texts get a place only when dates are shown, as html_page_header fills them only
    // then.
    if (header.dates_shown)
        for (int d = 1; d <= 5; ++d)
            (out << "#textdag" << d << " {position: absolute; left: " << day_left(d)).line("px; top: 30px; z-index: 2}");
    out.line("</style>").line("</head>").line("<body bgcolor=#FFFFFF>");
    for (int d = 1; d <= 5; ++d) {
        (out << "<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag" << d).line(">");
        (out << "<tr><td width=94 height=20 valign=center><center><font face='" << font << "' size=-1>"
             << header.day_texts[d - 1])
            .line("</font></center></td></tr>");
        out.line("</table>");
    }
    if (header.dates_shown) {
        for (int d = 1; d <= 5; ++d) {
            const QString& special = header.special_day_texts[d - 1];
            // Days without a special text get no div; a special text is cut to 18 characters.
            if (special.isEmpty()) continue;
            (out << "<div id=\"textdag" << d).line("\" style=\" display: 'block' \">");
            font_small();
            out.line(QStringView(special).left(18)).line("</font>").line("</div>");
        }
    }
    out.line("<table border=0 cellpadding=0 cellspacing=0 bgcolor=#D0E080 id=beskrivning>");
    out.line("<tr><td width=490 height=62 valign=top></td></tr>");
    out.line("</table>");
    out.line("<div id=\"text0\" style=\" display: 'block' \">");
    font_small();
    out.line(u"Peka på lektion för lektionsdata").line("</font>").line("</div>");
    // The box bodies come after the fixed parts, numbered the same as their styles.
    for (size_t k = 0; k < boxes.size(); ++k) store.append_body(bytes, boxes[k], int(k) + 1);
    out.line("</body>").line("</html>");
}

// Writes one page from boxes laid out as QStrings, through a store of its own.
QByteArray write_html_timetable_page(const Settings& settings, const HtmlPageHeader& header, const QString& entity_name,
                                     const QList<HtmlLessonBox>& boxes) {
    HtmlBoxBytes store(settings);
    std::vector<int> indexes;
    for (const HtmlLessonBox& box : boxes) indexes.push_back(store.add(box));
    ByteOut out;
    append_html_timetable_page(out, header, entity_name, store, indexes);
    return out.take();
}

bool save_html_timetable_page(const QString& path, const QByteArray& bytes, QString& error) {
    return write_export_file(path, bytes, error);
}
