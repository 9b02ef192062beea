/*
 * Turns each player action into one call of Send, which takes the API type, a function that builds
 * the request body from the player's id, and the two callbacks. The id belongs to the login record
 * and is read through PlayerId. Arguments are passed on without range checks, so callers must
 * supply sensible values. Quest end, quest skip, the ranking list and the enemy slay list ask for
 * Road::Direct; the other requests leave the road at its default.
 */
#include "data/player/PlayerAPI.h"

#include "data/player/DeckEditRequest.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipMixResponse.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/PresentGetResponse.h"
#include "data/player/SetTimeResponse.h"
#include "data/player/ShopGetResponse.h"
#include "data/player/QuestEndResponse.h"
#include "data/player/QuestSkipResponse.h"
#include "data/player/RankingListResponse.h"
#include "data/player/SkillMixResponse.h"
#include "data/player/StRecoveryResponse.h"
#include "data/player/UnitMixResponse.h"
#include "data/player/User.h"
#include "net/CostumeEditRequest.h"
#include "net/CostumeEditResponse.h"
#include "net/DeckEditResponse.h"
#include "net/DeleteBoxRequest.h"
#include "net/EquipEditRequest.h"
#include "net/EquipEditResponse.h"
#include "net/EnemySlayListResponse.h"
#include "net/EquipMixRequest.h"
#include "net/FavoriteIconEditRequest.h"
#include "net/FavoriteIconEditResponse.h"
#include "net/OpenBoxRequest.h"
#include "net/PresentGetRequest.h"
#include "net/SetTimeRequest.h"
#include "net/ShopGetRequest.h"
#include "net/PlayerPostRequest.h"
#include "net/QuestSkipRequest.h"
#include "net/QuestStartRequest.h"
#include "net/QuestStartResponse.h"
#include "net/SkillEditRequest.h"
#include "net/SkillEditResponse.h"
#include "net/SkillMixRequest.h"
#include "net/StRecoveryRequest.h"
#include "net/TutorialUpdateRequest.h"
#include "net/TutorialUpdateResponse.h"
#include "net/UnitMixRequest.h"
#include "net/UserUpdateRequest.h"
#include "net/UserUpdateResponse.h"
#include "net/WardaneReinforceRequest.h"
#include "net/WardaneReinforceResponse.h"

#include <array>

