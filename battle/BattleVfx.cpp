/*
 * Creates the battle's effects from the templates that BattleResource supplies. The static Create
 * methods go through the scene's one BattleVfx and give null when it or the template is missing,
 * so callers must check the result. Several kinds first ask BattleResource for an effect that can
 * be used again, while hit effects are kept in a list here. Effects for blocked attacks and the
 * battle's result run on unscaled time, so they still move while the battle is paused. Skill
 * cut-ins are passed on to the scene's cut-in controllers.
 */
#include "battle/BattleVfx.h"

#include "battle/BattleResource.h"
#include "battle/BattleTemplateComponents.h"
#include "battle/EnemyVfxDamageTextController.h"
#include "battle/SkillCutinAnimationController.h"
#include "battle/SkillVfxController.h"
#include "foundation/inhouse/ParticleAutodestruct.h"
#include "foundation/inhouse/VfxAutodestructBase.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"

namespace Brenmar::Battle {

using platform::engine::SceneObject;

void BattleVfx::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    // The readers must be known before the first effect is built, since the templates name battle
    // components.
    BattleTemplateComponents::Register(GetEngine());
}

SceneObject* BattleVfx::Instantiate(ObjectTemplatePtr const& prefab, SceneObject* parent)
{
    if (!prefab) {
        platform::Log::Warning("BattleVfx: no template for the effect");
        return nullptr;
    }
    return prefab->Instantiate(GetEngine(), parent);
}

void BattleVfx::Discard(SceneObject& object, std::string_view why)
{
    // Logged before the object is destroyed, while its name can still be read.
    platform::Log::Error("BattleVfx: '" + object.Name() + "' left out: " + std::string(why));
    object.GetEngine().Destroy(object);
}

// Changes what the effect does when it is over. An object without a lifetime component is left as
// it is.
void BattleVfx::SetFinishType(SceneObject& object, FinishType finishType)
{
    if (auto* life = object.GetComponent<Pellorin::VfxAutodestructBase>())
        life->OverrideFinishType(finishType);
}

// A pooled object is simply switched on and returned; position, lifetime and finish type apply to
// a newly made one. Callers work out both the pooled object and the template before the call, so
// the template is looked up even when it is not needed.
SceneObject* BattleVfx::PooledOrNew(SceneObject* pooled, ObjectTemplatePtr const& prefab, bool isMenu, FinishType finishType,
    std::optional<Vector3> position, bool ensureLifetime)
{
    if (pooled) {
        pooled->SetActive(true);
        return pooled;
    }
    auto* self = Instance();
    auto* object = self ? self->CreateVfx<SceneObject>(prefab, isMenu, position) : nullptr;
    if (!object)
        return nullptr;
    // Added before the finish type is set, since SetFinishType has nothing to act on without a
    // lifetime component.
    if (ensureLifetime && !object->GetComponent<Pellorin::VfxAutodestructBase>())
        object->AddComponent<Pellorin::ParticleAutodestruct>();
    SetFinishType(*object, finishType);
    // Switched on last, when lifetime and finish type are already in place.
    object->SetActive(true);
    return object;
}

SkillVfxController* BattleVfx::NewSkillEffect(ObjectTemplatePtr const& prefab, FinishType finishType, std::optional<Vector3> position)
{
    auto* self = Instance();
    auto* effect = self ? self->CreateVfx<SkillVfxController>(prefab, false, position) : nullptr;
    if (!effect)
        return nullptr;
    SetFinishType(effect->Object(), finishType);
    effect->Object().SetActive(true);
    return effect;
}

// Sets no finish type, so the effect ends in the way its template says.
SkillVfxController* BattleVfx::CreateVfx(ObjectTemplatePtr const& skillTemplate)
{
    auto* self = Instance();
    if (!self || !skillTemplate)
        return nullptr;
    auto* effect = self->CreateVfx<SkillVfxController>(skillTemplate, false);
    if (effect)
        effect->Object().SetActive(true);
    return effect;
}

SkillVfxController* BattleVfx::CreateSkillVfx(std::string_view assetId, FinishType finishType, std::optional<Vector3> position)
{
    // The template is looked up only when no used effect is free.
    if (auto* pooled = BattleResource::GetReuseSkillVfx(assetId)) {
        pooled->Object().SetActive(true);
        return pooled;
    }
    return NewSkillEffect(BattleResource::GetSkillVfx(assetId), finishType, position);
}

SceneObject* BattleVfx::CreateDamageVfx(EnemyDamageVfxType type, FinishType finishType, std::optional<Vector3> position)
{
    return PooledOrNew(BattleResource::GetReuseEnemyDamageVfx(type), BattleResource::GetEnemyDamageVfx(type), false, finishType, position);
}

