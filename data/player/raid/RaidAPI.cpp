/*
 * Turns each raid call into one PlayerAPI::Send, which ties together an API type, a response type
 * and a small function that builds the request body from the player's id. The body cannot be built
 * earlier because only Send knows that id. Requests that need just the player, or the player and a
 * raid id, share the two factories below, while the others build their own request type in place.
 * Each call takes Road::Direct, and its callbacks are moved on to Send.
 */
#include "data/player/raid/RaidAPI.h"

#include "data/player/raid/RaidBossInfoRequest.h"
#include "data/player/raid/RaidBossInfoResponse.h"
#include "data/player/raid/RaidEntryRequest.h"
#include "data/player/raid/RaidEntryResponse.h"
#include "data/player/raid/RaidHelpListResponse.h"
#include "data/player/raid/RaidHelpRequestRequest.h"
#include "data/player/raid/RaidHelpRequestResponse.h"
#include "data/player/raid/RaidHistoryListResponse.h"
#include "data/player/raid/RaidInfoResponse.h"
#include "data/player/raid/RaidRankingListResponse.h"
#include "data/player/raid/RaidRankingRewardListResponse.h"
#include "data/player/raid/RaidResultConfirmRequest.h"
#include "data/player/raid/RaidResultConfirmResponse.h"
#include "data/player/raid/RaidShopListResponse.h"
#include "data/player/raid/RaidStRecoveryRequest.h"
#include "data/player/raid/RaidStRecoveryResponse.h"
#include "net/PlayerPostRequest.h"
#include "net/RaidPostRequest.h"

namespace Brenmar::Data {

using Net::APIType;

namespace {

// Body factory for requests that carry nothing but the player's id.
auto PlayerOnly()
{
    return [](std::uint32_t id) { return Net::PlayerPostRequest(id); };
}

// Body factory for requests about one raid. The raid id is captured by value because the returned
// lambda outlives this function's parameter; a reference would dangle by the time Send calls it.
auto PlayerAndRaid(std::int32_t raidId)
{
    return [raidId](std::uint32_t id) { return Net::RaidPostRequest{ id, raidId }; };
}

}

void RaidAPI::RequestRaidInfo(Completed<RaidInfoResponse> onCompleted, ErrorFunc<RaidInfoResponse> onErrorFunc)
{
    // The server gets no raid id here; the answer itself says which raid it is about, in its rdid
    // key.
    PlayerAPI::Send<RaidInfoResponse>(APIType::RaidInfo, PlayerOnly(), std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidBossInfo(std::int64_t raidBossUniqueId, Completed<RaidBossInfoResponse> onCompleted,
    ErrorFunc<RaidBossInfoResponse> onErrorFunc)
{
    // The lambda captures by reference, so it is only good while this call is running: Send has to
    // build the body before it returns. In the braces the first value fills the PlayerPostRequest
    // base and the second fills rbid, so their order matters.
    PlayerAPI::Send<RaidBossInfoResponse>(APIType::RaidBossInfo, [&](std::uint32_t id) { return RaidBossInfoRequest{ id, raidBossUniqueId }; },
        std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidHelpList(std::int32_t raidId, Completed<RaidHelpListResponse> onCompleted, ErrorFunc<RaidHelpListResponse> onErrorFunc)
{
    // The factory's lambda owns its copy of raidId, unlike the by-reference lambdas written in
    // place in this file.
    PlayerAPI::Send<RaidHelpListResponse>(APIType::RaidHelpList, PlayerAndRaid(raidId), std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidHistoryList(std::int32_t raidId, Completed<RaidHistoryListResponse> onCompleted,
    ErrorFunc<RaidHistoryListResponse> onErrorFunc)
{
    PlayerAPI::Send<RaidHistoryListResponse>(APIType::RaidHistoryList, PlayerAndRaid(raidId), std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidRankingList(std::int32_t raidId, Completed<RaidRankingListResponse> onCompleted,
    ErrorFunc<RaidRankingListResponse> onErrorFunc)
{
    PlayerAPI::Send<RaidRankingListResponse>(APIType::RaidRankingList, PlayerAndRaid(raidId), std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidRankingRewardList(std::int32_t raidId, Completed<RaidRankingRewardListResponse> onCompleted,
    ErrorFunc<RaidRankingRewardListResponse> onErrorFunc)
{
    PlayerAPI::Send<RaidRankingRewardListResponse>(APIType::RaidRankingRewardList, PlayerAndRaid(raidId), std::move(onCompleted),
        std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidShopList(Completed<RaidShopListResponse> onCompleted, ErrorFunc<RaidShopListResponse> onErrorFunc)
{
    PlayerAPI::Send<RaidShopListResponse>(APIType::RaidShopList, PlayerOnly(), std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidEntry(std::int32_t raidId, Completed<RaidEntryResponse> onCompleted, ErrorFunc<RaidEntryResponse> onErrorFunc)
{
    // Has its own request type instead of PlayerAndRaid, though the raid id still goes out as
    // rdid: raid 1 gives "rdid":1 after the player's id.
    PlayerAPI::Send<RaidEntryResponse>(APIType::RaidEntry, [&](std::uint32_t id) { return RaidEntryRequest{ id, raidId }; }, std::move(onCompleted),
        std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidHelpRequest(std::int64_t raidBossUniqueId, Completed<RaidHelpRequestResponse> onCompleted,
    ErrorFunc<RaidHelpRequestResponse> onErrorFunc)
{
    // Help is asked for one boss, so the unique boss id is sent and not the raid id; boss 77 goes
    // out as "rbid":77.
    PlayerAPI::Send<RaidHelpRequestResponse>(APIType::RaidHelpRequest, [&](std::uint32_t id) { return RaidHelpRequestRequest{ id, raidBossUniqueId }; },
        std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidStRecovery(std::int32_t itemId, std::int32_t count, Completed<RaidStRecoveryResponse> onCompleted,
    ErrorFunc<RaidStRecoveryResponse> onErrorFunc)
{
    // Item first, then count, in the order of the request's fields: item 17 used twice goes out as
    // "iid":17,"cnt":2. Both are plain 32-bit numbers, so the compiler would not notice a swap.
    PlayerAPI::Send<RaidStRecoveryResponse>(APIType::RaidStRecovery, [&](std::uint32_t id) { return RaidStRecoveryRequest{ id, itemId, count }; },
        std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

void RaidAPI::RequestRaidResultConfirm(std::int32_t raidId, Completed<RaidResultConfirmResponse> onCompleted,
    ErrorFunc<RaidResultConfirmResponse> onErrorFunc)
{
    // Confirms by raid and not by boss, so raid 1 is sent as "rdid":1.
    PlayerAPI::Send<RaidResultConfirmResponse>(APIType::RaidResultConfirm, [&](std::uint32_t id) { return RaidResultConfirmRequest{ id, raidId }; },
        std::move(onCompleted), std::move(onErrorFunc), PlayerAPI::Road::Direct);
}

}
