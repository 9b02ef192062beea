// Bullets on the real field: fired at the camera they fly into the hero's
// zone and hurt the hero; the swipe cuts them when it can; held ones grow
// and fade; the Ogre's special and everything that ends it.
#include "battle/EnemyBullet.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/ConditionData.h"
#include "battle/EnemyController.h"
#include "battle/PlayerConditionList.h"
#include "battle/SectionController.h"
#include "battle/testing/AttackWorld.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/Layer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace Brenmar::Battle {
namespace {

using Testing::AttackWorld;

// Sends an enemy's animation events by hand, steps the battle and watches the bullets, the hero's
// health and the battle's bullet list. A shot event makes and fires at once; a create event leaves
// its bullet in the enemy's lastBullets until a second event fires it or something fades it. Fired
// bullets enter the battle's list and leave it when released or destroyed. The special's tests
// start it, end it in different ways and check that everything it changed on the hero and the
// sections is back.
constexpr std::int32_t FarBow = 2;
constexpr std::int32_t FarMagic = 3;
constexpr std::int32_t Ogre = 9;

// The condition is made with the leave action of the hero's own collection and then added to that
// same collection, so both steps must use the same hero.
std::shared_ptr<ConditionData> HeroCondition(PlayerController& hero, Data::ConditionType type)
{
    auto condition = ConditionData::StartCondition(hero, type, 1, 60.0f, 0.0f, EnemyTargetType::MySelf, 0, Data::ConditionAddType::Default, nullptr, 1.0f,
        {}, false, {}, hero.conditionDataCollection->LeaveListAction());
    hero.conditionDataCollection->AddCondition(condition, std::nullopt);
    return condition;
}

// A released bullet can be reached until its frame ends, so a filled handle alone does not mean
// that it still flies. The tests also pass this function as a predicate.
bool Live(platform::engine::Ref<EnemyBullet> const& bullet) { return bullet && !bullet->isRelease; }

// Each test gets its own fixture and so its own world; bullets and conditions do not carry over.
class BulletTest : public ::testing::Test {
protected:
    // A ranged enemy that never attacks on its own: the tests send its clip events.
    EnemyController* Shooter(std::int32_t pattern, std::string const& model, std::string const& amas = "1")
    {
        auto* enemy = world.Enemy(amas, 1000.0f, "", 300, pattern, model);
        // A null enemy is returned as it is, for the test to assert on.
        if (enemy)
            enemy->enemyState = EnemyState::Attack;
        return enemy;
    }
    AttackWorld world;
};

// Fires twelve bullets before any frame runs, so all are in flight together, and then waits for
// the last to end. The second half draws offsets directly to check their range and that they vary.
TEST_F(BulletTest, EveryShotAtItsDrawnOffsetEndsInTheHerosZone)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    // Handles and not pointers, since the bullets are gone by the end of the wait and are still
    // asked whether they live.
    std::vector<platform::engine::Ref<EnemyBullet>> shots;
    for (int i = 0; i < 12; ++i) {
        for (auto const& bullet : enemy->OnAnimationShotEvent("Physical", true))
            shots.push_back(bullet);
    }
    ASSERT_EQ(shots.size(), 12u);
    EXPECT_EQ(BattleManager::EnemyBulletList().size(), 12u);
    std::int32_t const hp = world.hero->hp;
    // The limit of 300 frames turns a bullet that misses and flies on into a failure instead of an
    // endless wait.
    ASSERT_TRUE(world.RunUntil([&] { return std::none_of(shots.begin(), shots.end(), Live); }, 300)) << "none misses and stays";
    EXPECT_LT(world.hero->hp, hp);
    EXPECT_TRUE(BattleManager::EnemyBulletList().empty());
    // Each shot draws its own offset from the game's source (not a copy of it,
    // which would give every shot the first draw).
    auto const first = enemy->GetOffset();
    bool moved = false;
    for (int i = 0; i < 50; ++i) {
        auto const offset = enemy->GetOffset();
        // One draw that differs from the first is enough. Offsets stay within 0.25 to either side
        // and 0.5 up or down, and do not change the depth.
        moved = moved || offset.x != first.x || offset.y != first.y;
        EXPECT_LE(std::abs(offset.x), 0.25f);
        EXPECT_LE(std::abs(offset.y), 0.5f);
        EXPECT_EQ(offset.z, 0.0f);
    }
    EXPECT_TRUE(moved) << "every shot took the same offset";
}

