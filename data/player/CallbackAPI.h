#pragma once

#include "data/DataElementUtil.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PlayerDataAPI.h"
#include "data/player/TreasureBoxOpenType.h"
#include "net/ProcessType.h"
#include "net/QuestEndRequest.h"
#include "net/ReceiveType.h"
#include "net/SessionCallback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Net {
class AppInfoResponse;
class TransferPasswordResponse;
class TransferResponse;
class UserEntryResponse;
}

namespace Brenmar::Data {

class LoginInfo;

// The callback forms of the per-API requests: each sends exactly what its
// routine form (PlayerAPI, AccountAPI) sends, on the same road with the same
// retries, checks and panel, and hands onCompleted the answer record. There
// is no error callback: a failure goes to the standard error dialog and
// onCompleted is not called. onCompleted runs once, on success, and never
// when a logout ran while the request was out.
class CallbackAPI {
public:
    template<typename T>
    using OnAnswer = std::function<void(T const&)>;

    // One record of the logged-in player, read from the answer of `apiType`
    // on the callback road of the request manager and linked at once; an
    // answer that yields none, or names a missing master row, fails as a
    // data-parse error through the standard error dialog.
    template<typename T>
    static void OnRequestPlayerAPI(Net::APIType apiType, std::function<void(std::shared_ptr<T>)> onCompleted);

    static void OnRequestAppInfo(OnAnswer<Net::AppInfoResponse> onCompleted);
    static void OnRequestLogin(std::function<void(std::shared_ptr<LoginInfo>)> onCompleted);
    static void OnRequestUserEntry(std::string nickName, bool isAdult, OnAnswer<Net::UserEntryResponse> onCompleted);
    static void OnRequestTransfer(std::string tid, std::string tpw, OnAnswer<Net::TransferResponse> onCompleted);
    static void OnRequestTransferPassword(std::string password, OnAnswer<Net::TransferPasswordResponse> onCompleted);
    static void OnRequestUserUpdate(std::string nickName, bool isAdult, std::string message, OnAnswer<Net::UserUpdateResponse> onCompleted);
    static void OnRequestSkillEdit(std::int64_t tsid, OnAnswer<Net::SkillEditResponse> onCompleted);
    static void OnRequestEquipEdit(std::int64_t wid, std::int64_t aid, OnAnswer<Net::EquipEditResponse> onCompleted);
    static void OnRequestDeckEdit(std::vector<std::shared_ptr<DeckInfo>> deckInfoList, OnAnswer<Net::DeckEditResponse> onCompleted);
    static void OnRequestFavoriteIconEdit(std::int64_t tiid, OnAnswer<Net::FavoriteIconEditResponse> onCompleted);
    static void OnRequestSetTime(std::int64_t ttid, OnAnswer<SetTimeResponse> onCompleted);
    static void OnRequestOpenBox(std::int64_t ttid, TreasureBoxOpenType openType, OnAnswer<OpenBoxResponse> onCompleted);
    static void OnRequestUnitMix(std::int64_t tuid, OnAnswer<UnitMixResponse> onCompleted);
    static void OnRequestEquipMix(std::int64_t twid, OnAnswer<EquipMixResponse> onCompleted);
    static void OnRequestSkillMix(std::int64_t tsid, OnAnswer<SkillMixResponse> onCompleted);
    static void OnRequestQuestStart(std::int32_t chapterId, OnAnswer<Net::QuestStartResponse> onCompleted);
    static void OnRequestQuestStart(std::int32_t chapterId, std::int64_t raidBossUniqueId, std::int32_t raidStaminaCount,
        OnAnswer<Net::QuestStartResponse> onCompleted);
    static void OnRequestQuestEnd(Net::QuestEndRequest request, OnAnswer<QuestEndResponse> onCompleted);
    static void OnRequestWardaneReinforce(std::uint32_t enhanceType, std::int32_t enhanceLevel,
        OnAnswer<Net::WardaneReinforceResponse> onCompleted);
    static void OnRequestStaminaRecovery(std::int32_t itemId, OnAnswer<StRecoveryResponse> onCompleted);
    // Always one exchange.
    static void OnRequestShopGet(std::int32_t swid, OnAnswer<ShopGetResponse> onCompleted);
    static void OnRequestPresentGet(Net::ProcessType processType, Net::ReceiveType receiveType, std::vector<std::uint32_t> presentIds,
        OnAnswer<PresentGetResponse> onCompleted);
    static void OnRequestPresentGetAll(Net::ProcessType processType, OnAnswer<PresentGetResponse> onCompleted);
    static void OnRequestRankingList(OnAnswer<RankingListResponse> onCompleted);
    static void OnRequestTutorialUpdate(std::int32_t tutorialId, std::uint32_t triggerId, std::function<void()> onCompleted);
    static void OnRequestDeleteBox(std::int64_t ttid, std::function<void()> onCompleted);
    static void OnRequestEnemySlayList(OnAnswer<Net::EnemySlayListResponse> onCompleted);

private:
    // The answer record of a success to `onCompleted`, within the session
    // the request was asked in.
    template<typename T>
    static Net::CompletedAction<T> Record(Net::APIType apiType, OnAnswer<T> onCompleted)
    {
        return Net::SessionCallback::Bind(apiType, [onCompleted = std::move(onCompleted)](Net::PLResponse<T> const& response) {
            if (onCompleted && response.Data())
                onCompleted(*response.Data());
        });
    }
    // The same for a callback that takes nothing.
    template<typename T>
    static Net::CompletedAction<T> Done(Net::APIType apiType, std::function<void()> onCompleted)
    {
        return Net::SessionCallback::Bind(apiType, [onCompleted = std::move(onCompleted)](Net::PLResponse<T> const&) {
            if (onCompleted)
                onCompleted();
        });
    }
    static void LogUnreadable(Net::APIType apiType, std::string const& why);
};

template<typename T>
void CallbackAPI::OnRequestPlayerAPI(Net::APIType apiType, std::function<void(std::shared_ptr<T>)> onCompleted)
{
    auto const playerId = PlayerAPI::PlayerId();
    if (!playerId) {
        PlayerAPI::FailWithoutLogin<Net::APIResponse>(apiType, {});
        return;
    }
    Net::CompletedAction<Net::APIResponse> completed = Net::SessionCallback::Bind(apiType,
        [apiType, onCompleted = std::move(onCompleted)](Net::PLResponse<Net::APIResponse> const& response) {
            std::shared_ptr<T> record;
            auto failure = PlayerDataAPI::ReadAnswer(
                [&] {
                    if (auto const& text = response.JsonText())
                        record = DataElementUtil::GetDataElement<T>(std::string_view(*text), false);
                    if (record)
                        record->AllSetup();
                },
                true);
            // The answer passed the road, so only reading it can fail here.
            if (!failure && !record)
                failure = "no record in the answer";
            if (failure) {
                LogUnreadable(apiType, *failure);
                ApiResultErrorController::OnResultError(nullptr, apiType);
                return;
            }
            if (onCompleted)
                onCompleted(std::move(record));
        });
    Net::APIManager::OnRequestAPI<Net::PlayerPostRequest, Net::APIResponse>(apiType, Net::PlayerPostRequest(*playerId), std::move(completed));
}

}
