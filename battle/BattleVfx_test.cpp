/*
 * Runs the battle's effect maker in a test engine and checks which object each maker returns,
 * which parent it hangs under, and how it ends. The tests call the static makers, step frames
 * until effects end, and then compare what remains with the pools or with a newly made effect.
 * Tests that cover several kinds walk a table of cases, and SCOPED_TRACE puts the case's name into
 * a failure. The base fixture loads the battle's resources first; CutinTest adds the two skill
 * cut-ins to that scene, while the last test relies on their absence.
 */
#include "battle/BattleVfx.h"

#include "battle/BattleResource.h"
#include "battle/EnemyVfxDamageTextController.h"
#include "battle/SkillCutinAnimationController.h"
#include "battle/SkillVfxController.h"
#include "battle/testing/BattleSceneFixture.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "foundation/inhouse/ParticleAutodestruct.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace Brenmar;
using namespace Brenmar::Battle;
using platform::engine::Ref;
using platform::engine::SceneObject;
using Pellorin::VfxFinishType;

namespace {

// Shared by the tests here: loads the battle's resources before each test body and can time an
// effect. A failed load is reported with EXPECT because the ASSERT macros return from the function
// and so can't be used in a constructor; the body still runs afterwards.
struct BattleVfxTest : Battle::Testing::BattleResourceTest {
    BattleVfxTest() { EXPECT_TRUE(LoadAll()); }

