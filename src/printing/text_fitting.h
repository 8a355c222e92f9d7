#pragma once

#include <QString>

class PageSurface;

// The longest head of text that fits into share × the page's width on the
// printer, in its current font: characters are dropped from the end until
// it fits (an empty text always fits).
QString fit_text_to_printer_share(const PageSurface& printer, const QString& text, double share);
