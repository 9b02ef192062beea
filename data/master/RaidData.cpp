/*
 * Works out a raid row's values in two steps: positions and phase dates from the row itself, then
 * the boss links from the enemy table. An unreadable date only warns, while a missing boss fails
 * the load. Raid points are counted from the player's holdings at each call.
 */
#include "data/master/RaidData.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/PlayerHoldings.h"
#include "data/LinkCheck.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Data {

void RaidData::Setup()
{
    groupBossRawImagePosition = { gp_posx, gp_posy };
    indiidualBossRawImagePosition = { in_posx, in_posy };
    // Phase dates are lenient: an unreadable text just leaves that date unset.
    auto read = [this](std::string const& text, char const* key) -> std::optional<DateTime> {
        if (text.empty())
            return std::nullopt;
        auto value = DateTime::Parse(text);
        // The warning names the row and the key, since the caller sees only an absent date.
        if (!value)
            platform::Log::Warning("RaidData: rdid " + std::to_string(rdid) + " " + key + " is not a date and time; left unset");
        return value;
    };
    subjugationStartDateTime = read(p1sdt, "p1sdt");
    subjugationEndDateTime = read(p1edt, "p1edt");
    aggregationEndDateTime = read(p2edt, "p2edt");
    resultEndDateTime = read(p3edt, "p3edt");
}

void RaidData::LazySetup()
{
    // Each boss has its own check, so a missing group boss doesn't stop the individual one from
    // being linked.
    auto link = [this](std::shared_ptr<EnemyData>& out, std::int32_t enemyId, char const* key) {
        LinkCheck::Run("RaidMst rdid=" + std::to_string(rdid) + " " + key,
            [&] { out = LinkCheck::Require(DB::GetEnemyData(enemyId), "EnemyMst", "enemy_id", enemyId, "RaidData"); });
    };
    // Cleared first, so a second pass can't keep an old link.
    groupEnemyData = nullptr;
    individualEnemyData = nullptr;
    link(groupEnemyData, gp_bseid, "gp_bseid");
    link(individualEnemyData, in_bseid, "in_bseid");
}

std::int32_t RaidData::GetRaidPointItemCount() const
{
    return platform::engine::InstalledOrNone<PlayerHoldings>().GetItemCount(riid);
}

}
