/*
 * Shows what a receipt brought and merges it into the player's data. On the first opening with a
 * receipt, OnOpen turns it into rows, applies it and sizes the frame; OnOpened then hands the rows
 * to the scrolling list and fades it in. RegisterScene builds the dialog and connects the parts
 * that these two steps use, and both skip a part that was not found.
 */
#include "screens/presents/ReceiveResultDialog.h"

#include "data/DB.h"
#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/PresentGetReceiveInfo.h"
#include "data/player/ReceiveInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/parts/RecyclingListView.h"
#include "screens/presents/ReceiveResultDialogScrollController.h"
#include "ui/DialogLayout.h"
#include "ui/PartTemplate.h"

#include <limits>
#include <map>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// A missing list becomes an empty one, so RowsOf can treat both alike.
template<typename T>
Data::InfoList<T> OrEmpty(Data::InfoArray<T> list)
{
    return list ? std::move(*list) : Data::InfoList<T> {};
}

// One row per record in list order; a record the receipt names again is
// measured against the earlier row's total, not against the records.
template<typename T, typename Key>
void AddRows(std::vector<ReceiveResultCellData>& rows, Data::InfoList<T> const& records, Key key)
{
    // Holds the latest total for each id. If id 7 comes with total 3 and then 5, the first row
    // gets no earlier total and the second gets 3. The map is new for each call, so equal ids of
    // different kinds don't mix. Records must not be null, as each is dereferenced.
    std::map<std::int64_t, std::int32_t> totals;
    for (auto const& record : records) {
        auto const id = key(*record);
        auto const earlier = totals.find(id);
        rows.emplace_back(record, earlier == totals.end() ? std::nullopt : std::optional(earlier->second));
        // Written after the row is made, or the record would be measured against itself.
        totals[id] = record->Count();
    }
}

// Brings the unsigned amount into the signed range: 2147483648 becomes 2147483647. A bare cast
// could turn it negative, and RowsOf and Apply would then pass over the gems.
std::int32_t ClampedGems(std::uint32_t points)
{
    constexpr auto Max = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    if (points <= Max)
        return static_cast<std::int32_t>(points);
    platform::Log::Warning("ReceiveResultDialog: " + std::to_string(points) + " free gems received, beyond the int range; counted as "
        + std::to_string(Max));
    return static_cast<std::int32_t>(Max);
}

}

ReceiveResultDialogData::ReceiveResultDialogData(std::shared_ptr<Data::ReceiveInfo> receiveInfo)
    : ReceiveInfo(std::move(receiveInfo))
{
}

ReceiveResultDialogData::ReceiveResultDialogData(Data::PresentGetReceiveInfo const& receive)
    : ReceiveInfo(std::make_shared<Data::ReceiveInfo>(receive.UnitInfos(), receive.EquipInfos(), receive.ItemInfos(), receive.SkillInfos(),
          receive.FavoriteIconInfos(), ClampedGems(receive.FreePoint()), receive.EnhanceMaterial()))
{
}

// One row gives 628 and two give 847; three or more share 1070, and so does an empty list.
float ReceiveResultDialog::FrameHeight(std::size_t rowCount)
{
    if (rowCount == 1)
        return 628.0f;
    if (rowCount == 2)
        return 847.0f;
    return 1070.0f;
}

// The order here is the order on screen: gems, material, units, equipment, skills, items, icons.
// Amounts of zero or less get no row. Since the counts come from the player's current records,
// this has to run before Apply.
std::vector<ReceiveResultCellData> ReceiveResultDialog::RowsOf(Data::ReceiveInfo const& receive)
{
    std::vector<ReceiveResultCellData> rows;
    if (receive.FreePoint() > 0)
        rows.emplace_back(receive.FreePoint(), true);
    if (receive.EnhanceMaterial() > 0)
        rows.emplace_back(receive.EnhanceMaterial(), false);
    AddRows(rows, OrEmpty(receive.GetUnitInfos()), [](Data::UnitInfo const& info) { return info.TransactionId(); });
    AddRows(rows, OrEmpty(receive.GetEquipInfos()), [](Data::EquipInfo const& info) { return info.TransactionId(); });
    AddRows(rows, OrEmpty(receive.GetSkillInfos()), [](Data::SkillInfo const& info) { return info.TransactionId(); });
    // Items are matched by ItemId, widened to the map's key type; the card kinds use their
    // TransactionId.
    AddRows(rows, OrEmpty(receive.GetItemInfos()), [](Data::ItemInfo const& info) { return static_cast<std::int64_t>(info.ItemId()); });
    for (auto const& icon : OrEmpty(receive.GetFavoriteIconInfos()))
        rows.emplace_back(icon);
    return rows;
}

