/*
 * Loads what a battle shows and plays, and then hands it out through static look-ups.
 * SetupEditorValues fills the fixed templates, clips and defaults, which the loading and the
 * look-ups both read. OnLoadeResouces turns the chapter, party and hero skill into lists of asset
 * ids, and the Loading routine works through those lists over many frames: first the caches, then
 * the pools of switched-off effects, and at the end the caller's callback. Cache look-ups compare
 * the id with the asset's own name, while pool look-ups search for a member that is inactive at
 * that moment. The static look-ups go through the singleton instance and give none when there is
 * none.
 */
#include "battle/BattleResource.h"

#include "battle/BattleTemplateComponents.h"
#include "battle/BattleVfx.h"
#include "battle/EnemyVfxDamageTextController.h"
#include "battle/SkillVfxController.h"
#include "data/master/QuestChapterData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "foundation/EditorAssets.h"
#include "platform/assets/LocalStore.h"
#include "platform/engine/GameService.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"

#include <algorithm>

namespace Brenmar::Battle {

namespace {

using platform::engine::NextFrame;
using platform::engine::Ref;
using platform::engine::SceneObject;
using Pellorin::VfxFinishType;

// A linear search in which the first match wins. Empty entries are skipped before their name is
// read, so a cache may hold null pointers without breaking the look-up.
template<typename Ptr, typename NameOf>
Ptr FindNamed(std::vector<Ptr> const& list, std::string_view name, NameOf nameOf)
{
    auto it = std::find_if(list.begin(), list.end(), [&](Ptr const& entry) { return entry && nameOf(*entry) == name; });
    return it == list.end() ? nullptr : *it;
}

// A sprite that failed to load is the default, which keeps its own name: an id
// not in the cache gives the default too.
SpritePtr FindSprite(std::vector<SpritePtr> const& list, std::string_view name, SpritePtr const& fallback)
{
    auto found = FindNamed(list, name, [](platform::ui::Sprite const& sprite) -> std::string const& { return sprite.name; });
    return found ? found : fallback;
}

// Unlike FindSprite this has no fallback: an unknown name gives none and the caller has to handle
// it.
ObjectTemplatePtr FindTemplate(std::vector<ObjectTemplatePtr> const& list, std::string_view name)
{
    return FindNamed(list, name, [](platform::assets::ObjectTemplate const& description) -> std::string const& { return description.Name(); });
}

AudioClipPtr FindClip(std::vector<AudioClipPtr> const& list, std::string_view name)
{
    return FindNamed(list, name, [](platform::audio::AudioClip const& clip) -> std::string const& { return clip.Name(); });
}

// The first pooled object that is switched off; a member destroyed with its scene is skipped.
template<typename T>
T* FirstInactive(std::vector<Ref<T>> const& pool, std::string_view name = {})
{
    // Nothing is marked as taken here. A member counts as in use only once the caller switches it
    // on, so two calls without that in between return the same object.
    for (auto const& member : pool) {
        if (!member)
            continue;
        // A pool holds either scene objects or components sitting on one. The choice is made at
        // compile time, and both cases end in the scene object whose active state and name are
        // tested below.
        auto& object = [&]() -> SceneObject& {
            if constexpr (std::is_same_v<T, SceneObject>)
                return *member;
            else
                return member->Object();
        }();
        // An object already being destroyed can also be inactive, but it must not be handed out
        // again. An empty name matches every member, which suits pools whose members are
        // interchangeable.
        if (!object.ActiveSelf() && !object.IsDestroying() && (name.empty() || object.Name() == name))
            return member.Get();
    }
    return nullptr;
}

// The member pointer names the pool and also fixes T, so one helper serves the pools of scene
// objects and of controllers. None means either that there is no instance or that every member is
// in use; the two cases look the same to the caller.
template<typename T>
T* Pool(std::vector<Ref<T>> BattleResource::*pool)
{
    auto* self = BattleResource::Instance();
    return self ? FirstInactive<T>(self->*pool) : nullptr;
}

ObjectTemplatePtr CachedTemplate(std::vector<ObjectTemplatePtr> BattleResource::*cache, std::string_view assetId)
{
    auto* self = BattleResource::Instance();
    return self ? FindTemplate(self->*cache, assetId) : nullptr;
}

// The fallback is itself a field of the instance, so without an instance the result is none and
// not the default sprite.
SpritePtr CachedSprite(std::vector<SpritePtr> BattleResource::*cache, SpritePtr BattleResource::*fallback, std::string_view assetId)
{
    auto* self = BattleResource::Instance();
    return self ? FindSprite(self->*cache, assetId, self->*fallback) : nullptr;
}

// The name is compared exactly with the clip's own name. A name that is not in the list gives none
// without a log line.
AudioClipPtr Clip(std::string_view name)
{
    return BattleResource::GetAudioClip(name);
}

}

void BattleResource::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    BattleTemplateComponents::Register(GetEngine());
}

