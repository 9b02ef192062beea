#pragma once

#include "data/player/raid/RaidBossStatus.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Brenmar::Data {

class RaidPlayerInfo;

// Every row of a list passes its own check, in order; the first that fails
// (or a row the server sent as null) fails the answer.
template<typename Row>
bool AllRowsValid(std::vector<std::shared_ptr<Row>> const& rows)
{
    return std::ranges::all_of(rows, [](auto const& row) { return row && row->Validation(); });
}

// The check every record of one raid boss starts with: a boss and a chapter id
// above 0 and a defined status, which it returns; none fails the record.
std::optional<RaidBossStatus> ValidRaidBossStatus(std::int64_t rbid, std::int32_t chid, std::int32_t bst);

// The player who found a boss, when sent, passes its own check; one without a
// player id is dropped and the record stays valid.
bool KeepValidOwner(std::shared_ptr<RaidPlayerInfo>& owner);

}
