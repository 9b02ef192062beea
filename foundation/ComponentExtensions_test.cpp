/*
 * Exercises the null-tolerant helpers for components, scene objects, transforms, rectangles and
 * widgets against a real engine. The fixture gives each test an engine of its own; a test builds
 * objects in it, calls the helpers and reads the outcome back from the objects or the log. Many
 * cases place a parent away from the origin or scale it, so that world and local results differ
 * and a mix-up of the two shows.
 */
#include "foundation/ComponentExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/RectTransformExtensions.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/TransformExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brenmar {
namespace {

using namespace platform;
using engine::Vector3;

class ObjectHelpersTest : public ::testing::Test {
protected:
    // Echo is off because some tests provoke warnings on purpose; the log still records them and
    // can be searched.
    ObjectHelpersTest() { engine.Log().SetEcho(false); }
    // The member shares its name with the namespace. Before `::` the compiler looks up only
    // namespaces and types, so `engine::Component` still means the namespace while `engine.` means
    // this object.
    engine::Engine engine;
};

TEST_F(ObjectHelpersTest, MissingTargetsDoNothingAndChainedCallsStaySafe)
{
    ui::Text* none = nullptr;
    // The inner call hands its null on to the outer one, which must accept it as well.
    EXPECT_EQ(NullExtensions::UpdateText(NullExtensions::UpdateText(none, "a"), "b"), nullptr);
    EXPECT_EQ(NullExtensions::UpdateAlpha(static_cast<ui::CanvasGroup*>(nullptr), true, false), nullptr);
    EXPECT_EQ(ComponentExtensions::UpdateActive(nullptr, true), nullptr);
    EXPECT_EQ(ComponentExtensions::GetPosition(nullptr), Vector3::Zero());
    EXPECT_FALSE(ComponentExtensions::HasComponent<ui::Text>(nullptr));
    ComponentExtensions::Release(nullptr);
    SceneObjectExtensions::SetParentObject(nullptr, nullptr, true);
    TransformExtensions::SetLocalPositionX(nullptr, 1.0f);
    EXPECT_EQ(TransformExtensions::FindChildRecursive(nullptr, "x"), nullptr);
    RectTransformExtensions::SetSizeDeltaX(nullptr, 1.0f);
    // The transform and rectangle helpers leave a log line for a null target, so their silence is
    // not expected here.
    EXPECT_TRUE(engine.Log().Contains("TransformExtensions.Set: called on no transform"));
    EXPECT_TRUE(engine.Log().Contains("RectTransformExtensions: called on no rectangle transform"));

    auto& object = engine.CreateObject("Label");
    auto& text = object.AddComponent<ui::Text>();
    // Getting the same pointer back proves the chain works on one object; the second text replaces
    // the first.
    EXPECT_EQ(NullExtensions::UpdateText(NullExtensions::UpdateText(&text, "a"), "b"), &text);
    EXPECT_EQ(text.GetText(), "b");
}

// The world-space forms: a text mesh, a sprite renderer and a sound source.
TEST_F(ObjectHelpersTest, WorldSpaceSettersSkipAMissingTargetAndSetALiveOne)
{
    ui::Sprite const portrait { "Stand_1", 256.0f, 512.0f };
    // The casts name the target type, which a bare nullptr would leave open.
    EXPECT_EQ(NullExtensions::UpdateText(static_cast<render::TextMesh*>(nullptr), "a"), nullptr);
    EXPECT_EQ(NullExtensions::UpdateSprite(static_cast<render::SpriteRenderer*>(nullptr), portrait), nullptr);
    EXPECT_EQ(NullExtensions::UpdateVolume(nullptr, 0.5f, 0.0f, 0.5f), nullptr);

    auto& object = engine.CreateObject("Label");
    auto& mesh = object.AddComponent<render::TextMesh>();
    auto& renderer = object.AddComponent<render::SpriteRenderer>();
    auto& source = object.AddComponent<audio::AudioSource>();
    EXPECT_EQ(NullExtensions::UpdateText(NullExtensions::UpdateText(&mesh, "a"), "b"), &mesh);
    EXPECT_EQ(mesh.Text(), "b");
    EXPECT_EQ(NullExtensions::UpdateSprite(&renderer, portrait), &renderer);
    EXPECT_EQ(renderer.sprite, portrait);
    // An empty optional clears the sprite instead of leaving the old one in place.
    EXPECT_EQ(NullExtensions::UpdateSprite(&renderer, std::nullopt), &renderer);
    EXPECT_FALSE(renderer.sprite);
    // After the volume come the minimum and then the maximum distance; three different numbers
    // reveal swapped arguments.
    EXPECT_EQ(NullExtensions::UpdateVolume(&source, 0.25f, 2.0f, 30.0f), &source);
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(source.MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source.MaxDistance(), 30.0f);
}

TEST_F(ObjectHelpersTest, UpdateActiveIfNeededChangesOnlyAnInactiveObject)
{
    auto& object = engine.CreateObject("Panel");
    auto& component = object.AddComponent<engine::Component>();
    // The new object is active, so `ifNeeded` returns early and the false is not applied.
    ComponentExtensions::UpdateActive(&component, false, true);
    EXPECT_TRUE(object.ActiveSelf());
    ComponentExtensions::UpdateActive(&component, false);
    EXPECT_FALSE(ComponentExtensions::IsActiveSelf(&component));
    // Now the object is inactive, so the same flag lets the change through.
    ComponentExtensions::UpdateActive(&component, true, true);
    EXPECT_TRUE(object.ActiveSelf());
}

TEST_F(ObjectHelpersTest, SizeHelpersTouchOnlyRectangles)
{
    auto& plain = engine.CreateObject("Plain");
    auto& onPlain = plain.AddComponent<engine::Component>();
    // A plain object has no rectangle transform, so the size call finds nothing to change and must
    // simply return.
    ComponentExtensions::UpdateSizeDeltaW(&onPlain, 50.0f);
    SceneObjectExtensions::ResetRectTransform(&plain);
    plain.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f });
    EXPECT_EQ(plain.GetTransform().LocalScale(), Vector3(2.0f, 2.0f, 2.0f));

    auto& panel = engine.CreateObject<ui::RectTransform>("Panel");
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& rect = static_cast<ui::RectTransform&>(panel.GetTransform());
    auto& onPanel = panel.AddComponent<engine::Component>();
    rect.SetSizeDelta({ 10.0f, 20.0f });
    // Only the width changes: (10, 20) becomes (50, 20).
    ComponentExtensions::UpdateSizeDeltaW(&onPanel, 50.0f);
    EXPECT_EQ(rect.SizeDelta(), engine::Vector2(50.0f, 20.0f));
    // A scale other than one is set first, to show that the reset restores the scale along with
    // the size.
    rect.SetLocalScale({ 3.0f, 3.0f, 3.0f });
    SceneObjectExtensions::ResetRectTransform(&panel);
    EXPECT_EQ(rect.SizeDelta(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect.LocalScale(), Vector3::One());
}

