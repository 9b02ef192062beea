/*
 * Shows a raid's exchange list and carries an exchange from the row's tap to the redraw. On entry
 * OnPrepare requests the list and waits; OnRaidShopList stores the answer, passes its point count
 * to the user and has SetUI fill the texts and rows. A confirmed count from the dialog goes to
 * OnRaidShopExchange, which redraws in place on success and fetches the list again on certain
 * refusals. The callbacks hold a Ref to the screen and check it before use, since an answer can
 * arrive when the screen is gone.
 */
#include "raid/shop/RaidShopMenu.h"

#include "data/DB.h"
#include "data/master/RaidData.h"
#include "data/player/ItemInfo.h"
#include "data/player/User.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidShopInfo.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "net/APIResultCode.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "raid/shop/RaidShopDialog.h"
#include "raid/shop/RaidShopScrollController.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/RecyclingListView.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

void RaidShopMenu::StartMenu(std::int32_t raidId, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade, [raidId, onLoaded = std::move(onLoaded)](MenuBase* menu) {
        // RaidId is set before the caller's callback, so that callback already sees the right
        // raid. SetRaidData looks the raid up by this id.
        if (auto* shop = dynamic_cast<RaidShopMenu*>(menu))
            shop->RaidId = raidId;
        if (onLoaded)
            onLoaded(menu);
    });
}

void RaidShopMenu::OnLeaveStart()
{
    auto* list = raidShopScrollController.Get();
    // SetUI hands this position back to the list when it is filled again. Without a list it falls
    // back to 0.
    ScrollPosition = list ? list->NormalizedScrollPosition() : 0.0f;
}

platform::engine::Routine RaidShopMenu::OnPrepare()
{
    // Drops the previous visit's list, so that it can't pass for the new answer.
    raidShopList.reset();
    // On the heap because the coroutine and both callbacks share it, and a callback may run after
    // the coroutine has ended.
    auto done = std::make_shared<bool>(false);
    Ref<RaidShopMenu> self(this);
    Data::RaidAPI::RequestRaidShopList(
        [self, done](Net::PLResponse<Data::RaidShopListResponse> const& response) {
            *done = true;
            // The flag above is set even if the screen is gone, as the wait depends on the flag
            // alone.
            if (auto* menu = self.Get())
                menu->OnRaidShopList(response.Data());
        },
        [done](Net::PLResponse<Data::RaidShopListResponse> const&) {
            *done = true;
            return false;
        });
    auto answered = platform::engine::WaitUntilCondition([done] { return *done; });
    co_await answered;
}

void RaidShopMenu::OnRaidShopList(std::shared_ptr<Data::RaidShopListResponse> answer)
{
    raidShopList = std::move(answer);
    auto const& user = Data::DB::User();
    // The user's count is updated before SetUI, because the points text and the dialog's limit are
    // worked out from what the user holds. An answer without a point item id leaves the user as
    // is.
    if (raidShopList && user && raidShopList->RaidPointItemId() > 0)
        user->UpdateItemInfos(Data::InfoList<Data::ItemInfo> { std::make_shared<Data::ItemInfo>(raidShopList->RaidPointItemId(),
            raidShopList->RaidPointItemCount()) });
    SetUI();
}

void RaidShopMenu::SetUI()
{
    // A null answer hides the contents, and the old rows are left untouched beneath.
    NullExtensions::UpdateActive(goShopContents.Get(), raidShopList != nullptr);
    if (!raidShopList)
        return;
    SetRaidData();
    std::vector<RaidShopCellData> rows;
    // The rows share their info objects with raidShopList, so a stock changed by an exchange shows
    // up when the row is redrawn.
    for (auto const& info : raidShopList->RaidShopList())
        rows.push_back({ RaidShopCellTypes::Normal, RaidShopCellData::DefaultCellSize, info });
    Ref<RaidShopMenu> self(this);
    if (auto* list = raidShopScrollController.Get()) {
        list->SetDataList(std::move(rows), ScrollPosition, [self](std::shared_ptr<Data::RaidShopInfo> const& info) {
            if (auto* menu = self.Get())
                menu->OnCellButtonTapped(info);
        });
    }
}