    // Seconds of frames until `done` holds; -1 when it never does within 10 s.
    template<typename Done>
    double SecondsUntil(Done&& done)
    {
        // Unscaled time keeps counting at time scale 0, which the cut-in test depends on.
        double const start = engine.GetTime().UnscaledTime();
        if (!platform::engine::RunUntil(engine, 300, std::forward<Done>(done)))
            return -1.0;
        // Callers compare the result with a lower bound of 0 or more, so the -1 of a timeout fails
        // them, and so does an effect that ends before any time has passed.
        return engine.GetTime().UnscaledTime() - start;
    }
};

// One test frame, used as the unit of tolerance where a duration is measured.
constexpr double Frame = platform::engine::TestFrameSeconds;

// Turns whatever a maker returns, a plain object or a component, into its scene object, so that
// one table can hold both. Null stays null, which the cases that expect no effect need.
template<typename T>
SceneObject* ObjectOf(T* made)
{
    // The branch must be chosen at compile time: both returns have to compile for the given T, and
    // the second one calls Object() on it.
    if constexpr (std::is_same_v<T, SceneObject>)
        return made;
    else
        return made ? &made->Object() : nullptr;
}

// Empties each pool one call at a time, asks once more to get an extra, waits for everything to
// end and then borrows again. No frame is stepped while the pool is being emptied, so no member
// can become free in between. With a pool of three, calls one to three must give members 0, 1 and
// 2, and call four a new object.
TEST_F(BattleVfxTest, PoolsLendFreeMembersAndMakeSelfDestroyingExtrasWhenBusy)
{
    // Holds functions rather than results, because a case makes its effect several times and reads
    // its pool again after each stage.
    struct Case {
        char const* name;
        std::function<SceneObject*()> make; // as the battle's callers make them: with Destory
        std::function<std::vector<SceneObject*>()> pool;
        SceneObject* root;
    };
    // Lists a pool as scene objects in pool order, so that it can be compared with what the makers
    // return.
    auto objects = [](auto const& pool) {
        std::vector<SceneObject*> found;
        for (auto const& member : pool)
            found.push_back(ObjectOf(member.Get()));
        return found;
    };
    // The finish type passed here must show up in the extras alone; the pooled members have to
    // keep their own in spite of it.
    std::vector<Case> const cases {
        { "normal spark", [] { return BattleVfx::CreateDamageVfx(EnemyDamageVfxType::Normal, VfxFinishType::Destory); },
            [&] { return objects(resource->reuseNormalDamgeVfxes); }, vfx->vfxFiledRoot.Get() },
        { "critical spark", [] { return BattleVfx::CreateDamageVfx(EnemyDamageVfxType::Critical, VfxFinishType::Destory); },
            [&] { return objects(resource->reuseCriticalDamgeVfxes); }, vfx->vfxFiledRoot.Get() },
        { "knife", [] { return BattleVfx::CreateThrowKnifeVfx(VfxFinishType::Destory); },
            [&] { return objects(resource->reuseThrowKnifeVfxes); }, vfx->vfxMneuRoot.Get() },
        { "critical text", [] { return BattleVfx::CreateCriticalTextVfx(VfxFinishType::Destory); },
            [&] { return objects(resource->reuseCriticalTextVfxes); }, vfx->vfxMneuRoot.Get() },
        { "damage number", [] { return ObjectOf(BattleVfx::CreateEnemyDamageTextVfx(7, VfxFinishType::Destory)); },
            [&] { return objects(resource->reuseEnemyDamageTextVfxes); }, vfx->vfxMneuRoot.Get() },
        { "skill effect", [] { return ObjectOf(BattleVfx::CreateSkillVfx("Vfx_Skill_2001", VfxFinishType::Destory)); },
            [&] {
                // The pool is narrowed to the effect asked for, as a member with another name
                // can't be lent for this id.
                auto all = objects(resource->reuseSkillVfxes);
                all.erase(std::remove_if(all.begin(), all.end(), [](SceneObject* o) { return o->Name() != "Vfx_Skill_2001"; }), all.end());
                return all;
            },
            vfx->vfxFiledRoot.Get() },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before anything is lent; the later comparisons use this list as the reference.
        auto const pool = c.pool();
        ASSERT_FALSE(pool.empty());
        for (auto* member : pool) {
            auto* made = c.make();
            EXPECT_EQ(made, member) << "the first free member, in pool order";
            EXPECT_TRUE(made->ActiveSelf());
        }
        // Every member is now in use, so this call has to make a new object.
        auto* extra = c.make();
        ASSERT_TRUE(extra);
        EXPECT_EQ(std::count(pool.begin(), pool.end(), extra), 0) << "a new one when all are busy";
        EXPECT_EQ(extra->Parent(), c.root);
        EXPECT_EQ(c.pool(), pool) << "and it is not added to the pool";
        // The Ref turns empty once the object is destroyed, whereas the raw pointer would be left
        // dangling and must not be read after the wait.
        Ref<SceneObject> extraRef(extra);
        EXPECT_GT(SecondsUntil([&] { return !extraRef; }), 0.0) << "the extra is destroyed when it ends";
        // The members were lent in the same frame as the extra but may switch off a little after
        // it goes, so two more frames are allowed.
        platform::engine::StepFrames(engine, 2);
        for (auto* member : c.pool())
            EXPECT_FALSE(member->ActiveSelf()) << "members keep Inacitve and come back";
        // With all members free again the search starts over at the front of the pool.
        EXPECT_EQ(c.make(), pool.front()) << "and are lent again";
    }
}

// Follows a pooled effect and an extra one side by side: both must report their end, though the
// first is merely switched off and the second is destroyed.
TEST_F(BattleVfxTest, APooledSkillEffectThatExecutesAtItsEndReportsItsEnd)
{
    auto* pooled = BattleVfx::CreateSkillVfx("Vfx_Skill_2001", VfxFinishType::Destory);
    // This is an extra because the first call took the pool's one free effect of this id. With a
    // second free member the check below that the object is gone would fail.
    auto* extra = BattleVfx::CreateSkillVfx("Vfx_Skill_2001", VfxFinishType::Destory);
    ASSERT_TRUE(pooled && extra);
    // Guards the premise of the test: an effect that doesn't execute at its end would exercise a
    // different case.
    ASSERT_TRUE(pooled->IsExctuteEnd());
    // The end is asked through a Ref, which can still be passed once the object behind it has been
    // destroyed.
    Ref<SkillVfxController> pooledRef(pooled), extraRef(extra);
    EXPECT_FALSE(SkillVfxController::IsFinished(pooledRef));
    EXPECT_FALSE(SkillVfxController::IsFinished(extraRef));
    // The bound of half a second rules out an end reported right after the start, as well as a
    // timeout.
    EXPECT_GT(SecondsUntil([&] { return SkillVfxController::IsFinished(pooledRef); }), 0.5);
    EXPECT_TRUE(pooledRef) << "the pooled one still exists, switched off";
    platform::engine::StepFrames(engine, 2);
    EXPECT_TRUE(SkillVfxController::IsFinished(extraRef));
    EXPECT_FALSE(extraRef) << "the extra one is gone";

    // Reused, it plays again and reports its new end.
    EXPECT_EQ(BattleVfx::CreateSkillVfx("Vfx_Skill_2001", VfxFinishType::Destory), pooled);
    // The end reported for the first run must not carry over, or a caller waiting on the reused
    // effect would go on at once.
    EXPECT_FALSE(SkillVfxController::IsFinished(pooledRef));
    EXPECT_GT(SecondsUntil([&] { return SkillVfxController::IsFinished(pooledRef); }), 0.5);
}

// Checks the choice of template and root for each kind, and that whatever is made runs on unscaled
// time. Dead and retire share the failed banner; no defence and no end make nothing.
TEST_F(BattleVfxTest, DefenceMarksAndResultBannersByKindOnUnscaledTime)
{
    struct Case {
        char const* name;
        std::function<SceneObject*()> make;
        char const* expected; // template name, or none
        SceneObject* root;
    };
    using Net::QuestEndType;
    // The maker returns an Animator, so the banner is converted to its object to fit the table.
    auto banner = [](QuestEndType type) { return ObjectOf(BattleVfx::CreateResultVfx(type)); };
    std::vector<Case> const cases {
        { "parry", [] { return BattleVfx::CreateEnemyAttackDefended(EnemyDefendedType::Parry); }, "Vfx_EnemyAttack_Parry", vfx->vfxFiledRoot.Get() },
        { "guard", [] { return BattleVfx::CreateEnemyAttackDefended(EnemyDefendedType::Guard); }, "Vfx_EnemyAttack_Guard", vfx->vfxFiledRoot.Get() },
        { "break", [] { return BattleVfx::CreateEnemyAttackDefended(EnemyDefendedType::BreakParry); }, "Vfx_EnemyAttack_Break", vfx->vfxFiledRoot.Get() },
        { "no defence", [] { return BattleVfx::CreateEnemyAttackDefended(EnemyDefendedType::None); }, nullptr, nullptr },
        { "parry text", [] { return BattleVfx::CreateEnemyAttackDefendedText(EnemyDefendedType::Parry); }, "Vfx_EnemyAttack_ParryText", vfx->vfxMneuRoot.Get() },
        { "break text", [] { return BattleVfx::CreateEnemyAttackDefendedText(EnemyDefendedType::BreakParry); }, "Vfx_EnemyAttack_BreakText", vfx->vfxMneuRoot.Get() },
        { "no text", [] { return BattleVfx::CreateEnemyAttackDefendedText(EnemyDefendedType::None); }, nullptr, nullptr },
        { "clear", [&] { return banner(QuestEndType::Clear); }, "Vfx_Result_Clear", vfx->vfxMneuRoot.Get() },
        { "dead", [&] { return banner(QuestEndType::Dead); }, "Vfx_Result_Failed", vfx->vfxMneuRoot.Get() },
        { "retire", [&] { return banner(QuestEndType::Retire); }, "Vfx_Result_Failed", vfx->vfxMneuRoot.Get() },
        { "time up", [&] { return banner(QuestEndType::TimeUp); }, "Vfx_Result_Timeup", vfx->vfxMneuRoot.Get() },
        { "no end", [&] { return banner(static_cast<QuestEndType>(0)); }, nullptr, nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* made = c.make();
        // A case without a template name expects no object, so the checks that read the object are
        // skipped.
        if (!c.expected) {
            EXPECT_FALSE(made);
            continue;
        }
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Name(), c.expected);
        EXPECT_EQ(made->Parent(), c.root);
        // Inactive children are included, since a particle system that is switched on later must
        // run on unscaled time too.
        for (auto* particles : made->GetComponentsInChildren<platform::anim::ParticleSystem>(platform::engine::IncludeInactive::Yes))
            EXPECT_TRUE(particles->Main().useUnscaledTime);
        // A defence mark may come without an animator, so the update mode is checked where there
        // is one.
        if (auto* animator = made->GetComponent<platform::anim::Animator>()) {
            EXPECT_EQ(animator->UpdateMode(), platform::engine::TimeKind::Unscaled);
        }
    }
}

// Covers the makers that are called once each here: template name, parent, and being visible at
// once. An id that isn't loaded must give null instead of an empty object.
TEST_F(BattleVfxTest, OneOffEffectsGoUnderTheirRoots)
{
    // The aura takes its parent from the caller, so it needs an object outside the effect roots.
    auto& enemy = engine.CreateObject("Enemy");
    struct Case {
        char const* name;
        SceneObject* made;
        char const* expected;
        SceneObject* parent;
    };
    // Unlike in the tables above, the effects are made while the table is being built. They all
    // exist together, and no frame passes before they are checked, so none can have ended.
    std::vector<Case> const cases {
        { "heal", ObjectOf(BattleVfx::CreateSkillHealVfx()), "Vfx_SkillHeal", vfx->vfxFiledRoot.Get() },
        { "enemy skill", ObjectOf(BattleVfx::CreateEnemySkillVfx("Vfx_Fire", VfxFinishType::Destory)), "Vfx_Fire", vfx->vfxFiledRoot.Get() },
        { "enemy skill not loaded", ObjectOf(BattleVfx::CreateEnemySkillVfx("Vfx_Ice", VfxFinishType::Destory)), nullptr, nullptr },
        { "swipe trail", BattleVfx::CreateFlickSordVfx(), "Vfx_FlickSord", vfx->vfxMneuRoot.Get() },
        { "hit", BattleVfx::CreateHitVfx(platform::engine::Vector3 { 1, 2, 3 }), "Vfx_Hit", vfx->vfxFiledRoot.Get() },
        { "aura", BattleVfx::CreateAdversityAura(&enemy), "Vfx_AdversityAura", &enemy },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.expected) {
            EXPECT_FALSE(c.made);
            continue;
        }
        ASSERT_TRUE(c.made);
        EXPECT_EQ(c.made->Name(), c.expected);
        EXPECT_EQ(c.made->Parent(), c.parent);
        EXPECT_TRUE(c.made->ActiveInHierarchy());
    }
    // Index 4 is the hit row, the one given a position; a row inserted above it shifts the index.
    EXPECT_EQ(cases[4].made->GetTransform().Position(), (platform::engine::Vector3 { 1, 2, 3 }));
}

