/*
 * Holds one raid shop answer in plain fields with read-only accessors, and judges it in
 * Validation, whose row check applies to successful results only.
 */
#pragma once

#include "data/player/raid/RaidShopInfo.h"
#include "net/APIResponse.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace Brenmar::Data {

// The raid shop's lines with the player's raid-point item and its count.
class RaidShopListResponse : public Net::APIResponse {
public:
    std::int32_t riid = 0;
    std::int32_t rcnt = 0;
    std::vector<std::shared_ptr<RaidShopInfo>> ls;

    bool Validation() override;

    std::int32_t RaidPointItemId() const { return riid; }
    std::int32_t RaidPointItemCount() const { return rcnt; }
    std::vector<std::shared_ptr<RaidShopInfo>> const& RaidShopList() const { return ls; }
};
// Reflection sees just the fields listed here, so a new field must be added too.
BOOST_DESCRIBE_STRUCT(RaidShopListResponse, (Net::APIResponse), (riid, rcnt, ls))

}
