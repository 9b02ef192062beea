#pragma once

#include "data/CardRarity.h"
#include "data/DBTexts.h"
#include "foundation/DateTime.h"
#include "data/EditorAsset.h"
#include "data/Forward.h"
#include "data/MasterTables.h"
#include "data/QuestScoreRankTypes.h"
#include "data/TemplateSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Brenmar::Net {
class AppInfoResponse;
}

namespace Brenmar::Data {

class LoginState;

// The process-wide store: the master tables and login state of one login, the
// editor's sprites, templates and clips, and the game's constants. Almost all
// members are static and reach the one instance (platform::Current<DB>; a test
// installs a fresh one, the engine's first scene installs its own).
class DB : public DBTexts {
public:
    static DB& Instance();

    // Editor-assigned assets.
    std::shared_ptr<Sprite> spriteEmpty;
    std::shared_ptr<Sprite> spriteGem;
    std::shared_ptr<Sprite> spriteEnhanceMaterial;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<std::shared_ptr<AudioClip>> seAudios;
    std::vector<std::shared_ptr<AudioClip>> voiceAudios;

    // The object templates, registered at start-up; they outlive the store.
    TemplateSource* goTemplates = nullptr;

    // Login state.
    std::shared_ptr<LoginState> loginInfo;
    std::shared_ptr<Data::User> user;
    std::uint32_t userId = 0;
    std::string masterVersion;
    std::string assetVersion;
    MasterTables tables;
    std::shared_ptr<Net::AppInfoResponse> appInfo;

    // The last app-info answer (read and write).
    static std::shared_ptr<Net::AppInfoResponse>& AppInfo() { return Instance().appInfo; }

    static std::shared_ptr<LoginState> const& LoginInfo() { return Instance().loginInfo; }
    static std::shared_ptr<Data::User> const& User() { return Instance().user; }

    // Table properties, in the loader's request order.
    static Table<QuestChapterData> const& QuestChapterDatas() { return Instance().tables.QuestChapterDatas; }
    static Table<QuestSectionData> const& QuestSectionDatas() { return Instance().tables.QuestSectionDatas; }
    static Table<QuestWaveData> const& QuestWaveDatas() { return Instance().tables.QuestWaveDatas; }
    static Table<EnemyData> const& EnemyDatas() { return Instance().tables.EnemyDatas; }
    static Table<EnemyRankData> const& EnemyRankDatas() { return Instance().tables.EnemyRankDatas; }
    static Table<UnitData> const& UnitDatas() { return Instance().tables.UnitDatas; }
    static Table<UnitRankData> const& UnitRankDatas() { return Instance().tables.UnitRankDatas; }
    static Table<SkillData> const& SkillDatas() { return Instance().tables.SkillDatas; }
    static Table<SkillRankData> const& SkillRankDatas() { return Instance().tables.SkillRankDatas; }
    static Table<SpecialAbilityData> const& SpecialAbilityDatas() { return Instance().tables.SpecialAbilityDatas; }
    static Table<WardaneRankData> const& WardaneRankDatas() { return Instance().tables.WardaneRankDatas; }
    static Table<EnhanceData> const& EnhancedDatas() { return Instance().tables.EnhancedDatas; }
    static Table<RankData> const& RankDatas() { return Instance().tables.RankDatas; }
    static Table<EquipData> const& EquipDatas() { return Instance().tables.EquipDatas; }
    static Table<EquipRankData> const& EquipRankDatas() { return Instance().tables.EquipRankDatas; }
    static Table<ItemData> const& ItemDatas() { return Instance().tables.ItemDatas; }
    static Table<TreasureBoxData> const& TreasureBoxDatas() { return Instance().tables.TreasureBoxDatas; }
    static Table<TreasureBoxDropData> const& TreasureBoxDropDatas() { return Instance().tables.TreasureBoxDropDatas; }
    static Table<ProductData> const& ProductDatas() { return Instance().tables.ProductDatas; }
    static Table<SalesData> const& SalesDatas() { return Instance().tables.SalesDatas; }
    static Table<MissionData> const& MissionDatas() { return Instance().tables.MissionDatas; }
    static Table<FavoriteIconData> const& FavoriteIconDatas() { return Instance().tables.FavoriteIconDatas; }
    static Table<RewardData> const& RewardDatas() { return Instance().tables.RewardDatas; }
    static Table<PlayerLevelData> const& PlayerLevelDatas() { return Instance().tables.PlayerLevelDatas; }
    static Table<RaidData> const& RaidDatas() { return Instance().tables.RaidDatas; }
    static Table<QuestChapterGroupData> const& QuestChapterGroupDatas() { return Instance().tables.QuestChapterGroupDatas; }
    static Table<CostumeData> const& CostumeDatas() { return Instance().tables.CostumeDatas; }
    static Table<VoiceSituationData> const& VoiceDatas() { return Instance().tables.VoiceDatas; }
    static Table<MissionData> const& MissionNormalDatas() { return Instance().tables.MissionNormalDatas; }
    static Table<MissionData> const& MissionWeeklyDatas() { return Instance().tables.MissionWeeklyDatas; }
    static Table<MissionData> const& MissionEventDatas() { return Instance().tables.MissionEventDatas; }

