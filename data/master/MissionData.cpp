/*
 * Links a mission to its reward and builds the description the player reads. Setup converts the
 * row's own numbers and text, and LazySetup then looks up other tables, so it needs those loaded.
 * The description comes from the template cds, filled with the first count and, where there is a
 * second, with that number or the name of the row it points to.
 */
#include "data/master/MissionData.h"
#include "foundation/FormatError.h"
#include "foundation/TextFormat.h"
#include "foundation/StringExtensions.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/LinkCheck.h"
#include "data/MasterText.h"
#include "data/master/QuestChapterData.h"
#include "data/master/RewardData.h"
#include "data/master/UnitData.h"

#include <stdexcept>

namespace Brenmar::Data {

namespace {

// The diagnostic of a count_y that names no row of `table`.
std::string MissingCountY(std::int32_t mid, char const* table, char const* key, std::int32_t id)
{
    return "mst_missions.xlsxにmission_id=" + std::to_string(mid) + "のデータcount_yが" + table + "に存在しない" + key + "="
        + std::to_string(id) + "を設定されてます。";
}

std::string Fit(std::optional<std::string> text, std::int32_t mid)
{
    // Turns a template that does not fit into an exception, which ends the enclosing description
    // check.
    if (!text)
        throw std::runtime_error("MissionMst mid=" + std::to_string(mid) + ": cds does not fit its counts");
    return std::move(*text);
}

}

void MissionData::Setup()
{
    missionType = static_cast<Data::MissionType>(mtp);
    missionCategory = static_cast<Data::MissionCategory>(mcg);
    cds = StringExtensions::ReplaceNewLine(cds);
}

void MissionData::LazySetup()
{
    rewardData = nullptr;
    LinkCheck::Run("mst_missions.xlsxにmission_id=" + std::to_string(mid) + "のデータreward_idがmst_rewards.xlsxに存在しないreward_id="
            + std::to_string(rid) + "を設定されてます。",
        [this] { rewardData = LinkCheck::Require(DB::GetRewardData(rid), "RewardMst", "reward_id", rid, "MissionData"); });
    // Emptied first, so a failed build leaves no text from an earlier run.
    description.clear();
    LinkCheck::Run("MissionMst mid=" + std::to_string(mid) + " description", [this] { description = GetFormatDetail(); });
}

std::optional<std::string> MissionData::GetFormatDetail(std::string const& a) const
{
    try {
        return Format(cds, a);
    } catch (FormatError const&) {
        // A mismatch becomes an empty optional here, leaving the caller to decide whether it is an
        // error.
        return std::nullopt;
    }
}

std::optional<std::string> MissionData::GetFormatDetail(std::string const& a, std::string const& b) const
{
    try {
        return Format(cds, a, b);
    } catch (FormatError const&) {
        return std::nullopt;
    }
}

std::string MissionData::GetFormatDetail()
{
    // Without a first count the template is the finished text and is not run through Format.
    if (cntx <= 0)
        return cds;
    auto x = std::to_string(cntx);
    if (cnty <= 0) {
        // This kind keeps its template as written even when a first count is set.
        if (missionCategory == Data::MissionCategory::SpecificMission)
            return cds;
        // One value is filled in: counts 3 and 0 pass just "3".
        return Fit(GetFormatDetail(x), mid);
    }
    // The name is looked up under its own check so the diagnostic names the table that lacks it.
    auto named = [&](auto lookup, char const* table, char const* key) {
        // Declared outside the check, so the row found inside it can still be used afterwards.
        decltype(lookup(cnty)) row;
        LinkCheck::Run(MissingCountY(mid, table, key, cnty), [&] { row = LinkCheck::Require(lookup(cnty), table, key, cnty, "MissionData"); });
        if (!row)
            return std::string(); // the check has failed the load; the description stays empty
        detail = row->name;
        return Fit(GetFormatDetail(x, detail), mid);
    };
    // These kinds read cnty as an id in another table, so the player sees a name instead of a
    // number.
    switch (missionCategory) {
    case Data::MissionCategory::SpecificChpaterClear:
    case Data::MissionCategory::SpecificChapterScoreMax:
        return named(DB::GetQuestChapterData, "mst_chapters.xlsx", "chapter_id");
    case Data::MissionCategory::EnemyKillSpecific:
        return named(DB::GetEnemyData, "mst_enemies.xlsx", "enemy_id");
    case Data::MissionCategory::UnitLevelSpecific:
        return named(DB::GetUnitData, "mst_units.xlsx", "unit_id");
    default:
        // Here cnty is a plain amount: counts 5 and 10 fill in "5" and "10", in that order.
        return Fit(GetFormatDetail(x, std::to_string(cnty)), mid);
    }
}

}