SceneObject* BattleVfx::CreateThrowKnifeVfx(FinishType finishType, std::optional<Vector3> position)
{
    return PooledOrNew(BattleResource::GetReuseThrowKnifeVfx(), BattleResource::VfxThrowKnifePrefab(), true, finishType, position);
}

SceneObject* BattleVfx::CreateCriticalTextVfx(FinishType finishType, std::optional<Vector3> position)
{
    // The last argument turns off the added lifetime: a critical text whose template brings none
    // stays without one.
    return PooledOrNew(BattleResource::GetReuseCriticalTextVfx(), BattleResource::VfxCriticalTextPrefab(), true, finishType, position, false);
}

EnemyVfxDamageTextController* BattleVfx::CreateEnemyDamageTextVfx(std::int32_t value, FinishType finishType, std::optional<platform::engine::Vector2>)
{
    auto* text = BattleResource::GetReuseEnemyDamageTextVfx(value);
    if (!text) {
        auto* self = Instance();
        text = self ? self->CreateVfx<EnemyVfxDamageTextController>(BattleResource::VfxEnemyDamageTextPrefab(), true) : nullptr;
        if (!text)
            return nullptr;
        // Set only on a new text; a pooled one keeps the finish type it has.
        SetFinishType(text->Object(), finishType);
    }
    text->Object().SetActive(true);
    // Runs for pooled and new texts alike, so a reused one also gets the new number.
    return &text->Setup(value);
}

SkillVfxController* BattleVfx::CreateSkillHealVfx()
{
    return CreateVfx(BattleResource::VfxSkillHealPrefab());
}

SkillVfxController* BattleVfx::CreateEnemySkillVfx(std::string_view assetId, FinishType finishType, std::optional<Vector3> position)
{
    // Goes straight to a new effect; unlike CreateSkillVfx, this does not ask for one to use
    // again.
    return NewSkillEffect(BattleResource::GetEnemySkillVfx(assetId), finishType, position);
}

SceneObject* BattleVfx::CreateFlickSordVfx(std::optional<Vector3> position)
{
    auto* self = Instance();
    return self ? self->CreateVfx<SceneObject>(BattleResource::VfxFlickSordPrefab(), true, position) : nullptr;
}

SceneObject* BattleVfx::CreateHitVfx(std::optional<Vector3> position)
{
    auto* self = Instance();
    return self ? self->HitEffect(position) : nullptr;
}

// Hits come several a second: their effects are kept when over and started
// again as a new one would start (its place and turn as made, last under the
// field root, its wait from the beginning).
SceneObject* BattleVfx::HitEffect(std::optional<Vector3> position)
{
    for (auto const& kept : m_hitEffects) {
        SceneObject* effect = kept.Get();
        // Passes over an effect that is gone, still playing, about to be destroyed or no longer
        // under the current field root. Only one that has switched itself off in place can start
        // again.
        if (!effect || effect->ActiveSelf() || effect->IsDestroying() || effect->Parent() != vfxFiledRoot.Get())
            continue;
        auto& transform = effect->GetTransform();
        // Undoes the move made for the last hit. Without this, a hit with no position would appear
        // where the previous one was. A given position is applied afterwards, so it wins over the
        // restored place.
        transform.SetLocalPosition(m_hitStart.position);
        transform.SetLocalRotation(m_hitStart.rotation);
        transform.SetLocalScale(m_hitStart.scale);
        // With 5 children under the root the last index is 4.
        effect->SetSiblingIndex(effect->Parent()->ChildCount() - 1);
        if (position)
            transform.SetPosition(*position);
        effect->SetActive(true);
        return effect;
    }
    // Reached when no kept effect is free, so the list grows with the number of hits that play at
    // the same time: with three still playing, a fourth hit makes a fourth effect.
    auto* effect = Instantiate(BattleResource::VfxHitPrefab(), vfxFiledRoot.Get());
    if (!effect)
        return nullptr;
    auto& transform = effect->GetTransform();
    // Recorded before the position is applied; otherwise the place of this hit would be taken for
    // the template's own. One record serves the whole list because its effects come from the same
    // template.
    m_hitStart = { transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale() };
    if (position)
        transform.SetPosition(*position);
    // Over, it is switched off to wait for the next hit.
    SetFinishType(*effect, FinishType::Inacitve);
    // Entries whose effect was destroyed are swept out before the new one is added, so they do not
    // pile up.
    std::erase_if(m_hitEffects, [](auto const& kept) { return !kept; });
    m_hitEffects.emplace_back(effect);
    return effect;
}

SceneObject* BattleVfx::CreateAdversityAura(SceneObject* parent)
{
    auto* self = Instance();
    return self ? self->CreateVfx<SceneObject>(BattleResource::VfxAdversityAura(), parent) : nullptr;
}

