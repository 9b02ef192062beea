// Kept bullets: a shot that takes a kept bullet's memory is, field by field
// and to every handle of the old one, a new bullet.
#include "battle/EnemyBulletPool.h"

#include "battle/BattleManager.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyController.h"
#include "battle/testing/AttackWorld.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Brenmar::Battle {
namespace {

using platform::engine::Ref;
using platform::engine::SceneObject;
using Testing::AttackWorld;

// Fires bullets from enemies in a simulated battle, changes or releases them, and checks what the
// next shot gets from the pool. A released bullet reaches the pool when its frame ends, so the
// tests call OnRelease, run at least one frame, check KeptCount and only then shoot again. The
// comparison is textual: Rows turns a bullet into labelled strings, Describe picks the rows that
// should match, and the lists of two bullets are compared. The fixture owns the world, whose
// engine also supplies the pool.
constexpr std::int32_t FarBow = 2;
constexpr std::int32_t Ogre = 9;

// Both halves are needed: the handle stays filled from OnRelease to the end of that frame, so a
// released bullet can still be reached. The handle is tested first because isRelease is read
// through it.
bool Live(Ref<EnemyBullet> const& bullet) { return bullet && !bullet->isRelease; }

// Values become text through a stream with its default six significant digits, so two bullets that
// differ by less than that read as equal.
std::string Text(platform::engine::Vector3 v)
{
    std::ostringstream out;
    out << v.x << "," << v.y << "," << v.z;
    return out.str();
}

std::string Text(platform::engine::Quaternion q)
{
    std::ostringstream out;
    out << q.x << "," << q.y << "," << q.z << "," << q.w;
    return out.str();
}

// What a bullet shows of itself, row by row; the target is drawn per shot, so it is left out.
// Rows that are `Drawn` follow the target once the bullet flies; `Order`
// says where it stands among its siblings, which the order of making decides.
enum class Kind {
    // No comparison leaves these rows out; they must match at the making and after flight alike.
    Same,
    // Compared just after a shot is made, and skipped once a frame has run, because two shots then
    // head for different targets.
    Drawn,
    Order,
};
// The label is put before the value in Describe, so a failed comparison names the field that
// differs.
struct Row {
    char const* field;
    Kind kind;
    std::function<std::string(EnemyBullet&)> read;
};

// Reads local values, so the place of the parent does not enter into the comparison.
std::string LocalText(SceneObject& object)
{
    auto& transform = object.GetTransform();
    return Text(transform.LocalPosition()) + " / " + Text(transform.LocalRotation()) + " / " + Text(transform.LocalScale());
}

// Puts an object's state and its component list on one line. ActiveSelf and ActiveInHierarchy are
// written without a space, so an active object under an active parent shows "active 11".
std::string ObjectText(SceneObject& object)
{
    std::ostringstream out;
    out << object.Name() << " tag " << object.Tag() << " layer " << static_cast<int>(object.GetLayer()) << " active " << object.ActiveSelf()
        << object.ActiveInHierarchy() << " destroying " << object.IsDestroying() << " children " << object.ChildCount();
    // Dereferencing the component gives typeid its real class, not the base. Order counts too: the
    // same components in another order give another text. The started flag is there because a
    // reused bullet that still counted as started would differ from a fresh one.
    for (auto* component : object.Components())
        out << " [" << typeid(*component).name() << " enabled " << component->IsEnabled() << component->IsActiveAndEnabled() << " started "
            << component->HasStarted() << "]";
    return out.str();
}

// The rows read the first child and its components without checking for null. They need a bullet
// built like the bow's: a sphere collider on the root, and a first child with a particle system
// and an alpha controller.
std::vector<Row> const Rows {
    { "root object and components", Kind::Same, [](EnemyBullet& b) { return ObjectText(b.Object()); } },
    { "root's local place, turn and scale", Kind::Drawn, [](EnemyBullet& b) { return LocalText(b.Object()); } },
    { "look object and components", Kind::Same, [](EnemyBullet& b) { return ObjectText(*b.Object().Child(0)); } },
    { "look's local place, turn and scale", Kind::Same, [](EnemyBullet& b) { return LocalText(*b.Object().Child(0)); } },
    { "parent, and last among its siblings", Kind::Order, [](EnemyBullet& b) {
         auto* parent = b.Object().Parent();
         // A bullet at index 4 under a parent with 5 children gives "last 1", at index 3 "last 0".
         // Without a parent the row reads "none last 0".
         return (parent ? parent->Name() : std::string("none")) + " last " + std::to_string(parent && b.Object().SiblingIndex() + 1 == parent->ChildCount());
     } },
    { "world rotation and scale", Kind::Drawn, [](EnemyBullet& b) {
         return Text(b.Object().GetTransform().Rotation()) + " / " + Text(b.Object().GetTransform().LossyScale());
     } },
    { "template values", Kind::Same, [](EnemyBullet& b) {
         std::ostringstream out;
         // The sounds are written as set or not set; which sound it is does not show here.
         out << b.enduranceValue << " " << b.moveSpeed << " " << static_cast<int>(b.bulletType) << " '" << b.vfxHit << "' "
             << (b.audioSeCreateLoop != nullptr) << (b.audioSeShot != nullptr);
         return out.str();
     } },
    { "alpha controllers, each its own child's", Kind::Same, [](EnemyBullet& b) {
         // Two bullets under one parent can have the same path, so the path alone would not reveal
         // a controller that belongs to another bullet's look. The address comparison with this
         // bullet's own first child does, and writes "own" or "other".
         std::string out = std::to_string(b.alphaController.size());
         for (auto const& alpha : b.alphaController)
             out += alpha ? " " + alpha->Object().Path() + (&alpha->Object() == b.Object().Child(0) ? " own" : " other") : " empty";
         return out;
     } },
    { "run-time fields", Kind::Same, [](EnemyBullet& b) {
         std::ostringstream out;
         // Pointers and the sequence are reduced to set or unset, since their addresses differ
         // between any two bullets.
         out << b.isMoving << b.isRelease << " stats " << (b.enemyBuffManager != nullptr) << " skills " << (b.skillDatas != nullptr) << " attack "
             << static_cast<int>(b.attackType) << " sequence " << static_cast<bool>(b.sequence);
         return out.str();
     } },
    { "particles and their fade", Kind::Same, [](EnemyBullet& b) {
         std::ostringstream out;
         auto* look = b.Object().Child(0);
         auto* system = look->GetComponent<platform::anim::ParticleSystem>();
         auto* alpha = look->GetComponent<Pellorin::ParticleAlphaController>();
         // The colour's alpha, the controller's factor and the remembered defaults are written
         // separately, because each can be left over from an earlier life while the others are
         // right.
         out << system->Main().startColor.a << " " << system->Main().duration << " factor " << alpha->particleAlpha << " systems "
             << alpha->particles.size() << " defaults";
         for (float value : alpha->defaultAlpha)
             out << " " << value;
         return out.str();
     } },
    { "collider", Kind::Same, [](EnemyBullet& b) {
         auto* sphere = b.Object().GetComponent<platform::physics::SphereCollider>();
         return std::to_string(sphere->IsEnabled()) + " radius " + std::to_string(sphere->Radius()) + " trigger " + std::to_string(sphere->IsTrigger());
     } },
    { "in the battle's list", Kind::Same, [](EnemyBullet& b) {
         // Counts entries instead of searching for one: a bullet entered twice would show 2 where
         // a fired one shows 1.
         auto const& list = BattleManager::EnemyBulletList();
         return std::to_string(std::count(list.begin(), list.end(), &b));
     } },
};

class BulletPoolTest : public ::testing::Test {
protected:
    // The state is set by hand because bullets are made during an attack. A null enemy is passed
    // on, and the tests assert on it.
    EnemyController* Shooter(std::int32_t pattern, std::string const& model)
    {
        auto* enemy = world.Enemy("1", 1000.0f, "", 3000, pattern, model);
        if (enemy)
            enemy->enemyState = EnemyState::Attack;
        return enemy;
    }
    EnemyBulletPool& Pool() { return platform::engine::GameService<EnemyBulletPool>(world.engine); }
    // Gives an empty handle unless the event made exactly one bullet, so a pattern that shoots
    // several does not fit here. With `fire` false the bullet is made but does not move.
    Ref<EnemyBullet> Shot(EnemyController& enemy, bool fire)
    {
        auto made = enemy.OnAnimationShotEvent("Physical", fire);
        return made.size() == 1 ? made[0] : Ref<EnemyBullet> {};
    }
    // The rows of `bullet`, leaving out those of the kinds in `skip`.
    std::vector<std::string> Describe(EnemyBullet& bullet, std::vector<Kind> const& skip)
    {
        // Lines keep the order of Rows, so two lists made with the same `skip` can be compared
        // element by element.
        std::vector<std::string> lines;
        for (auto const& row : Rows) {
            if (std::find(skip.begin(), skip.end(), row.kind) == skip.end())
                lines.push_back(std::string(row.field) + ": " + row.read(bullet));
        }
        return lines;
    }
    // Reads the first row of kind Order, or gives an empty text if there is none. The sibling
    // place is checked on its own because two bullets alive together cannot share it.
    std::string OrderOf(EnemyBullet& bullet)
    {
        for (auto const& row : Rows) {
            if (row.kind == Kind::Order)
                return row.read(bullet);
        }
        return {};
    }
    AttackWorld world;
};

// Spoils one bullet in as many places as it can, releases it, then shoots twice. The first shot
// takes the kept memory and the second finds the pool empty and is built from the template, which
// makes it the model to compare with.
TEST_F(BulletPoolTest, AKeptBulletComesBackAsAFreshOneComes)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    // Fired, faded, grown, turned, cut once, then gone.
    auto used = Shot(*enemy, true);
    ASSERT_TRUE(used);
    // Some frames must pass so that the bullet has started and moved; otherwise its run-time
    // fields would hold little that needs clearing.
    world.Frames(3);
    ASSERT_TRUE(Live(used));
    // The handle will be empty after the release, so the address is saved here. It serves for
    // comparison and is not read through.
    EnemyBullet* const memory = used.Get();
    used->Object().GetTransform().SetLocalScale({ 4.0f, 4.0f, 4.0f });
    used->Object().Child(0)->GetTransform().SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    used->alphaController[0]->OnChangeAlpha(0.0f, 0.0f, {});
    used->enduranceValue = 7;
    used->Object().SetLayer(platform::engine::Layer::IgnoreRaycast);
    // The growth begins just before the release and is still under way when the bullet goes. If it
    // survived the reuse, the scale checked in the loop at the end would leave 1.
    used->ChangeBulletSize(9.0f, { 0.0f, 1.0f, 0.0f }, 5.0f, {});
    used->Object().Child(0)->GetComponent<platform::anim::ParticleSystem>()->SetEnabled(false);
    used->Object().Child(0)->SetActive(false);
    used->OnRelease();
    // The release takes effect at the end of a frame; before this one the handle is still filled
    // and nothing is kept yet.
    world.Frames(1);
    ASSERT_FALSE(used) << "released and gone at the end of its frame";
    ASSERT_EQ(Pool().KeptCount(), 1u);

