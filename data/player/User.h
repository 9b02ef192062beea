#pragma once

#include "data/Forward.h"
#include "data/master/RewardType.h"
#include "data/player/ChapterResult.h"
#include "data/player/TransactionId.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Net {
class APIResponse;
template<typename T>
class PLResponse;
}

namespace Brenmar::Data {

class BadgeInfo;
class DeckInfo;
class MailListInfo;
class QuestChapterInfo;
class RaidInfoResponse;
class EquipInfo;
class FavoriteIconInfo;
class ItemInfo;
class ProductInfo;
class ShopInfo;
class SkillInfo;
class TreasureBoxInfo;
class UnitInfo;
class UserInfo;
class WardaneInfo;
enum class TutorialId : std::int32_t;

template<typename T>
using InfoList = std::vector<std::shared_ptr<T>>;
// An answer's array: none when the answer had none.
template<typename T>
using InfoArray = std::optional<InfoList<T>>;

// The logged-in player's state: the profile, the hero, the decks and every
// list of owned records, with the look-ups the game needs and the merges
// that apply the partial state later answers carry. DB owns it from login
// to logout.
class User {
public:
    static constexpr std::int32_t MaxDeckIndex = 3;
    static constexpr std::int32_t MaxTreasureBoxCount = 6;
    static constexpr std::int32_t OneRaidStaminaRecoveryPerSecond = 1800;
    static constexpr std::int32_t MaxRaidStamina = 5;
    static constexpr std::string_view DeckIndexKey = "DECK_INDEX";

    bool InitializeLoadCompleted = false;
    std::shared_ptr<Data::UserInfo> UserInfo;
    std::shared_ptr<Data::WardaneInfo> WardaneInfo;
    std::shared_ptr<Data::MissionListInfo> MissionListInfo;
    bool NeedRankMissionUpdate = false;
    InfoList<DeckInfo> DeckInfos;
    InfoList<UnitInfo> UnitInfoList;
    InfoList<EquipInfo> EquipInfoList;
    InfoList<SkillInfo> SkillInfoList;
    InfoList<ItemInfo> ItemInfoList;
    InfoList<TreasureBoxInfo> TreasureBoxInfoList;
    InfoList<FavoriteIconInfo> FavoriteIconInfoList;
    InfoList<ShopInfo> ShopInfoList;
    // Empty until the products are first fetched.
    InfoList<ProductInfo> ProductInfoList;
    // Null until first fetched.
    std::shared_ptr<Data::MailListInfo> MailListInfo;
    std::shared_ptr<Data::BadgeInfo> BadgeInfo;
    std::shared_ptr<RaidInfoResponse> RaidInfo;

    // Quest progress of this login, kept in memory only.
    std::shared_ptr<QuestChapterData> LastPlayChapterData;
    ChapterResult LastPlayChapterPreResult = ChapterResult::NotChallenged;
    std::shared_ptr<QuestChapterData> LastMainQuestChapterData;
    std::shared_ptr<QuestChapterData> LastEventQuestChapterData;
    std::vector<std::int64_t> questChapterAutoBattleSettingList;

    // The game-start load: the player's records fetched one request after
    // another (no panel, every answer check), each record registered for the
    // login's link pass. The first failure ends it: the error function has
    // been asked (true: it handled the failure, no dialog), the remaining
    // requests are not sent and InitializeLoadCompleted stays false.
    platform::engine::Routine LoadGameStartAPIs(std::function<void()> onLoaded, std::function<bool()> onErrorFunc, bool isShowProgress);
    // The skills whose master id has at least one rank row.
    static InfoList<SkillInfo> KeepRankedSkills(InfoList<SkillInfo> skills);

    // Decks. The index is a position in DeckInfos, kept in the preferences so
    // it outlives logout; it is clamped on reading too, since it may have been
    // stored while more decks existed (or by another account).
    std::optional<std::int32_t> CurrentDeckIndex() const;
    void UpdateCurrentDeckIndex(std::int32_t deckIndex);
    std::shared_ptr<DeckInfo> GetCurrentDeckInfo() const;
    std::shared_ptr<DeckInfo> GetDeckInfo(std::int32_t number) const;
    std::optional<std::vector<std::shared_ptr<UnitInfo>>> GetCurrentDeckUnitInfos() const;
    std::vector<std::shared_ptr<UnitRankData>> GetCurrentDeckUnitRankDatas() const;