// A bullet faces where it flies, and turns when its way turns.
TEST_F(BulletTest, ABulletFacesItsTargetAlsoAfterItsTargetMoved)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    auto const shots = enemy->OnAnimationShotEvent("Physical", true);
    ASSERT_EQ(shots.size(), 1u);
    platform::engine::Ref<EnemyBullet> const bullet = shots[0];
    // Compares the bullet's forward with the level direction to its target. For a way of (5, 0, 1)
    // the length is about 5.099, so forward should be near (0.981, 0, 0.196). Only the way is
    // flattened, so a bullet that pitched up or down would fail too. A way of length zero has no
    // direction and counts as not facing.
    auto const facesTarget = [&] {
        auto const& transform = bullet->Object().GetTransform();
        auto way = bullet->targetPos - transform.Position();
        way.y = 0.0f;
        auto const forward = transform.Rotation() * platform::engine::Vector3 { 0.0f, 0.0f, 1.0f };
        float const length = way.Magnitude();
        return length > 0.0f && std::abs(forward.x - way.x / length) < 1e-3f && std::abs(forward.z - way.z / length) < 1e-3f;
    };
    world.engine.Step(1.0f / 30.0f);
    world.engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(Live(bullet));
    EXPECT_TRUE(facesTarget());
    // Off to one side of where it is now.
    auto const at = bullet->Object().GetTransform().Position();
    // Set from the bullet's present position, so the new way is clearly to one side however far it
    // has flown.
    bullet->targetPos = at + platform::engine::Vector3 { 5.0f, 0.0f, 1.0f };
    world.engine.Step(1.0f / 30.0f);
    ASSERT_TRUE(Live(bullet));
    EXPECT_TRUE(facesTarget()) << "the bullet kept its first turn";
}

// A bullet flying straight on keeps its yaw to the bit; it still turns when
// its parent turned or another writer turned it.
TEST_F(BulletTest, ABulletOnAStraightWayTurnsAgainWhenItsTurnWasChanged)
{
    // Each case changes the bullet's world turn from a different side: through the parent, or by
    // writing the local rotation itself.
    struct Case {
        char const* name;
        std::function<void(platform::engine::Transform& bullet)> change;
    };
    Case const cases[] = {
        { "its parent turns",
            [](platform::engine::Transform& bullet) { bullet.Parent()->SetRotation(platform::engine::Quaternion::Euler({ 0.0f, 90.0f, 0.0f })); } },
        { "another writer turns it", [](platform::engine::Transform& bullet) { bullet.SetLocalRotation(platform::engine::Quaternion::Euler({ 0.0f, 45.0f, 0.0f })); } },
    };
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const shots = enemy->OnAnimationShotEvent("Physical", true);
        ASSERT_EQ(shots.size(), 1u);
        platform::engine::Ref<EnemyBullet> const bullet = shots[0];
        auto& transform = bullet->Object().GetTransform();
        // One case turns the parent and each round resets it, so a bullet without one could not be
        // tested here.
        ASSERT_NE(transform.Parent(), nullptr);
        // Straight along the world's z: the yaw is exactly 0 on every frame.
        auto const straightOn = [&] { bullet->targetPos = transform.Position() + platform::engine::Vector3 { 0.0f, 0.0f, 5.0f }; };
        // Reads the world rotation, which includes the parent's turn; a local one would not show
        // the first case.
        auto const forward = [&] { return transform.Rotation() * platform::engine::Vector3 { 0.0f, 0.0f, 1.0f }; };
        straightOn();
        world.engine.Step(1.0f / 30.0f);
        world.engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(Live(bullet));
        EXPECT_NEAR(forward().z, 1.0f, 1e-5f);
        // If the change were kept, forward's z would be near 0 after the parent's 90 degrees and
        // about 0.707 after the 45 degrees, where 1 is expected.
        c.change(transform);
        // Turning the parent can also move the bullet in the world, so the target is set again
        // from where it now is. Otherwise the way would no longer run along z.
        straightOn();
        world.engine.Step(1.0f / 30.0f);
        ASSERT_TRUE(Live(bullet));
        EXPECT_NEAR(forward().x, 0.0f, 1e-5f);
        EXPECT_NEAR(forward().z, 1.0f, 1e-5f) << "it kept a turn made for what changed";
        // The parent outlives this bullet, so its turn is undone before the next case fires under
        // it.
        transform.Parent()->SetRotation(platform::engine::Quaternion::Identity());
        bullet->OnRelease();
    }
}

