#pragma once

#include <QStringList>

// Keyboard access to the menu bar: each caption gets the first of its letters
// that no caption before it has taken, marked with "&" as Qt shows it
// underlined and opens it with Alt. A literal "&" is doubled; a caption
// without a free letter gets none.
QStringList with_mnemonics(const QStringList& captions);

// The caption without its mnemonic mark: what the user reads.
QString without_mnemonic(const QString& text);
