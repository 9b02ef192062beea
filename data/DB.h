#pragma once

#include "data/master/CardRarity.h"
#include "data/DBTexts.h"
#include "foundation/DateTime.h"
#include "data/EditorAsset.h"
#include "data/Forward.h"
#include "data/MasterTables.h"
#include "data/master/QuestScoreRankTypes.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Brenmar::Net {
class AppInfoResponse;
class UserEntryResponse;
}

namespace Brenmar::Data {

class LoginInfo;
class LoginState;

// The process-wide store: the master tables and login state of one login, the
// editor's sprites, templates and clips, and the game's constants. A scene
// singleton on an object of the first scene; almost all members are static
// and reach it through Instance(). Without a store in the loaded scenes (a
// test or tool that made none) they log a warning and give none or the
// defaults: empty tables, null look-ups, no templates.
class DB : public Pellorin::SingletonSceneBehaviour<DB>
    , public DBTexts {
public:
    // Editor-assigned assets (from the editor manifest, see LoadEditorManifest).
    std::shared_ptr<Sprite> spriteEmpty;
    std::shared_ptr<Sprite> spriteGem;
    std::shared_ptr<Sprite> spriteEnhanceMaterial;
    std::vector<std::shared_ptr<Sprite>> sprites;
    std::vector<std::shared_ptr<AudioClip>> seAudios;
    std::vector<std::shared_ptr<AudioClip>> voiceAudios;
    // The names of the engine's object templates assigned to the store; a
    // template is found only when it is listed here and registered.
    std::vector<std::string> goTemplates;

    // Fills the editor-assigned fields from a manifest file (see
    // EditorManifest.h), the sprites and clips from the engine's local
    // store. A file that cannot be read or does not read as a manifest is
    // logged and leaves the fields as they were; a name the store lacks is
    // logged and left out.
    bool LoadEditorManifest(std::filesystem::path const& file);
    // The manifest the first scene loads: the setting "db_manifest", by
    // default $BRENMAR_SOURCE_DIR/assets/editor/db_manifest.json (or the
    // relative path without that variable).
    static std::filesystem::path DefaultEditorManifest();
    static constexpr std::string_view EditorManifestSetting = "db_manifest";

    // Login state.
    std::shared_ptr<LoginState> loginInfo;
    std::shared_ptr<Data::User> user;
    std::uint32_t userId = 0;
    std::string masterVersion;
    std::string assetVersion;
    MasterTables tables;
    std::shared_ptr<Net::AppInfoResponse> appInfo;

    // The last app-info answer (read and write). Without a store a write
    // is lost (with a warning) and a read gives none.
    static std::shared_ptr<Net::AppInfoResponse>& AppInfo();

    static std::shared_ptr<LoginState> const& LoginInfo();
    static std::shared_ptr<Data::User> const& User();
    // A player is logged in: the login's player and profile are held. Every
    // "while a player is logged in" of the menus asks this.
    static bool IsLoggedIn();

    // The tables of the store; an empty set without one.
    static MasterTables const& Tables();

    // The login record as the login read it (null without a login, or when
    // the login state came from elsewhere).
    static std::shared_ptr<Data::LoginInfo> GetLoginInfo();

    // Table properties, in the loader's request order.
    static Table<QuestChapterData> const& QuestChapterDatas() { return Tables().QuestChapterDatas; }
    static Table<QuestSectionData> const& QuestSectionDatas() { return Tables().QuestSectionDatas; }
    static Table<QuestWaveData> const& QuestWaveDatas() { return Tables().QuestWaveDatas; }
    static Table<EnemyData> const& EnemyDatas() { return Tables().EnemyDatas; }
    static Table<EnemyRankData> const& EnemyRankDatas() { return Tables().EnemyRankDatas; }
    static Table<UnitData> const& UnitDatas() { return Tables().UnitDatas; }
    static Table<UnitRankData> const& UnitRankDatas() { return Tables().UnitRankDatas; }
    static Table<SkillData> const& SkillDatas() { return Tables().SkillDatas; }
    static Table<SkillRankData> const& SkillRankDatas() { return Tables().SkillRankDatas; }
    static Table<SpecialAbilityData> const& SpecialAbilityDatas() { return Tables().SpecialAbilityDatas; }
    static Table<WardaneRankData> const& WardaneRankDatas() { return Tables().WardaneRankDatas; }
    static Table<EnhanceData> const& EnhancedDatas() { return Tables().EnhancedDatas; }
    static Table<RankData> const& RankDatas() { return Tables().RankDatas; }
    static Table<EquipData> const& EquipDatas() { return Tables().EquipDatas; }
    static Table<EquipRankData> const& EquipRankDatas() { return Tables().EquipRankDatas; }
    static Table<ItemData> const& ItemDatas() { return Tables().ItemDatas; }
    static Table<TreasureBoxData> const& TreasureBoxDatas() { return Tables().TreasureBoxDatas; }
    static Table<TreasureBoxDropData> const& TreasureBoxDropDatas() { return Tables().TreasureBoxDropDatas; }
    static Table<ProductData> const& ProductDatas() { return Tables().ProductDatas; }
    static Table<SalesData> const& SalesDatas() { return Tables().SalesDatas; }
    static Table<MissionData> const& MissionDatas() { return Tables().MissionDatas; }
    static Table<FavoriteIconData> const& FavoriteIconDatas() { return Tables().FavoriteIconDatas; }
    static Table<RewardData> const& RewardDatas() { return Tables().RewardDatas; }
    static Table<PlayerLevelData> const& PlayerLevelDatas() { return Tables().PlayerLevelDatas; }
    static Table<RaidData> const& RaidDatas() { return Tables().RaidDatas; }
    static Table<QuestChapterGroupData> const& QuestChapterGroupDatas() { return Tables().QuestChapterGroupDatas; }
    static Table<CostumeData> const& CostumeDatas() { return Tables().CostumeDatas; }
    static Table<VoiceSituationData> const& VoiceDatas() { return Tables().VoiceDatas; }
    static Table<MissionData> const& MissionNormalDatas() { return Tables().MissionNormalDatas; }
    static Table<MissionData> const& MissionWeeklyDatas() { return Tables().MissionWeeklyDatas; }
    static Table<MissionData> const& MissionEventDatas() { return Tables().MissionEventDatas; }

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
    static std::shared_ptr<RankData> GetRankData(std::int32_t rankId);
    // The first enhancement row of that stat.
    static std::shared_ptr<EnhanceData> GetEnhanceData(EnhanceType type);
    static std::shared_ptr<ItemData> GetItemData(std::int32_t itemId);
    static std::shared_ptr<FavoriteIconData> GetIconData(std::int32_t iconId);
    static std::shared_ptr<TreasureBoxData> GetTreasureBoxData(std::int32_t treasureBoxId);
    // The box's first drop row.
    static std::shared_ptr<TreasureBoxDropData> GetTreasureBoxDropData(std::int32_t treasureBoxId);
    static std::shared_ptr<MissionData> GetMissionData(std::int32_t missionId);
    // Not in the list of look-ups by id, but every reward and costume link goes through them.
    static std::shared_ptr<RewardData> GetRewardData(std::int32_t rewardId);
    static std::shared_ptr<CostumeData> GetCostumeData(std::int32_t costumeId);
    // The shop lines' and store products' masters.
    static std::shared_ptr<SalesData> GetSalesData(std::int32_t salesId);
    static std::shared_ptr<ProductData> GetProductData(std::int32_t productId);

    // Table queries.
    static std::shared_ptr<QuestChapterData> GetQuestChapterTutorialData();
    static std::int32_t GetUnitMaxCount();
    static std::int32_t GetEquipMaxCount();
    static std::int32_t GetSkillMaxCount();
    // The last level row whose start (NeedTotalExp) is at most `exp`: the
    // level reached with that total experience.
    static std::shared_ptr<PlayerLevelData> GetPlayerLevelDataByTotalExp(std::int32_t exp);
    // The last level row whose next_exp is at most `nextExp`.
    static std::shared_ptr<PlayerLevelData> GetPlayerLevelDataByNextExp(std::int32_t nextExp);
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
    static std::shared_ptr<Sprite> GetEmptySprite();
    static std::shared_ptr<Sprite> GetGemSprite();
    static std::shared_ptr<Sprite> GetEnhanceMaterialSprite();
    static std::shared_ptr<Sprite> GetSprite(std::string_view spriteName);
    static std::shared_ptr<Sprite> GetRankCardFrame(std::int32_t rankId);
    static std::shared_ptr<Sprite> GetRankSmalIcon(std::int32_t rankId);
    static std::shared_ptr<Sprite> GetRankSmalIcon(RankData const& rank);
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

    // The component T on the root of the listed template `name`, or null. The
    // template is built once, inactive under the store's object, so its
    // components never run; CreateFromTemplate builds fresh copies.
    template<typename T>
    static T* GetTemplate(std::string_view name)
    {
        auto* prototype = FindTemplate(name);
        return prototype ? prototype->GetComponent<T>() : nullptr;
    }
    // A new copy of that template under `parent` (null: the active scene's
    // root), keeping its world position when `worldPositionStays`; its T, or
    // null when no listed template carries one.
    template<typename T>
    static T* CreateFromTemplate(std::string_view name, platform::engine::SceneObject* parent, bool worldPositionStays = false)
    {
        if (!GetTemplate<T>(name))
            return nullptr;
        auto* copy = InstantiateTemplate(name, parent, worldPositionStays);
        return copy ? copy->GetComponent<T>() : nullptr;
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
    // The server's clock, the one place its offset is applied: the login's
    // server time plus the engine's real seconds since the login record was
    // set up (time scale does not enter; GameService.h lists the other
    // "now"s). Without a login, the default date-time.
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
    static void ResetUser();
    // Stores `text` under "USER_ID" and caches it, when it reads as a
    // non-zero id; otherwise logs, keeps the stored id and returns false
    // (the device must not lose its account to a bad answer).
    static bool UpdateUserId(std::string_view text);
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
    // --- Login and logout (DBLogin.cpp)
    // Runs the whole login behind the connecting panel, which stays up until
    // the end: app info and login, the asset catalogue and preloads, the
    // master tables, the player's game-start records, the link pass and the
    // receptionist's voice tables; then `onCompleted`. A failed step ends it
    // with the panel hidden and the standard error dialog shown, unless
    // `onErrorFunc` returns true (it took the case over).
    static void OnUserLogin(std::function<void()> onCompleted = {}, std::function<bool()> onErrorFunc = {});
    // The master download and its parse into the tables; `onCompleted` only
    // when every table arrived.
    static platform::engine::Routine OnLoadMasters(std::function<void()> onCompleted, std::function<bool()> onErrorFunc);
    // The app-info check of the older road: store prompt, relogin or new
    // data (each ending the request that waited), else `onSuccessed`.
    static void OnRequestAppInfo(std::function<void()> onSuccessed);
    // Registration: on an answer with a user id, the id is stored and
    // `onSuccessed` gets the answer; an answer without a usable id calls
    // `onError`; a failed request calls `onApiError` and the standard dialog follows.
    static void OnRequestUserEntry(std::string nickname, bool isAdult, std::function<void(Net::UserEntryResponse const&)> onSuccessed,
        std::function<void()> onError, std::function<void()> onApiError);
    // Closes the dialogs, releases every datum of the login and returns to
    // the title screen (after unloading a running battle).
    static void OnUserLogout();
    // The logouts run in this game, counted from the first; a callback asked
    // for before one belongs to a session that is over.
    static std::uint64_t LogoutCount();
    // Empties the login record, the player, the versions, the tables and the
    // mission lists, the loader's answers, the link registry and the remote
    // assets. The stored user id, the app info and the local preloads stay.
    void OnReleaseAllDatas();

protected:
    // The scene-singleton step, then the store answers the asset loader's
    // and the audio manager's questions about the editor's assets.
    void OnCreate() override;

private:
    static platform::engine::Routine UserLogin(std::function<void()> onCompleted, std::function<bool()> onErrorFunc);
    // A login step that failed without the road's dialog: the error function
    // first, else the standard error dialog (panel hidden, back to the title).
    static void FailLogin(std::function<bool()> const& errorFunc, std::string_view why);

    // The store, or null (with a warning naming `what`) when there is none.
    static DB* Store(std::string_view what);

    // Kept over the logout's release of the login's data.
    std::uint64_t logoutCount = 0;
    static platform::engine::SceneObject* FindTemplate(std::string_view name);
    static platform::engine::SceneObject* InstantiateTemplate(std::string_view name, platform::engine::SceneObject* parent, bool worldPositionStays);

    // The inactive holder of the built templates, and what it holds by name.
    platform::engine::Ref<platform::engine::SceneObject> m_templateHolder;
    std::map<std::string, platform::engine::Ref<platform::engine::SceneObject>, std::less<>> m_templates;
};

}
