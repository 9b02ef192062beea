/*
 * Represents one player in a raid ranking and resolves the party shown beside the name. Each of
 * the four slots pairs a unit id with that unit's rank, and the slot accessors pass their pair to
 * two shared static lookups. Those return none for an empty slot and for a missing master row, so
 * callers must test each result.
 */
#pragma once

#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class FavoriteIconData;
class UnitData;
class UnitRankData;

// A player's row of a raid ranking: place, player, level, rank, icon and
// the four party units. `m1`…`m4` are unit master ids (0 for none), not
// transaction ids. The nickname is the player's own text: escape it before
// rich text.
class RaidRankingPlayerInfo {
public:
    std::int32_t rank = 0;
    // 0 stands for no player and fails Validation.
    std::uint32_t pid = 0;
    std::string nnm;
    std::int32_t lv = 0;
    std::int32_t rk = 0;
    std::int32_t fv_tcid = 0;
    std::int32_t m1 = 0;
    std::int32_t m1rk = 0;
    std::int32_t m2 = 0;
    std::int32_t m2rk = 0;
    std::int32_t m3 = 0;
    std::int32_t m3rk = 0;
    std::int32_t m4 = 0;
    std::int32_t m4rk = 0;

    virtual ~RaidRankingPlayerInfo() = default;
    // A row needs its place and its player.
    virtual bool Validation() { return rank > 0 && pid != 0; }

    std::int32_t Ranking() const { return rank; }
    std::uint32_t PlayerId() const { return pid; }
    std::string const& NickName() const { return nnm; }
    std::int32_t PlayerLevel() const { return lv; }
    std::int32_t PlayerRank() const { return rk; }
    std::int32_t FavoriteIconId() const { return fv_tcid; }
    std::shared_ptr<FavoriteIconData> GetFavoriteIconData() const;

    std::int32_t Member1UnitId() const { return m1; }
    std::int32_t Member2UnitId() const { return m2; }
    std::int32_t Member3UnitId() const { return m3; }
    std::int32_t Member4UnitId() const { return m4; }
    // A rank number, matched against the rank column of the unit rank table together with the unit
    // id; it does not identify a row by itself.
    std::int32_t Member1UnitRankId() const { return m1rk; }
    std::int32_t Member2UnitRankId() const { return m2rk; }
    std::int32_t Member3UnitRankId() const { return m3rk; }
    std::int32_t Member4UnitRankId() const { return m4rk; }
    std::shared_ptr<UnitData> Member1UnitData() const { return MemberUnitData(m1); }
    std::shared_ptr<UnitData> Member2UnitData() const { return MemberUnitData(m2); }
    std::shared_ptr<UnitData> Member3UnitData() const { return MemberUnitData(m3); }
    std::shared_ptr<UnitData> Member4UnitData() const { return MemberUnitData(m4); }
    // Can be none while Member1UnitData is set, when the unit exists but not at this rank.
    std::shared_ptr<UnitRankData> Member1UnitRankData() const { return MemberUnitRankData(m1, m1rk); }
    std::shared_ptr<UnitRankData> Member2UnitRankData() const { return MemberUnitRankData(m2, m2rk); }
    std::shared_ptr<UnitRankData> Member3UnitRankData() const { return MemberUnitRankData(m3, m3rk); }
    std::shared_ptr<UnitRankData> Member4UnitRankData() const { return MemberUnitRankData(m4, m4rk); }

private:
    // Static, as the result depends on the arguments and the master tables alone.
    static std::shared_ptr<UnitData> MemberUnitData(std::int32_t unitId);
    static std::shared_ptr<UnitRankData> MemberUnitRankData(std::int32_t unitId, std::int32_t unitRank);
};
// Boost.Describe reports only these members, so a new field must be listed here as well.
BOOST_DESCRIBE_STRUCT(RaidRankingPlayerInfo, (), (rank, pid, nnm, lv, rk, fv_tcid, m1, m1rk, m2, m2rk, m3, m3rk, m4, m4rk))

}
