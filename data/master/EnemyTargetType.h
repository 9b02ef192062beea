#pragma once

#include <cstdint>

namespace Brenmar::Battle {

// Which enemies a skill may hit.
enum class EnemyTargetType : std::int32_t {
    EnemyAll = 0,
    BossEnemyOnly = 1,
    NormalEnemyOnly = 2,
    MySelf = 3,
};

}
