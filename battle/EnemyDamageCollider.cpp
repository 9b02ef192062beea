/*
 * Turns the hero's sword or knife hit on one zone into damage on the enemy that owns it, and
 * switches the zone's collider and the materials of its model parts. Setup comes first: it stores
 * the enemy and the shape renderer that later calls read, and leaves the zone closed. The sword
 * and knife entries settle the critical and the base damage, then both pass through TakeDamage,
 * which scales the damage, hands it to the enemy and plays the spark and the sound.
 */
#include "battle/EnemyDamageCollider.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BattleVfx.h"
#include "battle/EnemyController.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace Brenmar::Battle {

namespace {

// A part without a renderer, or a null material, is skipped and keeps its present look.
void SetMaterial(EnemyDamageCollider::ModelPartManager const& part, std::shared_ptr<platform::anim::Material const> const& material)
{
    if (auto* renderer = part.modelPart.Get(); renderer && material)
        renderer->SetSharedMaterial(material);
}

}

// Asks the collider itself, so no flag here can fall out of step with it; an object without a
// collider counts as closed.
bool EnemyDamageCollider::IsOpen() const
{
    auto const* collider = Object().GetComponent<platform::physics::Collider>();
    return collider && collider->IsLive();
}

void EnemyDamageCollider::Setup(Battle::EnemyController& enemyController)
{
    m_enemyController = &enemyController;
    colliderColor = Object().GetComponent<platform::render::MeshRenderer>();
    // Must follow the renderer lookup: closing hides the shape through colliderColor, and would
    // skip that while it is still empty.
    CloseDefenseCollider();
}

void EnemyDamageCollider::SetZoneEnabled(bool enabled)
{
    if (auto* collider = Object().GetComponent<platform::physics::Collider>())
        collider->SetEnabled(enabled);
}

void EnemyDamageCollider::OpenDefenseCollider()
{
    for (auto const& part : defenseParts)
        SetMaterial(part, part.materialDefense);
    SetZoneEnabled(true);
}

void EnemyDamageCollider::CloseDefenseCollider()
{
    ResetMaterial();
    // The zone's shape is never drawn.
    if (auto* shape = colliderColor.Get())
        shape->SetEnabled(false);
    SetZoneEnabled(false);
}

// Only recolours. The collider keeps its state, so a warning by itself does not open the zone.
void EnemyDamageCollider::ChangeMaterial(bool isWarning)
{
    for (auto const& part : defenseParts)
        SetMaterial(part, isWarning ? part.materialWarning : part.materialDefense);
}

void EnemyDamageCollider::ResetMaterial()
{
    for (auto const& part : defenseParts)
        SetMaterial(part, part.materialOri);
}

std::int32_t EnemyDamageCollider::TakeSwordDamage(platform::engine::Vector3 hitPos, bool isForceCritical, std::int32_t bonusAttack)
{
    auto* enemy = m_enemyController.Get();
    auto const* hero = BattleManager::IsValid() ? BattleManager::Instance()->hero->Stats() : nullptr;
    // Leaves before m_isCritical is written, so IsCritical() goes on reporting the last hit that
    // counted.
    if (!enemy || !hero)
        return 0;
    bool const isAuto = BattleManager::IsAutoBattle();
    m_isCritical = DamageCalculate::IsSwordHitCritical(isAuto, colliderType == EnemyColliderType::Head, isForceCritical, isCriticalCollider);
    std::int32_t const base = DamageCalculate::GetPlayerToEnemySwordDamage(*enemy, isAuto, bonusAttack, *hero);
    return TakeDamage(base, m_isCritical ? EnemyDamageFlags::CriticalPlayerSword : EnemyDamageFlags::PlayerSword, hitPos, m_isCritical);
}

std::int32_t EnemyDamageCollider::TakeThrowKnifeDamage(platform::engine::Vector3 hitPos)
{
    auto* enemy = m_enemyController.Get();
    auto const* hero = BattleManager::IsValid() ? BattleManager::Instance()->hero->Stats() : nullptr;
    if (!enemy || !hero)
        return 0;
    // The hero's stats take part in this choice, where the sword is given a forced critical
    // instead.
    m_isCritical = DamageCalculate::IsKnifeHitCritical(BattleManager::IsAutoBattle(), colliderType == EnemyColliderType::Head, isCriticalCollider, *hero);
    std::int32_t const base = DamageCalculate::GetPlayerToEnemyThrowKnifeDamage(*enemy, *hero);
    return TakeDamage(base, m_isCritical ? EnemyDamageFlags::CriticalKnife : EnemyDamageFlags::PlayerKnife, hitPos, m_isCritical);
}

std::int32_t EnemyDamageCollider::TakeDamage(std::int32_t baseDamage, EnemyDamageFlags flg, platform::engine::Vector3 hitPos, bool isCritical)
{
    // The result is the scaled damage, not the HP lost: a hit of 300 on an enemy with 10 HP still
    // returns 300.
    std::int32_t const damage = DamageCalculate::GetHitDamage(baseDamage, isCritical);
    if (auto* enemy = m_enemyController.Get())
        enemy->TakeDamage(damage, flg, colliderType == EnemyColliderType::DefensibleDamage);
    BattleVfx::CreateDamageVfx(GetEnemyDamageVfxType(isCritical), BattleVfx::FinishType::Destory, hitPos);
    Audio::AudioManager::OnPlaySE(BattleResource::GetAudioClipEnemyDamage(m_isCritical));
    return damage;
}

void EnemyDamageCollider::RegisterReader(platform::engine::Engine& engine)
{
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    // A second call finds the reader in place and changes nothing.
    if (readers.Find(ComponentType))
        return;
    readers.Register(ComponentType, [](platform::engine::SceneObject& object, boost::json::object const& fields, platform::assets::TemplateContext&) {
        using platform::assets::TemplateFields;
        auto& zone = object.AddComponent<EnemyDamageCollider>();
        // The chosen position is cast straight to the enum, so the names must stay in the order of
        // its values.
        zone.colliderType = static_cast<EnemyColliderType>(TemplateFields::Choice(fields, "colliderType",
            { "Body", "Head", "Defensible", "DefensibleDamage" }, static_cast<int>(EnemyColliderType::Body)));
        zone.isCriticalCollider = TemplateFields::Bool(fields, "isCriticalCollider", false);
    });
}

}