    // The order matters: the shot made first gets the kept bullet, and the one after it has to be
    // a new copy.
    auto again = Shot(*enemy, true);
    auto fresh = Shot(*enemy, true);
    ASSERT_TRUE(again && fresh);
    EXPECT_EQ(again.Get(), memory) << "the kept memory is shot again";
    EXPECT_NE(fresh.Get(), memory);
    EXPECT_EQ(Pool().KeptCount(), 0u);
    // Compared as made; the one made after it is the last sibling.
    EXPECT_EQ(Describe(*again, { Kind::Order }), Describe(*fresh, { Kind::Order }));
    // The bullet made second stands behind this one under the same parent, so the reused bullet is
    // last but one even though its memory is older.
    EXPECT_EQ(OrderOf(*again), "EnemyRoot last 0");
    EXPECT_EQ(OrderOf(*fresh), "EnemyRoot last 1");
    // And once both have started and flown a frame, each to its own drawn target.
    world.Frames(1);
    EXPECT_EQ(Describe(*again, { Kind::Order, Kind::Drawn }), Describe(*fresh, { Kind::Order, Kind::Drawn }));
    for (int i = 0; i < 200 && (Live(again) || Live(fresh)); ++i) {
        EXPECT_NEAR(again->Object().GetTransform().LocalScale().x, 1.0f, 1e-6f) << "the old life's growth went on";
        world.Frames(1);
    }
    EXPECT_FALSE(Live(again) || Live(fresh)) << "both reached the hero's zone";
    // A leftover entry from the first life would remain here after both bullets have ended.
    EXPECT_TRUE(BattleManager::EnemyBulletList().empty());
}

