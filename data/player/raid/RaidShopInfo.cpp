#include "data/player/raid/RaidShopInfo.h"

#include "data/DB.h"
#include "data/master/ItemConstId.h"
#include "data/master/RewardData.h"
#include "data/master/SalesData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/ShopGetResponse.h"
#include "data/player/TreasureBoxResultLink.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/StringExtensions.h"
#include "platform/engine/GameService.h"
#include "ui/MessageDialog.h"

#include <algorithm>

namespace Brenmar::Data {

namespace {

// A receipt's list for a merge: none when empty, so an empty list changes nothing.
template<typename T>
InfoArray<T> UnlessEmpty(InfoList<T> const& list)
{
    return list.empty() ? std::nullopt : InfoArray<T>(list);
}

}

bool RaidShopInfo::Validation()
{
    if (rpcg < static_cast<std::int32_t>(RewardType::Unit) || rpcg > static_cast<std::int32_t>(RewardType::EnhanceMaterial))
        return false;
    replaceCategory = static_cast<RewardType>(rpcg);
    if ((HasCostItemId() && ctiid <= 0) || ctv <= 0)
        return false;
    remainTime = StringExtensions::ToDateTime(rt);
    return true;
}

std::shared_ptr<SalesData> RaidShopInfo::Sales() const { return DB::GetSalesData(swid); }

std::shared_ptr<Data::RewardData> RaidShopInfo::RewardData() const
{
    auto const sales = Sales();
    return sales ? sales->RewardData() : nullptr;
}

std::shared_ptr<Data::RewardData> RaidShopInfo::CostRewardData() const
{
    auto const sales = Sales();
    return sales ? sales->CostRewardData() : nullptr;
}

bool RaidShopInfo::IsTimeLimitOver() const { return remainTime && *remainTime <= DB::GetTimeNow(); }

bool RaidShopInfo::HasFavoriteIcon() const
{
    auto const reward = RewardData();
    auto const& user = DB::User();
    if (!reward || reward->RewardType() != RewardType::Icon || !user)
        return false;
    return std::ranges::any_of(user->FavoriteIconInfoList,
        [&](auto const& icon) { return icon && icon->IconId() == reward->RewardTargetId(); });
}

void RaidShopInfo::OnShopGet(std::int32_t count, std::function<void(RaidShopInfo&)> onCompleted, std::function<void(Net::APIResultCode)> onError)
{
    auto self = shared_from_this();
    PlayerAPI::RequestShopGet(swid, count,
        [self, onCompleted = std::move(onCompleted)](Net::PLResponse<ShopGetResponse> const& response) {
            self->ApplyExchange(*response.Data());
            if (onCompleted)
                onCompleted(*self);
        },
        [onError = std::move(onError)](Net::PLResponse<ShopGetResponse> const& response) {
            if (onError)
                onError(response.Data() ? response.Data()->ResultCode() : Net::APIResultCode::Undefined);
            return false;
        });
}

void RaidShopInfo::ApplyExchange(ShopGetResponse const& answer)
{
    auto const& receive = answer.Receive();
    if (!receive) // a success always carries one (the answer's check); nothing to apply without
        return;
    stk = receive->Stock();
    auto const& user = DB::User();
    if (user) {
        if (user->UserInfo)
            user->UserInfo->UpdateGems(answer.PaidPoint(), answer.FreePoint());
        if (HasCostItemId())
            user->UpdateItemCount(answer.ItemId(), answer.Count());
        // Material and icons are amounts received that the box result screen
        // does not apply, so they are applied here whatever the line gives.
        if (receive->EnhanceMaterial() > 0)
            user->AddEnhanceMaterial(receive->EnhanceMaterial());
        user->UpdateFavoriteIconInfos(UnlessEmpty(receive->cls));
    }
    auto const reward = RewardData();
    auto const box = reward ? DB::GetTreasureBoxData(reward->RewardTargetId()) : nullptr;
    auto* boxScreen = platform::engine::InstalledService<TreasureBoxResultLink>();
    if (replaceCategory == RewardType::TreasureBox && box && boxScreen) {
        // The screen returns to the raid shop and announces a boss the box spawned.
        boxScreen->StartMenu(box, receive, answer.SpawnRaid(), answer.IsSpawnRaid(), BackMenuName);
        return;
    }
    if (replaceCategory == RewardType::TreasureBox)
        platform::Log::Warning("RaidShopInfo swid " + std::to_string(swid)
            + ": the box cannot be shown (no box master or no result screen); its contents are applied here");
    if (user) {
        user->UpdateUnitInfos(UnlessEmpty(receive->uls));
        user->UpdateSkillInfos(UnlessEmpty(receive->sls));
        user->UpdateEquipInfos(UnlessEmpty(receive->els));
        user->UpdateItemInfos(UnlessEmpty(receive->ils));
        if (HasCostItemId() && answer.ItemId() == static_cast<std::int32_t>(ItemConstId::RecyclePoint))
            user->UseRecyclePoint(answer.Count());
    }
    Menu::MessageDialog::Open(std::make_shared<Menu::MessageDialog::DialogData>(ExchangedText));
}

}