TEST_F(BulletTest, AThreeWayShotSpreadsItsBulletsAtTheStartOnly)
{
    auto* enemy = Shooter(7, "Enemy_4012");
    ASSERT_NE(enemy, nullptr);
    auto const shots = enemy->OnAnimationShotEvent("Magical", true);
    ASSERT_EQ(shots.size(), 3u);
    // The middle bullet is the reference, which takes the enemy's own position out of the numbers.
    // The outer two stand 1.125 to either side of it, 2.25 apart. No frame has run, so these are
    // starting positions.
    float const base = shots[1]->Object().GetTransform().Position().x;
    EXPECT_NEAR(shots[0]->Object().GetTransform().Position().x - base, 1.125f, 1e-4f);
    EXPECT_NEAR(shots[2]->Object().GetTransform().Position().x - base, -1.125f, 1e-4f);
    for (auto const& shot : shots)
        EXPECT_EQ(shot->attackType, Data::EnemyAttackType::Magic);
    EXPECT_EQ(enemy->attackCount, 0) << "a one-step script wraps: a fired shot advances it once";
}

// Follows one bullet through the change: it is made on the layer that raycasts ignore and must
// move to the default layer while it is already in flight.
TEST_F(BulletTest, AMagicalBulletBecomesCuttableWhenTheHeroGainsTheRightInFlight)
{
    auto* enemy = Shooter(FarMagic, "Enemy_4009");
    ASSERT_NE(enemy, nullptr);
    auto const shots = enemy->OnAnimationShotEvent("Magical", true);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->Object().GetLayer(), platform::engine::Layer::IgnoreRaycast);
    HeroCondition(*world.hero, Data::ConditionType::EnableMagicBulletForAttack);
    // No frame runs between the two checks, so the layer has to change within the call that adds
    // the condition.
    EXPECT_EQ(shots[0]->Object().GetLayer(), platform::engine::Layer::Default) << "re-layered when the hero's conditions changed";
}

// What a bullet that reaches the hero does, by what protects the hero.
struct HitCase {
    // Becomes part of the test's name, which is why it has underscores and no spaces.
    char const* name;
    bool ignoresFarPhysical;
    bool shielded;
    // Refers to health and protection together, so a hit that the shield takes in full still
    // counts.
    bool hurts;
    // The exact record expected of the skills that ran; empty means that none did.
    std::vector<std::string> skills;
};

// Holds no world of its own; the test body builds one for each case.
class BulletHitTest : public ::testing::TestWithParam<HitCase> { };