platform::anim::Animator* BattleVfx::CreateDiceVfx(int index)
{
    auto* self = Instance();
    auto prefab = BattleResource::GetDicePrefab(index);
    // A die index without a template gives null here, before any creation is tried.
    return self && prefab ? self->CreateVfx<platform::anim::Animator>(prefab, self->vfxDiceRoot.Get()) : nullptr;
}

// Picks either the picture or the text for how the attack was met. isText is also passed on as the
// menu flag of CreateVfx. A type outside the three gives null, and nothing is created.
SceneObject* BattleVfx::CreateDefended(EnemyDefendedType type, bool isText)
{
    ObjectTemplatePtr prefab;
    switch (type) {
    case EnemyDefendedType::Parry:
        prefab = isText ? BattleResource::VfxEnemyAttackParryText() : BattleResource::VfxEnemyAttackParry();
        break;
    case EnemyDefendedType::Guard:
        prefab = isText ? BattleResource::VfxEnemyAttackGuardText() : BattleResource::VfxEnemyAttackGuard();
        break;
    case EnemyDefendedType::BreakParry:
        prefab = isText ? BattleResource::VfxEnemyAttackBreakText() : BattleResource::VfxEnemyAttackBreak();
        break;
    default:
        return nullptr;
    }
    auto* self = Instance();
    auto* object = self ? self->CreateVfx<SceneObject>(prefab, isText) : nullptr;
    if (object)
        self->OnEnableUnscaledTime(nullptr, object);
    return object;
}

SceneObject* BattleVfx::CreateEnemyAttackDefended(EnemyDefendedType type) { return CreateDefended(type, false); }
SceneObject* BattleVfx::CreateEnemyAttackDefendedText(EnemyDefendedType type) { return CreateDefended(type, true); }

platform::anim::Animator* BattleVfx::CreateResultVfx(Net::QuestEndType endType)
{
    ObjectTemplatePtr prefab;
    switch (endType) {
    case Net::QuestEndType::Clear:
        prefab = BattleResource::VfxResultClearPrefab();
        break;
    // Death and giving up share the failed effect; an end type not listed here gives null.
    case Net::QuestEndType::Dead:
    case Net::QuestEndType::Retire:
        prefab = BattleResource::VfxResultFailedPrefab();
        break;
    case Net::QuestEndType::TimeUp:
        prefab = BattleResource::VfxResultTimeupPrefab();
        break;
    default:
        return nullptr;
    }
    auto* self = Instance();
    auto* animator = self ? self->CreateVfx<platform::anim::Animator>(prefab, true) : nullptr;
    if (animator)
        self->OnEnableUnscaledTime(animator, nullptr);
    return animator;
}

// Takes either an animator or an object. With an animator, its own object replaces the second
// argument; with an object alone, only the particle systems change.
void BattleVfx::OnEnableUnscaledTime(platform::anim::Animator* animator, SceneObject* object)
{
    if (animator) {
        animator->SetUpdateMode(platform::engine::TimeKind::Unscaled);
        object = &animator->Object();
    }
    if (!object)
        return;
    // Inactive children are included, because a part switched on later would otherwise still
    // follow the battle's time scale.
    for (auto* particles : object->GetComponentsInChildren<platform::anim::ParticleSystem>(platform::engine::IncludeInactive::Yes))
        particles->Main().useUnscaledTime = true;
}

// The size is that of the rect around the menu root, not of the root itself. If the scene, the
// root or that rect is missing, the result is a zero size.
platform::engine::Vector2 BattleVfx::MenuRootSize()
{
    auto* self = Instance();
    auto* root = self && self->vfxMneuRoot ? dynamic_cast<platform::ui::RectTransform*>(&self->vfxMneuRoot->GetTransform()) : nullptr;
    auto* holder = root ? root->ParentRect() : nullptr;
    return holder ? holder->RectSize() : platform::engine::Vector2 {};
}

void BattleVfx::OnPlaySkillCutin(std::string_view assetId, std::function<void()> completion, std::optional<std::string_view> doubleAssetId)
{
    auto* self = Instance();
    if (!self)
        return;
    // Having a second id at all selects the double cut-in, so a caller with no partner must pass
    // no value and not an empty text.
    auto const& cutin = doubleAssetId ? self->skillDoubleCutin : self->skillSingleCutin;
    if (!cutin) {
        // No cut-in to show: the skill still goes on.
        platform::Log::Error("BattleVfx: the scene has no skill cut-in");
        if (completion)
            completion();
        return;
    }
    auto second = doubleAssetId ? BattleResource::GetUnitStandingSprite(*doubleAssetId) : nullptr;
    // Both sprites are looked up during this call, so the id texts need not outlive it. The
    // completion is moved on to the cut-in, which takes over the duty of calling it.
    cutin->Show(BattleResource::GetUnitStandingSprite(assetId), second, std::move(completion));
}

}
