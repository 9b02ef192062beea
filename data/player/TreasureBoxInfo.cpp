/*
 * Works out a held treasure box's status, gem price and name, and sends the requests that start
 * its unlock and open it. Setup reads the open time and LazySetup links the masters; status and
 * price are then derived from both, against a given moment or the server-relative clock. The
 * request callbacks run later, so they fetch the player through DB::User again at answer time
 * instead of relying on what was there when the request was made.
 */
#include "data/player/TreasureBoxInfo.h"

#include "data/DB.h"
#include "data/LinkCheck.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/PlayerAPI.h"
#include "data/player/SetTimeResponse.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/StringExtensions.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Data {

namespace {

// The box as the player holds it at answer time: none after a logout or once
// the list was fetched again.
std::shared_ptr<TreasureBoxInfo> Held(TreasureBoxInfo const* self)
{
    // Only the address is compared and nothing is read through self, because the list may have
    // dropped the box while the request was under way.
    auto const& user = DB::User();
    if (!user)
        return nullptr;
    for (auto const& box : user->TreasureBoxInfoList) {
        if (box.get() == self)
            return box;
    }
    return nullptr;
}

}

void TreasureBoxInfo::Setup()
{
    // A text that is no date throws, which fails the answer that carried it.
    m_openTime = StringExtensions::ToDateTime(ot);
}

void TreasureBoxInfo::LazySetup()
{
    auto const owner = "TreasureBoxInfo ttid " + std::to_string(ttid);
    // Cleared first, so a look-up that fails leaves no master from an earlier setup behind.
    m_treasureBoxData.reset();
    LinkCheck::Run(owner, [&] {
        m_treasureBoxData = LinkCheck::Require(DB::GetTreasureBoxData(tid), "TreasureBoxMst", "treasure_box_id", tid, owner);
    });
    m_dropQuestChapterData = DB::GetQuestChapterData(dcid);
    auto const boxName = m_treasureBoxData ? m_treasureBoxData->Name() : std::string();
    // Joined once here and kept: chapter 森 and box 銀の宝箱 give 森の銀の宝箱.
    m_name = m_dropQuestChapterData ? m_dropQuestChapterData->name + "の" + boxName : boxName;
}

DateTime TreasureBoxInfo::CurrentTime()
{
    return DB::GetTimeNow();
}

TreasureBoxStatus TreasureBoxInfo::GetStatus() const
{
    return GetStatus(CurrentTime());
}

TreasureBoxStatus TreasureBoxInfo::GetStatus(DateTime now) const
{
    // An open time equal to now already counts as complete. Once both checks are passed the open
    // time exists and lies in the future, which is why GetGemCost may dereference it for
    // Unlocking.
    if (CanOpen(now))
        return TreasureBoxStatus::Complete;
    if (!m_openTime)
        return TreasureBoxStatus::StillOpen;
    return TreasureBoxStatus::Unlocking;
}

std::int32_t TreasureBoxInfo::GetGemCost() const
{
    return GetGemCost(CurrentTime());
}

std::int32_t TreasureBoxInfo::GetGemCost(DateTime now) const
{
    // The cost is also the cap below, so a box without a master is priced 0 in every status.
    std::int32_t const cost = m_treasureBoxData ? m_treasureBoxData->GemCost() : 0;
    switch (GetStatus(now)) {
    case TreasureBoxStatus::Complete:
        return 0;
    case TreasureBoxStatus::Unlocking: {
        // Minutes as a single-precision number, fractions included.
        auto const minutes = static_cast<float>((*m_openTime - now).TotalSeconds() / 60.0);
        // Rounded up, so a started step is paid in full: at ten minutes a gem, 61 minutes are 6.1
        // steps and cost 7.
        auto const gems = static_cast<std::int32_t>(std::ceil(minutes / static_cast<float>(DB::TreasureBoxGemCostOneByMinutes)));
        // At least one gem, then capped: a box that costs 0 stays free.
        return std::min(std::max(gems, 1), cost);
    }
    default:
        return cost;
    }
}

void TreasureBoxInfo::OnSetTime(std::function<void(std::shared_ptr<TreasureBoxInfo> const&)> onCompleted, std::function<void()> onError)
{
    PlayerAPI::RequestSetTime(ttid,
        [this, onCompleted = std::move(onCompleted)](Net::PLResponse<SetTimeResponse> const& response) {
            // The answer's box passed validation, so its open time reads.
            auto const& answered = response.Data()->TreasureBoxInfo();
            auto box = Held(this);
            if (box) {
                // The text has to be replaced before Setup, which parses the open time from it.
                // Masters and name stay as they were linked.
                box->ot = answered->ot;
                box->Setup();
            } else {
                // The answer's box stands in for the one no longer held, and needs its masters and
                // name before the completion sees it.
                answered->LazySetup();
                box = answered;
            }
            if (onCompleted)
                onCompleted(box);
        },
        PlayerAPI::Failing<SetTimeResponse>(std::move(onError)));
}

void TreasureBoxInfo::OnOpenBox(TreasureBoxOpenType openType, std::function<void(OpenBoxResponse const&)> onCompleted, std::function<void()> onError)
{
    PlayerAPI::RequestOpenBox(ttid, openType,
        [openType, onCompleted = std::move(onCompleted)](Net::PLResponse<OpenBoxResponse> const& response) {
            // The callback captures the open type but not the box, so applying the answer does not
            // depend on the box still being held.
            auto const& answer = *response.Data();
            // After a logout nothing is applied, yet the completion still runs with the answer.
            if (auto const& user = DB::User()) {
                user->SetRankMissionNeedUpdate(true);
                if (user->UserInfo)
                    user->UserInfo->UpdateGems(answer.paid_pt, answer.free_pt);
                // For the other open types the answer's iid and cnt are ignored.
                if (openType == TreasureBoxOpenType::Item)
                    user->UpdateItemCount(answer.iid, answer.cnt);
                if (user->MissionListInfo)
                    user->MissionListInfo->UpdateMissionClearedInfo(answer.misls);
                // The gems are in the totals above; the material and the icons
                // are amounts received that no later step applies.
                auto const& contents = *answer.Receive();
                if (contents.EnhanceMaterial() > 0)
                    user->AddEnhanceMaterial(contents.EnhanceMaterial());
                user->UpdateFavoriteIconInfos(contents.icon);
            }
            if (onCompleted)
                onCompleted(answer);
        },
        PlayerAPI::Failing<OpenBoxResponse>(std::move(onError)));
}

}
