#pragma once

#include "data/DataElementBase.h"
#include "data/Forward.h"
#include "data/player/Countdown.h"
#include "data/player/QuestChapterInfo.h"
#include "net/RankingType.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Brenmar::Data {

enum class TutorialId : std::int32_t {
    None = 0,
    Battle = 1,
    Rank = 2,
    End = 99,
};

// The player's profile as the server sends it. The seconds until stamina and
// raid stamina are full become deadlines on the device clock, from which the
// header and the raid panel derive what they show.
class UserInfo : public DataElementBase {
public:
    using DeviceTime = Countdown::DeviceTime;

    std::string nnm;
    std::string cmt;
    std::int32_t rk = 0;
    std::int32_t lv = 0;
    std::int32_t staitem = 0;
    std::int32_t total_exp = 0;
    std::int32_t free_pt = 0;
    std::int32_t paid_pt = 0;
    std::int32_t st = 0;
    std::int32_t st_sec = 0;
    std::int32_t max_st = 0;
    std::int32_t rdst = 0;
    std::int32_t rdst_sec = 0;
    std::int32_t age = 0;
    std::int32_t total_pay = 0;
    std::int32_t tutorial = 0;
    std::int32_t fv_tcid = 0;
    std::int32_t hm_cosid = 0;
    std::int32_t best = 0;
    std::int32_t today_rk = 0;
    std::int32_t yesterday_rk = 0;
    std::int32_t week_rk = 0;
    std::int32_t last_week_rk = 0;
    std::int32_t today_exp = 0;
    std::int32_t yesterday_exp = 0;
    std::int32_t week_exp = 0;
    std::int32_t last_week_exp = 0;
    std::vector<std::shared_ptr<QuestChapterInfo>> quest_chapter;

    static constexpr std::int32_t SecondsPerStamina = 180;

    void Setup() override;
    // Links every chapter record and rebuilds ChapterInfos from them.
    void LazySetup() override;

    std::string const& NickName() const { return nnm; }
    std::string const& Comment() const { return cmt; }
    std::int32_t Rank() const { return rk; }
    std::int32_t Level() const { return lv; }
    std::int32_t TotalExp() const { return total_exp; }
    std::int32_t Stamina() const { return st; }
    std::int32_t MaxStamina() const { return max_st; }
    std::int32_t RaidStamina() const { return rdst; }
    std::int32_t FavoriteIconId() const { return fv_tcid; }
    std::int32_t HomeMenuCostumeId() const { return hm_cosid; }
    std::int32_t EnhanceMaterialCount() const { return staitem; }
    std::int32_t MaxStaminaReceoverySeconds() const { return st_sec; }
    std::int32_t MaxRaidStaminaRecoverySeconds() const { return rdst_sec; }
    DeviceTime RecoveryDateTime() const { return recoveryDateTime.Deadline(); }
    DeviceTime RaidStaminaRecoveryDateTime() const { return raidStaminaRecoveryDateTime.Deadline(); }
    // Whole seconds until raid stamina is full on the device clock, never below 0.
    std::int32_t RaidStaminaRemainSeconds() const { return raidStaminaRecoveryDateTime.RemainSeconds(); }
    static std::int32_t MaxRaidStamina();
    bool IsStaminaMax() const { return st >= max_st; }
    bool IsRaidStaminaMax() const { return rdst > 4; }
    bool IsAdult() const { return age == 2; }
    bool IsTutorialBattleEnd() const { return tutorial == 1; }
    std::int32_t TotalGem() const { return free_pt + paid_pt; }
    float GetRateStamina() const { return max_st == 0 ? 0.0f : static_cast<float>(st) / static_cast<float>(max_st); }
    bool CanOpenRankUpDialog() const { return m_canOpenRankUpDialog; }

    std::vector<std::shared_ptr<QuestChapterInfo>> const& ChapterInfos() const { return chapterInfos; }
    // The first of ChapterInfos for `chapterId`, or an empty pointer; from an
    // index built whenever ChapterInfos is.
    std::shared_ptr<QuestChapterInfo> const& ChapterInfoOf(std::int32_t chapterId) const;
    std::shared_ptr<PlayerLevelData> GetPlayerLevelData() const;
    // Experience inside the current level; 0 without a level row.
    std::int32_t GetCurrentExp() const;
    // 0 at the highest level (or without a level row).
    std::int32_t GetNextLevelNeedExp() const;
    std::shared_ptr<FavoriteIconData> GetFavoriteIconData() const;
    std::shared_ptr<CostumeData> HomeMenuCostumeData() const;
    // The player's own ranking row: rank, favourite icon, level and nickname
    // from the profile, score and place from the period's pair (both 0 for a
    // type outside the four periods).
    std::shared_ptr<RankingInfo> GetRankingInfo(Net::RankingType type) const;

