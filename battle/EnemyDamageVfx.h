#pragma once

#include "foundation/ResourceLoader.h"

#include <cstdint>

namespace Brenmar::Battle {

enum class EnemyDamageVfxType : std::int32_t {
    Normal = 0,
    Critical = 1,
};

// The hit spark template of one kind of hit.
struct EnemyDamageVfx {
    EnemyDamageVfxType type = EnemyDamageVfxType::Normal;
    ObjectTemplatePtr goVfx;
};

}