// What a hit effect shows of itself, field by field, as text.
std::vector<std::pair<std::string, std::string>> HitEffectFields(SceneObject const& effect)
{
    // std::to_string writes six decimals, so 0.5 becomes "0.500000" and smaller differences than
    // that don't show in the comparison.
    auto const vector = [](platform::engine::Vector3 v) { return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z); };
    auto const& transform = effect.GetTransform();
    auto const rotation = transform.LocalRotation();
    // Position is listed both in the world and under the parent, and "last child" records the
    // place among the siblings: with three children, index 2 gives yes.
    std::vector<std::pair<std::string, std::string>> fields {
        { "name", effect.Name() },
        { "parent", effect.Parent() ? effect.Parent()->Name() : "" },
        { "last child", effect.Parent() && effect.SiblingIndex() + 1 == effect.Parent()->ChildCount() ? "yes" : "no" },
        { "active", effect.ActiveInHierarchy() ? "yes" : "no" },
        { "layer", std::to_string(static_cast<int>(effect.GetLayer())) },
        { "position", vector(transform.Position()) },
        { "local position", vector(transform.LocalPosition()) },
        { "local rotation", std::to_string(rotation.x) + "," + std::to_string(rotation.y) + "," + std::to_string(rotation.z) + "," + std::to_string(rotation.w) },
        { "local scale", vector(transform.LocalScale()) },
        { "children", std::to_string(effect.ChildCount()) },
    };
    // These entries are added only when the component exists, so the length of the list can differ
    // between effects. Callers compare sizes before they compare entries.
    if (auto const* life = effect.GetComponent<Pellorin::ParticleAutodestruct>()) {
        auto const left = life->RemainingSeconds();
        fields.push_back({ "finish", std::to_string(static_cast<int>(life->FinishType())) });
        fields.push_back({ "seconds left", left ? std::to_string(*left) : "none" });
        fields.push_back({ "systems", std::to_string(life->particles.size()) });
    }
    // Entries carry the name of the particle system's object, so a mismatch tells which child
    // differs.
    for (auto const* particles : effect.GetComponentsInChildren<platform::anim::ParticleSystem>(platform::engine::IncludeInactive::Yes)) {
        auto const& main = particles->Main();
        fields.push_back({ particles->Object().Name() + " active", particles->Object().ActiveSelf() ? "yes" : "no" });
        fields.push_back({ particles->Object().Name() + " timings", std::to_string(main.duration) + "," + std::to_string(main.startDelay.constantMax) + ","
                + std::to_string(main.startLifetime.constantMax) + (main.loop ? ",loop" : "") + (main.useUnscaledTime ? ",unscaled" : "") });
    }
    return fields;
}

