/*
 * Checks how render bounds merge, and how renderers on a small object tree keep their materials
 * and enabled state apart.
 */
#include "platform/anim/Material.h"
#include "platform/engine/Engine.h"
#include "platform/render/Bounds.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace platform::render {
namespace {

using engine::Vector3;

TEST(BoundsTest, MergingIntoTheEmptyBoxKeepsTheOrigin)
{
    Bounds merged;
    // This box spans 1 to 3 on x, but the origin counts as well, so the merged low x is 0.
    merged.Encapsulate({ { 2.0f, 1.0f, 0.0f }, { 1.0f, 1.0f, 0.5f } });
    EXPECT_EQ(merged.Min(), Vector3(0.0f, 0.0f, -0.5f));
    EXPECT_EQ(merged.Max(), Vector3(3.0f, 2.0f, 0.5f));
    // Reaches from -1.5 to -0.5 on x; with the old high of 3 the size becomes 4.5.
    merged.Encapsulate({ { -1.0f, 0.0f, 0.0f }, { 0.5f, 0.5f, 0.5f } });
    EXPECT_EQ(merged.Size(), Vector3(4.5f, 2.5f, 1.0f));
}

TEST(RendererTest, SwappingAMaterialChangesOnlyThatRendererAndDisablingHidesIt)
{
    engine::Engine engine;
    engine.Log().SetEcho(false);
    auto normal = std::make_shared<anim::Material const>(anim::Material { "normal", nullptr, {} });
    auto warning = std::make_shared<anim::Material const>(anim::Material { "warning", nullptr, {} });
    auto& model = engine.CreateObject("Model");
    auto& arm = engine.CreateObject("Arm", &model).AddComponent<SkinnedMeshRenderer>();
    auto& leg = engine.CreateObject("Leg", &model).AddComponent<MeshRenderer>();
    arm.SetSharedMaterial(normal);
    leg.SetSharedMaterials({ normal, normal });
    // Replaces the first of two entries; the second stays normal.
    leg.SetSharedMaterial(warning);
    EXPECT_EQ(arm.SharedMaterial(), normal);
    EXPECT_EQ(leg.SharedMaterials(), std::vector<Renderer::MaterialRef>({ warning, normal }));
    leg.SetEnabled(false);
    // The search still finds the disabled leg along with the arm.
    EXPECT_EQ(model.GetComponentsInChildren<Renderer>().size(), 2u);
    EXPECT_FALSE(leg.IsActiveAndEnabled());
}

}
}
