/*
 * Declares an owned equipment card whose rank and link logic comes from OwnedCardInfo, a base that
 * receives this class as its own template argument. The base reaches the keys through the Ref
 * accessors and the tables through the static members, so their names and signatures must fit what
 * it expects. The master row is kept as a link beside the keys.
 */
#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/master/AbilityType.h"
#include "data/master/EquipRankData.h"
#include "data/player/OwnedCardInfo.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Brenmar::Data {

// Only declared here, because EquipMixResponse.h includes this header and holds an EquipInfo.
class EquipMixResponse;

// One owned equipment card: a copy named by `twid`, its duplicates as `cnt`.
class EquipInfo : public DataElementBase, public OwnedCardInfo<EquipInfo, EquipData, EquipRankData> {
public:
    std::int64_t twid = 0;
    std::int32_t wid = 0;
    std::int32_t rk = 0;
    std::int32_t cnt = 0;

    void Setup() override { }
    // Fills the master link from `wid`; until then EquipData() is null unless CreateTemplate has
    // set it.
    void LazySetup() override;

    std::int32_t EquipId() const { return wid; }
    std::shared_ptr<Data::EquipData> const& EquipData() const { return m_equipData; }
    std::shared_ptr<EquipRankData> GetEquipRankData() const { return GetRankRow(); }
    std::shared_ptr<SpecialAbilityData> AbilityData() const;
    std::optional<Data::AbilityType> AbilityType() const;
    std::string GetDescription() const;
    // floor(the current rank's effect_rate × the ability's effect value); 0 without either.
    std::int32_t GetEffectValue() const;
    // Adds the main ability's share and the sub ability's; 0 when the ability or the rank row is
    // missing.
    std::int32_t GetRaidScoreUp(std::int32_t raidId) const;

    EquipInfo& CreateTemplate(std::shared_ptr<Data::EquipData> const& master);
    // A copy with the same keys, set up and linked, for the editing screen.
    std::shared_ptr<EquipInfo> CloneEquipInfo() const;
    void OnEnhanceEquip(std::function<void(EquipMixResponse const&)> onCompleted, std::function<void()> onError);

    // The non-const forms return the field itself, so shared code can write `twid` and `wid`
    // without knowing their names.
    std::int64_t& TransactionIdRef() { return twid; }
    std::int64_t TransactionIdRef() const { return twid; }
    std::int32_t& MasterIdRef() { return wid; }
    std::int32_t MasterIdRef() const { return wid; }
    static constexpr char const* RecordName = "EquipInfo twid";
    static constexpr char const* MasterTable = "EquipmentMst";
    static constexpr char const* MasterKey = "equip_id";
    static constexpr char const* RankTable = "EquipmentRankMst";
    static std::shared_ptr<Data::EquipData> FindMaster(std::int32_t id);
    static Table<EquipRankData> const& RankRows();
    static std::int32_t RowCardId(EquipRankData const& row);

private:
    // Derived from `wid`, so it has to be linked again if that id changes.
    std::shared_ptr<Data::EquipData> m_equipData;
};
// Lists the server's keys only; m_equipData is left out because it is looked up and not received.
BOOST_DESCRIBE_STRUCT(EquipInfo, (DataElementBase), (twid, wid, rk, cnt))

}