// A hit effect that is over waits switched off and starts again, for the
// next hit, exactly as a new one starts.
TEST_F(BattleVfxTest, AHitEffectIsReusedWhenOverAndStartsAsANewOne)
{
    platform::engine::Vector3 const first { 1, 2, 3 };
    platform::engine::Vector3 const second { -2, 0.5f, 4 };
    Ref<SceneObject> const early(BattleVfx::CreateHitVfx(first));
    ASSERT_TRUE(early);
    // Turned and grown while it played, as effects can be.
    early->GetTransform().SetLocalScale({ 2, 2, 2 });
    // Scale and turn are changed on purpose: a reuse that resets the position alone would be
    // caught by the field comparison.
    early->GetTransform().SetLocalEulerAngles({ 0, 90, 0 });
    // Puts the first effect in the middle of its play before the next one is asked for.
    platform::engine::StepFrames(engine, 2);
    Ref<SceneObject> const fresh(BattleVfx::CreateHitVfx(second));
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh.Get(), early.Get()) << "a playing effect is not lent";
    // Read before any frame passes, since the seconds left would shrink; the reused effect is read
    // at the same moment of its life.
    auto const freshFields = HitEffectFields(*fresh);
    // An effect made after it, so it is not the last child any more.
    auto* later = BattleVfx::CreateSkillHealVfx();
    ASSERT_TRUE(later);
    // Waits for both to end, so that two effects are free and the choice between them is tested as
    // well.
    double const life = SecondsUntil([&] { return !early->ActiveSelf() && !fresh->ActiveSelf(); });
    ASSERT_GT(life, 0.0) << "the effects never ended";
    ASSERT_TRUE(early) << "an effect that is over is kept";

    // Uses the same position as the fresh effect, because the two field lists are meant to match
    // in every entry.
    Ref<SceneObject> const reused(BattleVfx::CreateHitVfx(second));
    EXPECT_EQ(reused.Get(), early.Get()) << "the first effect over is lent";
    auto const reusedFields = HitEffectFields(*reused);
    // Must stop the test on a mismatch, as the loop below indexes both lists with one counter.
    ASSERT_EQ(reusedFields.size(), freshFields.size());
    for (std::size_t i = 0; i < freshFields.size(); ++i)
        EXPECT_EQ(reusedFields[i], freshFields[i]) << "the reused effect's " << freshFields[i].first;
    EXPECT_GT(SecondsUntil([&] { return !reused->ActiveSelf(); }), 0.0) << "a reused effect ends again";
}