    // Look-ups: the first match in list order, or null.
    std::shared_ptr<UnitInfo> GetUnitInfo(TransactionId transactionId) const;
    std::shared_ptr<EquipInfo> GetEquipInfo(TransactionId transactionId) const;
    std::shared_ptr<SkillInfo> GetSkillInfo(TransactionId transactionId) const;
    std::shared_ptr<TreasureBoxInfo> GetTreasureBoxInfo(TransactionId transactionId) const;
    std::shared_ptr<FavoriteIconInfo> GetFavoriteIconInfo(TransactionId transactionId) const;
    std::shared_ptr<UnitInfo> GetUnitInfo(UnitData const& master) const;
    std::shared_ptr<EquipInfo> GetEquipInfo(EquipData const& master) const;
    std::shared_ptr<SkillInfo> GetSkillInfo(SkillData const& master) const;
    std::shared_ptr<ItemInfo> GetItemInfo(ItemData const& master) const;
    std::shared_ptr<ItemInfo> GetItemInfo(std::int32_t itemId) const;

    // Counts and checks; 0 (or false) for a record the player lacks.
    std::int32_t GetUnitCount(TransactionId transactionId) const;
    std::int32_t GetSkillCount(TransactionId transactionId) const;
    std::int32_t GetEquipCount(TransactionId transactionId) const;
    std::int32_t GetItemCount(std::int32_t itemId) const;
    std::int32_t GetItemCount(ItemData const& master) const;
    bool HasItem(std::int32_t itemId, std::int32_t count) const { return GetItemCount(itemId) >= count; }
    bool HasItem(ItemData const& master, std::int32_t count) const { return GetItemCount(master) >= count; }
    std::int32_t GetPaidGemCount() const;
    std::int32_t GetFreeGemCount() const;
    std::int32_t GetGemCount() const { return GetPaidGemCount() + GetFreeGemCount(); }
    bool HasGem(std::int32_t count) const { return GetGemCount() >= count; }
    std::int32_t GetEnahceMaterialCount() const;
    bool HasEnhanceMaterial(std::int32_t count) const { return GetEnahceMaterialCount() >= count; }
    std::int32_t GetReyclePointCount() const;
    std::int32_t GetRewardCount(RewardType type, std::int32_t id) const;
    bool HasStamina(std::int32_t cost) const;
    bool HasRaidStamina(std::int32_t cost) const;
    // The shop: lines with a time limit first, by end time, in stock before
    // sold out, then by `sort`; products with a time limit first, by the time
    // left, then by the master's sort key. Both stable, as copies.
    InfoList<ShopInfo> GetSortShopInfos() const;
    InfoList<ProductInfo> GetSortProductInfos() const;
    // What a line is paid with: the count of its cost item, or all gems.
    std::int32_t GetShopCost(ShopInfo const& line) const;
    bool HasShopCost(ShopInfo const& line, std::int32_t cost) const { return GetShopCost(line) >= cost; }
    // Some line is free, in stock and not past its time.
    bool HasFreeShopItem() const;
    // The box list is full.
    bool IsMaxTreasureBox() const { return TreasureBoxInfoList.size() >= static_cast<std::size_t>(MaxTreasureBoxCount); }
    bool IsTutorialEnd(TutorialId id) const;
    bool IsTutorialEnd() const;
    std::int32_t HomeMenuCostumeId() const;
    std::shared_ptr<CostumeData> HomeMenuCostumeData() const;
    std::shared_ptr<Data::RankData> GetRankData() const;
    std::shared_ptr<Data::WardaneRankData> GetWardaneRankData() const;
    // The costumes of the owned costume items, SortNo descending (ties keep list order).
    std::vector<std::shared_ptr<CostumeData>> GetCostumeDatasFromItemInfos() const;

    // Missions.
    std::vector<std::shared_ptr<MissionInfo>> MissionNormalInfos() const;
    std::vector<std::shared_ptr<MissionWeeklyInfo>> MissionWeeklyInfos() const;
    std::vector<std::shared_ptr<MissionEventInfo>> MissionEventInfos() const;
    std::shared_ptr<MissionInfo> GetMissionNormalInfo(std::int32_t missionId) const;
    std::shared_ptr<MissionWeeklyInfo> GetMissionWeeklyInfo(std::int32_t missionId) const;
    std::shared_ptr<MissionEventInfo> GetMissionEventInfo(std::int32_t missionId) const;
    // Achieved and unreceived first, then unreceived, then the master sort; stable.
    std::vector<std::shared_ptr<MissionInfo>> GetMissionNormalSortInfos() const;
    std::vector<std::shared_ptr<MissionWeeklyInfo>> GetMissionWeeklySortInfos() const;
    std::vector<std::shared_ptr<MissionEventInfo>> GetMissionEventSortInfos() const;
    void SetRankMissionNeedUpdate(bool value) { NeedRankMissionUpdate = value; }

