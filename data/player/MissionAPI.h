#pragma once

#include "net/APIManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Brenmar::Data {

class MissionListInfo;

// The mission records of given ids, for the player aggregate's merges.
class MissionAPI {
public:
    // On the direct road with the logged-in player's id; the answer is read
    // again as a mission list, set up at once with `autoSetup`, else
    // registered for the link pass. An answer that yields none, or does not
    // read or link, fails as a data-parse error; without a login nothing is
    // sent and the call fails through the same path.
    static void RequestNeedMissionListInfo(std::vector<std::int32_t> midls, std::function<void(std::shared_ptr<MissionListInfo>)> onCompleted,
        Net::ErrorFunc<Net::APIResponse> onErrorFunc, bool showConnecting = true, bool checkVersion = true, bool validation = false,
        bool autoSetup = true);
};

}
