#pragma once

#include "output/link_records.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class PageBytes;
class UserDialogs;
struct Settings;
struct Timetable;

// What the link box and the link page are written from: the records of the
// run that wrote the files, its week rows, the lists and the settings.
// Several weeks means first_week_row < last_week_row.
struct LinkFilesSource {
    const LinkRecords& records;
    const Timetable& timetable;
    const Settings& settings;
    UserDialogs& dialogs;
    int first_week_row = 0;
    int last_week_row = 0;

    bool several_weeks() const { return first_week_row < last_week_row; }
};

// The kinds of export a link box or link page leads to.
enum LinkKind : int { link_kind_html = 1, link_kind_lists = 2 };

// Writes the link box when the setting link_box is not 0, else the link
// page; true when the file was written.
bool write_link_files_page(const LinkFilesSource& source, const QString& path, const QString& title, int link_kind);

// The pieces both pages share.

// The school's name and, after a blank, the school year.
QString link_school_text(const Settings& settings);

// The links to the other kinds of export by link kind, each empty when its
// address is not set.
struct OtherExportLinks {
    QString first;
    QString second;
};
OtherExportLinks other_export_links(const Settings& settings, int link_kind);

// A file name as it goes into an address (an href, an option value, a script
// string): "%", quotes, "&", "<", ">", "#", "?" and "\" percent-encoded, so
// that the name cannot end its attribute or script string early and the
// browser still asks for the file by its own name; a character without a byte
// in the code page goes in as its percent-encoded UTF-8. Other names stay as
// they are.
QString link_address_file_name(const QString& name);

// A file's name on disk as it goes into an address: transliterated, then
// link_address_file_name.
QString link_file_address(const QString& name);

// The same appended to a page's bytes; plain names are copied in one pass.
void add_link_file_address(PageBytes& out, QStringView name);

// Writes a name's characters at to as bytes (eight at least, as
// PageBytes::put_if) and tells whether it is a plain name, which goes into an
// address as it stands; otherwise the bytes written are of no use.
bool put_plain_file_address(QStringView name, char* to);

// A value typed in the settings (a web address, the logo's path) as it goes
// inside a double-quoted attribute: "&", quotes and "<" as entities, so the
// browser reads the same text.
QString link_attribute_text(const QString& text);

// A text from the student list with "&", "<", ">" and quotes escaped.
QString outside_text_escaped(const QString& text);

// The text of file k as a page shows it: as typed, or with "&", "<", ">" and
// quotes escaped when it came from the student list.
QString link_file_text(const LinkRecords& records, int file, const QString& text);

// The number a text begins with, blanks before it skipped; 0 when none.
int leading_number(QStringView text);

// Writes the page's bytes to path through a temporary file; on a failure
// shows the message (sentence, CR LF, the error's text) with the title and
// leaves any earlier file of that name as it was.
bool write_link_file(UserDialogs& dialogs, const QString& path, const QByteArray& bytes, const QString& sentence,
                     const QString& title);
