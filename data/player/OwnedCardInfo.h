#pragma once

#include "data/LinkCheck.h"
#include "data/MasterTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace Brenmar::Data {

// The common shape of an owned unit, skill or equipment card: one copy named
// by a transaction id, further copies as a count that pays for rank-ups, and
// the rank rows of its master card. `Card` supplies its keys through
// TransactionIdRef and MasterIdRef, `rk` and `cnt`, and the static
// FindMaster, RankRows and RowCardId with MasterTable and MasterKey.
template<typename Card, typename Master, typename RankRow>
class OwnedCardInfo {
public:
    std::int64_t TransactionId() const { return Self().TransactionIdRef(); }
    std::int32_t Rank() const { return Self().rk; }
    std::int32_t Count() const { return Self().cnt; }
    std::int32_t DuplicateCount() const { return Self().cnt - 1; }

    // The row of the master card at the current rank; null when the table has none.
    std::shared_ptr<RankRow> GetRankRow() const { return FindRow(Self().rk); }
    // No row one rank higher.
    bool IsMaxRank() const { return !FindRow(static_cast<std::int64_t>(Self().rk) + 1); }
    // Enough duplicates for the current row's cost; a negative cost (a
    // broken row) never offers a rank-up.
    bool CanRankUp() const
    {
        if (IsMaxRank())
            return false;
        auto const row = GetRankRow();
        return row && row->next_rank_exp >= 0 && DuplicateCount() >= row->next_rank_exp;
    }
    // The duplicates needed from the current rank to `targetRank`.
    std::int32_t GetEnhanceCount(std::int32_t targetRank) const
    {
        std::int64_t total = 0;
        for (auto const& row : Card::RankRows()) {
            if (row && Card::RowCardId(*row) == Self().MasterIdRef() && row->rank >= Self().rk && row->rank < targetRank)
                total += row->next_rank_exp;
        }
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
    }
    // The rank reached if every duplicate were spent; never past the card's
    // highest rank row, even when that row still names a cost.
    std::int32_t GetCanEnhanceMax() const
    {
        if (!CanRankUp())
            return 0;
        std::int64_t rank = Self().rk;
        std::int64_t duplicates = DuplicateCount();
        std::int64_t highest = Self().rk;
        bool counting = true;
        for (auto const& row : Card::RankRows()) {
            if (!row || Card::RowCardId(*row) != Self().MasterIdRef() || row->rank < Self().rk)
                continue;
            highest = std::max<std::int64_t>(highest, row->rank);
            if (!counting)
                continue;
            auto const cost = row->next_rank_exp;
            // A negative cost would hand out copies: the walk stops there as at 0.
            if (duplicates < cost || cost <= 0) {
                counting = false;
                continue;
            }
            duplicates -= cost;
            rank = row->rank;
        }
        return static_cast<std::int32_t>(std::min(rank + 1, highest));
    }

protected:
    // Links the master card and checks the count and that the current rank
    // has a row, each under the data check: a card naming a missing master or
    // rank, or holding a negative count, is a load error and never a crash.
    void LinkMaster(std::shared_ptr<Master>& link) const
    {
        auto const owner = std::string(Card::RecordName) + " " + std::to_string(Self().TransactionIdRef());
        link.reset();
        LinkCheck::Run(owner, [&] {
            link = LinkCheck::Require(Card::FindMaster(Self().MasterIdRef()), Card::MasterTable, Card::MasterKey, Self().MasterIdRef(), owner);
        });
        LinkCheck::Run(owner, [&] {
            if (Self().cnt < 0)
                throw std::runtime_error("negative count " + std::to_string(Self().cnt));
        });
        LinkCheck::Run(owner, [&] {
            if (!GetRankRow())
                throw std::runtime_error("no " + std::string(Card::RankTable) + " row for " + std::string(Card::MasterKey) + " "
                    + std::to_string(Self().MasterIdRef()) + " rank " + std::to_string(Self().rk));
        });
    }

    // A record for a card the player may not own: transaction id -1, rank 1, one copy.
    void FillTemplate(std::shared_ptr<Master> const& master, std::shared_ptr<Master>& link, std::int32_t masterId)
    {
        link = master;
        Self().TransactionIdRef() = -1;
        Self().MasterIdRef() = masterId;
        Self().rk = 1;
        Self().cnt = 1;
    }

private:
    Card const& Self() const { return static_cast<Card const&>(*this); }
    Card& Self() { return static_cast<Card&>(*this); }

    std::shared_ptr<RankRow> FindRow(std::int64_t rank) const
    {
        for (auto const& row : Card::RankRows()) {
            if (row && Card::RowCardId(*row) == Self().MasterIdRef() && row->rank == rank)
                return row;
        }
        return nullptr;
    }
};

}