    // Id look-ups: the first row whose key equals the argument, or null.
    static std::shared_ptr<QuestChapterGroupData> GetQuestChapterGroupData(std::int32_t chapterGroup);
    static std::shared_ptr<QuestChapterData> GetQuestChapterData(std::int32_t chapterId);
    static std::shared_ptr<UnitData> GetUnitData(std::int32_t unitId);
    static std::shared_ptr<EquipData> GetEquipData(std::int32_t equipId);
    static std::shared_ptr<SkillData> GetSkillData(std::int32_t skillId);
    static std::shared_ptr<EnemyData> GetEnemyData(std::int32_t enemyId);
    // Not in the list of look-ups by id, but every link of a wave and a skill rank goes through them.
    static std::shared_ptr<EnemyRankData> GetEnemyRankData(std::int32_t enemyRankId);
    static std::shared_ptr<SpecialAbilityData> GetSpecialAbilityData(std::int32_t abilityId);
    // Look-ups of the other tables (ranks, enhancement) live with their records:
    // GetRankData, GetEnhanceData.
    static std::shared_ptr<ItemData> GetItemData(std::int32_t itemId);
    static std::shared_ptr<FavoriteIconData> GetIconData(std::int32_t iconId);
    static std::shared_ptr<TreasureBoxData> GetTreasureBoxData(std::int32_t treasureBoxId);
    // The box's first drop row.
    static std::shared_ptr<TreasureBoxDropData> GetTreasureBoxDropData(std::int32_t treasureBoxId);
    static std::shared_ptr<MissionData> GetMissionData(std::int32_t missionId);
    // Not in the list of look-ups by id, but every reward and costume link goes through them.
    static std::shared_ptr<RewardData> GetRewardData(std::int32_t rewardId);
    static std::shared_ptr<CostumeData> GetCostumeData(std::int32_t costumeId);

    // Table queries.
    static std::shared_ptr<QuestChapterData> GetQuestChapterTutorialData();
    static std::int32_t GetUnitMaxCount();
    static std::int32_t GetEquipMaxCount();
    static std::int32_t GetSkillMaxCount();
    // The queries over the player levels live with their records.
    // The mission table's rows of that type, in table order.
    static Table<MissionData> GetMissionDatas(std::int32_t type);
    static Table<ItemData> GetStaminaRecoveryItemDatas();
    static Table<ItemData> GetRaidStaminaRecoveryItemDatas();
    // Item 1; none (and a log line) when the master data lacks it.
    static std::shared_ptr<ItemData> GetRecyclePointItemData();
    // The name of item 5; empty (and a log line) when the master data lacks it.
    static std::string GetEnahnceMaterialName();
    static Table<ItemData> GetCostumeItemDatas();