// Collects handles to the bullet, its object, a controller and its collider, beside the one the
// enemy itself holds, and leaves a fade pending. After the memory is shot again, none of them may
// reach the new bullet.
TEST_F(BulletPoolTest, HandlesToAReleasedBulletStayEmptyWhenItsMemoryIsShotAgain)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    // The create event, unlike a shot event, stores its bullet in lastBullets, so the enemy too
    // keeps a handle from the old life.
    enemy->OnAnimationCreateBulletEvent("Physical");
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    Ref<EnemyBullet> const held = enemy->lastBullets[0];
    Ref<SceneObject> const heldObject(&held->Object());
    Ref<Pellorin::ParticleAlphaController> const heldAlpha = held->alphaController[0];
    Ref<platform::physics::Collider> const heldCollider(held->Object().GetComponent<platform::physics::Collider>());
    EnemyBullet* const memory = held.Get();
    // Its fade's delayed release is due after the fade and a second.
    held->OnFadeOut(0.2f);
    // Two frames start the fade without finishing it, so the release that follows leaves both the
    // fade and its delayed release outstanding.
    world.Frames(2);
    held->OnRelease();
    world.Frames(1);
    ASSERT_EQ(Pool().KeptCount(), 1u);

    // Made without firing, so that isMoving is false and would turn true if the old held shot
    // reached this bullet.
    auto next = Shot(*enemy, false);
    ASSERT_TRUE(next);
    // Without the same address the checks below would pass for an unrelated bullet and show
    // nothing about reuse.
    ASSERT_EQ(next.Get(), memory);
    EXPECT_FALSE(held || heldObject || heldAlpha || heldCollider) << "a handle of the old life reads the new bullet";
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    EXPECT_FALSE(enemy->lastBullets[0]) << "the held shot reads the new bullet";
    // The enemy's list still has one entry, but its handle is empty; firing the held shots has to
    // pass over it.
    enemy->OnAnimationShotExistedBulletEvent();
    EXPECT_FALSE(next->isMoving) << "the old held shot fired the new bullet";
    // Sixty frames run past the 0.2 second fade and the second that follows it, the time at which
    // the old release would have come.
    world.Frames(60);
    EXPECT_TRUE(Live(next)) << "the old fade released the new bullet";
    EXPECT_EQ(next->alphaController[0]->Object().GetComponent<platform::anim::ParticleSystem>()->Main().startColor.a, 1.0f)
        << "the old fade went on in the new bullet";
}

