#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// The kind of an enemy's zone.
enum class EnemyColliderType : std::int32_t {
    Body = 0,
    Head = 1,
    Defensible = 2,
    DefensibleDamage = 3,
};

}
