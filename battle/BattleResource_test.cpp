/*
 * Checks the battle's resource holder against the asset package: which templates and clips it
 * finds, in which frame each loading step fills its cache, what the lookups give for absent
 * assets, and how the pools are made up. Tests that read the battle's own caches call LoadAll
 * first, and stop there if it fails; the tests of named clips and dice do without it. The name
 * table needs no fixture at all. The last test has its own fixture, which loads the server's
 * master data from disk and looks up each chapter's asset ids in the package.
 */
#include "battle/BattleResource.h"

#include "battle/BattleVfx.h"
#include "battle/EnemyVfxDamageTextController.h"
#include "battle/SkillVfxController.h"
#include "battle/testing/BattleSceneFixture.h"
#include "data/master/QuestChapterData.h"
#include "data/master/UnitData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

using namespace Brenmar;
using namespace Brenmar::Battle;
using Brenmar::Data::DB;
using platform::assets::RemoteCatalogue;
using platform::engine::SceneObject;

namespace {

using Battle::Testing::BattleResourceTest;

// LoadAll is not called here, so the dice templates and these clips must be available without a
// battle's asset lists.
TEST_F(BattleResourceTest, EveryBattleTemplateAndNamedClipIsInThePackage)
{
    EXPECT_FALSE(sink.Contains("lacks the battle templates"));
    EXPECT_EQ(resource->vfxDicePrefabs.size(), 6u);
    // The spelling Auido_Se_EnemyHeavyDeath is the lookup key itself. AudioClipNameEnemyDeath
    // gives the same string for Heavy, so a change of spelling has to reach the package, that
    // function and both tests together.
    for (auto const* name : { "Audio_Se_Warning", "Audio_Se_ResultClearVfx", "Audio_Se_TimeUp", "Audio_Se_ResultFailureVfx",
             "Audio_Se_EnemyDamageCritical", "Audio_Se_EnemyDamage", "Auido_Se_EnemyHeavyDeath", "Audio_Se_EnemyDeath",
             "Audio_Se_FlickSword_01", "Audio_Se_FlickSword_02", "Audio_Se_DiceRoll", "Audio_Se_DiceRollEnd",
             "Audio_Se_RaidBoss_Parry", "Audio_Se_RaidBoss_Break", "Audio_Se_RaidBoss_Guard" })
        EXPECT_TRUE(BattleResource::GetAudioClip(name)) << name;
    EXPECT_TRUE(BattleResource::GetAudioClipBrenmarHpHalfDamageVoice());
    EXPECT_TRUE(BattleResource::GetAuidoClipBrenmarHpNoneDamageVoice());
    EXPECT_TRUE(BattleResource::GetAudioClipBrenmarSkillVoice());
}

// Polls a condition per loading step and notes the frame on which it first holds. Comparing those
// frame numbers shows both the order of the steps and that no two of the later ones share a frame.
TEST_F(BattleResourceTest, EachLoadingStepTakesItsOwnFrameAndStandingPicturesAreAwaited)
{
    // The first frame on which each cache has something, in loading order.
    std::vector<std::pair<char const*, std::function<bool()>>> const steps {
        { "unit icons", [&] { return !resource->unitIconSpriteCaches.empty(); } },
        { "standing pictures", [&] { return resource->unitStandingSpriteCaches.size() == 3; } },
        { "skill icons", [&] { return !resource->skillIconSpriteCaches.empty(); } },
        { "skill effects", [&] { return !resource->skillVfxCaches.empty(); } },
        { "enemy models", [&] { return !resource->enemyControllerCaches.empty(); } },
        { "projectiles", [&] { return !resource->enemyBulletCaches.empty(); } },
        { "enemy skill effects", [&] { return !resource->enemySkillVfxCaches.empty(); } },
        { "normal sparks", [&] { return !resource->reuseNormalDamgeVfxes.empty(); } },
        { "critical sparks", [&] { return !resource->reuseCriticalDamgeVfxes.empty(); } },
        { "knives", [&] { return !resource->reuseThrowKnifeVfxes.empty(); } },
        { "critical texts", [&] { return !resource->reuseCriticalTextVfxes.empty(); } },
        { "pooled skill effects", [&] { return !resource->reuseSkillVfxes.empty(); } },
        { "damage numbers", [&] { return !resource->reuseEnemyDamageTextVfxes.empty(); } },
        { "the end", [&] { return loadedCalls == 1; } },
    };
    // -1 means not seen yet. It keeps a later frame from overwriting the first one, and the last
    // entry also ends the loop below.
    std::vector<int> firstFrame(steps.size(), -1);
    resource->LoadResources(lists, Party(), [this] { ++loadedCalls; });
    // The limit of 60 frames ends the test when the loading hangs; the checks below then fail on
    // the entries still at -1.
    for (int frame = 0; frame < 60 && firstFrame.back() < 0; ++frame) {
        // The conditions are read before the engine steps, so frame 0 shows what LoadResources did
        // before it returned.
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (firstFrame[i] < 0 && steps[i].second())
                firstFrame[i] = frame;
        engine.Step(platform::engine::TestFrameSeconds);
    }
    EXPECT_EQ(firstFrame[0], 0) << "the first step runs when the loading starts";
    EXPECT_GE(firstFrame[1] - firstFrame[0], 1) << "the remote standing pictures arrive on a later frame";
    // The wait for the last picture is seen on the frame after its arrival.
    EXPECT_GE(firstFrame[2] - firstFrame[1], 1);
    // If the third picture is first seen on frame 4, the skill icons may come on frame 5 or 6, not
    // later.
    EXPECT_LE(firstFrame[2] - firstFrame[1], 2);
    // From here on the gap is exactly one frame. With the skill icons on frame 6, the skill
    // effects come on 7 and the end, eleven steps after the icons, on 17. A new loading step
    // without an entry in the table would break this chain.
    for (std::size_t i = 3; i < steps.size(); ++i)
        EXPECT_EQ(firstFrame[i], firstFrame[i - 1] + 1) << steps[i].first;
    // The loop steps the engine once more after the end is seen, so a second callback in that
    // frame would make this 2.
    EXPECT_EQ(loadedCalls, 1);
    EXPECT_TRUE(resource->IsLoaded());
    std::vector<std::string> standing;
    for (auto const& sprite : resource->unitStandingSpriteCaches)
        standing.push_back(sprite->name);
    // The vectors are compared position by position, so the order of the cache counts as well as
    // its contents.
    EXPECT_EQ(standing, (std::vector<std::string> { "Unit_Standing_1001", "Unit_Standing_1002", "Character_Unit_0" }));
}

TEST_F(BattleResourceTest, MissingAssetsGetDefaultsOrAreLeftOutAndNamedInOneLine)
{
    // The failure must be set before LoadAll, which is what requests the picture.
    catalogue.InjectFailure(RemoteCatalogue::Operation::LoadAsset, "Unit_Standing_1002");
    ASSERT_TRUE(LoadAll());

    EXPECT_EQ(BattleResource::GetUnitStandingSprite("Unit_Standing_1001")->name, "Unit_Standing_1001");
    EXPECT_EQ(resource->unitStandingSpriteCaches.size(), 3u) << "a failed picture does not stop the loading";
    // Compares pointers: the lookup has to give the shared default sprite itself, not a copy of
    // it.
    EXPECT_EQ(BattleResource::GetUnitStandingSprite("Unit_Standing_1002"), editorAssets->empty) << "a failed picture gives the default";
    ASSERT_TRUE(BattleResource::GetSkillVfx("Vfx_NoSuchEffect")) << "a missing effect is the default's copy under its id";
    EXPECT_TRUE(BattleResource::GetSkillVfx("Vfx_Skill_2001"));
    EXPECT_TRUE(BattleResource::GetEnemyController("Model_Enemy_4001"));
    // Enemy models and projectiles get no default, unlike pictures and skill effects. The lookup
    // gives none, and callers have to check for it.
    EXPECT_FALSE(BattleResource::GetEnemyController("Model_Enemy_9999"));
    EXPECT_TRUE(BattleResource::GetEnemyBullet("Model_EnemyBullet_Arrow_1"));
    EXPECT_FALSE(BattleResource::GetEnemyBullet("Model_EnemyBullet_Nothing"));
    // One message carries both ids, models before projectiles; two separate log lines would not
    // match.
    EXPECT_TRUE(sink.Contains("missing enemy models and projectiles: Model_Enemy_9999 Model_EnemyBullet_Nothing"));
    EXPECT_TRUE(BattleResource::GetEnemySkillVfx("Vfx_Fire"));
    // An id that was not among those loaded gives none. The default's copy is made while loading,
    // not at the lookup.
    EXPECT_FALSE(BattleResource::GetSkillVfx("Vfx_NotLoaded"));
}

TEST_F(BattleResourceTest, VoicesAreNotAwaitedAndAMissingOneIsNone)
{
    ASSERT_TRUE(LoadAll());
    auto const* withVoice = DB::GetUnitData(1001).get();
    auto const* without = DB::GetUnitData(1002).get();
    // Counted before the extra frames below, so the number of entries does not depend on clips
    // that arrive during them.
    ASSERT_EQ(resource->unitAudioVoices.size(), 2u);
    // LoadAll can end before the voices are there, so they get five more frames to arrive.
    platform::engine::StepFrames(engine, 5);
    ASSERT_TRUE(BattleResource::GetAudioClipUnitSkillVoice(withVoice));
    EXPECT_EQ(BattleResource::GetAudioClipUnitSkillVoice(withVoice)->Name(), "Audio_Voice_Unit_1001_100");
    EXPECT_FALSE(BattleResource::GetAudioClipUnitSkillVoice(without));
    EXPECT_FALSE(BattleResource::GetAudioClipUnitSkillVoice(nullptr));
}

TEST_F(BattleResourceTest, PoolsHoldDistinctSwitchedOffMembersOfTheirSizes)
{
    ASSERT_TRUE(LoadAll());
    // Gives the number of different objects in a pool, or 0 as soon as one member is null or
    // switched on. A pool with the same object five times gives 1, so a single comparison with the
    // expected size covers all three faults.
    auto distinctOff = [](auto const& pool) {
        std::set<void const*> seen;
        for (auto const& member : pool) {
            if (!member)
                return std::size_t { 0 };
            // Some pools hold scene objects and others hold components. The return type is a
            // reference so that the address put into the set is that of the real object, not of a
            // copy.
            auto const& object = [&]() -> SceneObject const& {
                // It has to be if constexpr: only the branch that fits the member's type is
                // compiled, so a scene object needs no Object() method.
                if constexpr (std::is_same_v<std::decay_t<decltype(*member)>, SceneObject>)
                    return *member;
                else
                    return member->Object();
            }();
            if (object.ActiveSelf())
                return std::size_t { 0 };
            seen.insert(&object);
        }
        return seen.size();
    };
    EXPECT_EQ(distinctOff(resource->reuseNormalDamgeVfxes), 5u);
    EXPECT_EQ(distinctOff(resource->reuseCriticalDamgeVfxes), 5u);
    EXPECT_EQ(distinctOff(resource->reuseThrowKnifeVfxes), 3u);
    EXPECT_EQ(distinctOff(resource->reuseCriticalTextVfxes), 3u);
    EXPECT_EQ(distinctOff(resource->reuseEnemyDamageTextVfxes), 5u);
    // Asserted rather than expected, because the next lines index the second member.
    ASSERT_EQ(distinctOff(resource->reuseSkillVfxes), 2u);
    EXPECT_EQ(resource->reuseSkillVfxes[1]->Object().Name(), "Vfx_NoSuchEffect");
    // The pool is searched by effect id and gives the pooled member itself, so the caller shares
    // it with the pool.
    EXPECT_EQ(BattleResource::GetReuseSkillVfx("Vfx_NoSuchEffect"), resource->reuseSkillVfxes[1].Get());
    EXPECT_FALSE(BattleResource::GetReuseSkillVfx("Vfx_Fire")) << "enemy effects are not pooled";
}

// Both sides of the flick limit are listed: 50 still gives the second sword clip and 51 the first.
// The cases also fix which kinds share a clip: Retire sounds like Dead, and None like Guard.
TEST(BattleResourceNames, ClipNamesByKind)
{
    struct Case {
        // The views own no text, so the name functions must return strings that outlive the table.
        std::string_view got, expected;
    };
    using Net::QuestEndType;
    std::vector<Case> const cases {
        { BattleResource::AudioClipNameFlickSword(0), "Audio_Se_FlickSword_02" },
        { BattleResource::AudioClipNameFlickSword(50), "Audio_Se_FlickSword_02" },
        { BattleResource::AudioClipNameFlickSword(51), "Audio_Se_FlickSword_01" },
        { BattleResource::AudioClipNameFlickSword(99), "Audio_Se_FlickSword_01" },
        { BattleResource::AudioClipNameResultVfx(QuestEndType::Clear), "Audio_Se_ResultClearVfx" },
        { BattleResource::AudioClipNameResultVfx(QuestEndType::TimeUp), "Audio_Se_TimeUp" },
        { BattleResource::AudioClipNameResultVfx(QuestEndType::Dead), "Audio_Se_ResultFailureVfx" },
        { BattleResource::AudioClipNameResultVfx(QuestEndType::Retire), "Audio_Se_ResultFailureVfx" },
        { BattleResource::AudioClipNameEnemyDeath(Data::EnemyAttackPattern::Heavy), "Auido_Se_EnemyHeavyDeath" },
        { BattleResource::AudioClipNameEnemyDeath(Data::EnemyAttackPattern::Near), "Audio_Se_EnemyDeath" },
        { BattleResource::AudioClipNameDefended(EnemyDefendedType::Parry), "Audio_Se_RaidBoss_Parry" },
        { BattleResource::AudioClipNameDefended(EnemyDefendedType::BreakParry), "Audio_Se_RaidBoss_Break" },
        { BattleResource::AudioClipNameDefended(EnemyDefendedType::Guard), "Audio_Se_RaidBoss_Guard" },
        { BattleResource::AudioClipNameDefended(EnemyDefendedType::None), "Audio_Se_RaidBoss_Guard" },
    };
    for (auto const& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(BattleResourceTest, DiceOutsideTheSixFacesGiveNone)
{
    // Indices count from 0 and template names from 1: index 0 is Vfx_Dice_1 and index 5 is
    // Vfx_Dice_6.
    for (int index : { 0, 5 })
        EXPECT_EQ(BattleResource::GetDicePrefab(index)->Name(), "Vfx_Dice_" + std::to_string(index + 1));
    for (int index : { -1, 6 }) {
        EXPECT_FALSE(BattleResource::GetDicePrefab(index));
        EXPECT_FALSE(BattleVfx::CreateDiceVfx(index));
    }
    EXPECT_TRUE(sink.Contains("no die template for face index 6"));
    // Only indices 0 to 2 are left. Index 4 is a proper face but lies past the end, so the lookup
    // must check the list's real size too.
    resource->vfxDicePrefabs.resize(3);
    EXPECT_FALSE(BattleResource::GetDicePrefab(4)) << "a short editor list is not read past its end";
    // Index 2 is the last one left in the shortened list and still has to work.
    ASSERT_TRUE(BattleVfx::CreateDiceVfx(2));
    EXPECT_EQ(BattleVfx::CreateDiceVfx(2)->Object().Parent(), vfx->vfxDiceRoot.Get());
}


// The local server's whole master world against the package.
struct FixtureWorldAssets : Data::Testing::MasterTest {
    FixtureWorldAssets()
    {
        std::map<std::string, std::string> answers;
        // Each answer is keyed by its file name without the extension, so a file a.json would be
        // loaded as a. If the folder does not exist, the iterator throws and the test fails before
        // its body runs.
        for (auto const& entry : std::filesystem::directory_iterator(std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures/master"))
            answers[entry.path().stem().string()] = Data::Testing::ReadFile(entry.path().string());
        Load(answers);
        engine.CreateObject("ResourceLoader").AddComponent<ResourceLoader>();
    }
};

TEST_F(FixtureWorldAssets, EveryChapterFindsItsEnemiesAndEveryPartySkillItsEffect)
{
    std::vector<BattlePartyInfo> everyone;
    for (auto const& rank : DB::UnitRankDatas())
        everyone.push_back(BattlePartyInfo::Make(rank, {}));
    // With no chapters the loop below would check nothing and still pass.
    ASSERT_FALSE(DB::QuestChapterDatas().empty());
    for (auto const& chapter : DB::QuestChapterDatas()) {
        SCOPED_TRACE("chapter " + std::to_string(chapter->chapter_id));
        auto lists = BattleAssetLists::Build(everyone, nullptr, chapter->GetEnemyDatas());
        // Trial 116 brings an enemy whose model the package lacks on purpose: only that one is missing.
        std::vector<std::string> missing;
        // Models and projectiles are both looked up as AssetType::Model, so one loop serves the
        // two lists.
        for (auto const* ids : { &lists.enemyControllerAssetIds, &lists.enemyBulletAssetIds })
            for (auto const& id : *ids)
                if (!ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::Model, id))
                    missing.push_back(id);
        // The whole list is compared, so chapter 116 fails when a second asset is absent and also
        // once Model_Enemy_4021 is added to the package.
        EXPECT_EQ(missing, chapter->chapter_id == 116 ? std::vector<std::string> { "Model_Enemy_4021" } : std::vector<std::string> {});
        for (auto const* ids : { &lists.skillVfxAssetIds, &lists.enemySkillVfxAssetIds }) {
            for (auto const& id : *ids) {
                // The id None stands for no effect and has no template to find.
                if (id != "None") {
                    EXPECT_TRUE(ResourceLoader::GetAsset<platform::assets::ObjectTemplate>(AssetType::BattleVfx, id)) << id;
                }
            }
        }
    }
}

}
