#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The marking template: what "För markering" in the lesson dialog stored,
// from which marking a time range on the grid draws a new lesson. The numbers
// sit in the lesson table's own columns (1 subject, 6 group code, 8 class
// percent, 9 staff percent); a subject of 0 means there is no template.
struct MarkingTemplate {
    std::array<int16_t, 11> marking_template{};
    QString marking_template_classes;
    QString marking_template_staff;
    QString marking_template_rooms;
    QString marking_template_note;
    QString marking_template_weeks;

    bool operator==(const MarkingTemplate&) const = default;
};
