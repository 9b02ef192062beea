#include "platform/ui/UiRaycaster.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

namespace platform::ui {

using engine::SceneObject;

namespace {

// What the walk down the tree knows about the objects above: the canvas
// they are drawn on, whether the canvas groups let touches through, and
// (through pruning) that no mask above clips the point away. Carrying it
// down keeps the walk linear in the number of objects.
struct Context {
    Canvas* canvas { nullptr };
    bool drawn { false };
    bool raycastsAllowed { true };
    Camera* camera { nullptr };
    int sortingOrder { 0 };
    // The world placement of the parent of the object being entered.
    RectTransformUtility::Placement parent;
};

bool Contains(RectTransform const& rect, RectTransformUtility::Placement const& at, engine::Vector2 screen, Camera const* camera)
{
    auto const local = RectTransformUtility::ScreenPointToLocalPoint(at, screen, camera);
    return local && rect.GetRect().Contains(*local);
}

Context Enter(SceneObject& object, RectTransform::UiParts const& parts, Context context)
{
    if (auto* canvas = parts.canvas.Get()) {
        bool const root = context.canvas == nullptr;
        context.drawn = (root || context.drawn) && canvas->IsActiveAndEnabled();
        if (root) {
            context.camera = canvas->EventCamera();
            context.sortingOrder = canvas->SortingOrder();
        } else if (canvas->OverrideSorting()) {
            context.sortingOrder = canvas->SortingOrder();
        }
        context.canvas = canvas;
    }
    if (parts.canvasGroups == 0)
        return context;
    bool groupsAllow = true;
    bool ignoreParents = false;
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
        if (!group->IsActiveAndEnabled())
            continue;
        groupsAllow = groupsAllow && group->BlocksRaycasts();
        ignoreParents = ignoreParents || group->IgnoreParentGroups();
    }
    context.raycastsAllowed = ignoreParents ? groupsAllow : context.raycastsAllowed && groupsAllow;
    return context;
}

void Collect(SceneObject& object, Context context, engine::Vector2 screen, std::size_t& order, std::vector<RaycastHit>& hits)
{
    if (!object.ActiveInHierarchy() || object.IsDestroying())
        return;
    RectTransformUtility::Placement const at = context.parent.Child(object.GetTransform());
    context.parent = at;
    // UI lives on rectangles; below a plain transform only its children can hold any.
    auto const* rect = RectTransform::AsRect(object.GetTransform());
    if (rect) {
        auto const& parts = rect->Parts();
        context = Enter(object, parts, context);
        if (auto const* mask = parts.mask.Get(); mask && mask->IsActiveAndEnabled() && context.canvas
            && !Contains(*rect, at, screen, context.camera))
            return; // everything below is clipped away at this point
    }
    // One graphic per object, as drawing allows.
    if (auto* graphic = rect ? rect->Parts().graphic.Get() : nullptr) {
        ++order;
        if (graphic->RaycastTarget() && graphic->IsActiveAndEnabled() && context.canvas && context.drawn
            && context.raycastsAllowed && Contains(*rect, at, screen, context.camera))
            hits.push_back({ graphic, &object, context.camera, context.sortingOrder, order });
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Collect(*object.Child(i), context, screen, order, hits);
}

}

std::vector<RaycastHit> UiRaycaster::RaycastAll(engine::Engine const& engine, engine::Vector2 screen)
{
    std::vector<RaycastHit> hits;
    std::size_t order = 0;
    auto& mutableEngine = const_cast<engine::Engine&>(engine);
    std::vector<engine::Scene*> scenes = mutableEngine.LoadedScenes();
    scenes.push_back(&mutableEngine.KeptScene());
    for (engine::Scene* scene : scenes) {
        if (!scene->InputEnabled())
            continue;
        for (SceneObject* root : scene->RootObjects())
            Collect(*root, Context {}, screen, order, hits);
    }
    std::stable_sort(hits.begin(), hits.end(), [](RaycastHit const& a, RaycastHit const& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.drawOrder > b.drawOrder;
    });
    return hits;
}

std::optional<RaycastHit> UiRaycaster::Raycast(engine::Engine const& engine, engine::Vector2 screen)
{
    auto hits = RaycastAll(engine, screen);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

}
