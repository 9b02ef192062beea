#pragma once

#include "battle/BattleAssetLists.h"
#include "battle/BattlePartyInfo.h"
#include "battle/EnemyDamageVfx.h"
#include "battle/EnemyDefendedType.h"
#include "battle/UnitAudioVoice.h"
#include "data/master/EnemyMotion.h"
#include "data/Forward.h"
#include "foundation/ResourceLoader.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "net/QuestEndType.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Battle {

class EnemyVfxDamageTextController;
class SkillVfxController;

// Everything the battle shows and plays, loaded before its first section for
// one chapter and party: sprites and effect templates in caches looked up by
// asset id, pools of the effects a swipe makes many times a second, and the
// scene's fixed templates and clips. A scene singleton of the battle scene;
// the look-ups are static and act on the instance (none without one).
class BattleResource : public Pellorin::SingletonSceneBehaviour<BattleResource> {
public:
    static constexpr int ReuseVfxDamgeCount = 5;
    static constexpr int ReuseVfxThrowKnifeCount = 3;
    static constexpr int ReuseVfxCriticalTextCount = 3;
    static constexpr int ReuseVfxEnemyDamageTextCount = 5;
    // Where the scene's fixed templates live in the package.
    static constexpr std::string_view EditorFolder = "Battle";

    // --- Editor values
    SpritePtr unitIconDefault, unitStandingDefault, skillIconDefault;
    ObjectTemplatePtr skillVfxDefault;
    ObjectTemplatePtr vfxFlickSordPrefab, vfxThrowKnifePrefab, vfxHitPrefab, vfxCriticalText, vfxAdversityAura;
    ObjectTemplatePtr vfxEnemyDamageTextPrefab;
    ObjectTemplatePtr vfxResultClearPrefab, vfxResultFailedPrefab, vfxResultTimeupPrefab;
    ObjectTemplatePtr vfxEnemyAttackGuard, vfxEnemyAttackParry, vfxEnemyAttackBreak;
    ObjectTemplatePtr vfxEnemyAttackGuardText, vfxEnemyAttackParryText, vfxEnemyAttackBreakText;
    std::vector<EnemyDamageVfx> vfxEnemyDamagePrefabs;
    std::vector<ObjectTemplatePtr> vfxDicePrefabs;
    ObjectTemplatePtr vfxSkillHeal;
    std::vector<AudioClipPtr> audioClips;
    std::vector<AudioClipPtr> audioBrenmarSkillVoices;
    std::vector<AudioClipPtr> audioBrenmarDmageVoices;

    // Fills the editor values from the package (templates under EditorFolder,
    // the battle's clips and voices, the empty sprite as every default). A
    // template the package lacks stays none, with one log line naming all.
    void SetupEditorValues();

    // --- Run-time state
    std::shared_ptr<Data::QuestChapterData const> chapter;
    BattleAssetLists lists;
    std::vector<SpritePtr> unitIconSpriteCaches, unitStandingSpriteCaches, skillIconSpriteCaches;
    std::vector<ObjectTemplatePtr> skillVfxCaches, enemyControllerCaches, enemyBulletCaches, enemySkillVfxCaches;
    std::vector<std::shared_ptr<UnitAudioVoice>> unitAudioVoices;
    std::vector<platform::engine::Ref<platform::engine::SceneObject>> reuseNormalDamgeVfxes, reuseCriticalDamgeVfxes,
        reuseThrowKnifeVfxes, reuseCriticalTextVfxes;
    std::vector<platform::engine::Ref<EnemyVfxDamageTextController>> reuseEnemyDamageTextVfxes;
    std::vector<platform::engine::Ref<SkillVfxController>> reuseSkillVfxes;

    // --- Loading: builds the lists, then loads one step per frame and runs
    // `onLoaded`. `party` and `heroSkill` are the battle's party and the
    // hero's skill.
    static void OnLoadeResouces(std::shared_ptr<Data::QuestChapterData const> chapterData, std::vector<BattlePartyInfo> party,
        std::shared_ptr<Data::SkillData const> heroSkill, std::function<void()> onLoaded);
    // The same with the lists given (the chapter's enemies already gathered).
    void LoadResources(BattleAssetLists assetLists, std::vector<BattlePartyInfo> party, std::function<void()> onLoaded);
    bool IsLoaded() const { return m_loaded; }

    // --- Look-ups by asset id: the cached entry of that name, else none (the
    // sprites: their editor default)
    static SpritePtr GetUnitIconSprite(std::string_view assetId);
    static SpritePtr GetUnitStandingSprite(std::string_view assetId);
    static SpritePtr GetSkillIconSprite(std::string_view assetId);
    static ObjectTemplatePtr GetSkillVfx(std::string_view assetId);
    static ObjectTemplatePtr GetEnemyController(std::string_view assetId);
    static ObjectTemplatePtr GetEnemyBullet(std::string_view assetId);
    static ObjectTemplatePtr GetEnemySkillVfx(std::string_view assetId);
    static AudioClipPtr GetAudioClip(std::string_view assetId);
    static AudioClipPtr GetAudioClipUnitSkillVoice(Data::UnitData const* unit);
    // The die face template of 0 to 5; none with a log line otherwise.
    static ObjectTemplatePtr GetDicePrefab(int index);

