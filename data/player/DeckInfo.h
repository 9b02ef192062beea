#pragma once

#include "data/DataElementBase.h"

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Data {

class UnitInfo;

// One party: a deck number and four slots naming owned units by transaction id (0: empty).
class DeckInfo : public DataElementBase {
public:
    std::int32_t no = 0;
    std::int64_t m1 = 0;
    std::int64_t m2 = 0;
    std::int64_t m3 = 0;
    std::int64_t m4 = 0;

    static constexpr int SlotCount = 4;

    // A deck holds no links: its units are looked up each time.
    void Setup() override { }
    void LazySetup() override { }

    std::int32_t Number() const { return no; }
    std::int64_t UnitId1() const { return m1; }
    std::int64_t UnitId2() const { return m2; }
    std::int64_t UnitId3() const { return m3; }
    std::int64_t UnitId4() const { return m4; }

    // The player's unit in that slot; null for an empty slot or a unit no longer owned.
    std::shared_ptr<UnitInfo> GetUnitInfo01() const { return UnitInSlot(m1); }
    std::shared_ptr<UnitInfo> GetUnitInfo02() const { return UnitInSlot(m2); }
    std::shared_ptr<UnitInfo> GetUnitInfo03() const { return UnitInSlot(m3); }
    std::shared_ptr<UnitInfo> GetUnitInfo04() const { return UnitInSlot(m4); }
    std::array<std::shared_ptr<UnitInfo>, SlotCount> GetUnitInfos() const;
    std::array<std::shared_ptr<UnitInfo>, SlotCount> GetSettingUnitInfos() const { return GetUnitInfos(); }

    // Same number and some slot differs; decks of different numbers never count.
    bool IsEdited(DeckInfo const& other) const;
    void UpdateDeck(DeckInfo const& other);
    // Slot indexes 0 to 3; any other index changes nothing.
    void UpdateDeckUnitId(int slotIndex, UnitInfo const* unitInfo);
    void UpdateDeckUnitId(int slotIndex, std::int64_t transactionId);
    void OnEmptyDeckUnitId(int slotIndex) { UpdateDeckUnitId(slotIndex, std::int64_t { 0 }); }
    std::shared_ptr<DeckInfo> Clone() const;
    std::string ToString() const;

private:
    static std::shared_ptr<UnitInfo> UnitInSlot(std::int64_t transactionId);
    std::int64_t* Slot(int slotIndex);
};
BOOST_DESCRIBE_STRUCT(DeckInfo, (DataElementBase), (no, m1, m2, m3, m4))

}
