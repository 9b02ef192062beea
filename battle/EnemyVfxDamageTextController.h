#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace Brenmar::Battle {

// A damage number shown over an enemy.
class EnemyVfxDamageTextController : public platform::engine::Component {
public:
    platform::engine::Ref<platform::ui::Text> textDamage;

    // The number with thousands separators.
    EnemyVfxDamageTextController& Setup(std::int32_t value);
};

}