void BattleResource::SetupEditorValues()
{
    auto& store = platform::engine::GameService<platform::assets::LocalStore>(GetEngine());
    std::vector<std::string> missing;
    // Builds a path such as "Battle/Vfx_Hit". An asset that is absent and one of another kind are
    // treated alike: the name is noted in missing, the result is none, and the remaining templates
    // still load.
    auto load = [&](std::string_view name) -> ObjectTemplatePtr {
        auto asset = store.Load(std::string(EditorFolder) + "/" + std::string(name));
        auto found = asset ? asset->As<platform::assets::ObjectTemplate>() : nullptr;
        if (!found)
            missing.emplace_back(name);
        return found;
    };
    // Loading passes these defaults to the loader and FindSprite returns them for unknown ids, so
    // they have to be set before a load starts.
    unitIconDefault = unitStandingDefault = skillIconDefault = EditorAssets::EmptySprite();
    skillVfxDefault = load("Vfx_SkillDefault");
    vfxFlickSordPrefab = load("Vfx_FlickSord");
    vfxThrowKnifePrefab = load("Vfx_ThrowKnife");
    vfxHitPrefab = load("Vfx_Hit");
    vfxCriticalText = load("Vfx_CriticalText");
    vfxAdversityAura = load("Vfx_AdversityAura");
    vfxEnemyDamageTextPrefab = load("Vfx_EnemyDamageText");
    vfxResultClearPrefab = load("Vfx_Result_Clear");
    vfxResultFailedPrefab = load("Vfx_Result_Failed");
    vfxResultTimeupPrefab = load("Vfx_Result_Timeup");
    vfxEnemyAttackGuard = load("Vfx_EnemyAttack_Guard");
    vfxEnemyAttackParry = load("Vfx_EnemyAttack_Parry");
    vfxEnemyAttackBreak = load("Vfx_EnemyAttack_Break");
    vfxEnemyAttackGuardText = load("Vfx_EnemyAttack_GuardText");
    vfxEnemyAttackParryText = load("Vfx_EnemyAttack_ParryText");
    vfxEnemyAttackBreakText = load("Vfx_EnemyAttack_BreakText");
    // An entry is stored even when its template failed to load, in which case GetEnemyDamageVfx
    // finds the type and still returns none.
    vfxEnemyDamagePrefabs = { { EnemyDamageVfxType::Normal, load("Vfx_EnemyDamage_Normal") },
        { EnemyDamageVfxType::Critical, load("Vfx_EnemyDamage_Critical") } };
    // Cleared first so that a second call does not append six more faces. A missing face is pushed
    // as none to keep the positions fixed: "Vfx_Dice_4" is always at index 3, whichever others are
    // absent.
    vfxDicePrefabs.clear();
    for (int face = 1; face <= 6; ++face)
        vfxDicePrefabs.push_back(load("Vfx_Dice_" + std::to_string(face)));
    vfxSkillHeal = load("Vfx_SkillHeal");
    if (!missing.empty()) {
        std::string line = "BattleResource: the package lacks the battle templates";
        for (auto const& name : missing)
            line += " " + name;
        platform::Log::Error(line);
    }

    // Keeps the clips of a folder whose name begins with the prefix; an empty prefix keeps them
    // all.
    auto clips = [&](std::string_view folder, std::string_view prefix) {
        std::vector<AudioClipPtr> found;
        for (auto const& asset : store.LoadAll(folder, platform::assets::AssetKind::AudioClip))
            if (auto clip = asset->As<platform::audio::AudioClip>(); clip && clip->Name().starts_with(prefix))
                found.push_back(clip);
        return found;
    };
    audioClips = clips("Audios/Editor/Se", "");
    audioBrenmarSkillVoices = clips("Audios/Editor/Voice", "Audio_Voice_Wardane_Skill_");
    audioBrenmarDmageVoices.clear();
    // The prefix filter alone would also let through a longer name, such as one ending in 210 for
    // 21, so FindClip then asks for the exact name. A clip that is not found is left out, so
    // positions in this list mean nothing and its readers search by name.
    for (auto name : { "Audio_Voice_Wardane_21", "Audio_Voice_Wardane_29" })
        if (auto clip = FindClip(clips("Audios/Editor/Voice", name), name))
            audioBrenmarDmageVoices.push_back(clip);
}

