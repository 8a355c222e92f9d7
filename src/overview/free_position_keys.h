#pragma once

#include "model/collision_index.h"

#include <cstdint>
#include <memory>
#include <vector>

struct Session;

// The keys of the order "Möjliga positioner" kept from one rebuild of
// "Ej utlagda" to the next. A kept key is worked out again only when its
// lesson changed or a changed lesson can meet it (a code or student in
// common, or a block), and all of them when the settings, the lists, the
// students or the collision switches changed.
class FreePositionKeys {
public:
    FreePositionKeys();
    ~FreePositionKeys();

    // Brings the kept keys in step with the session; called as a rebuild begins.
    void begin(Session& session);
    // free_position_key of the lesson, kept or worked out; checks counts the
    // collision checks made.
    int16_t key(Session& session, int lesson, int32_t& checks);

private:
    struct State;
    void forget_all();
    // Forgets the keys of the lessons that the changed lesson can meet.
    void forget_related(const CollisionIndex& index, const CollisionIndex::Lesson& changed);

    // The key of each lesson; none below 0.
    std::vector<int16_t> kept_;
    uint64_t generation_ = 0;
    std::unique_ptr<State> state_;
};

// The session's kept keys, made at the first use.
FreePositionKeys& free_position_keys(Session& session);
