#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

class UserDialogs;
struct Settings;
struct Timetable;

// One static web page of an HTML timetable export: five day headers, one
// positioned box per lesson and a description box whose text follows the
// mouse pointer. The page is laid out as lines of text; the run writes them.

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

// The page's bytes in the code page, each line ending in CR LF.
QByteArray write_html_timetable_page(const Settings& settings, const HtmlPageHeader& header,
                                     const QString& entity_name, const QList<HtmlLessonBox>& boxes);
// The same with the boxes where they are kept.
QByteArray write_html_timetable_page(const Settings& settings, const HtmlPageHeader& header,
                                     const QString& entity_name, const QList<const HtmlLessonBox*>& boxes);

// Writes the page's bytes to the file through a temporary file; false with
// the reason in error when that fails, and an earlier file of that name then
// stays as it was.
bool save_html_timetable_page(const QString& path, const QByteArray& bytes, QString& error);
