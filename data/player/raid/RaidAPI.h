/*
 * Declares the raid event's requests as static functions, so there is no object to create and no
 * state kept between calls. A caller passes the request's own values, then optional callbacks for
 * the answer and for failure. The private Send template reads the player's id, builds the body
 * from it and hands both callbacks to APIManager, or reports the missing login and stops.
 */
#pragma once

#include "data/player/PlayerAPI.h"

#include <cstdint>

namespace Brenmar::Data {

// Names are enough for the callback types below; code that reads an answer in its callback
// includes that response's header.
class RaidBossInfoResponse;
class RaidEntryResponse;
class RaidHelpListResponse;
class RaidHelpRequestResponse;
class RaidHistoryListResponse;
class RaidInfoResponse;
class RaidRankingListResponse;
class RaidResultConfirmResponse;
class RaidShopListResponse;
class RaidStRecoveryResponse;

// What every raid request may be told besides its own values.
struct RaidRequestOptions {
    // All three are on by default, so a caller names only what it wants to turn off.
    bool showConnecting = true;
    bool checkVersion = true;
    bool validation = true;
};

// The raid event's requests, each sent directly (no AppInfo step) with the
// logged-in player's id; without a login record nothing is sent and the
// call fails through its error callback, as the player requests do.
class RaidAPI {
public:
    // The same types as PlayerAPI's, so helpers such as PlayerAPI::Failing work for raid requests
    // too.
    template<typename T>
    using Completed = PlayerAPI::Completed<T>;
    template<typename T>
    using ErrorFunc = PlayerAPI::ErrorFunc<T>;

    using Options = RaidRequestOptions;

    static void RequestRaidInfo(Completed<RaidInfoResponse> onCompleted = {}, ErrorFunc<RaidInfoResponse> onErrorFunc = {}, Options options = {});
    // Boss ids are 64-bit while raid ids are 32-bit; passing one where a raid id is wanted could
    // cut it short.
    static void RequestRaidBossInfo(std::int64_t raidBossUniqueId, Completed<RaidBossInfoResponse> onCompleted = {},
        ErrorFunc<RaidBossInfoResponse> onErrorFunc = {}, Options options = {});
    static void RequestRaidHelpList(std::int32_t raidId, Completed<RaidHelpListResponse> onCompleted = {},
        ErrorFunc<RaidHelpListResponse> onErrorFunc = {}, Options options = {});
    static void RequestRaidHistoryList(std::int32_t raidId, Completed<RaidHistoryListResponse> onCompleted = {},
        ErrorFunc<RaidHistoryListResponse> onErrorFunc = {}, Options options = {});
    static void RequestRaidRankingList(std::int32_t raidId, Completed<RaidRankingListResponse> onCompleted = {},
        ErrorFunc<RaidRankingListResponse> onErrorFunc = {}, Options options = {});
    static void RequestRaidShopList(Completed<RaidShopListResponse> onCompleted = {}, ErrorFunc<RaidShopListResponse> onErrorFunc = {},
        Options options = {});
    static void RequestRaidEntry(std::int32_t raidId, Completed<RaidEntryResponse> onCompleted = {}, ErrorFunc<RaidEntryResponse> onErrorFunc = {},
        Options options = {});
    static void RequestRaidHelpRequest(std::int64_t raidBossUniqueId, Completed<RaidHelpRequestResponse> onCompleted = {},
        ErrorFunc<RaidHelpRequestResponse> onErrorFunc = {}, Options options = {});
    static void RequestRaidStRecovery(std::int32_t itemId, std::int32_t count, Completed<RaidStRecoveryResponse> onCompleted = {},
        ErrorFunc<RaidStRecoveryResponse> onErrorFunc = {}, Options options = {});
    static void RequestRaidResultConfirm(std::int32_t raidId, Completed<RaidResultConfirmResponse> onCompleted = {},
        ErrorFunc<RaidResultConfirmResponse> onErrorFunc = {}, Options options = {});

private:
    // makePost takes the player's id and returns the finished request body, whose type also picks
    // the request type for APIManager.
    template<typename TResponse, typename MakePost>
    static void Send(Net::APIType apiType, MakePost&& makePost, Completed<TResponse> onCompleted, ErrorFunc<TResponse> onErrorFunc,
        Options options)
    {
        // Checked before makePost is called, since a body cannot be built without an id.
        auto const playerId = PlayerAPI::PlayerId();
        if (!playerId)
            return PlayerAPI::FailWithoutLogin(apiType, onErrorFunc);
        // decltype only asks for the type and does not run makePost, so the body is built once.
        Net::APIManager::RequestPostAPI<decltype(makePost(*playerId)), TResponse>(apiType, makePost(*playerId), std::move(onCompleted),
            std::move(onErrorFunc), options.showConnecting, Net::APIManager::TIMEOUT, options.checkVersion, options.validation);
    }
};

}
