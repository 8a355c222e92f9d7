#pragma once

#include "platform/byte_out.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class UserDialogs;
struct Settings;
struct Timetable;

// One static web page of an HTML timetable export: five day headers, one
// positioned box per lesson and a description box whose text follows the
// mouse pointer. The page is built as its file's bytes in the code page; the
// run writes them.

// One lesson's box and its details on a page.
struct HtmlLessonBox {
    QString colour;  // RRGGBB
    int left = 0;
    int width = 0;
    int top = 0;
    int height = 0;
    QString start_text;
    QString subject_text;  // padded with "&nbsp;"
    QString second_text;
    std::array<QString, 4> details;
};

// What stands above the boxes: the page's heading, and when dates are shown
// each day's dated name and special-day text.
struct HtmlPageHeader {
    QString heading;
    bool dates_shown = false;
    std::array<QString, 5> day_texts;
    std::array<QString, 5> special_day_texts;
};

// The height of ten minutes in pixels for the school day; 0 when the day's
// end is not after its start (no page can be laid out then).
float html_ten_minute_height(const Settings& settings);

// The heading and day texts of a page of the week (weekly scheduling) or of
// the whole timetable; period_text is the dialog's period designation.
HtmlPageHeader html_page_header(const Settings& settings, UserDialogs& dialogs, const QString& period_text, int week);

// What a lesson's box shows on a page of any kind: its colour, start text,
// class and room lists, and its detail lines already cut.
struct HtmlLessonTexts {
    QString colour;
    QString start_text;
    QString classes;
    QString rooms;
    QString subject_line;  // full name, times and weeks
    QString staff_line;
    QString rooms_line;
    QString classes_line;  // with the work unit's name where it applies
    QString note_line;
};
HtmlLessonTexts html_lesson_texts(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked,
                                  int lesson);

// The box of a lesson on a page of the kind (PdfPageKind: class, staff or
// room); h is the ten-minute height.
HtmlLessonBox html_lesson_box(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked,
                              int page_kind, int lesson, float h);
// The same from the lesson's texts, made once for all kinds.
HtmlLessonBox html_lesson_box(const Settings& settings, const Timetable& timetable, int page_kind, int lesson, float h,
                              const HtmlLessonTexts& texts);

// The bytes of lessons' boxes on pages, made once and copied onto every page
// that shows them: everything but the box's number on its page.
class HtmlBoxBytes {
public:
    explicit HtmlBoxBytes(const Settings& settings);
    // The page font in the code page.
    const QByteArray& font() const { return font_; }
    // Makes room for this many boxes at once, so that the bytes are not
    // copied as they grow.
    void reserve(int boxes);
    // Keeps the box's bytes; returns the index that names them.
    int add(const HtmlLessonBox& box);
    // Keeps a lesson's texts in the code page for its boxes on pages of
    // every kind, written straight as bytes (the texts of html_lesson_texts
    // encoded); returns the index that names them.
    int add_texts(const Settings& settings, const Timetable& timetable, bool work_unit_names_ticked, int lesson);
    // The same as add(html_lesson_box(...)), from the texts kept by
    // add_texts under texts_index: nothing is encoded again.
    int add(const Settings& settings, const Timetable& timetable, int page_kind, int lesson, float h,
            int texts_index);
    // The box's style lines and its table and detail div, with its number on
    // the page.
    void append_style(ByteOut& out, int box, int number) const;
    void append_body(ByteOut& out, int box, int number) const;

private:
    // A box's bytes between the places of its number, kept one after another
    // in bytes_ from at: the style line's end, the table's opening, the
    // table's rest up to the detail div's id, and the detail div's rest.
    struct Pieces {
        qsizetype at = 0;
        int style = 0, head = 0, table = 0, div = 0;
    };
    int keep(const std::array<int, 4>& sizes, qsizetype at);

    QByteArray font_;
    // The lessons' texts in the code page, each as the nine texts of
    // HtmlLessonTexts in order and the subject's designation, from its offsets.
    ByteOut text_bytes_;
    std::vector<std::array<qsizetype, 11>> texts_;
    // Texts encoded once a run when first used: the subjects' full names as
    // detail lines show them, and the designations of classes, staff and
    // rooms; each as offset into names_ and size, -1 before.
    ByteOut names_;
    std::array<std::vector<std::array<qsizetype, 2>>, 4> kept_at_;
    ByteOut bytes_;
    std::vector<Pieces> boxes_;
};

// Appends the page's bytes in the code page, each line ending in CR LF; the
// boxes are indexes into store, in page order.
void append_html_timetable_page(ByteOut& out, const HtmlPageHeader& header, const QString& entity_name,
                                const HtmlBoxBytes& store, const std::vector<int>& boxes);
// The page's bytes of the boxes.
QByteArray write_html_timetable_page(const Settings& settings, const HtmlPageHeader& header,
                                     const QString& entity_name, const QList<HtmlLessonBox>& boxes);

// Writes the page's bytes to the file through a temporary file; false with
// the reason in error when that fails, and an earlier file of that name then
// stays as it was.
bool save_html_timetable_page(const QString& path, const QByteArray& bytes, QString& error);