// Fills the end date and the points from the raid's master row. It is apart from SetUI so that a
// successful exchange can refresh the points without rebuilding the rows.
void RaidShopMenu::SetRaidData()
{
    std::shared_ptr<Data::RaidData> raid;
    for (auto const& each : Data::DB::RaidDatas()) {
        if (each && each->RaidId() == RaidId) {
            raid = each;
            break;
        }
    }
    // Both texts are cleared when no row has this RaidId, so that no earlier raid's values stay on
    // screen.
    if (!raid) {
        NullExtensions::UpdateText(endDateText.Get(), {});
        NullExtensions::UpdateText(pointText.Get(), {});
        return;
    }
    auto const& end = raid->ResultEndDateTime();
    NullExtensions::UpdateText(endDateText.Get(), end ? end->ToString() : std::string());
    NullExtensions::UpdateText(pointText.Get(), "所持 : " + IntegerExtensions::ToNumString(raid->GetRaidPointItemCount()) + " ポイント");
}

void RaidShopMenu::OnCellButtonTapped(std::shared_ptr<Data::RaidShopInfo> const& info)
{
    MenuAudio::Tap();
    Ref<RaidShopMenu> self(this);
    // The callback keeps its own copy of `info`, since the parameter is only a reference and the
    // dialog closes later.
    RaidShopDialog::Open(std::make_shared<RaidShopDialogData>(info), false, {}, {}, [self, info](RaidShopDialog* dialog) {
        if (dialog->IsCanceled())
            return;
        if (auto* menu = self.Get())
            menu->OnRaidShopExchange(info, dialog->ExchangeNum);
    });
}

void RaidShopMenu::OnRaidShopExchange(std::shared_ptr<Data::RaidShopInfo> info, std::int32_t count)
{
    // Guards the request itself: no line or a count below 1 sends nothing.
    if (!info || count <= 0)
        return;
    Ref<RaidShopMenu> self(this);
    info->OnShopGet(
        count,
        [self](Data::RaidShopInfo&) {
            MenuHeader::UpdateUIHeader();
            if (auto* menu = self.Get()) {
                // The points have just been spent, so the header and the points text are redrawn
                // along with the visible rows. The list isn't requested again: going from stock 3
                // to 2 takes only the redraw.
                menu->SetRaidData();
                if (auto* list = menu->raidShopScrollController.Get())
                    list->RefreshActiveCellViews();
            }
        },
        [self](Net::APIResultCode code) {
            // These four refusals suggest that the shown stock, points or dates are behind the
            // server's, so the list is fetched again. Other codes leave the screen as it is.
            switch (code) {
            case Net::APIResultCode::ShortageOfPoint:
            case Net::APIResultCode::ShortageOfItem:
            case Net::APIResultCode::Expired:
            case Net::APIResultCode::LimitCount:
                if (auto* menu = self.Get())
                    menu->ReloadList();
                break;
            default:
                break;
            }
        });
}

// Unlike OnPrepare this doesn't clear raidShopList or wait, so the old rows stay visible until the
// answer replaces them.
void RaidShopMenu::ReloadList()
{
    Ref<RaidShopMenu> self(this);
    Data::RaidAPI::RequestRaidShopList([self](Net::PLResponse<Data::RaidShopListResponse> const& response) {
        if (auto* menu = self.Get())
            menu->OnRaidShopList(response.Data());
    });
}

void RaidShopMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<RaidShopMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        // The whole template instance is what SetUI shows or hides.
        menu.goShopContents = root;
        menu.endDateText = TemplateBinding::Find<platform::ui::Text>(root, Bind::EndDateText);
        menu.pointText = TemplateBinding::Find<platform::ui::Text>(root, Bind::PointText);
        // Without a scroll view raidShopScrollController stays empty, which is why its users check
        // it first.
        if (auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollView)) {
            auto& list = scroll->Object().AddComponent<RecyclingListView>();
            list.scrollRect = scroll;
            auto& controller = scroll->Object().AddComponent<RaidShopScrollController>();
            // The controller needs its scroller and empty view before the first SetDataList, which
            // copies them into its source.
            controller.scroller = &list;
            controller.view = &scroll->Object();
            controller.emptyView = TemplateBinding::Find(root, Bind::EmptyView);
            menu.raidShopScrollController = &controller;
        }
    });
}

}
