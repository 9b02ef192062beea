#pragma once

#include "data/DB.h"
#include "data/LoginState.h"
#include "data/player/TreasureBoxOpenType.h"
#include "net/APIManager.h"
#include "net/ApiResultErrorController.h"
#include "net/ProcessType.h"
#include "net/QuestEndRequest.h"
#include "net/ReceiveType.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Net {
class CostumeEditResponse;
class DeckEditResponse;
class EnemySlayListResponse;
class QuestStartResponse;
class EquipEditResponse;
class FavoriteIconEditResponse;
class SkillEditResponse;
class TutorialUpdateResponse;
class UserUpdateResponse;
class WardaneReinforceResponse;
}

namespace Brenmar::Data {

class DeckInfo;
class EquipMixResponse;
class OpenBoxResponse;
class PresentGetResponse;
class SetTimeResponse;
class ShopGetResponse;
class QuestEndResponse;
class QuestSkipResponse;
class RankingListResponse;
class SkillMixResponse;
class StRecoveryResponse;
class UnitMixResponse;

// The requests that change the player's records, each sent AppInfo first
// with the logged-in player's id. Without a login record nothing is sent: the
// call fails at once through its error callback and the standard error
// dialog, so no request ever names another player's account.
class PlayerAPI {
public:
    template<typename T>
    using Completed = Net::CompletedAction<T>;
    template<typename T>
    using ErrorFunc = Net::ErrorFunc<T>;

    // The caller's error action, with the failure left to the standard error dialog.
    template<typename T>
    static ErrorFunc<T> Failing(std::function<void()> onError)
    {
        return [onError = std::move(onError)](Net::PLResponse<T> const&) {
            if (onError)
                onError();
            return false;
        };
    }

    // The current login record's player id; none without one.
    static std::optional<std::uint32_t> PlayerId();

    static void RequestUnitMix(std::int64_t tuid, Completed<UnitMixResponse> onCompleted, ErrorFunc<UnitMixResponse> onErrorFunc);
    static void RequestEquipMix(std::int64_t twid, Completed<EquipMixResponse> onCompleted, ErrorFunc<EquipMixResponse> onErrorFunc);
    static void RequestSkillMix(std::int64_t tsid, Completed<SkillMixResponse> onCompleted, ErrorFunc<SkillMixResponse> onErrorFunc);
    static void RequestDeckEdit(std::vector<std::shared_ptr<DeckInfo>> deckInfoList, Completed<Net::DeckEditResponse> onCompleted,
        ErrorFunc<Net::DeckEditResponse> onErrorFunc);
    static void RequestEquipEdit(std::int64_t wid, std::int64_t aid, Completed<Net::EquipEditResponse> onCompleted,
        ErrorFunc<Net::EquipEditResponse> onErrorFunc);
    static void RequestSkillEdit(std::int64_t tsid, Completed<Net::SkillEditResponse> onCompleted, ErrorFunc<Net::SkillEditResponse> onErrorFunc);
    static void RequestWardaneReinforce(std::uint32_t enhanceType, std::int32_t enhanceLevel,
        Completed<Net::WardaneReinforceResponse> onCompleted, ErrorFunc<Net::WardaneReinforceResponse> onErrorFunc);
    static void RequestStaminaRecovery(std::int32_t itemId, Completed<StRecoveryResponse> onCompleted, ErrorFunc<StRecoveryResponse> onErrorFunc);
    static void RequestUserUpdate(std::string nickName, bool isAdult, std::string message, Completed<Net::UserUpdateResponse> onCompleted,
        ErrorFunc<Net::UserUpdateResponse> onErrorFunc);
    static void RequestFavoriteIconEdit(std::int64_t tiid, Completed<Net::FavoriteIconEditResponse> onCompleted,
        ErrorFunc<Net::FavoriteIconEditResponse> onErrorFunc);
    static void RequestCostumeEdit(std::int32_t screenType, std::int32_t costumeId, Completed<Net::CostumeEditResponse> onCompleted,
        ErrorFunc<Net::CostumeEditResponse> onErrorFunc);
    static void RequestTutorialUpdate(std::int32_t tutorialId, std::uint32_t triggerId, Completed<Net::TutorialUpdateResponse> onCompleted,
        ErrorFunc<Net::TutorialUpdateResponse> onErrorFunc);

