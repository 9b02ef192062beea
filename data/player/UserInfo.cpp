/*
 * Keeps the player's profile usable between server answers: it turns the remaining seconds an
 * answer carries into deadlines, derives the current stamina from them, indexes the quest chapters
 * and sends profile edits. Setup starts the deadlines and LazySetup links and indexes the
 * chapters; UpdateUser repeats both when a newer copy replaces the fields. An edit goes to the
 * server first, and the record changes in the answer callback once Held has matched it to the
 * logged-in player.
 */
#include "data/player/UserInfo.h"

#include "data/DB.h"
#include "data/HeaderRefresh.h"
#include "data/master/CostumeData.h"
#include "data/master/FavoriteIconData.h"
#include "data/master/PlayerLevelData.h"
#include "data/player/ItemInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/RankingInfo.h"
#include "data/player/StRecoveryResponse.h"
#include "data/player/raid/RaidAPI.h"
#include "data/player/raid/RaidStRecoveryResponse.h"
#include "data/player/User.h"
#include "net/CostumeEditResponse.h"
#include "net/FavoriteIconEditResponse.h"
#include "net/TutorialUpdateResponse.h"
#include "net/UserUpdateResponse.h"
#include "ui/MessageDialog.h"
#include "ui/UserRankUpDialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Brenmar::Data {

namespace {

// The held profile at answer time: an answer that arrives after a logout
// (or for a profile that is not the player's) changes nothing.
UserInfo* Held(UserInfo const* self)
{
    // Compares addresses and never reads through self, because the profile that sent the request
    // may be gone when the answer comes. UpdateUser assigns in place, so a refresh keeps the
    // address and pending answers still match.
    auto const& user = DB::User();
    return user && user->UserInfo.get() == self ? user->UserInfo.get() : nullptr;
}

std::int32_t CeilDiv(std::int32_t seconds, std::int32_t per)
{
    // Rounds up, in 64 bits so that adding per - 1 cannot overflow. With per at 1800, both 1 and
    // 1800 seconds give 1, and 1801 gives 2.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(seconds) + per - 1) / per);
}

}

std::int32_t UserInfo::MaxRaidStamina() { return User::MaxRaidStamina; }

void UserInfo::Setup() { ResetDeadlines(); }

void UserInfo::LazySetup()
{
    for (auto const& chapter : quest_chapter) {
        if (chapter)
            chapter->AllSetup();
    }
    chapterInfos = quest_chapter;
    // The index stores positions in chapterInfos, so it must be rebuilt whenever that vector is
    // replaced. A null entry keeps its place but gets no key: chapters 7, null, 9 give 7 at 0 and
    // 9 at 2.
    chapterInfoIndex.clear();
    chapterInfoIndex.reserve(chapterInfos.size());
    for (std::size_t at = 0; at < chapterInfos.size(); ++at) {
        if (chapterInfos[at])
            chapterInfoIndex.emplace(chapterInfos[at]->ChapterId(), at); // the first one listed wins, as a scan finds it
    }
}

std::shared_ptr<QuestChapterInfo> const& UserInfo::ChapterInfoOf(std::int32_t chapterId) const
{
    // Static, so that a miss can also return a reference that stays valid. A hit refers into
    // chapterInfos, so copy the pointer if it must survive the next LazySetup.
    static std::shared_ptr<QuestChapterInfo> const none;
    auto const found = chapterInfoIndex.find(chapterId);
    return found == chapterInfoIndex.end() ? none : chapterInfos[found->second];
}

void UserInfo::ResetDeadlines()
{
    // The seconds count from this moment, so this has to run soon after the answer is read; a
    // later call with the same st_sec would push the deadline back.
    recoveryDateTime.StartFromNow(st_sec);
    raidStaminaRecoveryDateTime.StartFromNow(rdst_sec);
}

std::shared_ptr<PlayerLevelData> UserInfo::GetPlayerLevelData() const { return DB::GetPlayerLevelDataByTotalExp(total_exp); }

std::int32_t UserInfo::GetCurrentExp() const
{
    auto const row = GetPlayerLevelData();
    // Experience gained within the level: a total of 1250 on a row that starts at 1000 gives 250.
    // Without a row it is 0.
    return row ? total_exp - row->NeedTotalExp() : 0;
}

