/*
 * Sends each request through PlayerAPI, AccountAPI or the request manager, holding no state of its
 * own. Most forms first wrap the caller's callback with Record, which unpacks the answer record,
 * or with Done, which drops it; both bind it to the current session. The wrapped callback goes in
 * the success slot and the error slot stays empty, which leaves failures to the standard error
 * dialog. App info and login take their own path because neither uses Record.
 */
#include "data/player/CallbackAPI.h"

#include "data/AccountAPI.h"
#include "data/LoginInfo.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipMixResponse.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/RankingListResponse.h"
#include "data/player/SetTimeResponse.h"
#include "data/player/ShopGetResponse.h"
#include "data/player/SkillMixResponse.h"
#include "data/player/StRecoveryResponse.h"
#include "data/player/UnitMixResponse.h"
#include "net/AppInfoResponse.h"
#include "net/DeckEditResponse.h"
#include "net/EnemySlayListResponse.h"
#include "net/EquipEditResponse.h"
#include "net/FavoriteIconEditResponse.h"
#include "net/QuestStartResponse.h"
#include "net/SkillEditResponse.h"
#include "net/TransferPasswordResponse.h"
#include "net/TransferResponse.h"
#include "net/TutorialUpdateResponse.h"
#include "net/UserEntryResponse.h"
#include "net/UserUpdateResponse.h"
#include "net/WardaneReinforceResponse.h"
#include "platform/core/Log.h"

