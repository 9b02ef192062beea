#pragma once

#include "battle/DamageCalculate.h"
#include "battle/EnemyColliderType.h"
#include "battle/EnemyDamageVfx.h"
#include "battle/EnemyState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Forward.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::anim {
struct Material;
}

namespace Brenmar::Battle {

class EnemyController;

// A zone on an enemy's model, on the collider of its own object: a hit zone
// takes the hero's sword and knife once its enemy has reached the battle
// areas; a defence zone is open only while a defence window lists it.
class EnemyDamageCollider : public platform::engine::Component {
public:
    static constexpr char const* ComponentType = "EnemyDamageCollider";
    static constexpr float CriticalDamgeRate = DamageCalculate::CriticalDamgeRate;
    static constexpr float NormalDamageRate = DamageCalculate::NormalDamageRate;

    // A model part recoloured while its zone warns or defends.
    struct ModelPartManager {
        platform::engine::Ref<platform::render::Renderer> modelPart;
        std::shared_ptr<platform::anim::Material const> materialOri;
        std::shared_ptr<platform::anim::Material const> materialDefense;
        std::shared_ptr<platform::anim::Material const> materialWarning;
    };

    // --- Template values
    EnemyColliderType colliderType { EnemyColliderType::Body };
    bool isCriticalCollider { false };
    std::vector<ModelPartManager> defenseParts;

    // --- Set at set-up
    platform::engine::Ref<platform::render::MeshRenderer> colliderColor;

    Battle::EnemyController* EnemyController() const { return m_enemyController.Get(); }
    EnemyColliderType ColliderType() const { return colliderType; }
    bool IsCritical() const { return m_isCritical; }
    // Whether the zone takes part (hits, casts) now.
    bool IsOpen() const;

    void Setup(Battle::EnemyController& enemyController);
    // Switches the zone's collider on or off.
    void SetZoneEnabled(bool enabled);
    void OpenDefenseCollider();
    void CloseDefenseCollider();
    void ChangeMaterial(bool isWarning);
    void ResetMaterial();

    // The hero's swipe: `isForceCritical` is its critical roll, `bonusAttack`
    // its growing bonus. The damage dealt; 0 without a hero or an enemy.
    std::int32_t TakeSwordDamage(platform::engine::Vector3 hitPos, bool isForceCritical, std::int32_t bonusAttack);
    std::int32_t TakeThrowKnifeDamage(platform::engine::Vector3 hitPos);
    std::int32_t TakeDamage(std::int32_t baseDamage, EnemyDamageFlags flg, platform::engine::Vector3 hitPos, bool isCritical);
    static EnemyDamageVfxType GetEnemyDamageVfxType(bool isCritical) { return isCritical ? EnemyDamageVfxType::Critical : EnemyDamageVfxType::Normal; }

    // The template reader ("EnemyDamageCollider": "colliderType" (Body,
    // Head, Defensible, DefensibleDamage), "isCriticalCollider").
    static void RegisterReader(platform::engine::Engine& engine);

private:
    platform::engine::Ref<Battle::EnemyController> m_enemyController;
    bool m_isCritical { false };
};

}