std::int32_t UserInfo::GetNextLevelNeedExp() const
{
    auto const row = GetPlayerLevelData();
    // 0 stands for both a missing row and the top level. Otherwise a total of 1250 with the next
    // level at 1500 leaves 250.
    if (!row || row->IsMaxLevel())
        return 0;
    return row->TotalNextExp() - total_exp;
}

std::shared_ptr<FavoriteIconData> UserInfo::GetFavoriteIconData() const { return DB::GetIconData(fv_tcid); }
std::shared_ptr<CostumeData> UserInfo::HomeMenuCostumeData() const { return DB::GetCostumeData(hm_cosid); }

std::shared_ptr<RankingInfo> UserInfo::GetRankingInfo(Net::RankingType type) const
{
    auto info = std::make_shared<RankingInfo>();
    // The profile's rk goes into rank; the rk of the result is filled below from the field of the
    // chosen period.
    info->rank = rk;
    info->icon = fv_tcid;
    info->level = lv;
    info->name = nnm;
    switch (type) {
    case Net::RankingType::Today:
        info->score = today_exp;
        info->rk = today_rk;
        break;
    case Net::RankingType::Yesterday:
        info->score = yesterday_exp;
        info->rk = yesterday_rk;
        break;
    case Net::RankingType::Weekly:
        info->score = week_exp;
        info->rk = week_rk;
        break;
    case Net::RankingType::LastWeekly:
        info->score = last_week_exp;
        info->rk = last_week_rk;
        break;
    }
    return info;
}

// The ranks are compared before the assignment overwrites rk. The flag, the deadlines and the
// chapter index come after it, because the assignment would otherwise replace them. Going from rk
// 11 to 12 sets the flag; 12 to 12 leaves it false.
void UserInfo::UpdateUser(UserInfo const& newer)
{
    // Overwritten, not accumulated: a later copy without a rise clears a rise not yet shown.
    bool const rankRose = rk < newer.rk;
    *this = newer;
    m_canOpenRankUpDialog = rankRose;
    ResetDeadlines();
    // The answer's chapter records were read, not yet linked.
    LazySetup();
}

void UserInfo::UpdateMaxStamina()
{
    // Only raises the value: stamina already above max_st is kept.
    if (st < max_st)
        st = max_st;
}

// Returns whether the value changed. It does not check the range, so callers pass a value already
// held to 0 through MaxRaidStamina.
bool UserInfo::UpdateRaidStamina(std::int32_t value)
{
    if (value == rdst)
        return false;
    rdst = value;
    return true;
}

bool UserInfo::UpdateMaxRaidStamina()
{
    // The deadline and rdst_sec are cleared together even when the gauge is already full, so a
    // later ResetDeadlines does not start an old countdown again. The result still tells only
    // whether rdst changed.
    raidStaminaRecoveryDateTime.StartFromNow(0);
    rdst_sec = 0;
    if (rdst > 4)
        return false;
    rdst = User::MaxRaidStamina;
    return true;
}

std::int32_t UserInfo::StaminaAt(std::int32_t maxStamina, std::int32_t remainSec)
{
    // The remaining time counts down to a full gauge, and a started interval counts as a whole
    // missing point: one second left gives maxStamina - 1, and one second more than a full
    // interval gives maxStamina - 2.
    auto const points = std::ceil(static_cast<float>(remainSec) / static_cast<float>(SecondsPerStamina));
    return maxStamina - static_cast<std::int32_t>(points);
}

// Returns the seconds until the gauge is full, or none once the deadline has passed. While the
// deadline runs, the stamina is recomputed from it rather than counted up, so calling this often
// or rarely gives the same result.
std::optional<std::int32_t> UserInfo::RefreshStamina()
{
    if (recoveryDateTime.IsOver()) {
        UpdateMaxStamina();
        return std::nullopt;
    }
    auto const remaining = recoveryDateTime.RemainSeconds();
    UpdateStamina(StaminaAt(max_st, remaining));
    return remaining;
}

