#pragma once

// What the master records read of the logged-in player. The player aggregate
// registers its implementation when a player logs in; without one (before
// login, in tests) the plain instance answers "no player".

#include <cstdint>
#include <optional>

namespace Brenmar::Data {

enum class RewardType : std::int32_t;

// The player's owned copy of a card, as the reward lists show its progress.
struct OwnedCardProgress {
    std::int32_t Count = 0; // copies owned, the first included
    std::int32_t Rank = 0;
    bool IsMaxRank = false;
    std::int32_t EnhanceCountToNextRank = 0; // GetEnhanceCount(Rank + 1) of the owned record
};

class PlayerRecordsView {
public:
    virtual ~PlayerRecordsView() = default;

    // The owned unit, skill or equipment card of that master id; none when not owned.
    virtual std::optional<OwnedCardProgress> GetOwnedCard(RewardType, std::int32_t /*masterId*/) const { return std::nullopt; }
    // The owned count of an item; none when the player has no such item or no player is logged in.
    virtual std::optional<std::int32_t> GetItemCount(std::int32_t /*itemId*/) const { return std::nullopt; }
    // The costume the receptionist wears on the home screen (User.HomeMenuCostumeId); 0 without a profile.
    virtual std::int32_t HomeMenuCostumeId() const { return 0; }
};

}
