/*
 * Keeps a party as four transaction ids and resolves them to units through DB::User() on request,
 * so a deck never holds a unit alive or shows an outdated one. Edits by index all go through Slot,
 * which is the one place that maps indexes to fields.
 */
#include "data/player/DeckInfo.h"

#include "data/DB.h"
#include "data/player/TransactionId.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"

namespace Brenmar::Data {

std::array<std::shared_ptr<UnitInfo>, DeckInfo::SlotCount> DeckInfo::GetUnitInfos() const
{
    return { GetUnitInfo01(), GetUnitInfo02(), GetUnitInfo03(), GetUnitInfo04() };
}

bool DeckInfo::IsEdited(DeckInfo const& other) const
{
    return no == other.no && (m1 != other.m1 || m2 != other.m2 || m3 != other.m3 || m4 != other.m4);
}

// Copies the slots but not the number, so the caller must have matched the decks first.
void DeckInfo::UpdateDeck(DeckInfo const& other)
{
    m1 = other.m1;
    m2 = other.m2;
    m3 = other.m3;
    m4 = other.m4;
}

void DeckInfo::UpdateDeckUnitId(int slotIndex, UnitInfo const* unitInfo)
{
    // A null unit becomes id 0, which empties the slot.
    UpdateDeckUnitId(slotIndex, unitInfo ? unitInfo->tuid : 0);
}

void DeckInfo::UpdateDeckUnitId(int slotIndex, std::int64_t transactionId)
{
    if (auto* slot = Slot(slotIndex))
        *slot = transactionId;
}

std::shared_ptr<DeckInfo> DeckInfo::Clone() const
{
    // The copy has its own ids, so editing it leaves the player's deck as it was until UpdateDeck
    // is called.
    auto copy = std::make_shared<DeckInfo>(*this);
    copy->AllSetup();
    return copy;
}

std::string DeckInfo::ToString() const
{
    return "no " + std::to_string(no) + ", m1 " + std::to_string(m1) + ", m2 " + std::to_string(m2) + ", m3 " + std::to_string(m3)
        + ", m4 " + std::to_string(m4);
}

std::shared_ptr<UnitInfo> DeckInfo::UnitInSlot(std::int64_t transactionId)
{
    // 0 marks an empty slot and is not looked up as an id.
    if (transactionId == 0)
        return nullptr;
    auto const& user = DB::User();
    return user ? user->GetUnitInfo(TransactionId { transactionId }) : nullptr;
}

std::int64_t* DeckInfo::Slot(int slotIndex)
{
    switch (slotIndex) {
    case 0: return &m1;
    case 1: return &m2;
    case 2: return &m3;
    case 3: return &m4;
    default: return nullptr;
    }
}

}
