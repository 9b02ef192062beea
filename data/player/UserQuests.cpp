// User's quest questions: which chapters can be started, cleared, played
// last, and which are set to auto battle.

#include "data/player/User.h"

#include "data/DB.h"
#include "data/MasterTables.h"
#include "data/master/MissionData.h"
#include "data/master/QuestChapterData.h"
#include "data/player/MissionInfo.h"
#include "data/player/QuestChapterInfo.h"
#include "data/player/UserInfo.h"

#include <algorithm>

namespace Brenmar::Data {

namespace {

// CanQuestChapterChallenge compares this with the raw chapter_type field, while the raid test
// beside it goes through QuestType().
constexpr std::int32_t RankUpChapterType = 4;

}

// A true result also means the master row exists, which GetQuestChapterDisplayInfos relies on. An
// unknown id, a closed period or a raid chapter is refused before any player record is looked at.
bool User::CanQuestChapterChallenge(std::int32_t chapterId) const
{
    auto const chapter = DB::GetQuestChapterData(chapterId);
    if (!chapter || !chapter->IsInTimeLimit() || chapter->QuestType() == QuestType::Raid)
        return false;
    // A rank-up chapter can be cleared once.
    if (chapter->chapter_type == RankUpChapterType && IsQuestChapterClear(chapterId))
        return false;
    // No mission list means no condition. A null entry, or a mission the player has no normal
    // record for, counts as unmet.
    if (auto const& missions = chapter->NeedMissionDatas()) {
        for (auto const& mission : *missions) {
            auto const held = mission ? GetMissionNormalInfo(mission->MissionId()) : nullptr;
            if (!held || !held->IsCompleted())
                return false;
        }
    }
    // Every chapter that leads here must be cleared first.
    bool open = true;
    // Visits the rows whose next_chapter_id is chapterId. If chapters 1 and 2 both name 3, then 3
    // opens only once both are cleared; a chapter that no row names stays open. The callback
    // returns nothing, so the flag is what spares further lookups after the first uncleared one.
    DB::Tables().indexes.Each<&QuestChapterData::next_chapter_id>(DB::QuestChapterDatas(), chapterId, [&](QuestChapterData const& before) {
        if (open && !IsQuestChapterClear(before.ChapterId()))
            open = false;
    });
    return open;
}

std::vector<std::shared_ptr<QuestChapterInfo>> User::GetQuestChapterDisplayInfos() const
{
    // Each record is paired with its sort value up front, so the sort needs no master lookups.
    std::vector<std::pair<std::int32_t, std::shared_ptr<QuestChapterInfo>>> open;
    if (!UserInfo)
        return {};
    open.reserve(UserInfo->ChapterInfos().size());
    for (auto const& info : UserInfo->ChapterInfos()) {
        if (!info || !CanQuestChapterChallenge(info->ChapterId()))
            continue;
        auto const chapter = DB::GetQuestChapterData(info->ChapterId());
        // No null check is needed on chapter: CanQuestChapterChallenge has already refused ids
        // without a master row.
        open.emplace_back(chapter->sort, info);
    }
    // Only the sort value is compared, and stability keeps chapters with equal values in profile
    // order.
    std::ranges::stable_sort(open, {}, &decltype(open)::value_type::first);
    std::vector<std::shared_ptr<QuestChapterInfo>> infos;
    infos.reserve(open.size());
    for (auto& entry : open)
        infos.push_back(std::move(entry.second));
    return infos;
}

std::vector<std::shared_ptr<QuestChapterInfo>> User::GetQuestChapterInfos() const
{
    // The vector is a copy, so it survives a rebuild of ChapterInfos, but the records in it are
    // shared with the profile.
    return UserInfo ? UserInfo->ChapterInfos() : std::vector<std::shared_ptr<QuestChapterInfo>> {};
}

std::shared_ptr<QuestChapterInfo> User::GetQuestChapterInfo(std::int32_t chapterId) const
{
    return UserInfo ? UserInfo->ChapterInfoOf(chapterId) : nullptr;
}

bool User::IsQuestChapterClear(std::int32_t chapterId) const
{
    if (!UserInfo)
        return false;
    // A chapter without a record counts as not cleared, just as when there is no profile.
    auto const& info = UserInfo->ChapterInfoOf(chapterId);
    return info && info->IsClear();
}

// LastPlayChapterPreResult is a snapshot of the record at this moment, so call this before the new
// play's result is written there, or the earlier result is lost.
void User::SetLastPlayChapterData(std::shared_ptr<QuestChapterData> chapter)
{
    // Null resets the last chapter and its result but keeps the remembered main and event
    // chapters.
    if (!chapter) {
        LastPlayChapterData = nullptr;
        LastPlayChapterPreResult = ChapterResult::NotChallenged;
        return;
    }
    auto const type = chapter->QuestType();
    // Returning before any assignment leaves all the last-played fields as they were.
    if (type == QuestType::Raid)
        return;
    auto const info = GetQuestChapterInfo(chapter->ChapterId());
    LastPlayChapterPreResult = info ? info->ChapterResult() : ChapterResult::NotChallenged;
    if (type == QuestType::Main)
        LastMainQuestChapterData = chapter;
    else if (type == QuestType::Event || type == QuestType::Hard)
        LastEventQuestChapterData = chapter;
    // The move comes last because the main and event fields above still copy from this pointer.
    LastPlayChapterData = std::move(chapter);
}

void User::AddQuestChatperAutoBattleSettingList(std::int64_t chapterId)
{
    // Checking first keeps each id in the list once and in the order it was first added.
    if (!IsQuestChapterAutoBattleSetting(chapterId))
        questChapterAutoBattleSettingList.push_back(chapterId);
}

void User::RemoveQuestChatperAutoBattleSettingList(std::int64_t chapterId) { std::erase(questChapterAutoBattleSettingList, chapterId); }

bool User::IsQuestChapterAutoBattleSetting(std::int64_t chapterId) const
{
    return std::ranges::find(questChapterAutoBattleSettingList, chapterId) != questChapterAutoBattleSettingList.end();
}

}
