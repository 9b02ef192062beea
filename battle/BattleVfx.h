#pragma once

#include "battle/EnemyDamageVfx.h"
#include "battle/EnemyDefendedType.h"
#include "foundation/ResourceLoader.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "foundation/inhouse/VfxFinishType.h"
#include "net/QuestEndType.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brenmar::Battle {

class EnemyVfxDamageTextController;
class SkillCutinAnimationController;
class SkillVfxController;

// The battle scene's one maker of effects: in the field, on the battle UI or
// under the dice root, from the battle's pools first where there are pools.
// A reused pool member is only switched on: it keeps its own finish type
// (Inacitve) and goes back to its pool when it ends; an extra one made when
// the pool is busy takes the caller's finish type. Callers place what they
// get. A scene singleton; the static makers give none without an instance
// or a template.
class BattleVfx : public Pellorin::SingletonSceneBehaviour<BattleVfx> {
public:
    using SceneObject = platform::engine::SceneObject;
    using Vector3 = platform::engine::Vector3;
    using FinishType = Pellorin::VfxFinishType;

    platform::engine::Ref<SceneObject> vfxFiledRoot;
    platform::engine::Ref<SceneObject> vfxMneuRoot;
    platform::engine::Ref<SceneObject> vfxDiceRoot;
    platform::engine::Ref<SkillCutinAnimationController> skillSingleCutin;
    platform::engine::Ref<SkillCutinAnimationController> skillDoubleCutin;

    // A copy of `prefab` on the UI root (isMenu) or in the field.
    template<typename T>
    T* CreateVfx(ObjectTemplatePtr const& prefab, bool isMenu, std::optional<Vector3> position = {})
    {
        return CreateVfx<T>(prefab, (isMenu ? vfxMneuRoot : vfxFiledRoot).Get(), position);
    }
    // A copy of `prefab` under `parent`, placed locally; a plain object is
    // moved to `position` when one is given. None with a log line when the
    // template is missing or lacks a T.
    template<typename T>
    T* CreateVfx(ObjectTemplatePtr const& prefab, SceneObject* parent, std::optional<Vector3> position = {})
    {
        auto* object = Instantiate(prefab, parent);
        if (!object)
            return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            if (position)
                object->GetTransform().SetPosition(*position);
            return object;
        } else {
            auto* component = object->GetComponent<T>();
            if (!component)
                Discard(*object, "its template lacks the effect's component");
            return component;
        }
    }
    // A skill effect from its template, in the field and switched on.
    static SkillVfxController* CreateVfx(ObjectTemplatePtr const& skillTemplate);

    static SkillVfxController* CreateSkillVfx(std::string_view assetId, FinishType finishType, std::optional<Vector3> position = {});
    static SceneObject* CreateDamageVfx(EnemyDamageVfxType type, FinishType finishType, std::optional<Vector3> position = {});
    static SceneObject* CreateThrowKnifeVfx(FinishType finishType, std::optional<Vector3> position = {});
    static SceneObject* CreateCriticalTextVfx(FinishType finishType, std::optional<Vector3> position = {});
    static EnemyVfxDamageTextController* CreateEnemyDamageTextVfx(
        std::int32_t value, FinishType finishType, std::optional<platform::engine::Vector2> position = {});
    static SkillVfxController* CreateSkillHealVfx();
    static SkillVfxController* CreateEnemySkillVfx(std::string_view assetId, FinishType finishType, std::optional<Vector3> position = {});
    static SceneObject* CreateFlickSordVfx(std::optional<Vector3> position = {});
    // Lent for its life: once over it is switched off and started again for a later hit, so keep no handle to it.
    static SceneObject* CreateHitVfx(std::optional<Vector3> position = {});
    static SceneObject* CreateAdversityAura(SceneObject* parent);
    static platform::anim::Animator* CreateDiceVfx(int index);
    static SceneObject* CreateEnemyAttackDefended(EnemyDefendedType type);
    static SceneObject* CreateEnemyAttackDefendedText(EnemyDefendedType type);
    static platform::anim::Animator* CreateResultVfx(Net::QuestEndType endType);

    // The animator (when given) and every particle system under its object
    // or `object` run on unscaled time.
    void OnEnableUnscaledTime(platform::anim::Animator* animator, SceneObject* object);
    // The size of the rectangle that holds the UI root; zero without one.
    static platform::engine::Vector2 MenuRootSize();
    // The single cut-in, or the double one with a second picture; each
    // picture is the cached standing picture of that id.
    static void OnPlaySkillCutin(std::string_view assetId, std::function<void()> completion, std::optional<std::string_view> doubleAssetId = {});

protected:
    void OnCreate() override;

private:
    SceneObject* Instantiate(ObjectTemplatePtr const& prefab, SceneObject* parent);
    static void Discard(SceneObject& object, std::string_view why);
    // Sets the finish type of the object's auto-destroy, when it has one.
    static void SetFinishType(SceneObject& object, FinishType finishType);
    // A new skill effect in the field with `finishType`, switched on.
    static SkillVfxController* NewSkillEffect(ObjectTemplatePtr const& prefab, FinishType finishType, std::optional<Vector3> position);
    // A defence mark in the field, or its text on the UI, on unscaled time.
    static SceneObject* CreateDefended(EnemyDefendedType type, bool isText);
    // A pooled effect when one is free, else a new one with `finishType`
    // (given a particle auto-destroy when it has none and `ensureLifetime`);
    // switched on.
    static SceneObject* PooledOrNew(SceneObject* pooled, ObjectTemplatePtr const& prefab, bool isMenu, FinishType finishType,
        std::optional<Vector3> position, bool ensureLifetime = true);
    // A hit effect in the field: one that is over, started again, else a new one.
    SceneObject* HitEffect(std::optional<Vector3> position);

    struct LocalPlace {
        Vector3 position {};
        platform::engine::Quaternion rotation {};
        Vector3 scale { 1.0f, 1.0f, 1.0f };
    };
    std::vector<platform::engine::Ref<SceneObject>> m_hitEffects;
    // Where a new hit effect stands under the field root before it is placed.
    LocalPlace m_hitStart;
};

}
