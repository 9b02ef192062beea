/*
 * Pairs API types with their paths and offers both a view of the whole table and a look-up by
 * type. Both public methods read one file-local table, so a row added there reaches each of them.
 * The rows are built once, are const and have static storage, so the spans and pointers handed out
 * refer to the same rows on every call and callers must not free them. A type without a row is
 * reported through the log and a null pointer.
 */
#include "net/ApiData.h"

#include "platform/core/Log.h"

#include <string>

namespace Brenmar::Net {

namespace {

// Built on first use, so a look-up from another static initialiser is safe.
// The path is the member's name except for the three favourite-icon rows.
std::span<APIDataBase const> Table()
{
    // The array takes its length from the initialisers, so adding an API needs one more row and no
    // count to update. The language runs this initialisation once, even if several threads make
    // the first call together. FavoriteIconMst, FavoriteIconList and FavoriteIconEdit map to
    // IconMst, IconList and IconEdit, so a path must not be derived from the member name. Nothing
    // at compile time detects a type that is missing or listed twice.
    static APIDataBase const rows[] = {
        APIDataBase(APIType::ChapterMst, "ChapterMst"),
        APIDataBase(APIType::SectionMst, "SectionMst"),
        APIDataBase(APIType::WaveMst, "WaveMst"),
        APIDataBase(APIType::EnemyMst, "EnemyMst"),
        APIDataBase(APIType::EnemyRankMst, "EnemyRankMst"),
        APIDataBase(APIType::UnitMst, "UnitMst"),
        APIDataBase(APIType::UnitRankMst, "UnitRankMst"),
        APIDataBase(APIType::SkillMst, "SkillMst"),
        APIDataBase(APIType::SkillRankMst, "SkillRankMst"),
        APIDataBase(APIType::SpecialAbilityMst, "SpecialAbilityMst"),
        APIDataBase(APIType::WardaneRankMst, "WardaneRankMst"),
        APIDataBase(APIType::EnhanceMst, "EnhanceMst"),
        APIDataBase(APIType::RankMst, "RankMst"),
        APIDataBase(APIType::EquipmentMst, "EquipmentMst"),
        APIDataBase(APIType::EquipmentRankMst, "EquipmentRankMst"),
        APIDataBase(APIType::ItemMst, "ItemMst"),
        APIDataBase(APIType::TreasureBoxMst, "TreasureBoxMst"),
        APIDataBase(APIType::TreasureDropMst, "TreasureDropMst"),
        APIDataBase(APIType::ProductMst, "ProductMst"),
        APIDataBase(APIType::SalesMst, "SalesMst"),
        APIDataBase(APIType::SalesCostMst, "SalesCostMst"),
        APIDataBase(APIType::MissionMst, "MissionMst"),
        APIDataBase(APIType::VoiceMst, "VoiceMst"),
        APIDataBase(APIType::FavoriteIconMst, "IconMst"),
        APIDataBase(APIType::SectionBonusMst, "SectionBonusMst"),
        APIDataBase(APIType::RewardMst, "RewardMst"),
        APIDataBase(APIType::PlayerRankMst, "PlayerRankMst"),
        APIDataBase(APIType::RaidMst, "RaidMst"),
        APIDataBase(APIType::ChapterGroupMst, "ChapterGroupMst"),
        APIDataBase(APIType::CostumeMst, "CostumeMst"),
        APIDataBase(APIType::AppInfo, "AppInfo"),
        APIDataBase(APIType::DomainInfo, "DomainInfo"),
        APIDataBase(APIType::BadgeInfo, "BadgeInfo"),
        APIDataBase(APIType::Login, "Login"),
        APIDataBase(APIType::UserInfo, "UserInfo"),
        APIDataBase(APIType::WardaneInfo, "WardaneInfo"),
        APIDataBase(APIType::PresentList, "PresentList"),
        APIDataBase(APIType::MissionList, "MissionList"),
        APIDataBase(APIType::UnitList, "UnitList"),
        APIDataBase(APIType::EquipList, "EquipList"),
        APIDataBase(APIType::ItemList, "ItemList"),
        APIDataBase(APIType::DeckList, "DeckList"),
        APIDataBase(APIType::ProductList, "ProductList"),
        APIDataBase(APIType::ShopList, "ShopList"),
        APIDataBase(APIType::TreasureBoxList, "TreasureBoxList"),
        APIDataBase(APIType::UserEntry, "UserEntry"),
        APIDataBase(APIType::UserUpdate, "UserUpdate"),
        APIDataBase(APIType::PresentGet, "PresentGet"),
        APIDataBase(APIType::DeckEdit, "DeckEdit"),
        APIDataBase(APIType::EquipEdit, "EquipEdit"),
        APIDataBase(APIType::StRecovery, "StRecovery"),
        APIDataBase(APIType::OpenBox, "OpenBox"),
        APIDataBase(APIType::ShopGet, "ShopGet"),
        APIDataBase(APIType::TransferPassword, "TransferPassword"),
        APIDataBase(APIType::Transfer, "Transfer"),
        APIDataBase(APIType::EquipMix, "EquipMix"),
        APIDataBase(APIType::UnitMix, "UnitMix"),
        APIDataBase(APIType::TutorialUpdate, "TutorialUpdate"),
        APIDataBase(APIType::QuestStart, "QuestStart"),
        APIDataBase(APIType::QuestEnd, "QuestEnd"),
        APIDataBase(APIType::QuestContinue, "QuestContinue"),
        APIDataBase(APIType::SkillList, "SkillList"),
        APIDataBase(APIType::SkillEdit, "SkillEdit"),
        APIDataBase(APIType::SkillMix, "SkillMix"),
        APIDataBase(APIType::WardaneReinforce, "WardaneReinforce"),
        APIDataBase(APIType::SetTime, "SetTime"),
        APIDataBase(APIType::FavoriteIconList, "IconList"),
        APIDataBase(APIType::FavoriteIconEdit, "IconEdit"),
        APIDataBase(APIType::RankingList, "RankingList"),
        APIDataBase(APIType::DeleteBox, "DeleteBox"),
        APIDataBase(APIType::EnemySlayCountList, "EnemySlayCountList"),
        APIDataBase(APIType::RaidInfo, "RaidInfo"),
        APIDataBase(APIType::RaidBossInfo, "RaidBossInfo"),
        APIDataBase(APIType::RaidHelpList, "RaidHelpList"),
        APIDataBase(APIType::RaidHistoryList, "RaidHistoryList"),
        APIDataBase(APIType::RaidRankingList, "RaidRankingList"),
        APIDataBase(APIType::RaidRankingRewardList, "RaidRankingRewardList"),
        APIDataBase(APIType::RaidShopList, "RaidShopList"),
        APIDataBase(APIType::RaidEntry, "RaidEntry"),
        APIDataBase(APIType::RaidHelpRequest, "RaidHelpRequest"),
        APIDataBase(APIType::RaidStRecovery, "RaidStRecovery"),
        APIDataBase(APIType::RaidResultConfirm, "RaidResultConfirm"),
        APIDataBase(APIType::CostumeEdit, "CostumeEdit"),
        APIDataBase(APIType::QuestSkip, "QuestSkip"),
    };
    // The span is just a pointer and a length, so it stays valid after the return only because the
    // array is static; an ordinary local array would leave it dangling.
    return rows;
}

}

// Returns the full table in row order, not just the master tables: the Mst rows come first, then
// rows such as Login and QuestStart. A caller that wants master tables alone has to pick them out
// by type.
std::span<APIDataBase const> ApiData::MasterDataBases()
{
    return Table();
}

// Scans from the top and returns the first match, so ChapterMst is found at once, QuestSkip only
// after every other row, and a second row for the same type would never be reached. The result can
// be null and must be checked before use.
APIDataBase const* ApiData::GetAPIData(APIType apiMasterType)
{
    for (auto const& row : Table()) {
        if (row.ApimasterType() == apiMasterType)
            return &row;
    }
    // Logs the enum's underlying number, which identifies the type that needs a row in the table.
    platform::Log::Error("ApiData: no API row for type " + std::to_string(static_cast<std::int32_t>(apiMasterType)));
    return nullptr;
}

}