// --- Loading

void BattleResource::OnLoadeResouces(std::shared_ptr<Data::QuestChapterData const> chapterData, std::vector<BattlePartyInfo> party,
    std::shared_ptr<Data::SkillData const> heroSkill, std::function<void()> onLoaded)
{
    auto* self = Instance();
    // Without an instance the call ends here and onLoaded is not run, so a caller that waits for
    // it gets only the log line.
    if (!self) {
        platform::Log::Error("BattleResource: no instance in the battle scene; nothing loaded");
        return;
    }
    // Read before chapterData is moved from on the next line. Without a chapter the enemy list is
    // empty, and the party's assets are still loaded.
    auto enemies = chapterData ? chapterData->GetEnemyDatas() : std::vector<std::shared_ptr<Data::EnemyData>> {};
    self->chapter = std::move(chapterData);
    auto assetLists = BattleAssetLists::Build(party, heroSkill, enemies);
    self->LoadResources(std::move(assetLists), std::move(party), std::move(onLoaded));
}

// The arguments are kept in members because the routine reads them many frames after this call has
// returned. The caches are emptied here since Loading only appends to them; the pools are replaced
// whole when their step is reached.
void BattleResource::LoadResources(BattleAssetLists assetLists, std::vector<BattlePartyInfo> party, std::function<void()> onLoaded)
{
    lists = std::move(assetLists);
    unitIconSpriteCaches.clear();
    unitStandingSpriteCaches.clear();
    skillIconSpriteCaches.clear();
    skillVfxCaches.clear();
    enemyControllerCaches.clear();
    enemyBulletCaches.clear();
    enemySkillVfxCaches.clear();
    m_party = std::move(party);
    m_onLoaded = std::move(onLoaded);
    m_loaded = false;
    // Started last, because the routine relies on the lists, party and cleared caches set above.
    StartRoutine(Loading(this));
}

// Requests the skill voice of each party member. It makes one holder per member, in party order,
// including members without rank data, whose unit stays empty and is passed over by
// GetAudioClipUnitSkillVoice.
void BattleResource::LoadStandingPictures()
{
    unitAudioVoices.clear();
    for (auto const& member : m_party) {
        // The list and the callback below share ownership of the holder. A clip that arrives late
        // therefore reaches the entry already in the list, and if the list has been cleared
        // meanwhile the callback still writes to a live object.
        auto voice = std::make_shared<UnitAudioVoice>();
        voice->UnitData = member.UnitRankData ? member.UnitRankData->UnitData() : nullptr;
        unitAudioVoices.push_back(voice);
        // Voices may come later; nothing waits for them.
        ResourceLoader::GetAudioUnitBattleSkillVoice(voice->UnitData.get(), OwnerRef(this), [voice](AudioClipPtr clip) { voice->SkillVoice = std::move(clip); });
    }
}

