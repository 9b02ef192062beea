/*
 * Draws the rows of a reward table and carries taps on their icons back to the table's owner.
 * SetDataList hands rows to the list source, whose setupCell picks the view class for a row
 * object, wires its callbacks and gives it the row. The view keeps a copy, clears itself and then
 * fills its slots. A tap travels the other way, from the slot's button through the row view and
 * the scroll controller to the handler given last. Views stay on their row objects and are reused,
 * so drawing must not rely on a row being new.
 */
#include "raid/ranking/RaidRankingRewardCells.h"

#include "data/master/RewardData.h"
#include "data/player/RewardInfo.h"
#include "data/player/raid/RaidRankingRewardInfo.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/inhouse/ButtonExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidRankingRewardIconController.h"
#include "raid/parts/RaidRewardIconController.h"
#include "raid/ranking/RaidRankingCells.h"
#include "raid/shop/ShopRewardIcon.h"
#include "screens/parts/RecyclingListView.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::SceneObject;
using platform::ui::Image;
using platform::ui::Text;

namespace {

// The base height already covers the first reward, and each further one adds perReward. A normal
// band with three rewards gets 186 + 125 * 2 = 436, a ranker band 209 + 120 * 2 = 449. A null
// band, an empty one and one with a single reward get the base. The test for two or more also
// keeps the unsigned count - 1 from wrapping at zero.
float HeightOf(std::shared_ptr<Data::RaidRankingRewardInfo> const& band, float base, float perReward)
{
    auto const count = band ? band->RewardList().size() : 0u;
    return count >= 2 ? base + perReward * static_cast<float>(count - 1) : base;
}

}

RaidRankingRewardNormalCellData::RaidRankingRewardNormalCellData(std::shared_ptr<Data::RaidRankingRewardInfo> band)
    : RaidRankingRewardCellData { RaidRankingRewardCellTypes::Normal, HeightOf(band, 186.0f, 125.0f), band }
{
}

RaidRankingRewardRankerCellData::RaidRankingRewardRankerCellData(std::shared_ptr<Data::RaidRankingRewardInfo> band)
    : RaidRankingRewardCellData { RaidRankingRewardCellTypes::Ranker, HeightOf(band, 209.0f, 120.0f), band }
{
}

// ---- band rows

void RaidRankingRewardCellView::SetData(RaidRankingRewardCellData const* data)
{
    // The row is copied, so the view does not depend on how long the caller's object lives. Null
    // drops the old row, and UpdateCell then leaves the view cleared.
    m_data = data ? std::optional<RaidRankingRewardCellData>(*data) : std::nullopt;
    UpdateCell();
}

void RaidRankingRewardCellView::SetEmpty()
{
    for (auto const& slot : rewardIcons) {
        if (auto* shown = slot.Get())
            shown->SetEmpty();
    }
    NullExtensions::UpdateText(rankText.Get(), {});
}

void RaidRankingRewardCellView::UpdateCell()
{
    // Clearing comes first because the view may still show another band. If the last one filled
    // three slots and this one has a single reward, slots two and three would otherwise keep old
    // icons. The call is virtual, so a ranker row hides its badge here too.
    SetEmpty();
    if (!m_data || !m_data->RaidRankingRewardInfo || rewardIcons.empty())
        return;
    auto const& band = *m_data->RaidRankingRewardInfo;
    std::size_t next = 0;
    for (auto const& reward : band.RewardList()) {
        // Rewards beyond the bound slots are not drawn: with three slots, the loop ends at the
        // fourth usable reward.
        if (next >= rewardIcons.size())
            break;
        auto data = reward ? reward->RewardData() : nullptr;
        if (!data) {
            // A slot is never drawn from a missing master.
            platform::Log::Warning("RaidRanking: no reward " + std::to_string(reward ? reward->rwid : 0) + " for places from "
                + std::to_string(band.UpperRanking()));
            // The slot index stays put, so the rewards close up. With the second of three missing,
            // the third reward lands in the second slot.
            continue;
        }
        // The reward cannot be null here, because a null one leaves data null and is skipped
        // above. A slot whose component is gone still uses up its turn.
        if (auto* slot = rewardIcons[next].Get())
            slot->Setup(std::move(data), reward->RewardCount());
        ++next;
    }
}

void RaidRankingRewardCellView::OnRewardIconClick(RaidRankingRewardIconController const& slot)
{
    // The reward is read from the slot at the moment of the tap, so a reused row reports what it
    // holds now. The handler is tested because calling an empty std::function throws.
    if (slot.RewardData() && onRewardIconClicked)
        onRewardIconClicked(slot.RewardData());
}

void RaidRankingRewardCellView::OnRewardIconLongPress(RaidRankingRewardIconController const& slot)
{
    if (slot.RewardData() && onRewardIconLongPressed)
        onRewardIconLongPressed(slot.RewardData());
}