bool UserInfo::RefreshRaidStamina()
{
    // Whole seconds below 2^31 divide exactly in integers, so this equals the
    // panel's ceil(remaining / 1800.0).
    auto const remaining = raidStaminaRecoveryDateTime.RemainSeconds();
    // With 3601 seconds left, three points are missing and the result is 2; with 1800 left it is
    // 4.
    if (remaining > 0)
        // A deadline over 9000 s off (the clock set back, a large rdst_sec)
        // would give a negative BP, which every reader of the record shares.
        return UpdateRaidStamina(std::clamp(User::MaxRaidStamina - CeilDiv(remaining, User::OneRaidStaminaRecoveryPerSecond), 0, User::MaxRaidStamina));
    return UpdateMaxRaidStamina();
}

void UserInfo::UpdateGems(std::int32_t paidPt, std::int32_t freePt)
{
    // Both counts are stored before the single header update, so the header never shows one new
    // count beside one old one.
    paid_pt = paidPt;
    free_pt = freePt;
    HeaderRefresh::Current().UpdateGemCount();
}

void UserInfo::UpdateFreeGem(std::int32_t pt)
{
    free_pt = pt;
    HeaderRefresh::Current().UpdateGemCount();
}

void UserInfo::UpdatePaidGem(std::int32_t pt)
{
    paid_pt = pt;
    HeaderRefresh::Current().UpdateGemCount();
}

void UserInfo::AddFreeGem(std::int32_t pt)
{
    free_pt += pt;
    HeaderRefresh::Current().UpdateGemCount();
}

void UserInfo::OnOpenRankUpResultDialog(std::function<void()> onClosed)
{
    // With no rise to show, onClosed still runs, so a caller can continue its flow from there in
    // either case.
    if (!m_canOpenRankUpDialog) {
        if (onClosed)
            onClosed();
        return;
    }
    // Cleared before the dialog opens, so a second call does not show the same rise again.
    // onClosed is handed on to the level cap step, which starts when this dialog closes.
    m_canOpenRankUpDialog = false;
    Menu::UserRankUpDialog::Open(std::make_shared<Menu::UserRankUpDialogData>(), false, {}, {},
        [onClosed = std::move(onClosed)](Menu::UserRankUpDialog*) {
            HeaderRefresh::Current().OpenEnhanceLevelCapDialog(true, onClosed);
        });
}