// Runs as a coroutine, and each wait for the next frame ends one step so that the work is spread
// out instead of falling in a single frame. A step usually covers a whole list, so a long list
// still makes a long frame. The caches are complete before the first pool is made.
platform::engine::Routine BattleResource::Loading(BattleResource* self)
{
    for (auto const& id : self->lists.unitIconAssetIds)
        self->unitIconSpriteCaches.push_back(ResourceLoader::GetSprite(AssetType::UnitIcon, id, self->unitIconDefault, true));
    co_await NextFrame();

    for (auto const& id : self->lists.unitStandingAssetIds) {
        // Cleared before the request, since the callback may run inside the call itself. Clearing
        // it afterwards would wipe out that delivery and the wait below would not end. The single
        // flag is also why the pictures are requested one at a time.
        self->m_standingDelivered = false;
        ResourceLoader::GetSpriteAsync(AssetType::UnitStanding, id, OwnerRef(self), [self](SpritePtr sprite) {
            self->unitStandingSpriteCaches.push_back(std::move(sprite));
            self->m_standingDelivered = true;
        }, self->unitStandingDefault, true);
        // Loading goes no further until the picture has been delivered, so m_loaded and onLoaded
        // depend on the callback running for every id.
        co_await platform::engine::WaitUntil([self] { return self->m_standingDelivered; });
    }
    self->LoadStandingPictures();
    co_await NextFrame();

    for (auto const& id : self->lists.skillIconAssetIds)
        self->skillIconSpriteCaches.push_back(ResourceLoader::GetSprite(AssetType::SkillIcon, id, self->skillIconDefault, true));
    co_await NextFrame();

    // The look-up goes by the template's own name. When the loader hands back the default, it is
    // cached under the default's name, and GetSkillVfx with the requested id then gives none. If
    // there is no default either, nothing is cached.
    for (auto const& id : self->lists.skillVfxAssetIds)
        if (auto effect = ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::BattleVfx, id, self->skillVfxDefault))
            self->skillVfxCaches.push_back(std::move(effect));
    co_await NextFrame();

    // Models and projectiles have no default: a missing one is left out (the
    // enemies of that kind cannot appear) and all are named in one line.
    std::vector<std::string> missing;
    // Both calls below add to the same missing list, which lives in the coroutine across the frame
    // between them. That is why the error is written only after the second call. A missing id does
    // not stop the loading.
    auto loadModels = [&missing](std::vector<std::string> const& ids, std::vector<ObjectTemplatePtr>& cache) {
        for (auto const& id : ids) {
            if (auto model = ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::Model, id))
                cache.push_back(std::move(model));
            else
                missing.push_back(id);
        }
    };
    loadModels(self->lists.enemyControllerAssetIds, self->enemyControllerCaches);
    co_await NextFrame();
    loadModels(self->lists.enemyBulletAssetIds, self->enemyBulletCaches);
    if (!missing.empty()) {
        std::string line = "BattleResource: missing enemy models and projectiles:";
        for (auto const& id : missing)
            line += " " + id;
        platform::Log::Error(line);
    }
    co_await NextFrame();

    for (auto const& id : self->lists.enemySkillVfxAssetIds)
        if (auto effect = ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::BattleVfx, id, self->skillVfxDefault))
            self->enemySkillVfxCaches.push_back(std::move(effect));
    co_await NextFrame();

    // Pool members are made with the Inacitve finish type because a pool regards a member as free
    // again once it is inactive. Normal and critical effects have separate pools of five, so many
    // hits of one kind do not use up the other.
    self->reuseNormalDamgeVfxes = Pooled([] { return BattleVfx::CreateDamageVfx(EnemyDamageVfxType::Normal, VfxFinishType::Inacitve); }, ReuseVfxDamgeCount);
    co_await NextFrame();
    self->reuseCriticalDamgeVfxes = Pooled([] { return BattleVfx::CreateDamageVfx(EnemyDamageVfxType::Critical, VfxFinishType::Inacitve); }, ReuseVfxDamgeCount);
    co_await NextFrame();
    self->reuseThrowKnifeVfxes = Pooled([] { return BattleVfx::CreateThrowKnifeVfx(VfxFinishType::Inacitve); }, ReuseVfxThrowKnifeCount);
    co_await NextFrame();
    self->reuseCriticalTextVfxes = Pooled([] { return BattleVfx::CreateCriticalTextVfx(VfxFinishType::Inacitve); }, ReuseVfxCriticalTextCount);
    co_await NextFrame();
    self->BuildSkillPool();
    co_await NextFrame();
    self->BuildDamageTextPool();
    co_await NextFrame();

    // Set before the callback runs, so that code called from it already sees IsLoaded() as true.
    self->m_loaded = true;
    // The callback is moved into a local before it is called. It may then start another load,
    // which assigns m_onLoaded, without replacing the function that is still running.
    if (auto onLoaded = std::move(self->m_onLoaded))
        onLoaded();
}

