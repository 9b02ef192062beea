#pragma once

#include <cstdint>

namespace Brenmar {

// The kinds of asset the game asks for by id; each has a local folder and a
// rule for which source serves it (ResourceLoader).
enum class AssetType : std::int32_t {
    UnitIcon = 0,
    UnitStanding = 1,
    SkillIcon = 2,
    EnemyIcon = 3,
    EquipIcon = 4,
    ItemIcon = 5,
    TreasureBoxIcon = 6,
    ChapterIcon = 7,
    ProductIcon = 8,
    ProductBannerIcon = 9,
    RankPlateIcon = 10,
    FavoriteIcon = 11,
    SalesIcon = 12,
    HelpImage = 13,
    ConditionIcon = 14,
    RaidTitle = 15,
    CostumeIcon = 16,
    CostumePortrait = 17,
    RaidDescription = 18,
    Model = 19,
    BattleVfx = 20,
    TreasureBoxVfx = 21,
    CostumeRigform = 22,
    AudioBgm = 23,
    AudioVoice = 24,
};

}
