#pragma once

#include "data/player/PlayerAPI.h"

#include <cstdint>

namespace Brenmar::Data {

class RaidBossInfoResponse;
class RaidEntryResponse;
class RaidHelpListResponse;
class RaidHelpRequestResponse;
class RaidHistoryListResponse;
class RaidInfoResponse;
class RaidRankingListResponse;
class RaidRankingRewardListResponse;
class RaidResultConfirmResponse;
class RaidShopListResponse;
class RaidStRecoveryResponse;

// The raid event's requests, each sent directly (no AppInfo step) with the
// logged-in player's id, the connecting panel, the version checks and the
// answer's validation; without a login record nothing is sent and the call
// fails through its error callback, as the player requests do.
class RaidAPI {
public:
    template<typename T>
    using Completed = PlayerAPI::Completed<T>;
    template<typename T>
    using ErrorFunc = PlayerAPI::ErrorFunc<T>;

    static void RequestRaidInfo(Completed<RaidInfoResponse> onCompleted = {}, ErrorFunc<RaidInfoResponse> onErrorFunc = {});
    static void RequestRaidBossInfo(std::int64_t raidBossUniqueId, Completed<RaidBossInfoResponse> onCompleted = {},
        ErrorFunc<RaidBossInfoResponse> onErrorFunc = {});
    static void RequestRaidHelpList(std::int32_t raidId, Completed<RaidHelpListResponse> onCompleted = {},
        ErrorFunc<RaidHelpListResponse> onErrorFunc = {});
    static void RequestRaidHistoryList(std::int32_t raidId, Completed<RaidHistoryListResponse> onCompleted = {},
        ErrorFunc<RaidHistoryListResponse> onErrorFunc = {});
    static void RequestRaidRankingList(std::int32_t raidId, Completed<RaidRankingListResponse> onCompleted = {},
        ErrorFunc<RaidRankingListResponse> onErrorFunc = {});
    static void RequestRaidRankingRewardList(std::int32_t raidId, Completed<RaidRankingRewardListResponse> onCompleted = {},
        ErrorFunc<RaidRankingRewardListResponse> onErrorFunc = {});
    static void RequestRaidShopList(Completed<RaidShopListResponse> onCompleted = {}, ErrorFunc<RaidShopListResponse> onErrorFunc = {});
    static void RequestRaidEntry(std::int32_t raidId, Completed<RaidEntryResponse> onCompleted = {}, ErrorFunc<RaidEntryResponse> onErrorFunc = {});
    static void RequestRaidHelpRequest(std::int64_t raidBossUniqueId, Completed<RaidHelpRequestResponse> onCompleted = {},
        ErrorFunc<RaidHelpRequestResponse> onErrorFunc = {});
    static void RequestRaidStRecovery(std::int32_t itemId, std::int32_t count, Completed<RaidStRecoveryResponse> onCompleted = {},
        ErrorFunc<RaidStRecoveryResponse> onErrorFunc = {});
    static void RequestRaidResultConfirm(std::int32_t raidId, Completed<RaidResultConfirmResponse> onCompleted = {},
        ErrorFunc<RaidResultConfirmResponse> onErrorFunc = {});
};

}