// Checks the text of a new number and of the same pool member lent again: 12345 shows as "12,345",
// and 987 must replace it completely, without a separator.
TEST_F(BattleVfxTest, DamageNumbersAreGroupedAndAReusedOneShowsItsNewValue)
{
    auto* first = BattleVfx::CreateEnemyDamageTextVfx(12345, VfxFinishType::Destory);
    ASSERT_TRUE(first && first->textDamage);
    EXPECT_EQ(first->textDamage->GetText(), "12,345");
    platform::engine::StepFrames(engine, 40);
    // Stops here if the number is still playing, because the next call would then return a
    // different object.
    ASSERT_FALSE(first->Object().ActiveSelf());
    auto* again = BattleVfx::CreateEnemyDamageTextVfx(987, VfxFinishType::Destory);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->textDamage->GetText(), "987");
}

// Adds a single and a double cut-in to the scene and links them to the effect maker. The base
// constructor runs first, so the resources are loaded by the time the cut-ins are made.
struct CutinTest : BattleVfxTest {
    CutinTest()
    {
        single = Make("Vfx_Cutin_Single");
        doubled = Make("Vfx_Cutin_Double");
        vfx->skillSingleCutin = single;
        vfx->skillDoubleCutin = doubled;
    }

    // Makes a cut-in under the UI root and leaves it switched off, so that a test can tell that
    // playing it is what shows it.
    SkillCutinAnimationController* Make(std::string const& name)
    {
        auto asset = platform::engine::GameService<platform::assets::LocalStore>(engine).Load("Battle/" + name);
        auto* object = asset->As<platform::assets::ObjectTemplate>()->Instantiate(engine, vfx->vfxMneuRoot.Get());
        auto* cutin = object->GetComponent<SkillCutinAnimationController>();
        object->SetActive(false);
        return cutin;
    }

