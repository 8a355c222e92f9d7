/*
 * Chooses a day for each chosen lesson still to search by a depth-first walk over their candidate
 * days. descend puts one weekday per searched lesson into days_, and at full depth evaluate drops
 * combinations the subject-spread rule rejects. It then scores the rest and keeps the places of
 * each strictly better one in best_. run is meant to be called once per object, since best_score_
 * and best_ are never reset.
 */
#include "overview/auto_place_combinations.h"

#include "model/option_arrays.h"
#include "overview/auto_place.h"
#include "session/session.h"

#include <algorithm>
#include <limits>

namespace {

// Below every score: a combination on days busy enough to score under any
// fixed floor is still a combination that fits.
constexpr int no_score_yet = std::numeric_limits<int>::min();

// Exactly two or three consecutive weekdays, Monday-Tuesday to Wednesday-Friday.
bool consecutive_days(DayMask days) {
    // Each mask has a bit 1 << day per day, so 6 is days 1 and 2; a set of four days, or of days
    // with a gap between them, is not listed.
    static constexpr std::array<DayMask, 7> rejected{6, 12, 24, 48, 14, 28, 56};
    return std::find(rejected.begin(), rejected.end(), days) != rejected.end();
}

class CombinationSearch {
public:
    CombinationSearch(const Session& session, const AutoPlaceRequest& request, const AutoPlaceTables& tables,
                      const std::vector<ChosenLesson>& chosen, int searched)
        : t_(session.timetable),
          request_(request),
          tables_(tables),
          chosen_(chosen),
          searched_(searched),
          advanced_(session.settings.auto_conditions[auto_advanced_search] == 1),
          no_consecutive_(session.settings.auto_conditions[auto_no_consecutive_days] == 1),
          days_(chosen.size(), 0) {}

    std::optional<std::vector<LessonPlace>> run() {
        descend(0, 0);
        return best_;
    }

private:
    // The recursion goes searched_ levels deep, so the number of combinations is the product of
    // each lesson's usable days.
    void descend(int position, DayMask used) {
        if (position == searched_) {
            evaluate(used);
            return;
        }
        const ChosenLesson& c = chosen_[position];
        for (int day = first_weekday; day <= last_weekday; ++day) {
            const DayMask bit = static_cast<DayMask>(1u << day);
            // A start of 0 means the day has no candidate; days the subject set already uses, or
            // that an earlier lesson of this combination took, are skipped, so each lesson stands
            // on its own day.
            if (c.candidate_start[day] == 0 || ((tables_.existing_days | used) & bit)) continue;
            days_[position] = day;
            descend(position + 1, used | bit);
        }
    }

    bool rejected() const {
        if (!no_consecutive_) return false;
        for (int k = 1; k <= request_.autoplace_subject_count; ++k) {
            const int subject = request_.autoplace_subjects[k];
            // Subjects outside the table range are ignored instead of indexing subject_days out of
            // bounds.
            if (subject < 0 || subject > block_subject) continue;
            DayMask days = tables_.subject_days[subject];
            for (int i = 0; i < searched_; ++i)
                if (t_.lesson_table[chosen_[i].lesson][col_subject] == subject)
                    days |= static_cast<DayMask>(1u << days_[i]);
            // Bit 0, the day of unplaced lessons, is removed first, so an unplaced lesson never
            // counts as a day of the subject.
            if (consecutive_days(days & ~DayMask{1})) return true;
        }
        return false;
    }

    int score(DayMask used) const {
        const DayMask days = tables_.existing_days | used;
        int total = 0;
        for (int v = first_weekday; v <= last_weekday; ++v)
            if (days & (1u << v)) total += 2 * tables_.class_balance[v] + tables_.staff_balance[v];
        if (advanced_)
            for (int i = 0; i < searched_; ++i) total -= 2 * chosen_[i].best_penalty[days_[i]];
        return total;
    }

    void evaluate(DayMask used) {
        if (rejected()) return;
        // The fixed places alone are taken as they are.
        if (searched_ > 0) {
            const int total = score(used);
            // Only a strictly higher score replaces the best, so of equal scores the first reached
            // is kept, with earlier days tried first for earlier lessons.
            if (total <= best_score_) return;
            best_score_ = total;
        }
        std::vector<LessonPlace> places;
        for (std::size_t i = 0; i < chosen_.size(); ++i) {
            const LessonRow& row = t_.lesson_table[chosen_[i].lesson];
            // Searched lessons take their candidate start on the chosen day; the rest keep the day
            // and start from their row.
            if (static_cast<int>(i) < searched_)
                places.push_back({static_cast<int16_t>(days_[i]),
                                  static_cast<int16_t>(chosen_[i].candidate_start[days_[i]])});
            else
                places.push_back({row[col_day], row[col_start]});
        }
        best_ = std::move(places);
    }

    const Timetable& t_;
    const AutoPlaceRequest& request_;
    const AutoPlaceTables& tables_;
    const std::vector<ChosenLesson>& chosen_;
    int searched_;
    bool advanced_;
    bool no_consecutive_;
    // The day chosen for each searched lesson on the current path; entries from searched_ onward
    // stay 0.
    std::vector<int> days_;
    int best_score_ = no_score_yet;
    std::optional<std::vector<LessonPlace>> best_;
};

}  // namespace

std::optional<std::vector<LessonPlace>> best_combination(const Session& session, const AutoPlaceRequest& request,
                                                         const AutoPlaceTables& tables,
                                                         const std::vector<ChosenLesson>& chosen, int searched) {
    return CombinationSearch(session, request, tables, chosen, searched).run();
}
