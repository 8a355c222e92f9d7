/*
 * Keeps a copy of what the last reading of the allocation files wrote, and writes that copy back
 * when the same files are read again against the same basis. keep takes plain copies, restore
 * writes them back through renew_copy with one shared TextHolds, and forget drops them.
 */
#include "model/kept_allocation_reading.h"

#include "model/text_holds.h"
#include "model/timetable.h"

#include <utility>

bool KeptAllocationReading::restore(Timetable& t, Settings& settings) {
    last_read_kept_ = true;
    copy_staff_allocation(allocation_, t);
    TextHolds holds;
    // The one TextHolds gathers the holds of every text copied below, staff conditions and work
    // units alike.
    for (std::size_t staff = 0; staff < staff_conditions_.size(); ++staff)
        renew_copy(staff_conditions_[staff], t.staff_conditions[staff], holds);
    for (std::size_t unit = 0; unit < work_units_.size(); ++unit) {
        renew_copy(work_units_[unit].name, settings.work_units[unit].name, holds);
        renew_copy(work_units_[unit].members, settings.work_units[unit].members, holds);
    }
    settings.work_unit_count = work_unit_count_;
    return filled_;
}

void KeptAllocationReading::keep(Basis basis, Files files, const Timetable& t, const Settings& settings,
                                 bool filled) {
    kept_ = true;
    last_read_kept_ = false;
    basis_ = std::move(basis);
    files_ = std::move(files);
    // Texts just read share nothing with those kept before: a plain copy.
    allocation_ = static_cast<const StaffAllocation&>(t);
    staff_conditions_ = t.staff_conditions;
    work_units_ = settings.work_units;
    work_unit_count_ = settings.work_unit_count;
    filled_ = filled;
}

// work_unit_count_ and filled_ are left as they are, but with kept_ false holds answers false for
// any basis.
void KeptAllocationReading::forget() {
    kept_ = false;
    last_read_kept_ = false;
    basis_ = {};
    files_ = {};
    clear_staff_allocation(allocation_);
    staff_conditions_ = {};
    work_units_ = {};
}
