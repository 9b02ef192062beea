/*
 * Answers the master records' questions about the player by asking DB::User() afresh on each call,
 * so nothing here goes stale when the player changes. The three card queries differ only in the
 * lookup and share CardOf for the result. Without a player, counts are 0, cards are nullopt and
 * the rank mission flag is false.
 */
#include "data/player/DBPlayerHoldings.h"

#include "data/DB.h"
#include "data/player/EquipInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"

namespace Brenmar::Data {

namespace {

template<typename Info>
std::optional<PlayerHoldings::OwnedCard> CardOf(std::shared_ptr<Info> const& owned)
{
    if (!owned)
        return std::nullopt;
    bool const isMax = owned->IsMaxRank();
    // The enhance count is asked for the rank after the current one, so a rank 1 card asks with 2.
    // At the top rank there is no next one, and the count is set to 0 without asking.
    return PlayerHoldings::OwnedCard { owned->DuplicateCount(), owned->Rank(), isMax, isMax ? 0 : owned->GetEnhanceCount(owned->Rank() + 1) };
}

}

std::int32_t DBPlayerHoldings::GetItemCount(std::int32_t itemId) const
{
    auto const& user = DB::User();
    return user ? user->GetItemCount(itemId) : 0;
}

std::optional<PlayerHoldings::OwnedCard> DBPlayerHoldings::GetOwnedCard(UnitData const& unit) const
{
    auto const& user = DB::User();
    return user ? CardOf(user->GetUnitInfo(unit)) : std::nullopt;
}

std::optional<PlayerHoldings::OwnedCard> DBPlayerHoldings::GetOwnedCard(SkillData const& skill) const
{
    auto const& user = DB::User();
    return user ? CardOf(user->GetSkillInfo(skill)) : std::nullopt;
}

std::optional<PlayerHoldings::OwnedCard> DBPlayerHoldings::GetOwnedCard(EquipData const& equip) const
{
    auto const& user = DB::User();
    return user ? CardOf(user->GetEquipInfo(equip)) : std::nullopt;
}

bool DBPlayerHoldings::NeedRankMissionUpdate() const
{
    auto const& user = DB::User();
    return user && user->NeedRankMissionUpdate;
}

void DBPlayerHoldings::UpdateMissionListInfo(std::vector<std::int32_t> missionIds, std::function<void()> onCompleted)
{
    // Without a player nothing is requested and onCompleted is not called, so a caller must not
    // wait for it.
    if (auto const& user = DB::User())
        user->UpdateMissionListInfo(std::move(missionIds), std::move(onCompleted), {}, true);
}

}
