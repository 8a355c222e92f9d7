#pragma once

#include "model/collision_index.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

struct Session;

// has_common_code of lesson of's class text in lesson in's: from the
// collision index's codes when an index is given (it must be in step with
// the class texts) and of's codes are whole, else from the texts.
bool classes_shared(const Timetable& t, const CollisionIndex* index, int of, int in);

// The filters that decide which unplaced lessons the list "Ej utlagda"
// holds, after the object filter, in their order: the active timetable
// (list option 1), lessons without classes, order 4's free positions,
// divided lessons (3), the longest lesson (9), the current week, staff with
// conditions (2), the subject's days in a cross timetable (4, 5, 6) and the
// possible start in the marked interval. Each filter reads what it needs of
// the session once, when the rebuild begins; under order 4 or with a
// marked interval the collision index is held meanwhile, since those
// searches move only the lesson they try.
class UnplacedFilters {
public:
    // Whether lessons lie in the week shown: per lesson (-1 not yet known),
    // and per week text for a lesson with a subject, which depends on
    // nothing else of the lesson.
    struct WeekAnswers {
        std::vector<int8_t> by_lesson;
        std::unordered_map<QString, bool, TextHash, std::equal_to<>> by_text;
    };

    // The view-kind box's text in key form, with work units and work teams
    // expanded; they depend only on that text, the settings and the lists.
    struct ViewTexts {
        QString key;
        QString classes;
        QString staff;
    };

    // With known, the view texts worked out by an earlier filter over the
    // same text, settings and lists.
    explicit UnplacedFilters(Session& session, const ViewTexts* known = nullptr);
    // Not copied: the filters point into themselves.
    UnplacedFilters(const UnplacedFilters&) = delete;
    UnplacedFilters& operator=(const UnplacedFilters&) = delete;
    const ViewTexts& view_texts() const { return view_texts_; }
    // Whether the unplaced lesson is listed. Writes its subject_day_mask, its
    // key under order 4 and its possible start as the filters reach them.
    bool passes(int lesson);
    // The lessons of each subject in lesson order, as the filters would
    // make them; kept by the caller, so that a list brought up to date
    // need not read every lesson. Must outlive the filters.
    void use_subject_lessons(const std::vector<std::vector<int>>& lessons_of_subject) {
        given_subject_lessons_ = &lessons_of_subject;
    }
    // Class codes read from the index, in step with the class texts while
    // the filters run, instead of compared as texts.
    void use_index(const CollisionIndex& index) { index_ = &index; }
    // The answers of in_shown_week, kept by the caller while the lessons'
    // subjects and week texts, the settings and the week shown stay as they
    // are; or taken from the filters after a rebuild.
    void use_week_answers(WeekAnswers& answers) { week_answers_ = &answers; }
    WeekAnswers take_week_answers() { return std::move(own_week_answers_); }

private:
    bool in_active_timetable(int lesson) const;
    bool has_staff_with_conditions(int lesson) const;
    // The days of the lesson's subject for its classes; n the lessons counted.
    int16_t subject_day_mask(int lesson, int& n);
    bool fits_cross_day(int16_t mask, int n) const;
    // is_lesson_in_week for the week shown, worked out once per lesson and week text.
    bool in_shown_week(int lesson);

    Session& session_;
    int order_;
    ViewTexts view_texts_;
    QString active_student_key_;
    bool interval_;
    std::optional<CollisionIndex::Hold> hold_;
    // The lessons of each subject in lesson order, subject after subject,
    // with where each subject's begin, made at the first need; the filters
    // change no lesson's subject.
    std::vector<int> subject_lessons_;
    std::vector<int> subject_starts_;
    const std::vector<std::vector<int>>* given_subject_lessons_ = nullptr;
    const CollisionIndex* index_ = nullptr;
    WeekAnswers own_week_answers_;
    WeekAnswers* week_answers_ = &own_week_answers_;
};