    // Copies a newer profile into this one; a rank rise waits to be shown.
    void UpdateUser(UserInfo const& newer);

    void UpdateStamina(std::int32_t value) { st = value; }
    void UpdateMaxStamina();
    bool UpdateRaidStamina(std::int32_t value);
    bool UpdateMaxRaidStamina();
    // The stamina with `remainSec` left to full: the cap less one point per
    // started 180 s (a point counts only once its 180 s have fully passed),
    // the division in single precision as the game has always shown it.
    static std::int32_t StaminaAt(std::int32_t maxStamina, std::int32_t remainSec);
    // The record's own stamina rule, which the header runs every second and
    // then draws: once the deadline is reached, the cap (UpdateMaxStamina)
    // and no value; otherwise `st` becomes StaminaAt the whole seconds left,
    // which it gives.
    std::optional<std::int32_t> RefreshStamina();
    // The same for raid stamina, one point per 1800 s up to 5, for the raid
    // panel: true when the value changed.
    bool RefreshRaidStamina();

    void UpdateGems(std::int32_t paidPt, std::int32_t freePt);
    void UpdateFreeGem(std::int32_t pt);
    void UpdatePaidGem(std::int32_t pt);
    void AddFreeGem(std::int32_t pt);
    void AddEnhanceMaterial(std::int32_t count) { staitem += count; }

    // Opens the rank-up effect when a rank rise waits (clearing the flag),
    // then calls onClosed; without one, calls onClosed at once.
    void OnOpenRankUpResultDialog(std::function<void()> onClosed);

    // The profile's requests; each applies its change on success, then
    // runs onCompleted; on failure runs onError and changes nothing.
    void UpdateTutorial(TutorialId id, std::function<void()> onCompleted, std::function<void()> onError);
    void UpdateUser(std::string const& nickName, std::function<void()> onCompleted, std::function<void()> onError);
    void UpdateFavoriteIconId(std::int64_t transactionId, std::int32_t iconId, std::function<void()> onCompleted, std::function<void()> onError);
    void UpdateHomeMenuCostumeId(std::int32_t costumeId, std::function<void()> onCompleted, std::function<void()> onError);
    void OnStaminaRecovery(std::int32_t itemId, std::function<void()> onCompleted, std::function<void()> onError);
    // Raid stamina with `count` raid potions: on success the BP, its deadline
    // and the items listed, telling the player when the server used fewer
    // than chosen; an answer that BP is already full is told here too (no
    // standard error dialog). onError runs on every failure.
    void OnRaidStaminaRecovery(std::int32_t itemId, std::int32_t count, std::function<void()> onCompleted, std::function<void()> onError);
    static constexpr char const* RaidStaminaOverflowText
        = "BPの上限値を超える個数が選択されました。\n超過分のアイテムは消費せずにBPを回復しました。";
    static constexpr char const* RaidStaminaAlreadyFullText = "BPは既に最大値に回復されたため、\nアイテムを使用できませんでした。";

private:
    void ResetDeadlines();

    Countdown recoveryDateTime;
    Countdown raidStaminaRecoveryDateTime;
    bool m_canOpenRankUpDialog = false;
    std::vector<std::shared_ptr<QuestChapterInfo>> chapterInfos;
    std::unordered_map<std::int32_t, std::size_t> chapterInfoIndex; // chapter id → first place in chapterInfos
};
BOOST_DESCRIBE_STRUCT(UserInfo, (DataElementBase),
    (nnm, cmt, rk, lv, staitem, total_exp, free_pt, paid_pt, st, st_sec, max_st, rdst, rdst_sec, age, total_pay, tutorial, fv_tcid,
        hm_cosid, best, today_rk, yesterday_rk, week_rk, last_week_rk, today_exp, yesterday_exp, week_exp, last_week_exp, quest_chapter))

}