// Each pool is filled from a local list and kept whole at the end: while it
// fills, the makers find no free member, so each call makes a new one.
std::vector<Ref<SceneObject>> BattleResource::Pooled(std::function<SceneObject*()> const& make, int count)
{
    std::vector<Ref<SceneObject>> pool;
    // A maker that returns nothing is skipped and not retried, so the pool can be smaller than
    // count: with a count of 5 and two failures it holds 3.
    for (int i = 0; i < count; ++i)
        if (auto* object = make()) {
            // FirstInactive takes an active member for one in use, so a new one has to be switched
            // off before it can be handed out.
            object->SetActive(false);
            pool.emplace_back(object);
        }
    return pool;
}

// Makes one member per entry in the skill effect list, not a fixed number. While the effect of an
// id listed once is playing, GetReuseSkillVfx gives none for that id.
void BattleResource::BuildSkillPool()
{
    std::vector<Ref<SkillVfxController>> skills;
    for (auto const& id : lists.skillVfxAssetIds)
        if (auto* effect = BattleVfx::CreateSkillVfx(id, VfxFinishType::Inacitve)) {
            // The asset id becomes the object's name, and GetReuseSkillVfx finds the member by it.
            // Renaming the object later would make it unreachable for that id.
            effect->Object().SetName(id);
            effect->Object().SetActive(false);
            skills.emplace_back(effect);
        }
    reuseSkillVfxes = std::move(skills);
}

// Does the work of Pooled for a pool that keeps controllers instead of scene objects. The text is
// made with the value 0 because the real damage is not known yet.
void BattleResource::BuildDamageTextPool()
{
    std::vector<Ref<EnemyVfxDamageTextController>> texts;
    for (int i = 0; i < ReuseVfxEnemyDamageTextCount; ++i)
        if (auto* text = BattleVfx::CreateEnemyDamageTextVfx(0, VfxFinishType::Inacitve)) {
            text->Object().SetActive(false);
            texts.emplace_back(text);
        }
    reuseEnemyDamageTextVfxes = std::move(texts);
}

// --- Look-ups

SpritePtr BattleResource::GetUnitIconSprite(std::string_view assetId)
{
    return CachedSprite(&BattleResource::unitIconSpriteCaches, &BattleResource::unitIconDefault, assetId);
}

SpritePtr BattleResource::GetUnitStandingSprite(std::string_view assetId)
{
    return CachedSprite(&BattleResource::unitStandingSpriteCaches, &BattleResource::unitStandingDefault, assetId);
}

SpritePtr BattleResource::GetSkillIconSprite(std::string_view assetId)
{
    return CachedSprite(&BattleResource::skillIconSpriteCaches, &BattleResource::skillIconDefault, assetId);
}

ObjectTemplatePtr BattleResource::GetSkillVfx(std::string_view assetId) { return CachedTemplate(&BattleResource::skillVfxCaches, assetId); }

// None also for an id whose model was missing during loading, since no default is put in its
// place.
ObjectTemplatePtr BattleResource::GetEnemyController(std::string_view assetId) { return CachedTemplate(&BattleResource::enemyControllerCaches, assetId); }

ObjectTemplatePtr BattleResource::GetEnemyBullet(std::string_view assetId) { return CachedTemplate(&BattleResource::enemyBulletCaches, assetId); }