    // The name of the picture on show. A missing renderer and a renderer without a picture both
    // give an empty text, which lets the single cut-in be asked for its second picture as well.
    static std::string Shown(Ref<platform::render::SpriteRenderer> const& renderer)
    {
        return renderer && renderer->sprite ? renderer->sprite->name : "";
    }

    SkillCutinAnimationController* single = nullptr;
    SkillCutinAnimationController* doubled = nullptr;
};

// Plays each cut-in with the game's time stopped and checks its pictures, its length and the state
// it leaves behind.
TEST_F(CutinTest, ACutinLastsItsClipInRealTimeWhileTheBattleIsPaused)
{
    struct Case {
        char const* name;
        std::optional<std::string_view> second;
        SkillCutinAnimationController* const* shown;
        double seconds;
        char const* secondPicture;
    };
    std::vector<Case> const cases {
        { "single", std::nullopt, &single, 1.2, "" },
        { "double", "Unit_Standing_1002", &doubled, 1.6, "Unit_Standing_1002" },
    };
    // At scale 0 a clip on scaled time would stand still, and the wait would end in a timeout.
    engine.GetTime().SetTimeScale(0.0f);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cutin = *c.shown;
        ASSERT_TRUE(cutin && cutin->unitStanding);
        int completions = 0;
        BattleVfx::OnPlaySkillCutin("Unit_Standing_1001", [&] { ++completions; }, c.second);
        EXPECT_TRUE(cutin->Object().ActiveSelf());
        EXPECT_EQ(Shown(cutin->unitStanding), "Unit_Standing_1001");
        EXPECT_EQ(Shown(cutin->unitStanding2), c.secondPicture);
        // The cut-in that wasn't asked for must stay hidden; the second picture alone decides
        // between the two.
        auto* other = cutin == single ? doubled : single;
        EXPECT_FALSE(other->Object().ActiveSelf());
        // Allows two frames either way around the expected length, 1.2 s for the single cut-in and
        // 1.6 s for the double one.
        EXPECT_NEAR(SecondsUntil([&] { return completions > 0; }), c.seconds, 2 * Frame);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(cutin->Object().ActiveSelf()) << "hidden before the completion runs";
        // Cleared means showing the shared empty sprite when there is one, else no sprite, so the
        // expected name is worked out from the same source.
        auto const empty = Data::DB::GetEmptySprite();
        EXPECT_EQ(Shown(cutin->unitStanding), empty ? empty->name : "") << "the pictures are cleared";
    }
}

// Uses the base fixture, which links no cut-in. The completion must run within the call itself,
// since no frame is stepped, or a skill waiting for it would hang.
TEST_F(BattleVfxTest, ASceneWithoutCutinsStillCompletesTheSkill)
{
    int completions = 0;
    BattleVfx::OnPlaySkillCutin("Unit_Standing_1001", [&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sink.Contains("no skill cut-in"));
}

}
