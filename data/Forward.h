/*
 * Names the record, table and service classes without defining them, so that headers can hold
 * pointers and references to them without including each other. Code that creates one or reaches
 * into it needs the full header.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

class DataElementBase;
class DataElementUtil;
class DataRegistry;
class DB;

class QuestChapterData;
class QuestChapterGroupData;
class QuestSectionData;
class QuestWaveData;
class SectionBonusData;
class DiceRollData;
class EnemyData;
class EnemyRankData;
class SkillData;
class SkillRankData;
class SubSkillData;
class SkillRequirements;
class SpecialAbilityData;
class SubAbilityData;
class UnitData;
class UnitRankData;
class EquipData;
class EquipRankData;
class EnemyAttackContent;
class EnemyAttackSpecial;
class ConditionInfo;
class MasterTables;

// Records of the other master tables and the player state.
class RewardData;
class RankData;
class WardaneRankData;
class EnhanceData;
// The fixed underlying type lets the enum be used by value from here on; its definition must name
// the same type.
enum class EnhanceType : std::int32_t;
class ItemData;
class TreasureBoxData;
class TreasureBoxDropData;
class MissionData;
class FavoriteIconData;
class SalesData;
class PlayerLevelData;
class ProductData;
class RaidData;
class CostumeData;
class VoiceSituationData;
class SalesCostData;
class RaidDescriptionAsset;
class MissionInfo;
class MissionDeadlineInfo;
class MissionWeeklyInfo;
class MissionEventInfo;
class MissionListInfo;
class RankingInfo;
class RankingListResponse;
class MasterSprites;
class RewardContentScreens;
class User;
class LoginState;

}

// Stays outside the namespace, where the component is defined; inside, it would name a different
// class.
class GenericData;

namespace Brenmar::Audio {
class ReceptionistVoicePlayer;
class VoicePlayback;
}