// Kept bullets come and go in any order: each comes back as made, whichever
// went before it.
TEST_F(BulletPoolTest, KeptBulletsTakenAndReleasedOutOfTurnEachComeBackAsMade)
{
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    // Changes one value each in the particle system, the alpha controller and the bullet, so a
    // reset that misses one of the three shows up in the rows.
    auto const spoil = [](EnemyBullet& bullet) {
        auto* look = bullet.Object().Child(0);
        look->GetComponent<platform::anim::ParticleSystem>()->Main().duration = 99.0f;
        look->GetComponent<Pellorin::ParticleAlphaController>()->particleAlpha = 0.25f;
        bullet.enduranceValue = 9;
    };
    auto first = Shot(*enemy, true);
    auto second = Shot(*enemy, true);
    ASSERT_TRUE(first && second);
    // Described before anything is spoiled. The second bullet must read the same, so one
    // description serves both for all rounds.
    auto const made = Describe(*first, { Kind::Order, Kind::Drawn });
    ASSERT_EQ(Describe(*second, { Kind::Order, Kind::Drawn }), made);
    // Released in the order shot and in the other order: a tree often goes
    // back under the record another tree left.
    for (bool reversed : { false, false, true, true }) {
        SCOPED_TRACE(reversed ? "released last shot first" : "released in the order shot");
        // Each release order runs twice, and from the second round on the bullets being spoiled
        // are themselves reused ones.
        spoil(*first);
        spoil(*second);
        (reversed ? second : first)->OnRelease();
        (reversed ? first : second)->OnRelease();
        world.Frames(1);
        ASSERT_EQ(Pool().KeptCount(), 2u);
        // The same two handles are filled again, which carries the reused bullets into the next
        // round.
        first = Shot(*enemy, true);
        second = Shot(*enemy, true);
        ASSERT_TRUE(first && second);
        // One kept bullet handed out for both shots would pass the row comparison, so the
        // addresses are compared as well.
        EXPECT_NE(first.Get(), second.Get());
        EXPECT_EQ(Pool().KeptCount(), 0u);
        EXPECT_EQ(Describe(*first, { Kind::Order, Kind::Drawn }), made);
        EXPECT_EQ(Describe(*second, { Kind::Order, Kind::Drawn }), made);
    }
}

