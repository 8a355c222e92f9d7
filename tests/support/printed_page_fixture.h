#pragma once

#include "model/text_rules.h"
#include "printing/timetable_print_job.h"
#include "support/test_session.h"

// A print job's state on the recording page surface (characters 6 × points
// wide, lines 20 × points high), laid out for the settings' school day.
struct PrintedPageFixture : TestSession {
    Settings& settings = session.settings;
    Timetable& t = session.timetable;
    RecordingPageSurface page;
    TimetablePrintJob job;
    TimetablePrintSections sections;
    PrintJobContext context{t, settings, session.dialogs, session.group_lists, job, page, sections};

    PrintedPageFixture() { lay_out(false); }

    void lay_out(bool landscape, bool cross = false, int extra_columns = 0) {
        page.set_orientation(landscape ? PageOrientation::landscape : PageOrientation::portrait);
        job.choices.landscape = landscape;
        job.cross_layout = cross;
        job.extra_columns = extra_columns;
        job.layout = compute_printed_page_layout(page.page_width(), page.page_height(), landscape,
                                                 settings.day_start, settings.day_end, settings.days_per_week,
                                                 cross);
    }

    // The texts printed on a page, in order.
    QStringList texts(int page_number = 1) const {
        QStringList all;
        for (const PrintedText& text : page.record().page_texts(page_number)) all << text.text;
        return all;
    }
};

// A length rounded as the pages round it: halves to the even neighbour.
inline int rounded(double value) { return static_cast<int>(round_half_even(value)); }
