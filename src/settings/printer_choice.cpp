/*
 * "OK" of the printer choice checks the list before the selection, so an empty list is reported
 * even when a row index is given; only a selection inside the list changes the current printer.
 */
#include "settings/printer_choice.h"

#include "session/session.h"

QString no_printer_text() {
    return QStringLiteral("Ingen skrivare är installerad. Utskrifterna sparas i stället som PDF-filer.");
}

bool choose_printer(Session& session, const QStringList& listed, int selected) {
    const QString title = QStringLiteral("Välj skrivare");
    if (listed.isEmpty()) {
        session.dialogs.message(QStringLiteral("Ingen skrivare funnen."), title, MessageIcon::Exclamation);
        return false;
    }
    // An index out of range is treated the same as no selection.
    if (selected < 0 || selected >= listed.size()) {
        session.dialogs.message(QStringLiteral("Markera först en skrivare i listan."), title,
                                MessageIcon::Exclamation);
        return false;
    }
    session.current_printer = listed[selected];
    return true;
}
