#pragma once

#include "platform/engine/Component.h"

namespace platform::ui {

// Alpha, touch and interaction switches for everything on its object and
// below. Groups multiply their alphas down the tree; a group that ignores
// parent groups stops the walk upwards. A group counts only while it is
// active and enabled.
class CanvasGroup : public engine::Component {
public:
    float Alpha() const { return m_alpha; }
    // Clamped to 0..1; a non-finite value is refused.
    void SetAlpha(float alpha);
    // False: the controls below are disabled and a touch that lands below
    // reaches no handler (it still stops at the group unless it lets touches through).
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    // False lets touches pass through the group's elements.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // Whether the groups at and above `object` allow interaction, touches,
    // and the product of their alphas.
    static bool AllowsInteraction(engine::SceneObject const& object);
    static bool AllowsRaycasts(engine::SceneObject const& object);
    static float CombinedAlpha(engine::SceneObject const& object);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override { NotifySelectables(); }
    void OnDisable() override { NotifySelectables(); }

private:
    // Buttons below change their disabled look when interaction changes.
    void NotifySelectables();

    float m_alpha { 1.0f };
    bool m_interactable { true };
    bool m_blocksRaycasts { true };
    bool m_ignoreParentGroups { false };
};

}
