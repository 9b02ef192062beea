/*
 * Keeps the hero's condition icons in two rows, one shown and one hidden, chosen by each
 * condition's IsHide. One list, iconList, holds the icons of both rows in display order; sorting
 * carries that order over to the scene's siblings, and the layout then places icons by sibling
 * order. Adding an icon or moving one to the other row ends in that same sort.
 */
#include "battle/BattleConditionIcon.h"
#include "battle/ConditionData.h"
#include "battle/PlayerController.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Brenmar::Battle {

namespace {

// An object marked for destruction counts as gone already, though the reference to it still holds.
bool IsGone(platform::engine::Ref<BattleConditionIcon> const& icon) { return !icon || icon->Object().IsDestroying(); }

// An icon without a condition counts as lasting, so it is never compared by its remaining amount.
bool IsForever(BattleConditionIcon const& icon) { return !icon.ConditionData || icon.ConditionData->IsForever(); }

// Icons side by side from the row's left, in sibling order.
void LayOut(platform::engine::SceneObject* row)
{
    if (!row)
        return;
    float x = 0.0f;
    for (auto* child : row->Children()) {
        auto* rect = child->GetComponent<platform::ui::RectTransform>();
        // Skipped children take up no width, so no gap is left for them.
        if (!rect || child->IsDestroying() || !child->GetComponent<BattleConditionIcon>())
            continue;
        rect->SetAnchorMin({ 0.0f, 0.5f });
        rect->SetAnchorMax({ 0.0f, 0.5f });
        // Half the width is added because the position is that of the icon's middle: a first icon
        // 40 wide sits at 20, and the next one starts at 40 plus the spacing.
        rect->SetAnchoredPosition({ x + 0.5f * rect->SizeDelta().x, 0.0f });
        x += rect->SizeDelta().x + PlayerController::UICondition::IconSpacing;
    }
}

}

void PlayerController::UICondition::CreateIcon(std::shared_ptr<ConditionData> const& condition, std::string const& iconId)
{
    if (!condition)
        return;
    auto* row = (condition->IsHide ? iconHideRoot : iconRoot).Get();
    // A hero without a HUD (tests of the hero alone) draws nothing.
    if (!row)
        return;
    auto* icon = BattleConditionIcon::Create(iconPrefab, row);
    if (!icon)
        return;
    iconList.emplace_back(icon->Setup(condition, iconId));
    OnIconListSort();
}

// Must drop the dead icons first, as the comparison dereferences both sides.
void PlayerController::UICondition::OnIconListSort()
{
    std::erase_if(iconList, IsGone);
    // Shown order: the lasting-for-ever icons as they were made, then the
    // timed ones from the one closest to its end. Stable on finite keys.
    std::stable_sort(iconList.begin(), iconList.end(), [](auto const& a, auto const& b) {
        bool const foreverA = IsForever(*a);
        bool const foreverB = IsForever(*b);
        if (foreverA != foreverB)
            return foreverA;
        return a->RemainAmount() > b->RemainAmount();
    });
    // Backwards, since each icon goes to the front: for A, B, C it moves C, then B, then A, which
    // leaves A, B, C.
    for (auto it = iconList.rbegin(); it != iconList.rend(); ++it)
        (*it)->Object().SetSiblingIndex(0);
    LayOut(iconRoot.Get());
    LayOut(iconHideRoot.Get());
}

// Moves icons whose condition has changed its IsHide since they were placed. An icon stays put if
// the wanted row does not exist.
void PlayerController::UICondition::UpdateIconListRoot()
{
    std::erase_if(iconList, IsGone);
    bool moved = false;
    for (auto const& icon : iconList) {
        if (!icon->ConditionData)
            continue;
        auto* wanted = (icon->ConditionData->IsHide ? iconHideRoot : iconRoot).Get();
        if (wanted && icon->Object().Parent() != wanted) {
            icon->Object().SetParent(wanted, platform::engine::KeepWorld::No);
            moved = true;
        }
    }
    // Both rows need a new order and layout, but only when an icon changed rows.
    if (moved)
        OnIconListSort();
}

}
