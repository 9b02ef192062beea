/*
 * Holds a raid row as it was read, together with values worked out from it in two passes: Setup
 * turns the row's own numbers and texts into positions and dates, and LazySetup finds the boss
 * enemies in another table. The raw texts and ids stay readable next to the results, so a caller
 * can tell an empty date from an unreadable one. Before the matching pass the getters give zero
 * positions, absent dates and null links.
 */
#pragma once

#include "data/DataElementBase.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

// A forward declaration is enough for the shared pointers; callers that look into an enemy need
// the full type.
class EnemyData;

// One row of "RaidMst": a timed raid event with its two bosses and three phases.
class RaidData : public DataElementBase {
public:
    using Vector2 = std::array<float, 2>;

    // These names are the keys of the row's JSON object, so renaming one breaks its reading.
    std::int32_t rdid = 0;
    std::string title;
    std::string gp_bsnm;
    std::int32_t gp_bseid = 0;
    float gp_posx = 0;
    float gp_posy = 0;
    std::string in_bsnm;
    std::int32_t in_bseid = 0;
    float in_posx = 0;
    float in_posy = 0;
    std::string uaid;
    std::string ttlid;
    std::string descid;
    std::string hurl;
    std::int32_t riid = 0;
    std::string p1sdt;
    std::string p1edt;
    std::string p2edt;
    std::string p3edt;

    void Setup() override;
    // Looks up other rows, so the enemy table has to be filled first. It may run again, as old
    // links are dropped.
    void LazySetup() override;

    std::int32_t RaidId() const { return rdid; }
    std::string const& Title() const { return title; }
    std::string const& GroupRaidBossName() const { return gp_bsnm; }
    std::int32_t GroupBossEnemyId() const { return gp_bseid; }
    Vector2 const& GroupBossRawImagePosition() const { return groupBossRawImagePosition; }
    std::string const& IndividualRaidBossName() const { return in_bsnm; }
    std::int32_t IndividualBossEnemyId() const { return in_bseid; }
    Vector2 const& IndiidualBossRawImagePosition() const { return indiidualBossRawImagePosition; }
    std::string const& UnitAssetId() const { return uaid; }
    std::string const& TitleAssetId() const { return ttlid; }
    std::string const& DescriptionAssetId() const { return descid; }
    std::string const& HelpURL() const { return hurl; }
    std::int32_t RaidPointItemId() const { return riid; }
    std::string const& SubjugationStartDate() const { return p1sdt; }
    std::string const& SubjugationEndDate() const { return p1edt; }
    std::string const& AggregationEndDate() const { return p2edt; }
    std::string const& ResultEndDate() const { return p3edt; }
    // Absent when the text is empty or unreadable, so test before dereferencing.
    std::optional<DateTime> const& SubjugationStartDateTime() const { return subjugationStartDateTime; }
    std::optional<DateTime> const& SubjugationEndDateTime() const { return subjugationEndDateTime; }
    std::optional<DateTime> const& AggregationEndDateTime() const { return aggregationEndDateTime; }
    std::optional<DateTime> const& ResultEndDateTime() const { return resultEndDateTime; }
    // Null until LazySetup has run, and also after it when the enemy row is missing.
    std::shared_ptr<EnemyData> const& GroupBossEnemyData() const { return groupEnemyData; }
    std::shared_ptr<EnemyData> const& IndividualEnemyData() const { return individualEnemyData; }

    // The player's count of the raid-point item; 0 without a player or without the item.
    std::int32_t GetRaidPointItemCount() const;

private:
    Vector2 groupBossRawImagePosition {};
    Vector2 indiidualBossRawImagePosition {};
    std::optional<DateTime> subjugationStartDateTime;
    std::optional<DateTime> subjugationEndDateTime;
    std::optional<DateTime> aggregationEndDateTime;
    std::optional<DateTime> resultEndDateTime;
    std::shared_ptr<EnemyData> groupEnemyData;
    std::shared_ptr<EnemyData> individualEnemyData;
};
// Only the row's own fields are listed; the derived members stay out because the two passes fill
// them.
BOOST_DESCRIBE_STRUCT(RaidData, (DataElementBase),
    (rdid, title, gp_bsnm, gp_bseid, gp_posx, gp_posy, in_bsnm, in_bseid, in_posx, in_posy, uaid, ttlid, descid, hurl,
        riid, p1sdt, p1edt, p2edt, p3edt))

}
