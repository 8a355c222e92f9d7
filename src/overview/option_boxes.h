#pragma once

#include <QString>
#include <array>
#include <cstdint>

// What the two option panels under the overview list hold, as data: the
// panels show and edit these, and the copying to and from the option arrays
// works on them.

// The list-options panel Picture17.
struct ListOptionBoxes {
    // Check11(0..7): 1 ticked, 0 not.
    std::array<int16_t, 8> Check11{};
    QString Text11;  // "Max lektionslängd (min)"
    QString Text12;  // "Max hål före (min)"
    // Set by visa_ALT: the caption and visibility of the staff-lunch option
    // Check11(7), and which of the cross-timetable options are enabled:
    // Check11(3..5), and Check11(6), Check11(7), Text12 with its label Label19.
    QString Check11_7_caption;
    bool Check11_7_visible = true;
    bool cross_options_enabled = false;
    bool interval_options_enabled = false;
};

// The automatic-placement panel Picture16. Text7 keeps its lines ended by CR LF.
struct PlacementConditionBoxes {
    QString Text9;   // "Lägg mellan" start
    QString Text8;   // ... and end
    QString Text3;   // class lunch window start
    QString Text4;   // ... and end
    QString Text5;   // "Elevlunch, minst" minutes
    QString Text6;   // "Max hål (min)"
    QString Text10;  // "Min rast (min)"
    QString Text7;   // the subjects to place together, one line each
    int16_t Check1 = 0;  // "Lägg ej delade lektioner"
    int16_t Check2 = 0;  // "Lägg ej ämne flera ggr samma dag"
    int16_t Check3 = 0;  // "Lägg alla lekt i ämne/t/na"
    int16_t Check4 = 0;  // "Lägg ej alla dagar i följd"
    int16_t Check5 = 0;  // "Lägg följande ämnen tillsammans"
    int16_t Check7 = 0;  // "Avancerad sökning"
};