    // --- Pools: the first inactive member, or none
    static platform::engine::SceneObject* GetReuseNormalDamageVfx();
    static platform::engine::SceneObject* GetReuseCriticalDamageVfx();
    static platform::engine::SceneObject* GetReuseEnemyDamageVfx(EnemyDamageVfxType type);
    static platform::engine::SceneObject* GetReuseThrowKnifeVfx();
    static platform::engine::SceneObject* GetReuseCriticalTextVfx();
    static EnemyVfxDamageTextController* GetReuseEnemyDamageTextVfx(std::int32_t value);
    static SkillVfxController* GetReuseSkillVfx(std::string_view assetId);
    static ObjectTemplatePtr GetEnemyDamageVfx(EnemyDamageVfxType type);

    // --- Named clips
    static std::string_view AudioClipNameResultVfx(Net::QuestEndType endType);
    static std::string_view AudioClipNameEnemyDeath(Data::EnemyAttackPattern pattern);
    static std::string_view AudioClipNameDefended(EnemyDefendedType type);
    // By a draw of [0, 100): up to 50 the second clip, above it the first.
    static std::string_view AudioClipNameFlickSword(std::int32_t draw);
    static AudioClipPtr GetAudioClipWarning();
    static AudioClipPtr GetAudioClipResultVfx(Net::QuestEndType endType);
    static AudioClipPtr GetAudioClipEnemyDamage(bool isCritical);
    static AudioClipPtr GetAudioClipEnemyDeath(Data::EnemyAttackPattern pattern);
    static AudioClipPtr GetAudioClipEnemyBulletDeath();
    static AudioClipPtr GetAudioClipFlickSword();
    static AudioClipPtr GetAudioClipDiceRoll();
    static AudioClipPtr GetAudioClipDiceRollEnd();
    static AudioClipPtr GetAudioClipDefended(EnemyDefendedType type);
    static AudioClipPtr GetAudioClipBrenmarSkillVoice();
    static AudioClipPtr GetAudioClipBrenmarHpHalfDamageVoice();
    static AudioClipPtr GetAuidoClipBrenmarHpNoneDamageVoice();

    // --- Template accessors
    static ObjectTemplatePtr VfxFlickSordPrefab() { return Field(&BattleResource::vfxFlickSordPrefab); }
    static ObjectTemplatePtr VfxThrowKnifePrefab() { return Field(&BattleResource::vfxThrowKnifePrefab); }
    static ObjectTemplatePtr VfxHitPrefab() { return Field(&BattleResource::vfxHitPrefab); }
    static ObjectTemplatePtr VfxCriticalTextPrefab() { return Field(&BattleResource::vfxCriticalText); }
    static ObjectTemplatePtr VfxAdversityAura() { return Field(&BattleResource::vfxAdversityAura); }
    static ObjectTemplatePtr VfxResultClearPrefab() { return Field(&BattleResource::vfxResultClearPrefab); }
    static ObjectTemplatePtr VfxResultFailedPrefab() { return Field(&BattleResource::vfxResultFailedPrefab); }
    static ObjectTemplatePtr VfxResultTimeupPrefab() { return Field(&BattleResource::vfxResultTimeupPrefab); }
    static ObjectTemplatePtr VfxEnemyAttackGuard() { return Field(&BattleResource::vfxEnemyAttackGuard); }
    static ObjectTemplatePtr VfxEnemyAttackParry() { return Field(&BattleResource::vfxEnemyAttackParry); }
    static ObjectTemplatePtr VfxEnemyAttackBreak() { return Field(&BattleResource::vfxEnemyAttackBreak); }
    static ObjectTemplatePtr VfxEnemyAttackGuardText() { return Field(&BattleResource::vfxEnemyAttackGuardText); }
    static ObjectTemplatePtr VfxEnemyAttackParryText() { return Field(&BattleResource::vfxEnemyAttackParryText); }
    static ObjectTemplatePtr VfxEnemyAttackBreakText() { return Field(&BattleResource::vfxEnemyAttackBreakText); }
    static ObjectTemplatePtr VfxEnemyDamageTextPrefab() { return Field(&BattleResource::vfxEnemyDamageTextPrefab); }
    static ObjectTemplatePtr VfxSkillHealPrefab() { return Field(&BattleResource::vfxSkillHeal); }

protected:
    void OnCreate() override;

private:
    static ObjectTemplatePtr Field(ObjectTemplatePtr BattleResource::*field)
    {
        auto* self = Instance();
        return self ? self->*field : nullptr;
    }
    static platform::engine::Routine Loading(BattleResource* self);
    void LoadStandingPictures();
    static std::vector<platform::engine::Ref<platform::engine::SceneObject>> Pooled(
        std::function<platform::engine::SceneObject*()> const& make, int count);
    void BuildSkillPool();
    void BuildDamageTextPool();

    std::vector<BattlePartyInfo> m_party;
    std::function<void()> m_onLoaded;
    bool m_standingDelivered = false;
    bool m_loaded = false;
};

}