// Changes the player's data on every call and has no guard of its own against a repeat; OnOpen
// provides that through m_applied.
void ReceiveResultDialog::Apply(Data::ReceiveInfo const& receive)
{
    auto const& user = Data::DB::User();
    if (!user) {
        platform::Log::Warning("ReceiveResultDialog: no player to apply the receipt to; only shown");
        return;
    }
    if (receive.FreePoint() > 0 && user->UserInfo) {
        // Caps the gain so the total can't overflow: with free_pt at 2147483000 the room is 647,
        // so a gain of 1000 adds 647. Taking a negative free_pt as 0 keeps the subtraction itself
        // in range.
        auto const room = std::numeric_limits<std::int32_t>::max() - std::max(user->UserInfo->free_pt, 0);
        user->UserInfo->AddFreeGem(std::min(receive.FreePoint(), room));
    }
    if (receive.EnhanceMaterial() > 0)
        user->AddEnhanceMaterial(receive.EnhanceMaterial());
    user->UpdateUnitInfos(receive.GetUnitInfos());
    user->UpdateEquipInfos(receive.GetEquipInfos());
    user->UpdateSkillInfos(receive.GetSkillInfos());
    user->UpdateItemInfos(receive.GetItemInfos());
    user->UpdateFavoriteIconInfos(receive.GetFavoriteIconInfos());
}

void ReceiveResultDialog::OnOpen()
{
    auto const receive = dialogData ? dialogData->ReceiveInfo : nullptr;
    // Opening again keeps the rows of the first time and merges nothing twice. Without a receipt
    // the flag stays unset and the list stays as it is.
    if (!m_applied && receive) {
        m_applied = true;
        // The rows are counted before anything of the receipt is merged.
        receiveDataList = RowsOf(*receive);
        Apply(*receive);
    }
    // Sized after the rows are built, since the height depends on their number.
    if (auto* frame = dialogFrame.Get())
        frame->SetSizeDelta({ FrameWidth, FrameHeight(receiveDataList.size()) });
    // Hidden until OnOpened has filled the list and starts the fade.
    if (auto* group = canvasScrollView.Get())
        group->SetAlpha(0.0f);
}

void ReceiveResultDialog::OnOpened()
{
    if (auto* list = scrollController.Get())
        list->SetDataList(receiveDataList, 0.0f);
    if (auto* group = canvasScrollView.Get())
        m_fade = platform::tween::UiTweens::DOFade(*group, 1.0f, FadeSeconds);
}

void ReceiveResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<ReceiveResultDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.dialogFrame = root->GetComponent<platform::ui::RectTransform>();
        // Without a scroll view the controller stays unset and OnOpened shows no list, but the
        // close button is still connected below.
        if (auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollView)) {
            dialog.canvasScrollView = scroll->Object().GetComponent<platform::ui::CanvasGroup>();
            auto& list = scroll->Object().AddComponent<RecyclingListView>();
            list.scrollRect = scroll;
            auto& controller = scroll->Object().AddComponent<ReceiveResultDialogScrollController>();
            controller.scroller = &list;
            controller.cellSize = CellSize;
            controller.view = TemplateBinding::Find(root, Bind::Content);
            // Makes a cell under the content object it is given. The engine is captured by
            // reference, so it must outlive the controller.
            controller.cellPrefab = [&e](platform::engine::SceneObject& content) { return ReceiveReslultInfoPanel::Create(e, content); };
            dialog.scrollController = &controller;
        }
        // The click handler keeps this plain pointer, so the dialog must live as long as the
        // button can be tapped.
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCloseButtonTapped(); });
    });
}

}
