#pragma once

#include <QString>
#include <QStringList>

class PageSurface;
struct Session;

// The page frame that both staff allocation printouts share: positions as
// fractions of the page's width W and height H, the first-page heading, the
// continuation pages with their label and number, right alignment, cutting
// and wrapping into columns.
class AllocationPrintFrame {
public:
    AllocationPrintFrame(PageSurface& printer, const Session& session, QString page_label);

    // Times New Roman, never bold: the school name, today's date as
    // dd-mm-yyyy, an empty line, "Tjänstefördelning " with the school year
    // and the title word; then 10 points for the rest.
    void print_first_heading(const QString& title);
    // A continuation page: the title line, the page label with its number
    // and an empty line, in 10 points.
    void new_page();

    // Positions in twips from fractions of the page.
    int across(double fraction) const;
    int down(double fraction) const;
    // Whether the current position lies further down than fraction × H.
    bool below(double fraction) const;

    void move_to_x(double fraction);
    // Prints text so that it ends at fraction × W.
    void print_right_aligned(const QString& text, double fraction, bool line_end = false);
    // The longest head of text that fits into share × W.
    QString fit(const QString& text, double share) const;
    // Prints text into the column from left × W, broken at blanks into
    // pieces of about width × W, each ending with a line end; a word wider
    // than the column is broken inside it. An empty text prints one empty line.
    void print_wrapped_column(QString text, double left, double width);
    // The pieces print_wrapped_column prints text as.
    QStringList wrapped_column(QString text, double width) const;
    // Whether that many lines fit above the page's last line (0.94 × H)
    // from the current position: a post is kept on one page.
    bool fits(int lines) const;

    int page_number() const { return page_number_; }
    PageSurface& printer() { return printer_; }

private:
    PageSurface& printer_;
    const Session& session_;
    QString page_label_;
    int page_number_ = 1;
};

// Prints one allocation printout: shows "nothing to print" with the title
// when the grid has no posts, opens the current printer, runs print and
// ends the document; a failure shows "Fel vid utskrift." with the title and
// abandons the document.
void run_allocation_printout(Session& session, bool has_posts, const QString& title, const QString& empty_text,
                             void (*print)(const Session&, PageSurface&));