ObjectTemplatePtr BattleResource::GetEnemySkillVfx(std::string_view assetId) { return CachedTemplate(&BattleResource::enemySkillVfxCaches, assetId); }

// Searches only the sound effects in audioClips. The voices are held in other lists and are not
// found through this call.
AudioClipPtr BattleResource::GetAudioClip(std::string_view assetId)
{
    auto* self = Instance();
    return self ? FindClip(self->audioClips, assetId) : nullptr;
}

// Units are matched by id and not by pointer, so another UnitData object of the same unit works
// too. With the same unit twice in the party, the first holder answers. The loading does not wait
// for voices, so IsLoaded() being true does not mean that this clip has arrived.
AudioClipPtr BattleResource::GetAudioClipUnitSkillVoice(Data::UnitData const* unit)
{
    auto* self = Instance();
    if (!self || !unit)
        return nullptr;
    for (auto const& voice : self->unitAudioVoices)
        if (voice->UnitData && voice->UnitData->UnitId() == unit->UnitId())
            return voice->SkillVoice;
    return nullptr;
}

ObjectTemplatePtr BattleResource::GetDicePrefab(int index)
{
    auto* self = Instance();
    if (!self)
        return nullptr;
    // The index counts from zero: 0 is "Vfx_Dice_1" and 5 is "Vfx_Dice_6". The size test covers a
    // list that has not been filled yet. An index in range can still give none, without this
    // warning, when the package lacked that face.
    if (index < 0 || index > 5 || static_cast<std::size_t>(index) >= self->vfxDicePrefabs.size()) {
        platform::Log::Warning("BattleResource: no die template for face index " + std::to_string(index));
        return nullptr;
    }
    return self->vfxDicePrefabs[static_cast<std::size_t>(index)];
}

// --- Pools

SceneObject* BattleResource::GetReuseNormalDamageVfx() { return Pool(&BattleResource::reuseNormalDamgeVfxes); }
SceneObject* BattleResource::GetReuseCriticalDamageVfx() { return Pool(&BattleResource::reuseCriticalDamgeVfxes); }

SceneObject* BattleResource::GetReuseEnemyDamageVfx(EnemyDamageVfxType type)
{
    // Every type other than Critical draws from the normal pool.
    return type == EnemyDamageVfxType::Critical ? GetReuseCriticalDamageVfx() : GetReuseNormalDamageVfx();
}

SceneObject* BattleResource::GetReuseThrowKnifeVfx() { return Pool(&BattleResource::reuseThrowKnifeVfxes); }
SceneObject* BattleResource::GetReuseCriticalTextVfx() { return Pool(&BattleResource::reuseCriticalTextVfxes); }

// The value is ignored and any free member will do, so the text returned may still show an earlier
// number until the caller sets its own.
EnemyVfxDamageTextController* BattleResource::GetReuseEnemyDamageTextVfx(std::int32_t)
{
    return Pool(&BattleResource::reuseEnemyDamageTextVfxes);
}

SkillVfxController* BattleResource::GetReuseSkillVfx(std::string_view assetId)
{
    auto* self = Instance();
    // An empty id is turned away because FirstInactive reads an empty name as any member, and
    // would hand out the effect of some other skill.
    return self && !assetId.empty() ? FirstInactive<SkillVfxController>(self->reuseSkillVfxes, assetId) : nullptr;
}

// Returns the template to make an effect from, not a pooled object as GetReuseEnemyDamageVfx does.
// A type without an entry gives none.
ObjectTemplatePtr BattleResource::GetEnemyDamageVfx(EnemyDamageVfxType type)
{
    auto* self = Instance();
    if (!self)
        return nullptr;
    for (auto const& entry : self->vfxEnemyDamagePrefabs)
        if (entry.type == type)
            return entry.goVfx;
    return nullptr;
}

// --- Named clips

std::string_view BattleResource::AudioClipNameResultVfx(Net::QuestEndType endType)
{
    // Any end type besides Clear and TimeUp gets the failure sound, including one added to the
    // enum later.
    switch (endType) {
    case Net::QuestEndType::Clear:
        return "Audio_Se_ResultClearVfx";
    case Net::QuestEndType::TimeUp:
        return "Audio_Se_TimeUp";
    default:
        return "Audio_Se_ResultFailureVfx";
    }
}

