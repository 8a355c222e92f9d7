#pragma once

#include "platform/twips.h"

#include <QLatin1String>
#include <QString>
#include <QStringBuilder>
#include <span>
#include <string_view>

// Small helpers that the windows share for their controls: names of
// numbered controls, places from a table, and texts set and shown.

// "name_i", the object name of control i of an array of controls: made for
// hundreds of controls at every start, without arg()'s placeholder parsing.
inline QString indexed(const char* name, int i) { return QLatin1String(name) % u'_' % QString::number(i); }

// Where a control stands at design, in twips, by its object name.
struct ControlPlace {
    std::string_view name;
    TwipsRect rect;
};

// The place of the named control in a table; an empty rectangle for a name
// the table lacks.
inline TwipsRect place_in(std::span<const ControlPlace> places, std::string_view name) {
    for (const ControlPlace& p : places) {
        if (p.name == name) return p.rect;
    }
    return {};
}

// Sets a control's text only when it differs: the cursor of a box being
// typed in stays where it is, and an unchanged label is not laid out again.
template <typename Control>
void set_text(Control* control, const QString& text) {
    if (control->text() != text) control->setText(text);
}

// The model keeps CR LF between lines, a text box a line feed.
inline QString box_lines(const QString& text) {
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