TEST_F(ObjectHelpersTest, NonFiniteValuesNeverReachAStoredPosition)
{
    auto& object = engine.CreateObject("Mover");
    auto& component = object.AddComponent<engine::Component>();
    // Three different non-zero coordinates make even a partial write visible.
    object.GetTransform().SetLocalPosition({ 1.0f, 2.0f, 3.0f });
    float const nan = std::nanf("");
    // One bad coordinate refuses the whole vector; otherwise y and z would have become 0.
    ComponentExtensions::UpdateLocalPosition(&component, { nan, 0.0f, 0.0f });
    // This goes through the single-axis path, which has its own check.
    ComponentExtensions::UpdatePositionY(&component, INFINITY);
    SceneObjectExtensions::UpdateLocalScale(&object, { nan, nan, nan });
    TransformExtensions::SetLocalPositionVec2(&object.GetTransform(), { nan, 1.0f });
    TransformExtensions::SetLocalRotationW(&object.GetTransform(), nan);
    EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // Scale and rotation were not set in this test, so the refused writes must leave their
    // starting values, one and w = 1.
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3::One());
    EXPECT_EQ(object.GetTransform().LocalRotation().w, 1.0f);
}

TEST_F(ObjectHelpersTest, TransformSettersKeepWhatTheyDoNotName)
{
    auto& object = engine.CreateObject("Mover");
    auto* t = &object.GetTransform();
    TransformExtensions::SetLocalPosition(t, 1.0f, 2.0f, 3.0f);
    // Only x and y are replaced; z keeps the 3 from the call before.
    TransformExtensions::SetLocalPositionVec2(t, { 7.0f, 8.0f });
    EXPECT_EQ(t->LocalPosition(), Vector3(7.0f, 8.0f, 3.0f));
    // The three-value form leaves w at its starting 1 and does not normalise, so the exact numbers
    // can be compared.
    TransformExtensions::SetLocalRotation(t, 0.5f, 0.25f, 0.125f);
    EXPECT_EQ(t->LocalRotation(), engine::Quaternion(0.5f, 0.25f, 0.125f, 1.0f));
    TransformExtensions::SetLocalScaleY(t, 4.0f);
    EXPECT_EQ(t->LocalScale(), Vector3(1.0f, 4.0f, 1.0f));
}

