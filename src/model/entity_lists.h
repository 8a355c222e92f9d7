#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "model/fixed_tables.h"

// The subject, class, staff and room lists of a timetable: the list texts
// as the user wrote them, and the entry arrays parsed from them (index 0 holds
// no entry; subject index 500 is the block "SPÄRR").

constexpr int max_subjects = 499;
constexpr int block_subject = 500;
constexpr int max_classes = 100;
constexpr int max_staff = 200;
constexpr int max_rooms = 100;

struct EntityLists {
    QString subject_list_text;
    QString class_list_text;
    QString staff_list_text;
    QString room_list_text;

    int16_t subject_count = 0;
    std::array<QString, block_subject + 1> subject_designations{};
    std::array<QString, block_subject + 1> subject_designations_as_written{};
    std::array<QString, block_subject + 1> subject_full_names{};
    std::array<int32_t, block_subject + 1> chosen_subject_colours{};
    std::array<int32_t, block_subject + 1> subject_colours = fixed_tables().default_subject_colours;
    std::array<int32_t, block_subject + 1> chosen_subject_greys{};
    std::array<int16_t, block_subject + 1> subject_kinds{};
    std::array<int16_t, block_subject + 1> subject_no_collision_check{};

    int16_t class_count = 0;
    std::array<QString, max_classes + 1> class_designations{};
    std::array<QString, max_classes + 1> class_designations_as_written{};
    std::array<QString, max_classes + 1> class_descriptions{};

    int16_t staff_count = 0;
    std::array<QString, max_staff + 1> staff_signatures{};
    std::array<QString, max_staff + 1> staff_signatures_as_written{};
    std::array<QString, max_staff + 1> staff_names{};
    std::array<int16_t, max_staff + 1> staff_service_minutes{};
    std::array<QString, max_staff + 1> staff_conditions{};

    int16_t room_count = 0;
    std::array<QString, 2 * max_rooms + 1> room_designations{};
    std::array<QString, 2 * max_rooms + 1> room_designations_as_written{};
    std::array<QString, 2 * max_rooms + 1> room_descriptions{};

    int16_t list_truncated = 0;
    int16_t current_subject = 0;
    int16_t current_class = 0;
    int16_t current_staff = 0;
    int16_t current_room = 0;

    bool operator==(const EntityLists&) const = default;
};