namespace Brenmar::Data {

using Net::APIType;

// OnRequestPlayerAPI calls this just before it raises the error dialog, so the log keeps the
// reason that the dialog is not given. The API type is written as its number. Living outside the
// template, it keeps the log header out of CallbackAPI.h.
void CallbackAPI::LogUnreadable(APIType apiType, std::string const& why)
{
    platform::Log::Warning("CallbackAPI: API " + std::to_string(static_cast<std::int32_t>(apiType)) + " failed: " + why);
}

void CallbackAPI::OnRequestAppInfo(OnAnswer<Net::AppInfoResponse> onCompleted)
{
    // The callback is passed on as it came, with no Record and no session binding added at this
    // level.
    Net::APIManager::OnRequestAppInfo(std::move(onCompleted));
}

void CallbackAPI::OnRequestLogin(std::function<void(std::shared_ptr<LoginInfo>)> onCompleted)
{
    // Bound directly, since this callback takes a shared LoginInfo while Record expects one that
    // takes the record by const reference.
    AccountAPI::RequestLogin(Net::SessionCallback::Bind(APIType::Login, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestUserEntry(std::string nickName, bool isAdult, OnAnswer<Net::UserEntryResponse> onCompleted)
{
    // The type given to Record must name the same API as the request beside it: the session
    // binding carries it, and an answer dropped after a logout is logged under that number.
    AccountAPI::RequestUserEntry(std::move(nickName), isAdult, Record(APIType::UserEntry, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestTransfer(std::string tid, std::string tpw, OnAnswer<Net::TransferResponse> onCompleted)
{
    AccountAPI::RequestTransfer(std::move(tid), std::move(tpw), Record(APIType::Transfer, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestTransferPassword(std::string password, OnAnswer<Net::TransferPasswordResponse> onCompleted)
{
    AccountAPI::RequestTransferPassword(std::move(password), Record(APIType::TransferPassword, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestUserUpdate(std::string nickName, bool isAdult, std::string message, OnAnswer<Net::UserUpdateResponse> onCompleted)
{
    PlayerAPI::RequestUserUpdate(std::move(nickName), isAdult, std::move(message), Record(APIType::UserUpdate, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestSkillEdit(std::int64_t tsid, OnAnswer<Net::SkillEditResponse> onCompleted)
{
    PlayerAPI::RequestSkillEdit(tsid, Record(APIType::SkillEdit, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestEquipEdit(std::int64_t wid, std::int64_t aid, OnAnswer<Net::EquipEditResponse> onCompleted)
{
    // Both ids are 64-bit integers, so the compiler does not notice if they are swapped; the order
    // is wid, then aid.
    PlayerAPI::RequestEquipEdit(wid, aid, Record(APIType::EquipEdit, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestDeckEdit(std::vector<std::shared_ptr<DeckInfo>> deckInfoList, OnAnswer<Net::DeckEditResponse> onCompleted)
{
    // Moving the list moves just the pointers. The DeckInfo objects themselves stay shared with
    // the caller.
    PlayerAPI::RequestDeckEdit(std::move(deckInfoList), Record(APIType::DeckEdit, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestFavoriteIconEdit(std::int64_t tiid, OnAnswer<Net::FavoriteIconEditResponse> onCompleted)
{
    PlayerAPI::RequestFavoriteIconEdit(tiid, Record(APIType::FavoriteIconEdit, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestSetTime(std::int64_t ttid, OnAnswer<SetTimeResponse> onCompleted)
{
    PlayerAPI::RequestSetTime(ttid, Record(APIType::SetTime, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestOpenBox(std::int64_t ttid, TreasureBoxOpenType openType, OnAnswer<OpenBoxResponse> onCompleted)
{
    // The open type goes in the request alone; whichever is chosen, the answer is the same
    // OpenBoxResponse.
    PlayerAPI::RequestOpenBox(ttid, openType, Record(APIType::OpenBox, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestUnitMix(std::int64_t tuid, OnAnswer<UnitMixResponse> onCompleted)
{
    // The three mix forms differ in the id they take and in the response type, which has to agree
    // with the API type passed to Record.
    PlayerAPI::RequestUnitMix(tuid, Record(APIType::UnitMix, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestEquipMix(std::int64_t twid, OnAnswer<EquipMixResponse> onCompleted)
{
    PlayerAPI::RequestEquipMix(twid, Record(APIType::EquipMix, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestSkillMix(std::int64_t tsid, OnAnswer<SkillMixResponse> onCompleted)
{
    PlayerAPI::RequestSkillMix(tsid, Record(APIType::SkillMix, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestQuestStart(std::int32_t chapterId, OnAnswer<Net::QuestStartResponse> onCompleted)
{
    PlayerAPI::RequestQuestStart(chapterId, Record(APIType::QuestStart, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestQuestStart(std::int32_t chapterId, std::int64_t raidBossUniqueId, std::int32_t raidStaminaCount,
    OnAnswer<Net::QuestStartResponse> onCompleted)
{
    // Both overloads use the QuestStart type and the same response, so a caller handles a raid
    // start and a plain start alike. This one adds the boss's unique id and the stamina count to
    // the request.
    PlayerAPI::RequestQuestStart(chapterId, raidBossUniqueId, raidStaminaCount, Record(APIType::QuestStart, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestQuestEnd(Net::QuestEndRequest request, OnAnswer<QuestEndResponse> onCompleted)
{
    // The request is taken by value and moved along, so a caller that no longer needs it can move
    // it in and avoid a copy.
    PlayerAPI::RequestQuestEnd(std::move(request), Record(APIType::QuestEnd, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestWardaneReinforce(std::uint32_t enhanceType, std::int32_t enhanceLevel,
    OnAnswer<Net::WardaneReinforceResponse> onCompleted)
{
    PlayerAPI::RequestWardaneReinforce(enhanceType, enhanceLevel, Record(APIType::WardaneReinforce, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestStaminaRecovery(std::int32_t itemId, OnAnswer<StRecoveryResponse> onCompleted)
{
    PlayerAPI::RequestStaminaRecovery(itemId, Record(APIType::StRecovery, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestShopGet(std::int32_t swid, OnAnswer<ShopGetResponse> onCompleted)
{
    // The count is fixed at 1 and is not offered to the caller: swid 41 is sent with swcnt 1.
    PlayerAPI::RequestShopGet(swid, 1, Record(APIType::ShopGet, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestPresentGet(Net::ProcessType processType, Net::ReceiveType receiveType, std::vector<std::uint32_t> presentIds,
    OnAnswer<PresentGetResponse> onCompleted)
{
    PlayerAPI::RequestPresentGet(processType, receiveType, std::move(presentIds), Record(APIType::PresentGet, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestPresentGetAll(Net::ProcessType processType, OnAnswer<PresentGetResponse> onCompleted)
{
    // Shares the PresentGet type and response with the form above, but takes neither ids nor a
    // receive type.
    PlayerAPI::RequestPresentGetAll(processType, Record(APIType::PresentGet, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestRankingList(OnAnswer<RankingListResponse> onCompleted)
{
    PlayerAPI::RequestRankingList(Record(APIType::RankingList, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestTutorialUpdate(std::int32_t tutorialId, std::uint32_t triggerId, std::function<void()> onCompleted)
{
    // Done calls back on success without looking at the record, whereas Record stays silent when
    // the answer holds no data. A caller waiting to go on after this step is therefore not held up
    // by an empty answer.
    PlayerAPI::RequestTutorialUpdate(tutorialId, triggerId, Done<Net::TutorialUpdateResponse>(APIType::TutorialUpdate, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestDeleteBox(std::int64_t ttid, std::function<void()> onCompleted)
{
    // Deleting a box has no response class of its own, so the plain APIResponse fills the template
    // argument.
    PlayerAPI::RequestDeleteBox(ttid, Done<Net::APIResponse>(APIType::DeleteBox, std::move(onCompleted)), {});
}

void CallbackAPI::OnRequestEnemySlayList(OnAnswer<Net::EnemySlayListResponse> onCompleted)
{
    // The enum value is EnemySlayCountList, although the request and the response say
    // EnemySlayList.
    PlayerAPI::RequestEnemySlayList(Record(APIType::EnemySlayCountList, std::move(onCompleted)), {});
}

}