// A bullet whose tree changed in its life no longer matches its template: it
// is freed when next taken, and that shot gets a fresh copy as made.
struct Extra : platform::engine::Component { };
TEST_F(BulletPoolTest, AKeptBulletThatNoLongerMatchesItsTemplateIsFreed)
{
    // `what` names the change in a failure and `make` applies it to a living bullet.
    struct Change {
        char const* what;
        std::function<void(EnemyBullet&)> make;
    };
    Change const changes[] = {
        { "a component added to its look", [](EnemyBullet& b) { b.Object().Child(0)->AddComponent<Extra>(); } },
        { "a component added to its root", [](EnemyBullet& b) { b.Object().AddComponent<Extra>(); } },
        { "a child added", [](EnemyBullet& b) { b.GetEngine().CreateObject("Extra", &b.Object()); } },
    };
    auto* enemy = Shooter(FarBow, "Enemy_4007");
    ASSERT_NE(enemy, nullptr);
    for (auto const& change : changes) {
        SCOPED_TRACE(change.what);
        // The log is emptied each round; otherwise the message from an earlier change would
        // satisfy the check for this one.
        world.engine.Log().Clear();
        auto used = Shot(*enemy, true);
        ASSERT_TRUE(used);
        // Described before the change, so it stands for the template's shape.
        auto const made = Describe(*used, { Kind::Order });
        change.make(*used);
        used->OnRelease();
        world.Frames(1);
        // The changed bullet still counts as kept: its tree is compared when a shot takes it, not
        // when it is released.
        ASSERT_EQ(Pool().KeptCount(), 1u);

        auto next = Shot(*enemy, true);
        ASSERT_TRUE(next);
        EXPECT_TRUE(world.engine.Log().Contains("no longer has its template's objects and components; it is freed"));
        // Zero means that the rejected bullet was dropped and not put back for a later shot.
        EXPECT_EQ(Pool().KeptCount(), 0u);
        EXPECT_EQ(next->Object().ChildCount(), 1u);
        EXPECT_EQ(next->Object().GetComponent<Extra>(), nullptr);
        EXPECT_EQ(next->Object().Child(0)->GetComponent<Extra>(), nullptr);
        EXPECT_EQ(Describe(*next, { Kind::Order }), made);
        // Its own release keeps it, and the shot after takes it back.
        EnemyBullet* const memory = next.Get();
        next->OnRelease();
        world.Frames(1);
        auto third = Shot(*enemy, true);
        ASSERT_TRUE(third);
        EXPECT_EQ(third.Get(), memory);
        EXPECT_EQ(Describe(*third, { Kind::Order }), made);
        // Leaves one good bullet in the pool. The next round's first shot takes it, so the count
        // goes from 1 to 0 and back to 1 when that bullet is released.
        third->OnRelease();
        world.Frames(1);
    }
}

// The Ogre's ball has two alpha controllers, one of them made clear: each comes back as made.
TEST_F(BulletPoolTest, AKeptBallComesBackWithItsLooksAsMade)
{
    auto* enemy = Shooter(Ogre, "Enemy_4015");
    ASSERT_NE(enemy, nullptr);
    // Writes three parts per controller: its factor, the colour's alpha and its defaults. With two
    // looks of one particle system each that gives six numbers, the first three for the first
    // look.
    auto const look = [](EnemyBullet& ball) {
        std::vector<float> alphas;
        for (auto const& alpha : ball.alphaController) {
            alphas.push_back(alpha->particleAlpha);
            alphas.push_back(alpha->Object().GetComponent<platform::anim::ParticleSystem>()->Main().startColor.a);
            alphas.insert(alphas.end(), alpha->defaultAlpha.begin(), alpha->defaultAlpha.end());
        }
        return alphas;
    };
    // The next to last value is the time of growth in seconds: 1 here, 0 in the second special
    // below.
    enemy->OnAnimationSpecialEvent("OgreSpStart,Magical,30,-1,7,7,-10,1,0.5", false);
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    Ref<EnemyBullet> ball = enemy->lastBullets[0];
    auto const made = look(*ball);
    // The second group is 0, 0, 1: the grown look has factor 0 and shows nothing, yet its default
    // stays 1, the value it needs to appear later.
    EXPECT_EQ(made, (std::vector<float> { 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f })) << "the grown look starts clear";
    world.Frames(40);
    enemy->OnAnimationAttackEndEvent("");
    // Waits for the handle to empty and not just for the release mark, because the ball is kept
    // only once its object is gone.
    ASSERT_TRUE(world.RunUntil([&] { return !ball; }, 120)) << "the ball fades away";
    ASSERT_EQ(Pool().KeptCount(), 1u);
    // The attack was ended above, and the special needs an attacking enemy to make its ball.
    enemy->enemyState = EnemyState::Attack;
    enemy->OnAnimationSpecialEvent("OgreSpStart,Magical,30,-1,7,7,-10,0,0.5", false);
    ASSERT_EQ(enemy->lastBullets.size(), 1u);
    EXPECT_EQ(Pool().KeptCount(), 0u);
    // A zero-second special shows the grown look at once, from the defaults as made.
    auto const again = look(*enemy->lastBullets[0]);
    // The colours have changed places, 0 for the first look and 1 for the grown one, while both
    // defaults read 1. Had the colours of the first life been taken as defaults, a 0 could stand
    // in third or sixth place.
    EXPECT_EQ(again, (std::vector<float> { 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f }));
}

}
}
