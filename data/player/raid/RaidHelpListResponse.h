#pragma once

#include "data/player/raid/HelpRaidBossInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <memory>
#include <vector>

namespace Brenmar::Data {

// The bosses other players asked help against; one bad row fails the answer.
class RaidHelpListResponse : public Net::APIResponse {
public:
    std::vector<std::shared_ptr<HelpRaidBossInfo>> ls;

    bool Validation() override;

    std::vector<std::shared_ptr<HelpRaidBossInfo>> const& HelpRaidBossList() const { return ls; }
};
BOOST_DESCRIBE_STRUCT(RaidHelpListResponse, (Net::APIResponse), (ls))

}