void UserInfo::UpdateTutorial(TutorialId id, std::function<void()> onCompleted, std::function<void()> onError)
{
    PlayerAPI::RequestTutorialUpdate(static_cast<std::int32_t>(id), 0,
        [this, id, onCompleted = std::move(onCompleted)](auto const&) {
            // The answer may belong to a profile no longer held; then the field stays as it is,
            // but onCompleted still runs. The other edits below follow the same pattern.
            if (auto* held = Held(this))
                held->tutorial = static_cast<std::int32_t>(id);
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<Net::TutorialUpdateResponse>(std::move(onError)));
}

void UserInfo::UpdateUser(std::string const& nickName, std::function<void()> onCompleted, std::function<void()> onError)
{
    // An unchanged name counts as done without a request, so onCompleted may run before this
    // method returns.
    if (nickName == nnm) {
        if (onCompleted)
            onCompleted();
        return;
    }
    PlayerAPI::RequestUserUpdate(nickName, IsAdult(), cmt,
        [this, onCompleted = std::move(onCompleted)](Net::PLResponse<Net::UserUpdateResponse> const& response) {
            // Takes the name from the answer, not the one that was sent, and keeps the old name
            // when the answer has no data.
            if (auto* held = Held(this); held && response.Data())
                held->nnm = response.Data()->nnm;
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<Net::UserUpdateResponse>(std::move(onError)));
}

void UserInfo::UpdateFavoriteIconId(std::int64_t transactionId, std::int32_t iconId, std::function<void()> onCompleted,
    std::function<void()> onError)
{
    // The two ids differ in use: iconId is compared and stored in the profile, while transactionId
    // names the owned record in the request.
    if (iconId == fv_tcid) {
        if (onCompleted)
            onCompleted();
        return;
    }
    PlayerAPI::RequestFavoriteIconEdit(transactionId,
        [this, iconId, onCompleted = std::move(onCompleted)](auto const&) {
            if (auto* held = Held(this))
                held->fv_tcid = iconId;
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<Net::FavoriteIconEditResponse>(std::move(onError)));
}

void UserInfo::UpdateHomeMenuCostumeId(std::int32_t costumeId, std::function<void()> onCompleted, std::function<void()> onError)
{
    if (costumeId == hm_cosid) {
        if (onCompleted)
            onCompleted();
        return;
    }
    // Screen type 1: the home screen.
    PlayerAPI::RequestCostumeEdit(1, costumeId,
        [this, costumeId, onCompleted = std::move(onCompleted)](auto const&) {
            if (auto* held = Held(this))
                held->hm_cosid = costumeId;
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<Net::CostumeEditResponse>(std::move(onError)));
}

void UserInfo::OnStaminaRecovery(std::int32_t itemId, std::function<void()> onCompleted, std::function<void()> onError)
{
    PlayerAPI::RequestStaminaRecovery(itemId,
        [this, itemId, onCompleted = std::move(onCompleted)](Net::PLResponse<StRecoveryResponse> const& response) {
            auto* held = Held(this);
            // Held returns a profile only while DB has a user, which is why DB::User() is used
            // below without another check.
            if (held && response.Data()) {
                auto const& answer = *response.Data();
                held->st = answer.st;
                held->st_sec = answer.st_sec;
                // st_sec alone does not move the countdown; without this restart the next
                // RefreshStamina would compute from the old deadline and overwrite the new st.
                held->recoveryDateTime.StartFromNow(answer.st_sec);
                held->UpdateGems(answer.paid_pt, answer.free_pt);
                // Only the item that was used is taken from the answer's list; other entries are
                // ignored.
                for (auto const& item : answer.ils) {
                    if (item && item->iid == itemId)
                        DB::User()->UpdateItemCount(itemId, item->cnt);
                }
                HeaderRefresh::Current().UpdateUIHeader();
            }
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<StRecoveryResponse>(std::move(onError)));
}

void UserInfo::OnRaidStaminaRecovery(std::int32_t itemId, std::int32_t count, std::function<void()> onCompleted, std::function<void()> onError)
{
    auto tell = [](char const* text) { Menu::MessageDialog::Open(std::make_shared<Menu::MessageDialog::DialogData>(text)); };
    RaidAPI::RequestRaidStRecovery(itemId, count,
        [this, itemId, count, tell, onCompleted = std::move(onCompleted)](Net::PLResponse<RaidStRecoveryResponse> const& response) {
            auto* held = Held(this);
            auto const& user = DB::User();
            if (held && response.Data()) {
                auto const& answer = *response.Data();
                // A broken answer is held to what the gauge can show, never a negative BP.
                held->rdst = std::clamp(answer.rdst, 0, User::MaxRaidStamina);
                held->rdst_sec = std::max(answer.rdst_sec, 0);
                held->raidStaminaRecoveryDateTime.StartFromNow(held->rdst_sec);
                // Read before the loop, because UpdateItemCount changes the held count that the
                // comparison below needs.
                auto const before = user ? user->GetItemCount(itemId) : 0;
                // Stays empty when the answer does not name the used item; then nothing can be
                // compared and no message appears.
                std::optional<std::int32_t> after;
                for (auto const& item : answer.ils) {
                    if (!item || !user)
                        continue;
                    auto const owned = std::max(item->cnt, 0);
                    user->UpdateItemCount(item->iid, owned);
                    if (item->iid == itemId)
                        after = owned;
                }
                // Fewer items spent than asked for brings up the message: with 5 held, 3 requested
                // and 3 left, only 2 were used.
                if (after && before - *after != count)
                    tell(RaidStaminaOverflowText);
            }
            if (onCompleted)
                onCompleted();
        },
        [tell, onError = std::move(onError)](Net::PLResponse<RaidStRecoveryResponse> const& response) {
            // A full gauge gets its own message, and returning true marks the failure as handled.
            // Other codes return false. onError runs in both cases.
            auto const alreadyFull = response.ResponseErrorCode() == Net::APIResultCode::ApMax;
            if (alreadyFull)
                tell(RaidStaminaAlreadyFullText);
            if (onError)
                onError();
            return alreadyFull;
        });
}

}
