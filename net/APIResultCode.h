#pragma once

#include <cstdint>

namespace Brenmar::Net {

// The server's result codes; 0 is success. Any number the server sends that
// is not listed here reads as Undefined (see ToAPIResultCode).
enum class APIResultCode : std::int32_t {
    Undefined = -1,
    None = 0,
    Another = 1,
    Parameter = 2,
    Hash = 3,
    DB = 4,
    Login = 5,
    Account = 6,
    InvalidUserId = 7,
    InvalidPlayerId = 8,
    InvalidPresentId = 11,
    ApMax = 12,
    ShortageOfPoint = 16,
    ShortageOfItem = 20,
    Expired = 21,
    LimitCount = 22,
    InvalidTransferId = 25,
    InvalidTransferPassword = 26,
    InvalidWeaponDataId = 28,
    InvalidCharacterDataId = 30,
    RaidBossSubdue = 40,
    RaidBossEscaped = 41,
    OutsideRaidSubjugationPeriod = 42,
    InvalidRaidId = 43,
    InvalidRaidBossUniqueId = 44,
    ShortageOfAp = 47,
    InvalidQuestId = 48,
    InvalidQuestTransactionId = 49,
    InvalidGacha = 53,
    InvalidSwapId = 54,
    InvalidPresent = 57,
    EquipDuplicate = 59,
    LevelUpperLimit = 65,
    DataInconsistency = 67,
    MaterialError = 68,
    RankUpperLimit = 70,
    InvalidProductId = 71,
    TreasureBoxOpened = 79,
    InvalidSkillDataId = 80,
    InvalidWardoneInfoId = 82,
    InvalidIconDataId = 83,
    InvalidCostumeId = 85,
    VersionError = 98,
    Maintenance = 99,
};

// True when `raw` is the value of a member (Undefined included).
bool IsAPIResultCode(std::int32_t raw);
// The member with that value, or Undefined for a number the client does not know.
APIResultCode ToAPIResultCode(std::int32_t raw);

}
