#pragma once

#include <QString>
#include <functional>

// Captions written with a word broken at a line end ("Veckovis schema-
// läggning"): where the caption has room on one line the word is joined
// ("schemaläggning"), otherwise it is broken across two lines after its
// hyphen. Never "schema- läggning" on one line.

// The caption for a box of the given width (pixels); width_of measures a
// line in the box's font. Only the first "- " of the caption breaks a word.
QString fit_broken_word(const QString& caption, int width, const std::function<int(const QString&)>& width_of);
