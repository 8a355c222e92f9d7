/*
 * Lays out the staff allocation printouts on a PageSurface, with positions as fractions of the
 * page. The frame holds the surface, the session for the heading's school name, year and date, and
 * a page counter. print_first_heading sets the counter to 1 and new_page raises it, so the heading
 * comes before any continuation page. run_allocation_printout opens the printer, hands it to a
 * print function, and then ends or abandons the document.
 */
#include "allocation/allocation_print_frame.h"

#include "output/text_fitting.h"
#include "platform/page_surface.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

const QString print_font = QStringLiteral("Times New Roman");

}  // namespace

AllocationPrintFrame::AllocationPrintFrame(PageSurface& printer, const Session& session, QString page_label)
    : printer_(printer), session_(session), page_label_(std::move(page_label)) {}

int AllocationPrintFrame::across(double fraction) const {
    // Rounded to the nearest twip: with a page 12006 wide, 0.10 gives 1200.6, so the result is
    // 1201.
    return static_cast<int>(std::nearbyint(fraction * printer_.page_width()));
}

int AllocationPrintFrame::down(double fraction) const {
    return static_cast<int>(std::nearbyint(fraction * printer_.page_height()));
}

bool AllocationPrintFrame::below(double fraction) const {
    return printer_.current_y() > fraction * printer_.page_height();
}

void AllocationPrintFrame::move_to_x(double fraction) { printer_.set_current_x(across(fraction)); }

void AllocationPrintFrame::print_first_heading(const QString& title) {
    printer_.set_font_name(print_font);
    printer_.set_font_bold(false);
    printer_.set_font_size(12);
    move_to_x(0.10);
    printer_.set_current_y(down(0.03));
    printer_.print(session_.settings.school_name);
    move_to_x(0.10);
    printer_.set_font_size(10);
    printer_.print(session_.clock.today().toString(QStringLiteral("dd-MM-yyyy")));
    printer_.print_line();
    move_to_x(0.10);
    printer_.set_font_size(14);
    printer_.print(QStringLiteral("Tjänstefördelning ") + session_.settings.school_year);
    move_to_x(0.10);
    printer_.print(title);
    printer_.set_font_size(10);
    // The numbering starts again here, so the first page that new_page makes is numbered 2.
    page_number_ = 1;
}

void AllocationPrintFrame::new_page() {
    printer_.new_page();
    printer_.set_current_y(down(0.03));
    move_to_x(0.10);
    ++page_number_;
    printer_.print(QStringLiteral("Tjänstefördelning ") + session_.settings.school_year);
    move_to_x(0.10);
    printer_.print(page_label_ + QLatin1Char(' ') + QString::number(page_number_));
    printer_.print_line();
}

void AllocationPrintFrame::print_right_aligned(const QString& text, double fraction, bool line_end) {
    printer_.print_flush_right(text, across(fraction), line_end);
}

QString AllocationPrintFrame::fit(const QString& text, double share) const {
    return fit_text_to_printer_share(printer_, text, share);
}

QStringList AllocationPrintFrame::wrapped_column(QString text, double width) const {
    const double limit = width * printer_.page_width();
    QStringList pieces;
    do {
        QString rest;
        // Each pass takes one piece off the front and passes the rest to the next. The loop ends
        // once nothing is left, so an empty text still gives one empty piece.
        const int text_width = printer_.text_width(text);
        if (text_width > limit) {
            // As many characters as fit at the text's average width, broken
            // at the last blank among them, or inside the word when none.
            const int k = std::max(1, static_cast<int>(text.size() * limit / text_width));
            // Example: 30 characters that are 300 wide, with a limit of 100, give k = 10. A blank
            // at index 6 sets blank = 7, so the piece is the first six characters and the rest
            // starts after the blank. With no blank, the piece is the first ten characters.
            int blank = -1;
            for (int p = std::min<int>(k, text.size()); p >= 1 && blank < 0; --p)
                if (text[p - 1] == QLatin1Char(' ')) blank = p;
            const int cut = blank > 0 ? blank - 1 : k;
            rest = text.mid(blank > 0 ? blank : k).trimmed();
            text = text.left(cut);
        }
        pieces << text;
        text = rest;
    } while (!text.isEmpty());
    return pieces;
}

void AllocationPrintFrame::print_wrapped_column(QString text, double left, double width) {
    for (const QString& piece : wrapped_column(std::move(text), width)) {
        if (printer_.failed()) return;
        move_to_x(left);
        printer_.print(piece);
    }
}

bool AllocationPrintFrame::fits(int lines) const {
    // Example with H = 16000 and a line height of 200, from y = 14000: three lines reach 14600,
    // which is within 15040, so they fit; eight lines reach 15600, so they don't.
    return printer_.current_y() + lines * printer_.line_height() <= 0.94 * printer_.page_height();
}

void run_allocation_printout(Session& session, bool has_posts, const QString& title, const QString& empty_text,
                             void (*print)(const Session&, PageSurface&)) {
    if (!has_posts) {
        session.dialogs.message(empty_text, title, MessageIcon::Information);
        return;
    }
    std::unique_ptr<PageSurface> printer = session.windows.open_printer(session.current_printer, title);
    // The cause follows on a line of its own: a PDF file that could not be
    // written is named with the reason.
    QString cause = QStringLiteral("Skrivaren kunde inte öppnas.");
    if (printer) {
        // The printouts break their pages themselves, each with its heading.
        printer->set_auto_new_page(false);
        print(session, *printer);
        // Success needs a surface that has not failed and a document that ends. Otherwise the
        // surface's error text, which may be empty, replaces the cause, and the document is
        // abandoned.
        if (!printer->failed() && printer->end_document()) return;
        cause = printer->error_text();
        printer->abort();
    }
    QString text = QStringLiteral("Fel vid utskrift.");
    // The cause is added on its own line only when there is one.
    if (!cause.isEmpty()) text += QStringLiteral("\r\n") + cause;
    session.dialogs.message(text, title, MessageIcon::Exclamation);
}