    // Treasure boxes, the shop and the presents.
    static void RequestSetTime(std::int64_t ttid, Completed<SetTimeResponse> onCompleted, ErrorFunc<SetTimeResponse> onErrorFunc);
    static void RequestOpenBox(std::int64_t ttid, TreasureBoxOpenType openType, Completed<OpenBoxResponse> onCompleted,
        ErrorFunc<OpenBoxResponse> onErrorFunc);
    static void RequestDeleteBox(std::int64_t ttid, Completed<Net::APIResponse> onCompleted, ErrorFunc<Net::APIResponse> onErrorFunc);
    // One exchange unless a count is given.
    static void RequestShopGet(std::int32_t swid, Completed<ShopGetResponse> onCompleted, ErrorFunc<ShopGetResponse> onErrorFunc);
    static void RequestShopGet(std::int32_t swid, std::int32_t count, Completed<ShopGetResponse> onCompleted,
        ErrorFunc<ShopGetResponse> onErrorFunc);
    static void RequestPresentGet(Net::ProcessType processType, Net::ReceiveType receiveType, std::vector<std::uint32_t> presentIds,
        Completed<PresentGetResponse> onCompleted, ErrorFunc<PresentGetResponse> onErrorFunc);
    // Everything waiting: `rcg` 1 and no ids, whatever else the caller means.
    static void RequestPresentGetAll(Net::ProcessType processType, Completed<PresentGetResponse> onCompleted,
        ErrorFunc<PresentGetResponse> onErrorFunc);
    // A request that cannot name the player fails at once: its error
    // callback, then the standard error dialog unless the callback took it.
    template<typename TResponse>
    static void FailWithoutLogin(Net::APIType apiType, ErrorFunc<TResponse> const& onErrorFunc)
    {
        platform::Log::Warning("PlayerAPI: no login record; API " + std::to_string(static_cast<std::int32_t>(apiType)) + " not sent");
        Net::PLResponse<TResponse> notSent;
        notSent.SetAPINumber(static_cast<std::int32_t>(apiType));
        notSent.SetError(Net::PLRequestError::Request, "no login record");
        if (!(onErrorFunc && onErrorFunc(notSent)))
            ApiResultErrorController::OnResultError(nullptr, apiType);
    }

    // The quest's life and the read-only lists of the ranking screen and the
    // picture book. A quest start sends the current deck's four units (four
    // zeros without a deck); the raid form adds the boss and its stamina.
    static void RequestQuestStart(std::int32_t chapterId, Completed<Net::QuestStartResponse> onCompleted,
        ErrorFunc<Net::QuestStartResponse> onErrorFunc);
    static void RequestQuestStart(std::int32_t chapterId, std::int64_t raidBossUniqueId, std::int32_t raidStaminaCount,
        Completed<Net::QuestStartResponse> onCompleted, ErrorFunc<Net::QuestStartResponse> onErrorFunc);
    // The battle's log, sent once at the quest's end (the road's retries
    // resend the same text).
    static void RequestQuestEnd(Net::QuestEndRequest request, Completed<QuestEndResponse> onCompleted, ErrorFunc<QuestEndResponse> onErrorFunc);
    static void RequestQuestSkip(std::int32_t chapterId, Completed<QuestSkipResponse> onCompleted, ErrorFunc<QuestSkipResponse> onErrorFunc);
    static void RequestRankingList(Completed<RankingListResponse> onCompleted, ErrorFunc<RankingListResponse> onErrorFunc);
    static void RequestEnemySlayList(Completed<Net::EnemySlayListResponse> onCompleted, ErrorFunc<Net::EnemySlayListResponse> onErrorFunc);

private:
    // The raid event's requests go out on the direct road through the same Send.
    friend class RaidAPI;

    // AppInfo first for the changes that must pass the version, relogin and
    // data checks before they are sent; direct for the rest.
    enum class Road {
        AppInfoFirst,
        Direct,
    };

    template<typename TResponse, typename MakePost>
    static void Send(Net::APIType apiType, MakePost&& makePost, Completed<TResponse> onCompleted, ErrorFunc<TResponse> onErrorFunc,
        Road road = Road::AppInfoFirst)
    {
        auto const playerId = PlayerId();
        if (!playerId)
            return FailWithoutLogin(apiType, onErrorFunc);
        using Post = decltype(makePost(*playerId));
        // Every operation runs with the panel, the version checks and the answer's own validation.
        if (road == Road::Direct)
            Net::APIManager::RequestPostAPI<Post, TResponse>(apiType, makePost(*playerId), std::move(onCompleted), std::move(onErrorFunc),
                true, Net::APIManager::TIMEOUT, true, true);
        else
            Net::APIManager::RequestPostAppInfoWrapper<Post, TResponse>(apiType, makePost(*playerId), std::move(onCompleted),
                std::move(onErrorFunc), true, Net::APIManager::TIMEOUT, true, true);
    }
};

}
