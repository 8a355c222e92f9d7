#include "model/kept_allocation_reading.h"

#include "model/text_holds.h"
#include "model/timetable.h"

#include <utility>

namespace {

// Makes each text of into a copy of the one in from at its place, leaving
// those that share its storage already.
template <class Texts>
void copy_texts(const Texts& from, Texts& into) {
    for (std::size_t at = 0; at < from.size(); ++at)
        if (!shares_storage(from[at], into[at])) into[at] = from[at];
}

void copy_work_units(const std::array<WorkGroup, max_work_groups + 1>& from,
                     std::array<WorkGroup, max_work_groups + 1>& into) {
    for (std::size_t at = 0; at < from.size(); ++at) {
        if (!shares_storage(from[at].name, into[at].name)) into[at].name = from[at].name;
        if (!shares_storage(from[at].members, into[at].members)) into[at].members = from[at].members;
    }
}

}  // namespace

bool KeptAllocationReading::restore(Timetable& t, Settings& settings) {
    last_read_kept_ = true;
    copy_staff_allocation(allocation_, t);
    copy_texts(staff_conditions_, t.staff_conditions);
    copy_work_units(work_units_, settings.work_units);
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

void KeptAllocationReading::forget() {
    kept_ = false;
    last_read_kept_ = false;
    basis_ = {};
    files_ = {};
    clear_staff_allocation(allocation_);
    staff_conditions_ = {};
    work_units_ = {};
}
