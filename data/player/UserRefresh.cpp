// User's own requests: the list refreshes and the targeted mission fetch.

#include "data/player/User.h"

#include "data/DB.h"
#include "data/player/BadgeInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/PlayerDataAPI.h"
#include "data/player/ProductInfo.h"
#include "data/player/ShopInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "platform/core/Log.h"

namespace Brenmar::Data {

namespace {

using Net::APIType;

// This user as the store holds it, so an answer can tell whether its player
// is still the one logged in; none when the store holds another.
std::weak_ptr<User> Held(User const* self)
{
    // Handing out a weak pointer means a pending request does not keep a logged-out user alive.
    auto const& user = DB::User();
    return user.get() == self ? user : nullptr;
}

// Starts a refresh routine on the store's object; without a store, or for a
// user the store does not hold, nothing is sent and the failure is reported.
template<typename T>
void StartOnStore(APIType apiType, User const* self, platform::engine::Routine routine, Net::ErrorFunc<T> const& onErrorFunc)
{
    // The routine arrives already built but not started, so on refusal it is simply dropped and
    // only onErrorFunc hears of it. A user object that is not the store's current one is refused
    // just like a missing store.
    DB* store = DB::Instance();
    if (!store || Held(self).expired()) {
        PlayerAPI::FailWithoutLogin<T>(apiType, onErrorFunc);
        return;
    }
    store->StartRoutine(std::move(routine));
}

// The answer's step on the user, run only while the store still holds that user.
template<typename Answer>
std::function<void(Answer)> OnUser(APIType apiType, User const* self, std::function<void(User&, Answer&)> apply,
    std::function<void()> onCompleted)
{
    // Captures the weak pointer at request time instead of self, which could be destroyed before
    // the answer arrives.
    return [apiType, user = Held(self), apply = std::move(apply), onCompleted = std::move(onCompleted)](Answer answer) {
        auto held = user.lock();
        // Both tests are needed: lock fails once the user is destroyed, while the comparison
        // catches an old user that something else still keeps alive after the store has moved on.
        if (!held || held != DB::User()) {
            platform::Log::Warning("User: the answer of API " + std::to_string(static_cast<std::int32_t>(apiType))
                + " came after its player logged out; dropped");
            // A dropped answer runs neither onCompleted nor an error callback, so a caller must
            // not count on hearing back after a logout.
            return;
        }
        // The data is applied before onCompleted, so the callback already sees the new state; held
        // keeps the user alive through both.
        apply(*held, answer);
        if (onCompleted)
            onCompleted();
    };
}

// One record refreshed into `field`.
template<typename T>
void RefreshRecord(APIType apiType, User* self, std::shared_ptr<T> User::*field, std::function<void(User&)> after,
    std::function<void()> onCompleted, User::RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    // The member pointer lets one routine serve several fields. It is applied to the user found
    // when the answer arrives, not to self.
    auto stored = OnUser<std::shared_ptr<T>>(apiType, self,
        [field, after = std::move(after)](User& user, std::shared_ptr<T>& record) {
            user.*field = std::move(record);
            // Runs after the record is stored, so the step can read the new one. An empty function
            // means there is no extra step.
            if (after)
                after(user);
        },
        std::move(onCompleted));
    // onErrorFunc is copied into the request and also passed to StartOnStore, which needs it when
    // nothing can be sent. Moving it into the request could leave that second use empty.
    StartOnStore(apiType, self,
        PlayerDataAPI::RequestPostPlayerInfo<T>(apiType, std::move(stored), onErrorFunc, true, showConnecting, PlayerDataAPI::TIMEOUT, true, true),
        onErrorFunc);
}

// A list refreshed into `field`; an empty answer empties it.
template<typename T>
void RefreshList(APIType apiType, User* self, InfoList<T> User::*field, std::function<void()> onCompleted, User::RefreshErrorFunc onErrorFunc,
    bool showConnecting)
{
    // The answer replaces the whole list, so rows the server no longer sends disappear.
    auto stored = OnUser<InfoList<T>>(apiType, self, [field](User& user, InfoList<T>& rows) { user.*field = std::move(rows); },
        std::move(onCompleted));
    StartOnStore(apiType, self,
        PlayerDataAPI::RequestPostPlayerInfoList<T>(apiType, std::move(stored), onErrorFunc, true, showConnecting, PlayerDataAPI::TIMEOUT, true, true),
        onErrorFunc);
}

}

void User::RequestTreasureBoxList(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    RefreshList<TreasureBoxInfo>(APIType::TreasureBoxList, this, &User::TreasureBoxInfoList, std::move(onCompleted), std::move(onErrorFunc),
        showConnecting);
}

void User::RequestProductList(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    RefreshList<ProductInfo>(APIType::ProductList, this, &User::ProductInfoList, std::move(onCompleted), std::move(onErrorFunc), showConnecting);
}

void User::RequestShopList(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    RefreshList<ShopInfo>(APIType::ShopList, this, &User::ShopInfoList, std::move(onCompleted), std::move(onErrorFunc), showConnecting);
}

void User::RequestAllMissionListInfo(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    // The flag is cleared only once the new list is stored; a failed or dropped request leaves it
    // set. Inside User the plain name MissionListInfo means the field, so the type needs its
    // Data:: prefix.
    RefreshRecord<Data::MissionListInfo>(APIType::MissionList, this, &User::MissionListInfo,
        [](User& user) { user.NeedRankMissionUpdate = false; }, std::move(onCompleted), std::move(onErrorFunc), showConnecting);
}

void User::RequestFavouriteIconList(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    RefreshList<FavoriteIconInfo>(APIType::FavoriteIconList, this, &User::FavoriteIconInfoList, std::move(onCompleted), std::move(onErrorFunc),
        showConnecting);
}

void User::RequestMailListInfo(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    // The empty braces stand for no extra step after the record is stored.
    RefreshRecord<Data::MailListInfo>(APIType::PresentList, this, &User::MailListInfo, {}, std::move(onCompleted), std::move(onErrorFunc),
        showConnecting);
}

void User::RequestBadgeInfo(std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc, bool showConnecting)
{
    RefreshRecord<Data::BadgeInfo>(APIType::BadgeInfo, this, &User::BadgeInfo, {}, std::move(onCompleted), std::move(onErrorFunc), showConnecting);
}

void User::RequestRaidInfo(std::function<void()> onCompleted, RaidInfoErrorFunc onErrorFunc, bool showConnecting)
{
    // Written out instead of using RefreshRecord because this answer also carries an item count
    // and reports errors through its own callback type.
    auto stored = OnUser<std::shared_ptr<RaidInfoResponse>>(APIType::RaidInfo, this,
        [](User& user, std::shared_ptr<RaidInfoResponse>& answer) {
            // Copied, not moved, because the answer is read again below for the raid points.
            user.RaidInfo = answer;
            // The raid points travel with the raid state; the server's count is the one held.
            if (answer->RaidPointItemId() <= 0)
                return;
            // A one-row item list is built from the answer, with cnt as the server's total and not
            // a difference. When the item id is 0 or less, the step has already ended with the
            // raid state stored and the items untouched; onCompleted still runs.
            auto points = std::make_shared<ItemInfo>();
            points->iid = answer->RaidPointItemId();
            points->cnt = answer->RaidPointItemCount();
            user.UpdateItemInfos(InfoList<ItemInfo> { std::move(points) });
        },
        std::move(onCompleted));
    StartOnStore(APIType::RaidInfo, this,
        PlayerDataAPI::RequestPostPlayerInfoResponse<RaidInfoResponse>(APIType::RaidInfo, std::move(stored), onErrorFunc, showConnecting,
            PlayerDataAPI::TIMEOUT, true, true),
        onErrorFunc);
}

void User::OnRequestDeleteBox(std::int64_t ttid, std::function<void()> onCompleted, std::function<void()> onError)
{
    // The Answer type is a const reference here, so the Answer& that OnUser passes on collapses to
    // the same const reference, which is why this step takes one. The box is removed from the
    // local list only after the server has answered with success.
    auto removed = OnUser<Net::PLResponse<Net::APIResponse> const&>(APIType::DeleteBox, this,
        [ttid](User& user, Net::PLResponse<Net::APIResponse> const&) { user.RemoveTreasureBoxInfoList(TransactionId(ttid)); },
        std::move(onCompleted));
    // This request goes straight to PlayerAPI, not through StartOnStore, so onError is used once
    // and can be moved.
    PlayerAPI::RequestDeleteBox(ttid, std::move(removed), PlayerAPI::Failing<Net::APIResponse>(std::move(onError)));
}

void User::UpdateMissionListInfo(std::vector<std::int32_t> missionIds, std::function<void()> onCompleted, RefreshErrorFunc onErrorFunc,
    bool showConnecting)
{
    // Unlike RequestAllMissionListInfo, this does not put the answer in place of the held
    // MissionListInfo: the answer covers the requested ids, and its normal, weekly and event rows
    // each go through their own update.
    auto merged = OnUser<std::shared_ptr<Data::MissionListInfo>>(APIType::MissionList, this,
        [](User& user, std::shared_ptr<Data::MissionListInfo>& answer) {
            user.UpdateMissionNormalInfos(answer->Normals());
            user.UpdateMissionWeeklyInfos(answer->Weeklies());
            user.UpdateMissionEventInfos(answer->Events());
            // A targeted fetch clears the flag just as the full refresh does, whichever ids were
            // asked for.
            user.NeedRankMissionUpdate = false;
        },
        std::move(onCompleted));
    StartOnStore(APIType::MissionList, this,
        PlayerDataAPI::RequestNeedMissionListInfo(std::move(missionIds), std::move(merged), onErrorFunc, showConnecting), onErrorFunc);
}

}
