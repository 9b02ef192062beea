/*
 * Keeps the fixed table of API paths and finds the entry for the name in a request's path.
 * Standard() builds the table once, on its first call, and nothing changes it afterwards, so the
 * pointers Find returns stay good while a delayed request waits. An entry's flags decide in
 * ApiEndpoint how a repeated request is treated, and its kind picks the fallback in ApiHandlers.
 */
#include "server/ApiCatalogue.h"

namespace Brenmar::Server {

ApiCatalogue::ApiCatalogue(std::vector<ApiEntry> entries)
    : m_entries(std::move(entries))
{
}

ApiCatalogue const& ApiCatalogue::Standard()
{
    auto const M = ApiKind::Master;
    auto const P = ApiKind::Player;
    auto const S = true; // changes state
    auto const Secret = true; // its answer holds a secret
    // Entries that leave out the flags get false for both, so Login is worked out anew each time.
    // Secret is read only for an entry that also has S, so set them together. The numbers have
    // gaps and are not sorted, and 133 is a master table, so a number does not tell the kind.
    static ApiCatalogue const catalogue({
        { 1, "ChapterMst", M }, { 2, "SectionMst", M }, { 3, "WaveMst", M }, { 4, "EnemyMst", M },
        { 5, "EnemyRankMst", M }, { 6, "UnitMst", M }, { 7, "UnitRankMst", M }, { 8, "SkillMst", M },
        { 133, "SkillRankMst", M }, { 9, "SpecialAbilityMst", M }, { 10, "WardaneRankMst", M },
        { 11, "EnhanceMst", M }, { 12, "RankMst", M }, { 13, "EquipmentMst", M }, { 14, "EquipmentRankMst", M },
        { 15, "ItemMst", M }, { 16, "TreasureBoxMst", M }, { 27, "TreasureDropMst", M }, { 17, "ProductMst", M },
        { 18, "SalesMst", M }, { 19, "SalesCostMst", M }, { 20, "MissionMst", M }, { 21, "VoiceMst", M },
        { 22, "IconMst", M }, { 23, "SectionBonusMst", M }, { 25, "RewardMst", M }, { 26, "PlayerRankMst", M },
        { 28, "RaidMst", M }, { 29, "ChapterGroupMst", M }, { 30, "CostumeMst", M },

        { 101, "AppInfo", P }, { 102, "DomainInfo", P }, { 103, "BadgeInfo", P }, { 104, "Login", P },
        { 105, "UserInfo", P }, { 106, "WardaneInfo", P }, { 107, "PresentList", P }, { 108, "MissionList", P },
        { 109, "UnitList", P }, { 110, "EquipList", P }, { 111, "ItemList", P }, { 112, "DeckList", P },
        { 113, "ProductList", P }, { 114, "ShopList", P }, { 115, "TreasureBoxList", P }, { 116, "UserEntry", P, S },
        { 117, "UserUpdate", P, S }, { 118, "PresentGet", P, S }, { 119, "DeckEdit", P, S }, { 120, "EquipEdit", P, S },
        { 121, "StRecovery", P, S }, { 122, "OpenBox", P, S }, { 123, "ShopGet", P, S }, { 125, "TransferPassword", P, S, Secret },
        { 126, "Transfer", P, S }, { 127, "EquipMix", P, S }, { 128, "UnitMix", P, S }, { 129, "TutorialUpdate", P, S },
        { 130, "QuestStart", P, S }, { 131, "QuestEnd", P, S }, { 132, "QuestContinue", P, S }, { 134, "SkillList", P },
        { 135, "SkillEdit", P, S }, { 136, "SkillMix", P, S }, { 137, "WardaneReinforce", P, S }, { 139, "SetTime", P, S },
        { 140, "IconList", P }, { 141, "IconEdit", P, S }, { 142, "RankingList", P }, { 143, "DeleteBox", P, S },
        { 144, "EnemySlayCountList", P }, { 145, "RaidInfo", P }, { 146, "RaidBossInfo", P },
        { 147, "RaidHelpList", P }, { 148, "RaidHistoryList", P }, { 149, "RaidRankingList", P },
        { 150, "RaidRankingRewardList", P }, { 151, "RaidShopList", P }, { 152, "RaidEntry", P, S },
        { 153, "RaidHelpRequest", P, S }, { 154, "RaidStRecovery", P, S }, { 155, "RaidResultConfirm", P, S },
        { 156, "CostumeEdit", P, S }, { 157, "QuestSkip", P, S },
    });
    return catalogue;
}

ApiEntry const* ApiCatalogue::Find(std::string_view path) const
{
    // The reference matters: the address returned must be that of the stored entry, not of a loop
    // copy. The match is exact and case-sensitive.
    for (auto const& entry : m_entries) {
        if (entry.path == path)
            return &entry;
    }
    // ApiEndpoint answers this null with a 404.
    return nullptr;
}

}
