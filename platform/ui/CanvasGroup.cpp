/*
 * Answers how the groups on and above an object combine, and tells the selectables below when that
 * may have changed. The three static queries share WalkGroups, which climbs from the object
 * towards the root and skips rectangles whose group count is zero. OnCreate and OnDestroy keep
 * that count, so it includes disabled groups, which the walk filters out itself.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiMath.h"

namespace platform::ui {

void CanvasGroup::OnCreate()
{
    if (auto* rect = RectTransform::AsRect(GetTransform()))
        ++rect->Parts().canvasGroups;
}

void CanvasGroup::OnDestroy()
{
    if (auto* rect = RectTransform::AsRect(GetTransform()); rect && rect->Parts().canvasGroups > 0)
        --rect->Parts().canvasGroups;
}

void CanvasGroup::SetAlpha(float alpha)
{
    if (AcceptFinite(alpha, "CanvasGroup", "alpha"))
        m_alpha = Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable)
{
    if (m_interactable == interactable)
        return;
    m_interactable = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    m_ignoreParentGroups = ignore;
    // Cutting off or readmitting the groups above can change whether the controls below are
    // interactable.
    NotifySelectables();
}

void CanvasGroup::NotifySelectables()
{
    // Components of objects that are being built may not be created yet;
    // IncludeInactive::No skips what would not show anyway.
    for (Selectable* selectable : Object().GetComponentsInChildren<Selectable>())
        selectable->OnCanvasGroupChanged();
}

namespace {
// Visits active groups from the object upwards until `visit` returns false. Objects without a
// rectangle have no count and are searched directly.
template<typename Visit>
void WalkGroups(engine::SceneObject const& object, Visit visit)
{
    for (engine::SceneObject const* at = &object; at; at = at->Parent()) {
        // A rectangle counts the groups made on it: most levels have none to look for.
        if (auto const* rect = RectTransform::AsRect(at->GetTransform()); rect && rect->Parts().canvasGroups == 0)
            continue;
        bool stop = false;
        for (CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            if (!group->IsActiveAndEnabled())
                continue;
            if (!visit(*group))
                return;
            // The stop is only noted here, so other groups on the same object still get their
            // visit before the walk ends.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop)
            return;
    }
}
}

namespace {
// Every group on the way up says yes (stopping at one that ignores its parents).
bool AllAllow(engine::SceneObject const& object, bool (CanvasGroup::*allows)() const)
{
    // Stays true when no group is found; otherwise the first refusal ends the walk and is the
    // answer.
    bool allowed = true;
    WalkGroups(object, [&](CanvasGroup const& group) {
        allowed = (group.*allows)();
        return allowed;
    });
    return allowed;
}
}

bool CanvasGroup::AllowsInteraction(engine::SceneObject const& object)
{
    return AllAllow(object, &CanvasGroup::Interactable);
}

bool CanvasGroup::AllowsRaycasts(engine::SceneObject const& object)
{
    return AllAllow(object, &CanvasGroup::BlocksRaycasts);
}

float CanvasGroup::CombinedAlpha(engine::SceneObject const& object)
{
    float alpha = 1.0f;
    WalkGroups(object, [&](CanvasGroup const& group) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

}
