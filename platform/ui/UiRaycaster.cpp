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

bool ClippedAway(SceneObject const& object, engine::Vector2 screen, Camera const* camera)
{
    for (SceneObject const* at = &object; at; at = at->Parent()) {
        auto const* mask = at->GetComponent<RectMask2D>();
        if (!mask || !mask->IsActiveAndEnabled())
            continue;
        auto const* rect = dynamic_cast<RectTransform const*>(&at->GetTransform());
        if (rect && !RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, camera))
            return true;
    }
    return false;
}

void Collect(SceneObject& object, engine::Vector2 screen, std::size_t& order, std::vector<RaycastHit>& hits)
{
    if (!object.ActiveInHierarchy() || object.IsDestroying())
        return;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        ++order;
        if (!graphic->RaycastTarget() || !graphic->IsActiveAndEnabled())
            continue;
        auto const* rect = graphic->GetRectTransform();
        Canvas* canvas = graphic->GetCanvas();
        if (!rect || !canvas || !canvas->IsDrawn() || !CanvasGroup::AllowsRaycasts(object))
            continue;
        Camera* camera = canvas->EventCamera();
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, camera) || ClippedAway(object, screen, camera))
            continue;
        hits.push_back({ graphic, &object, camera, canvas->EffectiveSortingOrder(), order });
    }
    for (SceneObject* child : object.Children())
        Collect(*child, screen, order, hits);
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
        for (SceneObject* root : scene->RootObjects())
            Collect(*root, screen, order, hits);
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
