#pragma once

#include "model/allocation_model.h"
#include "model/entity_lists.h"
#include "model/settings.h"

#include <QByteArray>
#include <array>

struct Timetable;

// What the last reading of the allocation files wrote (the allocation, the
// staff conditions and the work units) and what it read, so that reading the
// same files again against the same lists and settings (opening the set that
// is open) copies what it wrote instead of reading the files and filling the
// derived columns once more; the result is the same in every member.
class KeptAllocationReading {
public:
    // What a reading reads besides its files: the lists and the settings as
    // they stand when it begins, and whether it fills the derived columns.
    struct Basis {
        EntityLists lists;
        Settings settings;
        bool fill = false;
        bool operator==(const Basis&) const = default;
    };
    // The staff and the subject allocation file as a reading found them.
    struct Files {
        bool staff_opened = false;
        QByteArray staff;
        bool subject_opened = false;
        QByteArray subject;
        bool operator==(const Files&) const = default;
    };

    // Whether a reading of the files against the basis wrote what is kept.
    bool holds(const Basis& basis, const Files& files) const {
        return kept_ && files_ == files && basis_ == basis;
    }
    // Writes what the kept reading wrote, as the reading in hand; returns
    // whether it filled the derived columns. A text the program did not
    // change since is the kept one already and is left as it is.
    bool restore(Timetable& timetable, Settings& settings);
    // Keeps what the reading in hand, of the files against the basis, wrote.
    void keep(Basis basis, Files files, const Timetable& timetable, const Settings& settings, bool filled);
    // Keeps nothing, for a reading in hand that is not to be kept.
    void forget();
    // Whether the last reading was taken from what was kept.
    bool last_read_kept() const { return last_read_kept_; }

private:
    bool kept_ = false;
    bool last_read_kept_ = false;
    Basis basis_;
    Files files_;
    StaffAllocation allocation_;
    std::array<QString, max_staff + 1> staff_conditions_{};
    std::array<WorkGroup, max_work_groups + 1> work_units_{};
    int16_t work_unit_count_ = 0;
    bool filled_ = false;
};
