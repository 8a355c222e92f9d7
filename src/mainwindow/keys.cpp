/*
 * Maps arrow keys held with a modifier to navigation commands, and steps through the saved cross
 * timetables, keeping the position in view.view_list_position.
 */
#include "mainwindow/keys.h"

#include "session/session.h"

#include <algorithm>

KeyCommand key_command(int key, Qt::KeyboardModifiers modifiers) {
    // Any one of Shift, Ctrl or Alt is enough; a plain arrow gives None.
    if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) return KeyCommand::None;
    switch (key) {
    case Qt::Key_Left: return KeyCommand::PreviousEntry;
    case Qt::Key_Right: return KeyCommand::NextEntry;
    case Qt::Key_Up: return KeyCommand::PreviousCrossTimetable;
    case Qt::Key_Down: return KeyCommand::NextCrossTimetable;
    default: return KeyCommand::None;
    }
}

QString step_saved_cross_timetable(Session& session, int step, const QString& view_kind_text) {
    const Settings& s = session.settings;
    int16_t& position = session.view.view_list_position;
    const int count = std::clamp<int>(s.cross_timetable_count, 0, max_cross_timetables);
    // Position 1 stepped back stays 1, and with three saved entries position 3 stepped forward
    // stays 3. With no entries a forward step gives 0, which returns empty below.
    position = static_cast<int16_t>(step < 0 ? std::max(position - 1, 1) : std::min(position + 1, count));
    // From a class, staff or room view the stepped value is dropped and the first saved entry is
    // shown.
    if (view_kind_text == u"Klasser" || view_kind_text == u"Personal" || view_kind_text == session.rooms_word)
        position = 1;
    if (position < 1 || position > max_cross_timetables) return {};
    return s.cross_timetables[position];
}