// Finds the view already on the row or builds a new one. The early return matters for reused rows:
// without it each reuse would add another view and another set of button listeners.
template<typename TView>
TView& RaidRankingRewardCellView::Bound(SceneObject& row)
{
    if (auto* existing = row.GetComponent<TView>())
        return *existing;
    auto& cell = row.AddComponent<TView>();
    cell.rankText = TemplateBinding::Find<Text>(&row, Bind::RankText);
    // The listeners capture Refs, not raw pointers, and test them when the button fires. If the
    // view or the slot is gone by then, the tap does nothing.
    platform::engine::Ref<TView> self(&cell);
    for (auto path : Bind::Slots) {
        auto* node = TemplateBinding::Find(&row, path);
        // A missing slot node leaves a shorter rewardIcons and no gap. Without Slot2, the second
        // reward goes to Slot3.
        if (!node)
            continue;
        auto& slot = node->AddComponent<RaidRankingRewardIconController>();
        slot.rewardIconController = ShopRewardIcon::Attach(TemplateBinding::Find(node, Bind::RewardIcon), "RaidRankingRewardCellView");
        slot.itemNameText = TemplateBinding::Find<Text>(node, Bind::ItemNameText);
        slot.itemCountText = TemplateBinding::Find<Text>(node, Bind::ItemCountText);
        // The slot's button takes a tap and a long press.
        if (auto* buttonNode = TemplateBinding::Find(node, Bind::IconButton)) {
            auto& button = buttonNode->AddComponent<Pellorin::ButtonExtensions>();
            platform::engine::Ref<RaidRankingRewardIconController> target(&slot);
            button.onClick.AddPersistentListener([self, target] {
                if (auto* view = self.Get(); view && target)
                    view->OnRewardIconClick(*target);
            });
            button.onLongPresse.AddPersistentListener([self, target] {
                if (auto* view = self.Get(); view && target)
                    view->OnRewardIconLongPress(*target);
            });
        }
        cell.rewardIcons.emplace_back(&slot);
    }
    return cell;
}

void RaidRankingRewardNormalCellView::UpdateCell()
{
    // The base pass must run first, since it clears rankText. Written before it, the range text
    // would be wiped.
    RaidRankingRewardCellView::UpdateCell();
    if (m_data && m_data->RaidRankingRewardInfo)
        NullExtensions::UpdateText(rankText.Get(), m_data->RaidRankingRewardInfo->GetRankingText());
}

RaidRankingRewardNormalCellView& RaidRankingRewardNormalCellView::On(SceneObject& row) { return Bound<RaidRankingRewardNormalCellView>(row); }

// Reached through the virtual call in the base UpdateCell, so the badge is off before the new
// place is shown, and stays off for a row without a band.
void RaidRankingRewardRankerCellView::SetEmpty()
{
    RaidRankingRewardCellView::SetEmpty();
    ComponentExtensions::UpdateActive(rankImage.Get(), false);
}

void RaidRankingRewardRankerCellView::UpdateCell()
{
    RaidRankingRewardCellView::UpdateCell();
    // The face depends on the band's first place alone, so a band covering places 2 to 3 shows the
    // face for 2.
    if (m_data && m_data->RaidRankingRewardInfo)
        RaidRankFace::Show(rankText.Get(), rankImage.Get(), nullptr, m_data->RaidRankingRewardInfo->UpperRanking());
}

RaidRankingRewardRankerCellView& RaidRankingRewardRankerCellView::On(SceneObject& row)
{
    // Must be asked before Bound, which adds the view if it is absent. Asked afterwards, the
    // answer would be false each time and rankImage would stay unset.
    bool const made = row.GetComponent<RaidRankingRewardRankerCellView>() == nullptr;
    auto& cell = Bound<RaidRankingRewardRankerCellView>(row);
    if (made)
        cell.rankImage = TemplateBinding::Find<Image>(&row, RankerBind::RankImage);
    return cell;
}

// ---- one table

void RaidRankingRewardScrollController::SetDataList(
    std::vector<RaidRankingRewardCellData> rows, float scrollPositionFactor, RewardHandler onTapped, RewardHandler onLongPressed)
{
    // Rows do not copy these handlers but look them up through the controller when tapped, so
    // replacing them here also serves rows already set up.
    onRewardIconTapped = std::move(onTapped);
    onRewardIconLongPressed = std::move(onLongPressed);
    source.SetDataList(std::move(rows), scrollPositionFactor);
}

RaidRankingRewardScrollController* RaidRankingRewardScrollController::Build(SceneObject* root, std::string_view scrollPath, std::string_view emptyPath)
{
    auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, scrollPath);
    // Without the scroll node there is nothing to attach to. The caller gets null and has to allow
    // for a table that is absent.
    if (!scroll)
        return nullptr;
    auto& list = scroll->Object().AddComponent<RecyclingListView>();
    list.scrollRect = scroll;
    auto& controller = scroll->Object().AddComponent<RaidRankingRewardScrollController>();
    controller.source.view = &list;
    controller.source.emptyView = TemplateBinding::Find(root, emptyPath);
    controller.source.fallbackCellSize = FallbackCellSize;
    controller.source.templateFolder = TemplateFolder;
    // A default row has no band, so setupCell passes null for it and the row is drawn cleared.
    controller.source.pastEndRow = RaidRankingRewardCellData {};
    platform::engine::Ref<RaidRankingRewardScrollController> self(&controller);
    controller.source.setupCell = [self](SceneObject& view, RaidRankingRewardCellData const& row, std::int32_t) {
        RaidRankingRewardCellView* cell = nullptr;
        // The view class has to fit the row's template, as the ranker view also looks for a badge
        // node.
        if (row.CellType == RaidRankingRewardCellTypes::Ranker)
            cell = &RaidRankingRewardRankerCellView::On(view);
        else
            cell = &RaidRankingRewardNormalCellView::On(view);
        // Assigned at each setup. Assignment replaces the previous callback, so reuse does not
        // pile them up.
        cell->onRewardIconClicked = [self](std::shared_ptr<Data::RewardData> const& reward) {
            if (auto* owner = self.Get(); owner && owner->onRewardIconTapped)
                owner->onRewardIconTapped(reward);
        };
        cell->onRewardIconLongPressed = [self](std::shared_ptr<Data::RewardData> const& reward) {
            if (auto* owner = self.Get(); owner && owner->onRewardIconLongPressed)
                owner->onRewardIconLongPressed(reward);
        };
        cell->SetData(row.RaidRankingRewardInfo ? &row : nullptr);
    };
    return &controller;
}

}