namespace Brenmar::Data {

using Net::APIType;

// Returns nullopt while there is no login record, so a missing player is never mistaken for a
// player with some default id.
std::optional<std::uint32_t> PlayerAPI::PlayerId()
{
    auto const& login = DB::LoginInfo();
    if (!login)
        return std::nullopt;
    return login->PlayerId();
}

// `tuid` is the transaction id of an owned card, not the id of its master unit. A template card
// carries -1 there and so names no owned card.
void PlayerAPI::RequestUnitMix(std::int64_t tuid, Completed<UnitMixResponse> onCompleted, ErrorFunc<UnitMixResponse> onErrorFunc)
{
    // The builder captures by reference, here and in the methods below, so it must run before the
    // call returns: `tuid` lives only in this frame. A builder kept for later would need captures
    // by value. The callbacks are moved along, because the answer arrives after this frame is
    // gone.
    Send<UnitMixResponse>(APIType::UnitMix, [&](std::uint32_t id) { return Net::UnitMixRequest{ id, tuid }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

// Works as the unit mix does, with the `twid` of an owned equipment card.
void PlayerAPI::RequestEquipMix(std::int64_t twid, Completed<EquipMixResponse> onCompleted, ErrorFunc<EquipMixResponse> onErrorFunc)
{
    Send<EquipMixResponse>(APIType::EquipMix, [&](std::uint32_t id) { return Net::EquipMixRequest{ id, twid }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

void PlayerAPI::RequestSkillMix(std::int64_t tsid, Completed<SkillMixResponse> onCompleted, ErrorFunc<SkillMixResponse> onErrorFunc)
{
    Send<SkillMixResponse>(APIType::SkillMix, [&](std::uint32_t id) { return Net::SkillMixRequest{ id, tsid }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

void PlayerAPI::RequestDeckEdit(std::vector<std::shared_ptr<DeckInfo>> deckInfoList, Completed<Net::DeckEditResponse> onCompleted,
    ErrorFunc<Net::DeckEditResponse> onErrorFunc)
{
    // All decks go out in a single request. They are held by shared pointer, so passing the list
    // on does not clone the decks.
    Send<Net::DeckEditResponse>(APIType::DeckEdit, [&](std::uint32_t id) { return DeckEditRequest{ id, deckInfoList }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

void PlayerAPI::RequestEquipEdit(std::int64_t wid, std::int64_t aid, Completed<Net::EquipEditResponse> onCompleted,
    ErrorFunc<Net::EquipEditResponse> onErrorFunc)
{
    // Both ids have the same type, so swapping them would still compile; `wid` has to stay before
    // `aid`.
    Send<Net::EquipEditResponse>(APIType::EquipEdit, [&](std::uint32_t id) { return Net::EquipEditRequest{ id, wid, aid }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

// Takes the same argument as RequestSkillMix; only the API type, request and response types tell
// an edit from a mix, so these must be changed together.
void PlayerAPI::RequestSkillEdit(std::int64_t tsid, Completed<Net::SkillEditResponse> onCompleted, ErrorFunc<Net::SkillEditResponse> onErrorFunc)
{
    Send<Net::SkillEditResponse>(APIType::SkillEdit, [&](std::uint32_t id) { return Net::SkillEditRequest{ id, tsid }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

// The type is unsigned and the level signed, and both reach the request in this order without a
// cast.
void PlayerAPI::RequestWardaneReinforce(std::uint32_t enhanceType, std::int32_t enhanceLevel,
    Completed<Net::WardaneReinforceResponse> onCompleted, ErrorFunc<Net::WardaneReinforceResponse> onErrorFunc)
{
    Send<Net::WardaneReinforceResponse>(APIType::WardaneReinforce,
        [&](std::uint32_t id) { return Net::WardaneReinforceRequest{ id, enhanceType, enhanceLevel }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

// Names the item alone: there is no argument for an amount.
void PlayerAPI::RequestStaminaRecovery(std::int32_t itemId, Completed<StRecoveryResponse> onCompleted, ErrorFunc<StRecoveryResponse> onErrorFunc)
{
    Send<StRecoveryResponse>(APIType::StRecovery, [&](std::uint32_t id) { return Net::StRecoveryRequest(id, itemId); },
        std::move(onCompleted), std::move(onErrorFunc));
}

void PlayerAPI::RequestUserUpdate(std::string nickName, bool isAdult, std::string message, Completed<Net::UserUpdateResponse> onCompleted,
    ErrorFunc<Net::UserUpdateResponse> onErrorFunc)
{
    // The adult flag travels as a number, 2 for true and 1 for false. Sending the bool itself
    // would give 1 and 0 and so turn an adult into the value for false.
    Send<Net::UserUpdateResponse>(APIType::UserUpdate,
        [&](std::uint32_t id) { return Net::UserUpdateRequest{ id, nickName, isAdult ? 2 : 1, message }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

void PlayerAPI::RequestFavoriteIconEdit(std::int64_t tiid, Completed<Net::FavoriteIconEditResponse> onCompleted,
    ErrorFunc<Net::FavoriteIconEditResponse> onErrorFunc)
{
    Send<Net::FavoriteIconEditResponse>(APIType::FavoriteIconEdit, [&](std::uint32_t id) { return Net::FavoriteIconEditRequest{ id, tiid }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

void PlayerAPI::RequestCostumeEdit(std::int32_t screenType, std::int32_t costumeId, Completed<Net::CostumeEditResponse> onCompleted,
    ErrorFunc<Net::CostumeEditResponse> onErrorFunc)
{
    // Screen type and costume id are both 32-bit integers, so the compiler would not notice an
    // exchange; keep this order.
    Send<Net::CostumeEditResponse>(APIType::CostumeEdit,
        [&](std::uint32_t id) { return Net::CostumeEditRequest{ id, screenType, costumeId }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

// The tutorial and the trigger within the request are separate numbers, and the trigger is
// unsigned, unlike the tutorial id.
void PlayerAPI::RequestTutorialUpdate(std::int32_t tutorialId, std::uint32_t triggerId, Completed<Net::TutorialUpdateResponse> onCompleted,
    ErrorFunc<Net::TutorialUpdateResponse> onErrorFunc)
{
    Send<Net::TutorialUpdateResponse>(APIType::TutorialUpdate,
        [&](std::uint32_t id) { return Net::TutorialUpdateRequest{ id, tutorialId, triggerId }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

void PlayerAPI::RequestSetTime(std::int64_t ttid, Completed<SetTimeResponse> onCompleted, ErrorFunc<SetTimeResponse> onErrorFunc)
{
    Send<SetTimeResponse>(APIType::SetTime, [&](std::uint32_t id) { return Net::SetTimeRequest{ id, ttid }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

// Takes a `ttid`, as RequestSetTime and RequestDeleteBox do, and adds the way of opening.
void PlayerAPI::RequestOpenBox(std::int64_t ttid, TreasureBoxOpenType openType, Completed<OpenBoxResponse> onCompleted,
    ErrorFunc<OpenBoxResponse> onErrorFunc)
{
    // The open type is sent as its number, so the enumerators' values are part of the protocol:
    // renumbering them would change what is asked for.
    Send<OpenBoxResponse>(APIType::OpenBox,
        [&](std::uint32_t id) { return Net::OpenBoxRequest{ id, ttid, static_cast<std::uint32_t>(openType) }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

// Has no response type of its own: the callbacks get a plain APIResponse, with nothing beyond what
// all answers share.
void PlayerAPI::RequestDeleteBox(std::int64_t ttid, Completed<Net::APIResponse> onCompleted, ErrorFunc<Net::APIResponse> onErrorFunc)
{
    Send<Net::APIResponse>(APIType::DeleteBox, [&](std::uint32_t id) { return Net::DeleteBoxRequest{ id, ttid }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

// Shorthand for a single purchase: the overload below does the work with a count of 1.
void PlayerAPI::RequestShopGet(std::int32_t swid, Completed<ShopGetResponse> onCompleted, ErrorFunc<ShopGetResponse> onErrorFunc)
{
    RequestShopGet(swid, 1, std::move(onCompleted), std::move(onErrorFunc));
}

// The count reaches the request unchanged, so the caller must keep it within what the shop entry
// allows.
void PlayerAPI::RequestShopGet(std::int32_t swid, std::int32_t count, Completed<ShopGetResponse> onCompleted,
    ErrorFunc<ShopGetResponse> onErrorFunc)
{
    Send<ShopGetResponse>(APIType::ShopGet, [&](std::uint32_t id) { return Net::ShopGetRequest{ id, swid, count }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

// Receives the presents named in `presentIds`. RequestPresentGetAll uses the same API type without
// such a list.
void PlayerAPI::RequestPresentGet(Net::ProcessType processType, Net::ReceiveType receiveType, std::vector<std::uint32_t> presentIds,
    Completed<PresentGetResponse> onCompleted, ErrorFunc<PresentGetResponse> onErrorFunc)
{
    Send<PresentGetResponse>(APIType::PresentGet,
        [&](std::uint32_t id) { return Net::PresentGetRequest{ id, processType, receiveType, presentIds }; }, std::move(onCompleted),
        std::move(onErrorFunc));
}

void PlayerAPI::RequestPresentGetAll(Net::ProcessType processType, Completed<PresentGetResponse> onCompleted,
    ErrorFunc<PresentGetResponse> onErrorFunc)
{
    // The shorter form of the request is what asks for everything: it names neither a receive type
    // nor any ids, so these stay at the request's own defaults.
    Send<PresentGetResponse>(APIType::PresentGet, [&](std::uint32_t id) { return Net::PresentGetRequest{ id, processType }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

namespace {

// The current deck's units, slot 1 to 4; zeros without a deck.
std::array<std::int64_t, 4> CurrentDeckMembers()
{
    auto const& user = DB::User();
    // A missing user and a user without a current deck give the same result, so the caller needs
    // no case of its own for either.
    auto const deck = user ? user->GetCurrentDeckInfo() : nullptr;
    if (!deck)
        return {};
    // The position in the array is the slot less one: `m1` becomes index 0 and `m4` index 3, which
    // RequestQuestStart relies on.
    return { deck->m1, deck->m2, deck->m3, deck->m4 };
}

}

void PlayerAPI::RequestQuestStart(std::int32_t chapterId, Completed<Net::QuestStartResponse> onCompleted,
    ErrorFunc<Net::QuestStartResponse> onErrorFunc)
{
    // A start without a raid sends 0 for both the boss id and the raid stamina.
    RequestQuestStart(chapterId, 0, 0, std::move(onCompleted), std::move(onErrorFunc));
}

void PlayerAPI::RequestQuestStart(std::int32_t chapterId, std::int64_t raidBossUniqueId, std::int32_t raidStaminaCount,
    Completed<Net::QuestStartResponse> onCompleted, ErrorFunc<Net::QuestStartResponse> onErrorFunc)
{
    // The deck is read here, before Send, so the request carries the members of this moment and
    // later deck changes do not reach it. Without a user or a deck the four members are 0, and the
    // request is still handed to Send.
    auto const m = CurrentDeckMembers();
    Send<Net::QuestStartResponse>(APIType::QuestStart,
        [&](std::uint32_t id) { return Net::QuestStartRequest{ id, chapterId, m[0], m[1], m[2], m[3], raidBossUniqueId, raidStaminaCount }; },
        std::move(onCompleted), std::move(onErrorFunc));
}

// The builder ignores the id it is given and moves `request` out, so it may run only once: a
// second call would return an emptied request.
void PlayerAPI::RequestQuestEnd(Net::QuestEndRequest request, Completed<QuestEndResponse> onCompleted, ErrorFunc<QuestEndResponse> onErrorFunc)
{
    // The log names the player it was made for; the road sends it as it stands.
    Send<QuestEndResponse>(APIType::QuestEnd, [&](std::uint32_t) { return std::move(request); }, std::move(onCompleted),
        std::move(onErrorFunc), Road::Direct);
}

// Unlike a quest start, a skip sends no deck members, just the player and the chapter.
void PlayerAPI::RequestQuestSkip(std::int32_t chapterId, Completed<QuestSkipResponse> onCompleted, ErrorFunc<QuestSkipResponse> onErrorFunc)
{
    Send<QuestSkipResponse>(APIType::QuestSkip, [&](std::uint32_t id) { return Net::QuestSkipRequest{ id, chapterId }; },
        std::move(onCompleted), std::move(onErrorFunc), Road::Direct);
}

void PlayerAPI::RequestRankingList(Completed<RankingListResponse> onCompleted, ErrorFunc<RankingListResponse> onErrorFunc)
{
    // The body is the player's id alone, so the builder has nothing to capture.
    Send<RankingListResponse>(APIType::RankingList, [](std::uint32_t id) { return Net::PlayerPostRequest(id); }, std::move(onCompleted),
        std::move(onErrorFunc), Road::Direct);
}

// Sends the same body as the ranking list; the API type and the response type make the difference.
void PlayerAPI::RequestEnemySlayList(Completed<Net::EnemySlayListResponse> onCompleted, ErrorFunc<Net::EnemySlayListResponse> onErrorFunc)
{
    Send<Net::EnemySlayListResponse>(APIType::EnemySlayCountList, [](std::uint32_t id) { return Net::PlayerPostRequest(id); },
        std::move(onCompleted), std::move(onErrorFunc), Road::Direct);
}

}