TEST_P(BulletHitTest, ABulletHurtsAndCarriesItsNegativeSkillsUnlessTheHeroIsCovered)
{
    auto const& c = GetParam();
    AttackWorld world;
    // The enemy is given skills 502 and 501. The open case expects 502 alone in the record, so 501
    // must not run from a bullet.
    auto* enemy = world.Enemy("1:502&501", 1000.0f, "", 300, FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    enemy->enemyState = EnemyState::Attack;
    enemy->NormalActionExecute();
    auto* hero = world.hero;
    // The flag is written straight into the hero's status, without a condition behind it.
    hero->conditionStatus.IsIgnoreFarPhysicalDamage = c.ignoresFarPhysical;
    if (c.shielded)
        hero->protectionHp = 500;
    // Protection is added in because a shielded hero loses that first. With health alone the
    // shielded case could look unhurt.
    std::int32_t const before = hero->hp + hero->protectionHp;
    auto const shots = enemy->OnAnimationShotEvent("Physical", true);
    ASSERT_EQ(shots.size(), 1u);
    platform::engine::Ref<EnemyBullet> shot = shots[0];
    // Waits for the bullet to end, not for damage, since one case expects none.
    ASSERT_TRUE(world.RunUntil([&] { return !Live(shot); }, 120)) << "it reaches the hero's zone and goes";
    EXPECT_EQ(hero->hp + hero->protectionHp < before, c.hurts);
    // Compares the whole record, so an extra skill fails as surely as a missing one.
    EXPECT_EQ(world.skills->ran, c.skills) << "only negative skills, run with no enemy";
}

// A shield takes the damage and keeps the skills away, while ignoring far physical damage stops
// both. The open case is the one in which both get through.
INSTANTIATE_TEST_SUITE_P(Hits, BulletHitTest,
    ::testing::Values(HitCase { "open", false, false, true, { "skill 502 from a bullet counted" } },
        HitCase { "shielded", false, true, true, {} }, HitCase { "far_physical_ignored", true, false, false, {} }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(BulletTest, ASwipeCutsABulletOnceForEachPointOfEndurance)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    for (std::int32_t endurance : { 1, 2 }) {
        auto const shots = enemy->OnAnimationShotEvent("Physical", true);
        ASSERT_EQ(shots.size(), 1u);
        platform::engine::Ref<EnemyBullet> shot = shots[0];
        // Overwrites the template's value on this one bullet before it has flown a frame.
        shot->enduranceValue = endurance;
        world.Frames(10);
        ASSERT_TRUE(Live(shot));
        // The position on the screen is worked out at each call because the bullet keeps flying
        // between the two swipes.
        auto swipe = [&] {
            auto const at = world.ScreenOf(shot->Object().GetTransform().Position());
            auto& touch = world.Touch();
            touch.Press({ at.x - 150, at.y });
            // The press and the move fall in different frames, so the touch is seen to travel the
            // 150 units up to the bullet.
            world.Frames(1);
            touch.MoveTo(at);
            world.Frames(1);
            touch.Release();
        };
        swipe();
        // With endurance 1 the first cut ends the bullet; with 2 it lives on and the second cut
        // ends it.
        EXPECT_EQ(Live(shot), endurance > 1) << "endurance " << endurance;
        if (endurance > 1) {
            // A frame between the swipes lets the release be seen before the next press.
            world.Frames(1);
            swipe();
            EXPECT_FALSE(Live(shot)) << "the second cut";
        }
        world.Frames(2);
    }
}

// Reads the same attack value from two sides, the bullet's own stats and the enemy's, after the
// enemy has been buffed.
TEST_F(BulletTest, ABulletKeepsTheStatsItWasMadeWith)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    enemy->OnAnimationCreateBulletEvent("Physical");
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    auto held = enemy->lastBullets[0];
    std::int32_t const attack = held->enemyBuffManager->PhysicalAttack();
    enemy->conditionStatus.PhysicalAttack += 1000;
    EXPECT_EQ(held->enemyBuffManager->PhysicalAttack(), attack) << "a buff after its making changes nothing";
    // Shows that the buff did reach the enemy; without this the check before it would also pass if
    // the 1000 had no effect at all.
    EXPECT_EQ(enemy->enemyTecSkillManager->PhysicalAttack(), attack + 1000);
}

TEST_F(BulletTest, AHeldBulletWaitsUntilFiredAndAFadedOneGoesAfterItsFade)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    enemy->OnAnimationCreateBulletEvent("Physical");
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    auto held = enemy->lastBullets[0];
    EXPECT_FALSE(held->isMoving);
    // Making a held bullet does not advance the attack script.
    EXPECT_EQ(enemy->attackCount, 0);
    EXPECT_TRUE(BattleManager::EnemyBulletList().empty()) << "held bullets are not yet the battle's";
    // Waiting must neither fire the bullet nor end it, so it is checked for life again before the
    // event fires it.
    world.Frames(30);
    ASSERT_TRUE(Live(held));
    enemy->OnAnimationShotExistedBulletEvent();
    EXPECT_TRUE(held->isMoving);
    EXPECT_EQ(BattleManager::EnemyBulletList().size(), 1u);
    // The bullet is already moving, and a second entry in the list would show as size 2.
    held->OnShot();
    EXPECT_EQ(BattleManager::EnemyBulletList().size(), 1u) << "firing twice does nothing";

    enemy->OnAnimationCreateBulletEvent("Physical");
    auto fading = enemy->lastBullets[0];
    fading->OnFadeOut(0.5f);
    // The fade takes 0.5 seconds and the release comes a second after it, at about 1.5 seconds.
    // Twenty frames fall short of that, and the forty allowed next go past it.
    world.Frames(20);
    EXPECT_TRUE(Live(fading)) << "it fades first";
    ASSERT_TRUE(world.RunUntil([&] { return !Live(fading); }, 40)) << "then goes a second later";
    // No bullets outside an attack or from a dead enemy.
    enemy->enemyState = EnemyState::Idle;
    enemy->OnAnimationCreateBulletEvent("Physical");
    // The event clears the enemy's list even when it makes nothing, so the fading bullet's entry
    // is gone too.
    EXPECT_TRUE(enemy->lastBullets.empty());
    enemy->TakeSystemDeadDamage();
    EXPECT_TRUE(enemy->OnAnimationShotEvent("Physical", true).empty());
}