std::string_view BattleResource::AudioClipNameEnemyDeath(Data::EnemyAttackPattern pattern)
{
    return pattern == Data::EnemyAttackPattern::Heavy ? "Auido_Se_EnemyHeavyDeath" : "Audio_Se_EnemyDeath";
}

std::string_view BattleResource::AudioClipNameDefended(EnemyDefendedType type)
{
    // Guard is the fallback, so a type without its own case sounds like a plain guard.
    switch (type) {
    case EnemyDefendedType::Parry:
        return "Audio_Se_RaidBoss_Parry";
    case EnemyDefendedType::BreakParry:
        return "Audio_Se_RaidBoss_Break";
    default:
        return "Audio_Se_RaidBoss_Guard";
    }
}

std::string_view BattleResource::AudioClipNameFlickSword(std::int32_t draw)
{
    // The limit is inclusive: of the draws 0 to 99, the 51 values 0 to 50 give the second clip and
    // the 49 values 51 to 99 the first.
    return draw <= 50 ? "Audio_Se_FlickSword_02" : "Audio_Se_FlickSword_01";
}

AudioClipPtr BattleResource::GetAudioClipWarning() { return Clip("Audio_Se_Warning"); }
AudioClipPtr BattleResource::GetAudioClipResultVfx(Net::QuestEndType endType) { return Clip(AudioClipNameResultVfx(endType)); }
AudioClipPtr BattleResource::GetAudioClipEnemyDamage(bool isCritical) { return Clip(isCritical ? "Audio_Se_EnemyDamageCritical" : "Audio_Se_EnemyDamage"); }
AudioClipPtr BattleResource::GetAudioClipEnemyDeath(Data::EnemyAttackPattern pattern) { return Clip(AudioClipNameEnemyDeath(pattern)); }
// Shares its clip with a non-critical hit on an enemy, so replacing that sound changes both.
AudioClipPtr BattleResource::GetAudioClipEnemyBulletDeath() { return Clip("Audio_Se_EnemyDamage"); }

AudioClipPtr BattleResource::GetAudioClipFlickSword()
{
    // The choice by draw is kept in a function of its own, so the result for a given number can be
    // had without the random source.
    return Clip(AudioClipNameFlickSword(platform::engine::GameRandomRange(0, 100)));
}

AudioClipPtr BattleResource::GetAudioClipDiceRoll() { return Clip("Audio_Se_DiceRoll"); }
AudioClipPtr BattleResource::GetAudioClipDiceRollEnd() { return Clip("Audio_Se_DiceRollEnd"); }
AudioClipPtr BattleResource::GetAudioClipDefended(EnemyDefendedType type) { return Clip(AudioClipNameDefended(type)); }

AudioClipPtr BattleResource::GetAudioClipBrenmarSkillVoice()
{
    auto* self = Instance();
    // An empty list has to be caught before the draw, as there would be no valid index to pick.
    if (!self || self->audioBrenmarSkillVoices.empty())
        return nullptr;
    auto const count = static_cast<std::int32_t>(self->audioBrenmarSkillVoices.size());
    // The upper bound is exclusive, so the draw is always a valid index: with three voices it is
    // 0, 1 or 2.
    return self->audioBrenmarSkillVoices[static_cast<std::size_t>(platform::engine::GameRandomRange(0, count))];
}

AudioClipPtr BattleResource::GetAudioClipBrenmarHpHalfDamageVoice()
{
    auto* self = Instance();
    // Found by name because SetupEditorValues leaves out a missing clip, which would shift the
    // positions of the others.
    return self ? FindClip(self->audioBrenmarDmageVoices, "Audio_Voice_Wardane_21") : nullptr;
}

AudioClipPtr BattleResource::GetAuidoClipBrenmarHpNoneDamageVoice()
{
    auto* self = Instance();
    return self ? FindClip(self->audioBrenmarDmageVoices, "Audio_Voice_Wardane_29") : nullptr;
}

}
