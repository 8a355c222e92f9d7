#pragma once

#include <QString>
#include <cstdint>

struct Session;
struct Timetable;
struct Settings;

// The colours and print grey levels that the user chooses per subject, kept
// as tags of the subject list.

struct ColourParts {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A colour value is red + 256 × green + 65536 × blue.
ColourParts colour_parts(int32_t value);
int32_t colour_value(const ColourParts& parts);

// "Rött 255  (FF)": a scroll bar's name, its value and the value in two
// hexadecimal digits; the grey label is the same without a name.
QString colour_part_label(const QString& name, int value);
QString grey_label(int level);

// The grey that shows a print grey level on screen: 2 × level − 255 in all
// three parts, every level up to 127 shown black.
int32_t grey_preview(int level);

// The grey level in effect for a subject: its own when one was chosen (0
// too), else the default shade.
int subject_grey_level(const Timetable& timetable, const Settings& settings, int subject);

// The fill of a subject's lesson boxes on printed pages, PDF pages and the
// overviews: the default shade; the subject's own chosen grey (the default
// shade where it has none); or its colour with each part made lighter by
// percent (0 to 200, anything else counts as 0) and kept at most 255.
enum class BoxFill { shade, own_grey, colour };
int32_t subject_box_fill(const Settings& settings, const Timetable& timetable, BoxFill fill, double lighter_percent,
                         int subject);

// True for the subjects whose choices the subject list keeps (not the block).
bool subject_colour_is_kept(const Timetable& timetable, int subject);

// Store a chosen colour or grey level (black and 0 too) for a listed
// subject, and rebuild the subject list text with its tags.
void store_subject_colour(Session& session, int subject, int32_t value);
void store_subject_grey(Session& session, int subject, int level);

// The window's texts, by the mode.
struct SubjectColourTexts {
    QString caption;
    QString list_label;
    QString colour_frame;
    QString grey_frame;
};
SubjectColourTexts subject_colour_texts(bool staff_only);
