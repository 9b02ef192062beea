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
        { 113, "ProductList", P }, { 114, "ShopList", P }, { 115, "TreasureBoxList", P }, { 116, "UserEntry", P },
        { 117, "UserUpdate", P }, { 118, "PresentGet", P }, { 119, "DeckEdit", P }, { 120, "EquipEdit", P },
        { 121, "StRecovery", P }, { 122, "OpenBox", P }, { 123, "ShopGet", P }, { 125, "TransferPassword", P },
        { 126, "Transfer", P }, { 127, "EquipMix", P }, { 128, "UnitMix", P }, { 129, "TutorialUpdate", P },
        { 130, "QuestStart", P }, { 131, "QuestEnd", P }, { 132, "QuestContinue", P }, { 134, "SkillList", P },
        { 135, "SkillEdit", P }, { 136, "SkillMix", P }, { 137, "WardaneReinforce", P }, { 139, "SetTime", P },
        { 140, "IconList", P }, { 141, "IconEdit", P }, { 142, "RankingList", P }, { 143, "DeleteBox", P },
        { 144, "EnemySlayCountList", P }, { 145, "RaidInfo", P }, { 146, "RaidBossInfo", P },
        { 147, "RaidHelpList", P }, { 148, "RaidHistoryList", P }, { 149, "RaidRankingList", P },
        { 150, "RaidRankingRewardList", P }, { 151, "RaidShopList", P }, { 152, "RaidEntry", P },
        { 153, "RaidHelpRequest", P }, { 154, "RaidStRecovery", P }, { 155, "RaidResultConfirm", P },
        { 156, "CostumeEdit", P }, { 157, "QuestSkip", P },
    });
    return catalogue;
}

ApiEntry const* ApiCatalogue::Find(std::string_view path) const
{
    for (auto const& entry : m_entries) {
        if (entry.path == path)
            return &entry;
    }
    return nullptr;
}

}