    // Quests. A chapter the master data or the player's records lack cannot
    // be started and is not cleared.
    bool CanQuestChapterChallenge(std::int32_t chapterId) const;
    // The player's chapters that can be started now, by the master sort (ties keep the profile's order).
    std::vector<std::shared_ptr<QuestChapterInfo>> GetQuestChapterDisplayInfos() const;
    std::vector<std::shared_ptr<QuestChapterInfo>> GetQuestChapterInfos() const;
    std::shared_ptr<QuestChapterInfo> GetQuestChapterInfo(std::int32_t chapterId) const;
    bool IsQuestChapterClear(std::int32_t chapterId) const;
    // Null forgets the last chapter; a raid chapter changes nothing.
    void SetLastPlayChapterData(std::shared_ptr<QuestChapterData> chapter);
    void AddQuestChatperAutoBattleSettingList(std::int64_t chapterId);
    void RemoveQuestChatperAutoBattleSettingList(std::int64_t chapterId);
    bool IsQuestChapterAutoBattleSetting(std::int64_t chapterId) const;

    // The owned icon that the profile shows.
    std::shared_ptr<FavoriteIconInfo> GetMyFavoriteIconInfo() const;

    // Refreshes: each fetches its list again and replaces the field with the
    // answer, then calls onCompleted. A failure keeps the field, skips
    // onCompleted and goes to onErrorFunc (then the standard error dialog
    // unless it handled it). The request runs on the store's object, so it
    // ends even when the asking screen is gone; an answer that arrives after
    // this player logged out changes nothing.
    using RefreshErrorFunc = std::function<bool(Net::PLResponse<Net::APIResponse> const&)>;
    void RequestTreasureBoxList(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    void RequestProductList(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    void RequestShopList(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    void RequestAllMissionListInfo(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    void RequestFavouriteIconList(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    void RequestMailListInfo(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    void RequestBadgeInfo(std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {}, bool showConnecting = true);
    // The raid state; the answer's raid-point count becomes the held count of that item.
    using RaidInfoErrorFunc = std::function<bool(Net::PLResponse<RaidInfoResponse> const&)>;
    void RequestRaidInfo(std::function<void()> onCompleted = {}, RaidInfoErrorFunc onErrorFunc = {}, bool showConnecting = true);
    // Discards a box on the server, then from the list. A failure runs
    // onError and the standard error dialog; the box stays.
    void OnRequestDeleteBox(std::int64_t ttid, std::function<void()> onCompleted, std::function<void()> onError);
    // Fetches only these missions and merges them into the held ones.
    void UpdateMissionListInfo(std::vector<std::int32_t> missionIds, std::function<void()> onCompleted = {}, RefreshErrorFunc onErrorFunc = {},
        bool showConnecting = true);

    // Merges: a none array changes nothing; records the answer does not name stay.
    void UpdateUnitInfos(InfoArray<UnitInfo> const& infos);
    void UpdateEquipInfos(InfoArray<EquipInfo> const& infos);
    void UpdateSkillInfos(InfoArray<SkillInfo> const& infos);
    // A held item takes the answer's count, 0 included (answers carry the
    // resulting state); a new item is added only with a count above 0.
    void UpdateItemInfos(InfoArray<ItemInfo> const& infos);
    // An icon already owned (by transaction id) stays; a new one is linked and added.
    void UpdateFavoriteIconInfos(InfoArray<FavoriteIconInfo> const& infos);
    void UpdateMissionNormalInfos(InfoArray<MissionInfo> const& infos);
    void UpdateMissionWeeklyInfos(InfoArray<MissionWeeklyInfo> const& infos);
    void UpdateMissionEventInfos(InfoArray<MissionEventInfo> const& infos);

    // Local changes.
    void UpdateItemCount(std::int32_t itemId, std::int32_t count);
    void CheckItemCount(std::int32_t itemId);
    void UseRecyclePoint(std::int32_t count);
    void AddReyclePointCount(std::int32_t count);
    void OnUseEnhanceMaterial(std::int32_t count);
    void AddEnhanceMaterial(std::int32_t count);
    // A box won in a quest or a skip; null adds nothing.
    void AddTreasureBoxInfoList(std::shared_ptr<TreasureBoxInfo> box);
    // Removes the box with that transaction id; nothing when none is held.
    void RemoveTreasureBoxInfoList(TransactionId transactionId);
};

}