// A bullet destroyed in flight (with its scene or by a script), not
// released, still leaves the battle's list; a released one left it already.
TEST_F(BulletTest, ABulletDestroyedInFlightLeavesTheBattlesList)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    auto const gone = enemy->OnAnimationShotEvent("Physical", true);
    auto const landing = enemy->OnAnimationShotEvent("Physical", true);
    ASSERT_EQ(gone.size(), 1u);
    ASSERT_EQ(landing.size(), 1u);
    ASSERT_EQ(BattleManager::EnemyBulletList().size(), 2u);
    // Goes around OnRelease on purpose, so leaving the list has to happen in the bullet's
    // destruction. That comes with the next frame.
    world.engine.Destroy(gone[0]->Object());
    world.Frames(1);
    EXPECT_FALSE(gone[0]) << "it was destroyed";
    ASSERT_EQ(BattleManager::EnemyBulletList().size(), 1u) << "a destroyed bullet stays in the list";
    // The size alone would not tell which of the two was removed.
    EXPECT_EQ(BattleManager::EnemyBulletList()[0], landing[0].Get());
    ASSERT_TRUE(world.RunUntil([&] { return !Live(landing[0]); }, 300)) << "the other lands";
    world.Frames(1);
    EXPECT_TRUE(BattleManager::EnemyBulletList().empty());
}

// --- The Ogre's special

class OgreSpecialTest : public ::testing::TestWithParam<char const*> {
protected:
    // In the text, 30 is the size the ball grows to and 1 the seconds it takes. The last value,
    // 0.5, comes back in the pending end text as "OgreSpEnd,0.5".
    EnemyController* Start()
    {
        auto* enemy = world.Enemy("1", 1000.0f, "", 3000, Ogre, "Enemy_4015");
        if (!enemy)
            return nullptr;
        enemy->enemyState = EnemyState::Attack;
        enemy->OnAnimationSpecialEvent("OgreSpStart,Magical,30,-1,7,7,-10,1,0.5", false);
        return enemy;
    }
    // Also false when there is no section controller. The test expects true right after the start,
    // which rules that out before false is expected at the end.
    bool SpawningHeld() const { return world.Sections() && world.Sections()->isPauseCreateEnemy; }
    AttackWorld world;
};

