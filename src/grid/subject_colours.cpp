/*
 * Converts packed colour values to and from their red, green and blue parts, builds the scroll-bar
 * labels and the grey preview, and picks the fill of a subject's lesson boxes. The store functions
 * write a choice into the timetable's arrays and then rebuild the subject list text so its tags
 * follow. Only a stored colour also calls the main window's display hook.
 */
#include "grid/subject_colours.h"

#include "model/entity_lists.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "session/session.h"

#include <algorithm>

namespace {

// Masks to one byte and pads to two upper-case hex digits: 10 gives "0A".
QString hex_pair(int value) { return QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

ColourParts colour_parts(int32_t value) {
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

int32_t colour_value(const ColourParts& parts) { return parts.red + 256 * parts.green + 65536 * parts.blue; }

QString colour_part_label(const QString& name, int value) { return name + u' ' + grey_label(value); }

QString grey_label(int level) { return number_text(level) + QStringLiteral("  (") + hex_pair(level) + u')'; }

// Level 200 gives 145; level 127 gives −1, clamped to 0, so it shows black.
int32_t grey_preview(int level) {
    const int grey = std::max(0, 2 * level - 255);
    return colour_value({grey, grey, grey});
}

int subject_grey_level(const Timetable& t, const Settings& settings, int subject) {
    // With the grey flag set, the chosen level is returned even when it is 0. Without the flag, a
    // nonzero chosen level still counts.
    if (t.subject_has_grey[subject] || t.chosen_subject_greys[subject] != 0) return t.chosen_subject_greys[subject];
    return settings.shade_level;
}

int32_t subject_box_fill(const Settings& settings, const Timetable& t, BoxFill fill, double lighter_percent,
                         int subject) {
    const auto grey = [](int level) { return colour_value({level, level, level}); };
    const int32_t shade = grey(settings.shade_level);
    // The subject is clamped into the colour array's range, so out-of-range numbers read the first
    // or the last entry for both the grey and the colour.
    const size_t s = static_cast<size_t>(std::clamp(subject, 0, int(t.subject_colours.size()) - 1));
    switch (fill) {
    case BoxFill::shade:
        return shade;
    case BoxFill::own_grey:
        return t.chosen_subject_greys[s] != 0 ? grey(t.chosen_subject_greys[s]) : shade;
    case BoxFill::colour:
        break;
    }
    const int32_t colour = t.subject_colours[s];
    // With 50 percent, red 200 gives 300, which is capped at 255, and green 100 gives 150.
    if (lighter_percent < 0 || lighter_percent > 200) lighter_percent = 0;
    if (lighter_percent <= 0) return colour;
    const ColourParts parts = colour_parts(colour);
    const auto lighter = [lighter_percent](int part) {
        return std::min(255, static_cast<int>(round_half_even(part * (1 + lighter_percent / 100))));
    };
    return colour_value({lighter(parts.red), lighter(parts.green), lighter(parts.blue)});
}

// Subject 0 and numbers past subject_count are refused, so both store functions do nothing for
// them.
bool subject_colour_is_kept(const Timetable& t, int subject) { return subject >= 1 && subject <= t.subject_count; }

void store_subject_colour(Session& session, int subject, int32_t value) {
    Timetable& t = session.timetable;
    if (!subject_colour_is_kept(t, subject)) return;
    t.subject_colours[subject] = value;
    t.chosen_subject_colours[subject] = value;
    t.subject_has_colour[subject] = true;
    rebuild_subject_list_text(session.timetable, session.modified);
    // The grid shows the new colour at once.
    call_hook(session.main_window.display);
}

void store_subject_grey(Session& session, int subject, int level) {
    Timetable& t = session.timetable;
    if (!subject_colour_is_kept(t, subject)) return;
    t.chosen_subject_greys[subject] = level;
    t.subject_has_grey[subject] = true;
    // No display hook is called here, unlike store_subject_colour.
    rebuild_subject_list_text(session.timetable, session.modified);
}

// The staff-only mode speaks of activities instead of subjects in all four texts.
SubjectColourTexts subject_colour_texts(bool staff_only) {
    if (staff_only)
        return {QStringLiteral("Verksamhetsfärger"), QStringLiteral("Verksamheter"),
                QStringLiteral("Blanda en färg för vald verksamhet (skärm/utskrift)"),
                QStringLiteral("Välj en gråskala för vald verksamhet (utskrift)")};
    return {QStringLiteral("Ämnesfärger"), QStringLiteral("Ämnen"),
            QStringLiteral("Blanda en färg för valt ämne (skärm/utskrift)"),
            QStringLiteral("Välj en gråskala för valt ämne (utskrift)")};
}
