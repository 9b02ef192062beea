#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Brenmar::Data {

class UnitData;
class SkillData;
class EquipData;

// What the master records read of the logged-in player: a raid's point items,
// the player's copy of a reward's card, the hero rank's next missions. The
// master records sit below the player records, which install the one over
// DB.User (DBPlayerHoldings); the plain instance is the game before login:
// no player, nothing held, nothing to refresh.
class PlayerHoldings {
public:
    // The player's own copy of a card, as its record shows its progress.
    struct OwnedCard {
        std::int32_t duplicateCount { 0 };
        std::int32_t rank { 0 };
        bool isMaxRank { false };
        // Copies still needed for the next rank; 0 at the top rank.
        std::int32_t enhanceCountToNextRank { 0 };
    };

    virtual ~PlayerHoldings() = default;

    virtual std::int32_t GetItemCount(std::int32_t) const { return 0; }
    virtual std::optional<OwnedCard> GetOwnedCard(UnitData const&) const { return std::nullopt; }
    virtual std::optional<OwnedCard> GetOwnedCard(SkillData const&) const { return std::nullopt; }
    virtual std::optional<OwnedCard> GetOwnedCard(EquipData const&) const { return std::nullopt; }
    // Whether the player's rank missions are to be fetched again.
    virtual bool NeedRankMissionUpdate() const { return false; }
    // Fetches the given missions again (the connecting panel shown, no error
    // callback) and calls `onCompleted` once they are merged.
    virtual void UpdateMissionListInfo(std::vector<std::int32_t>, std::function<void()>) { }
};

}