    // Editor assets.
    static std::shared_ptr<Sprite> GetEmptySprite() { return Instance().spriteEmpty; }
    static std::shared_ptr<Sprite> GetGemSprite() { return Instance().spriteGem; }
    static std::shared_ptr<Sprite> GetEnhanceMaterialSprite() { return Instance().spriteEnhanceMaterial; }
    static std::shared_ptr<Sprite> GetSprite(std::string_view spriteName);
    static std::shared_ptr<Sprite> GetRankCardFrame(std::int32_t rankId);
    static std::shared_ptr<Sprite> GetRankSmalIcon(std::int32_t rankId);
    static std::shared_ptr<Sprite> GetCardRarityIcon(CardRarity rarity);
    static std::shared_ptr<Sprite> GetCardRarityIcon(UnitData const* record);
    static std::shared_ptr<Sprite> GetCardRarityIcon(SkillData const* record);
    static std::shared_ptr<Sprite> GetCardRarityIcon(EquipData const* record);
    static std::shared_ptr<Sprite> GetCardRarityBase(CardRarity rarity);
    static std::shared_ptr<Sprite> GetCardRarityBase(UnitData const* record);
    static std::shared_ptr<Sprite> GetCardRarityBase(SkillData const* record);
    static std::shared_ptr<Sprite> GetCardRarityBase(EquipData const* record);
    static std::shared_ptr<Sprite> GetCardRarityFrame(CardRarity rarity);
    static std::shared_ptr<Sprite> GetCardRarityFrame(UnitData const* record);
    static std::shared_ptr<Sprite> GetCardRarityFrame(SkillData const* record);
    static std::shared_ptr<Sprite> GetCardRarityFrame(EquipData const* record);
    static std::shared_ptr<Sprite> GetRankingIcon(std::int32_t ranking);
    static std::shared_ptr<Sprite> GetCostumeBase();
    static std::shared_ptr<Sprite> GetScoreRankIcon(QuestScoreRankTypes rank);
    static std::shared_ptr<AudioClip> GetSeAudioClip(std::string_view audioName);
    static std::shared_ptr<AudioClip> GetVoiceAudioClip(std::string_view audioName);

    template<typename T>
    static T* GetTemplate(std::string_view name)
    {
        auto* source = Instance().goTemplates;
        return source ? static_cast<T*>(source->FindComponent(name, typeid(T))) : nullptr;
    }
    template<typename T>
    static T* CreateFromTemplate(std::string_view name, platform::engine::SceneObject* parent, bool worldPositionStays = false)
    {
        auto* source = Instance().goTemplates;
        return source ? static_cast<T*>(source->Instantiate(name, typeid(T), parent, worldPositionStays)) : nullptr;
    }
    // The template named like T's class (without its namespace).
    template<typename T>
    static T* CreateFromTemplate(platform::engine::SceneObject* parent, bool worldPositionStays = false)
    {
        return CreateFromTemplate<T>(ClassName(typeid(T)), parent, worldPositionStays);
    }
    static std::string ClassName(std::type_index type);

    // Texts and time.
    static std::string GetStringBadgeCount(std::int32_t count);
    // The server's clock: the login's server time plus the engine's real
    // seconds since the login record was set up (time scale does not enter).
    // Without a login, the default date-time.
    static DateTime GetTimeNow();
    static bool IsRelogin(DateTime serverTime);
    static bool ValidationMasterVersion(std::string_view version);
    static bool ValidationAssetVersion(std::string_view version);
    static bool ValidationAppVersion(std::string_view version, std::string_view nextVersion);
    static constexpr std::string_view AppVersion = "1.0.24";

    // User id, kept in the preference store (platform::storage::PreferenceStore).
    static constexpr std::string_view UserIdKey = "USER_ID";
    static std::uint32_t UserId();
    static bool IsUserEntry() { return UserId() != 0; }
    static void ResetUser() { Instance().userId = 0; }
    // Stores the text under "USER_ID" and caches it when it is an id.
    static void UpdateUserId(std::string_view text);
    // An unsigned 32-bit decimal number, blanks around it allowed; none otherwise.
    static std::optional<std::uint32_t> ParseUserId(std::string_view text);

    // Opens UrlGoogleStore through the platform's store page opener.
    void OpenStore();

    // {1, 5, 20, 40}: recycle points of one surplus copy, by rarity 1 to 4.
    static std::vector<std::int32_t> const& ConvertRecyclePointRate();

    // Fills the tables from the answers' texts (by API name), in the loader's
    // order: each table is read under the data check, so a table that does not
    // read stays empty, marks the load failed, and the others still load.
    static void ParseMasters(std::function<std::optional<std::string_view>(std::string_view apiName)> const& jsonText);
    // Empties the login state, the versions, the tables and the link registry.
    void OnReleaseAllDatas();
};

}