// Each cause runs against the same started special, and all of them share the checks at the end.
// What the special holds is first shown to be held, so that its return means something.
TEST_P(OgreSpecialTest, TheSpecialRestoresCameraSpawningAndReachWhateverEndsIt)
{
    auto* enemy = Start();
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    // The handle is copied, because a second special replaces what is in the enemy's list.
    auto ball = enemy->lastBullets[0];
    EXPECT_TRUE(SpawningHeld());
    EXPECT_FLOAT_EQ(world.hero->nearAttackRangePlus, 5.0f);
    // The text is kept while the special lasts and is empty once the end has run, which makes it
    // the sign of a special still pending.
    EXPECT_EQ(enemy->specialAnimationEventEnd, "OgreSpEnd,0.5");
    world.Frames(40);
    EXPECT_NEAR(ball->Object().GetTransform().LocalScale().x, 30.0f, 1e-3f) << "grown over the second";
    // Turned into a string so that the comparisons go by text; two character pointers would be
    // compared by address.
    std::string const cause = GetParam();
    if (cause == std::string("attack end")) {
        enemy->OnAnimationAttackEndEvent("");
    } else if (cause == std::string("parry")) {
        // The parry needs two steps: the defence is opened first, and then the enemy is told that
        // it was defended against.
        enemy->OnAnimationOpenDefenseEvent("", EnemyDefendedType::Parry);
        enemy->TakeDefended(platform::engine::Vector3 {});
    } else if (cause == std::string("critical stagger")) {
        enemy->TakeDamage(10, EnemyDamageFlags::CriticalPlayerSword, false);
    } else if (cause == std::string("death")) {
        enemy->TakeSystemDeadDamage();
    } else if (cause == std::string("second special")) {
        // Starting again must end the first special and then set up its own hold, so spawning is
        // still held at this point.
        enemy->OnAnimationSpecialEvent("OgreSpStart", false);
        ASSERT_EQ(enemy->lastBullets.size(), 1u);
        EXPECT_NE(enemy->lastBullets[0].Get(), ball.Get()) << "a new ball";
        EXPECT_TRUE(SpawningHeld()) << "the new special holds again";
        // The second special is ended here, or the shared checks below would find its hold still
        // in place.
        enemy->OnAnimationAttackEndEvent("");
    }
    // No frame runs between the cause and these three checks, so everything is restored within the
    // call that ends the special.
    EXPECT_TRUE(enemy->specialAnimationEventEnd.empty());
    EXPECT_FALSE(SpawningHeld());
    EXPECT_FLOAT_EQ(world.hero->nearAttackRangePlus, 0.0f);
    // Unlike the restored values, the ball takes time to go. After a second special this is still
    // the first ball.
    ASSERT_TRUE(world.RunUntil([&] { return !Live(ball); }, 90)) << "the held ball fades away";
}

// The causes contain spaces, which a test name may not have, so the names go through CaseName.
INSTANTIATE_TEST_SUITE_P(Causes, OgreSpecialTest, ::testing::Values("attack end", "parry", "critical stagger", "death", "second special"),
    [](auto const& info) { return Testing::CaseName(info.param); });

