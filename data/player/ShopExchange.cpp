/*
 * Sends a shop exchange and applies its answer to the player's data. Request sends the line's id
 * and a count; on success it passes on the new stock, calls Apply and then reports completion.
 * Apply updates gems, cost item, material and icons first. After that it either hands the receipt
 * to the box result screen or merges the received lists and opens the message, never both.
 */
#include "data/player/ShopExchange.h"

#include "data/DB.h"
#include "data/master/ItemConstId.h"
#include "data/master/RewardData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/ShopGetResponse.h"
#include "data/player/TreasureBoxResultLink.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "ui/MessageDialog.h"

namespace Brenmar::Data {

namespace {

// A receipt's list for a merge: none when empty, so an empty list changes nothing.
template<typename T>
InfoArray<T> UnlessEmpty(InfoList<T> const& list)
{
    if (list.empty())
        return std::nullopt;
    return list;
}

}

void ShopExchange::Apply(ShopGetResponse const& answer, Line const& line)
{
    auto const& receive = answer.Receive();
    if (!receive) // a success always carries one (the answer's check); nothing to apply without
        return;
    auto const& user = DB::User();
    if (user) {
        if (user->UserInfo)
            user->UserInfo->UpdateGems(answer.PaidPoint(), answer.FreePoint());
        // The answer carries the count left after the exchange, so nothing is subtracted here.
        if (line.hasCostItem)
            user->UpdateItemCount(answer.ItemId(), answer.Count());
        // The material and the icons are amounts received that the box
        // result screen does not apply, so they are applied here for every line.
        if (receive->EnhanceMaterial() > 0)
            user->AddEnhanceMaterial(receive->EnhanceMaterial());
        user->UpdateFavoriteIconInfos(UnlessEmpty(receive->cls));
    }
    auto* boxScreen = platform::engine::InstalledService<TreasureBoxResultLink>();
    // A line without a reward gives no box, and the exchange then takes the merge path below.
    auto const box = line.reward ? DB::GetTreasureBoxData(line.reward->RewardTargetId()) : nullptr;
    // All three are needed: a box line, its master row and an installed screen. The return keeps
    // the receipt's cards and items from being merged here as well.
    if (line.replaceCategory == RewardType::TreasureBox && box && boxScreen) {
        boxScreen->StartMenu(box, receive, answer.SpawnRaid(), answer.IsSpawnRaid(), line.backMenuName);
        return;
    }
    if (line.replaceCategory == RewardType::TreasureBox)
        platform::Log::Warning("shop line swid " + std::to_string(line.swid)
            + ": the box cannot be shown (no box master or no result screen); its contents are applied here");
    if (user) {
        user->UpdateUnitInfos(UnlessEmpty(receive->uls));
        user->UpdateSkillInfos(UnlessEmpty(receive->sls));
        user->UpdateEquipInfos(UnlessEmpty(receive->els));
        user->UpdateItemInfos(UnlessEmpty(receive->ils));
        if (line.hasCostItem && answer.ItemId() == static_cast<std::int32_t>(ItemConstId::RecyclePoint))
            user->UseRecyclePoint(answer.Count());
    }
    Menu::MessageDialog::Open(std::make_shared<Menu::MessageDialog::DialogData>(ExchangedText));
}

void ShopExchange::Request(Line line, std::int32_t count, std::function<void(std::int32_t stock)> takeStock, std::function<void()> onCompleted,
    std::function<void(Net::APIResultCode)> onError)
{
    // The line and the callbacks are moved into the handlers, so the caller's own objects need not
    // outlive the request.
    PlayerAPI::RequestShopGet(line.swid, count,
        [line = std::move(line), takeStock = std::move(takeStock), onCompleted = std::move(onCompleted)](
            Net::PLResponse<ShopGetResponse> const& response) {
            auto const& answer = *response.Data();
            // Comes before Apply, so the line already holds its new stock when a screen or message
            // opens.
            if (answer.Receive() && takeStock)
                takeStock(answer.Receive()->Stock());
            Apply(answer, line);
            if (onCompleted)
                onCompleted();
        },
        [onError = std::move(onError)](Net::PLResponse<ShopGetResponse> const& response) {
            if (onError)
                onError(response.Data() ? response.Data()->ResultCode() : Net::APIResultCode::Undefined);
            return false;
        });
}

}