TEST_F(ObjectHelpersTest, WorldResetUnderAScaledParentMakesTheWorldScaleOne)
{
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalScale({ 2.0f, 2.0f, 2.0f });
    parent.GetTransform().SetLocalPosition({ 5.0f, 0.0f, 0.0f });
    auto& child = engine.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({ 1.0f, 1.0f, 1.0f });
    // With false the reset works in world space. The parent scales by 2, so a world scale of 1
    // needs a local scale of 0.5, and the parent's offset of 5 has to be cancelled for the child
    // to reach the world origin.
    TransformExtensions::Reset(&child.GetTransform(), false);
    EXPECT_EQ(child.GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(child.GetTransform().Position(), Vector3::Zero());
    // With true the local values themselves are reset, so the child takes on the parent's offset
    // and scale again.
    TransformExtensions::Reset(&child.GetTransform(), true);
    EXPECT_EQ(child.GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_EQ(child.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(ObjectHelpersTest, ChildWalksFindDirectChildrenAndReleaseActiveDescendants)
{
    // Root holds List and Hidden; Item sits below List and UnderHidden below Hidden, which is
    // switched off.
    auto& root = engine.CreateObject("Root");
    auto& list = engine.CreateObject("List", &root);
    auto& deep = engine.CreateObject("Item", &list);
    auto& hidden = engine.CreateObject("Hidden", &root);
    engine.CreateObject("UnderHidden", &hidden);
    hidden.SetActive(false);

    EXPECT_EQ(TransformExtensions::FindChildRecursive(&root.GetTransform(), "List"), &list.GetTransform());
    // Item is a grandchild of the root, and the search covers direct children only, despite its
    // name.
    EXPECT_EQ(TransformExtensions::FindChildRecursive(&root.GetTransform(), "Item"), nullptr);

    // A Ref reads as empty once its object is destroyed, so the state can be tested afterwards
    // without touching a dead pointer.
    engine::Ref<engine::SceneObject> listRef(&list), deepRef(&deep), hiddenRef(&hidden);
    TransformExtensions::ReleaseAllChildren(&root.GetTransform());
    // The release takes effect in the course of a frame, so one step is needed before looking.
    engine.Step(0.1f);
    EXPECT_FALSE(listRef);
    EXPECT_FALSE(deepRef);
    // Inactive children are passed over, which leaves Hidden as the root's one child.
    EXPECT_TRUE(hiddenRef);
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST_F(ObjectHelpersTest, SceneObjectParentingAlwaysKeepsTheWorldPlacement)
{
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({ 10.0f, 0.0f, 0.0f });
    auto& a = engine.CreateObject("A");
    a.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f });
    // The false has no effect in this form: A stays at world x 1, which is 1 - 10 = -9 relative to
    // the parent.
    SceneObjectExtensions::SetParentObject(&a, &parent, false);
    EXPECT_EQ(a.GetTransform().Position(), Vector3(1.0f, 0.0f, 0.0f));

    auto& b = engine.CreateObject("B");
    auto& onB = b.AddComponent<engine::Component>();
    b.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f });
    ComponentExtensions::SetParentObject(&onB, &parent, false); // the component form honours the flag
    // B keeps its local x of 1 instead, so the parent's 10 is added and it lands at 11.
    EXPECT_EQ(b.GetTransform().Position(), Vector3(11.0f, 0.0f, 0.0f));
}

TEST_F(ObjectHelpersTest, InstantiateReturnsTheCopysComponentUnderTheParent)
{
    // The template places its copy at local x 1 under whatever parent it is given.
    engine.RegisterTemplate("Badge", [](engine::Engine& e, engine::SceneObject* parent) {
        auto& object = e.CreateObject("Badge", parent);
        object.GetTransform().SetLocalPosition({ 1.0f, 0.0f, 0.0f });
        object.AddComponent<ui::Text>();
        return &object;
    });
    auto& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({ 10.0f, 0.0f, 0.0f });
    // With false that 1 stays local, giving 10 + 1 = 11 in the world; with true it is taken as the
    // world position, so the copy stands at 1.
    auto* local = SceneObjectExtensions::Instantiate<ui::Text>("Badge", &parent, false);
    auto* world = SceneObjectExtensions::Instantiate<ui::Text>("Badge", &parent, true);
    ASSERT_TRUE(local && world);
    EXPECT_EQ(local->GetTransform().Position(), Vector3(11.0f, 0.0f, 0.0f));
    EXPECT_EQ(world->GetTransform().Position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(world->Object().Parent(), &parent);
    // The template has a Text but no CanvasGroup, so asking for that component yields null.
    EXPECT_EQ(SceneObjectExtensions::Instantiate<ui::CanvasGroup>("Badge", nullptr, false), nullptr);
}

}
}