TEST(OgreSpecialTextTest, AShortTextTakesTheDefaultsAndAnEmptyOrDeadOneDoesNothing)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1", 1000.0f, "", 3000, Ogre, "Enemy_4015");
    ASSERT_NE(enemy, nullptr);
    enemy->OnAnimationSpecialEvent("", false);
    EXPECT_TRUE(enemy->specialAnimationEventEnd.empty());
    enemy->enemyState = EnemyState::Attack;
    // The third value is not a number and the rest are missing. The bad value is logged, and the
    // ball still grows to the default 30.
    enemy->OnAnimationSpecialEvent("OgreSpStart,Magical,x", false);
    EXPECT_EQ(enemy->specialAnimationEventEnd, "OgreSpEnd,0.5");
    EXPECT_TRUE(world.Logged("does not read"));
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    auto ball = enemy->lastBullets[0];
    world.Frames(40);
    EXPECT_NEAR(ball->Object().GetTransform().LocalScale().x, 30.0f, 1e-3f) << "the default size";
    // The two looks are read by index below, so there must be at least two.
    ASSERT_GE(ball->AlphaController().size(), 2u);
    // Gives -1 for a look without a particle system. That matches neither the 0 nor the 1 expected
    // below, so a missing system cannot pass for a clear look.
    auto const alphaOf = [](Pellorin::ParticleAlphaController const& look) {
        auto const* system = look.particles.empty() ? nullptr : look.particles[0].Get();
        return system ? system->Main().startColor.a : -1.0f;
    };
    EXPECT_NEAR(alphaOf(*ball->AlphaController()[0]), 0.0f, 1e-3f) << "the first look fades";
    EXPECT_NEAR(alphaOf(*ball->AlphaController()[1]), 1.0f, 1e-3f) << "the grown look shows";
    // The clip fires the grown ball.
    enemy->OnAnimationShotExistedBulletEvent();
    EXPECT_TRUE(ball->isMoving);
    // Firing the ball does not finish the special here; the enemy's death has to clear the pending
    // end.
    enemy->TakeSystemDeadDamage();
    EXPECT_TRUE(enemy->specialAnimationEventEnd.empty()) << "death ran the pending end";
    enemy->OnAnimationSpecialEvent("OgreSpStart", false);
    EXPECT_TRUE(enemy->specialAnimationEventEnd.empty()) << "a dead enemy starts no special";
}


// Replaces the ball's template with one that has a single look, so the change from one look to the
// other cannot take place, and checks that the growth and the restoring do not depend on it.
TEST(OgreSpecialTextTest, ABallWithOneLookStillGrowsAndTheSpecialStillRestoresEverything)
{
    AttackWorld world;
    auto* enemy = world.Enemy("1", 1000.0f, "", 3000, Ogre, "Enemy_4015");
    ASSERT_NE(enemy, nullptr);
    // This battle's Ogre ball has a single look.
    auto* resource = BattleResource::Instance();
    ASSERT_NE(resource, nullptr);
    // Put at the front so that this template is found ahead of the one the battle already has. Its
    // alphaController list names the one child, "Look".
    resource->enemyBulletCaches.insert(resource->enemyBulletCaches.begin(),
        std::make_shared<platform::assets::ObjectTemplate const>("Model_EnemyBullet_OgreMagic",
            boost::json::parse(R"({"components": [{"type": "EnemyBullet", "alphaController": ["Look"]}, {"type": "Body"},
                {"type": "SphereCollider", "radius": 0.15}], "children": [{"name": "Look", "components": [{"type": "ParticleSystem",
                "duration": 1}, {"type": "ParticleAlphaController"}]}]})")
                .as_object()));
    enemy->enemyState = EnemyState::Attack;
    enemy->OnAnimationSpecialEvent("OgreSpStart", false);
    // Proves that the single-look template was the one used; with the usual ball the checks below
    // would pass as well.
    EXPECT_TRUE(world.Logged("fewer than two alpha controllers"));
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    auto ball = enemy->lastBullets[0];
    world.Frames(40);
    EXPECT_NEAR(ball->Object().GetTransform().LocalScale().x, 30.0f, 1e-3f) << "it grows all the same";
    EXPECT_FLOAT_EQ(world.hero->nearAttackRangePlus, 5.0f);
    enemy->OnAnimationAttackEndEvent("");
    EXPECT_FLOAT_EQ(world.hero->nearAttackRangePlus, 0.0f);
    EXPECT_FALSE(world.Sections()->isPauseCreateEnemy);
}
}
}
