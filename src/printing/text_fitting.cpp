/*
 * Shortens text from its end until its width fits share × the printer's page width.
 */
#include "printing/text_fitting.h"

#include "platform/page_surface.h"

QString fit_text_to_printer_share(const PageSurface& printer, const QString& text, double share) {
    const double limit = share * printer.page_width();
    QString head = text;
    while (!head.isEmpty() && printer.text_width(head) > limit) head.chop(1);
    return head;
}
