/*
 * Turns the login answer into the clock values the client runs on, and tracks which tutorial
 * pop-ups were shown. Setup must run before the relogin and start-up values mean anything.
 */
#include "data/LoginInfo.h"

#include "data/DBTexts.h"
#include "data/player/PlayerAPI.h"
#include "net/TutorialUpdateResponse.h"
#include "platform/engine/GameService.h"

#include <algorithm>
#include <stdexcept>

namespace Brenmar::Data {

DateTime LoginInfo::NextReloginDateTime(DateTime login)
{
    // A login at 03:00:00 gives 04:05:00 the same day; one at 04:05:00 or later gives 04:05:00 the
    // next day.
    auto const sameDay = login.Date() + TimeSpan::FromSeconds(DBTexts::ReloginHour * 3600 + DBTexts::ReloginMinute * 60);
    // At or after the moment: today's relogin is behind the player.
    return login >= sameDay ? sameDay.AddDays(1) : sameDay;
}

void LoginInfo::Setup()
{
    auto const parsed = DateTime::Parse(server_time);
    if (!parsed)
        throw std::runtime_error("LoginInfo: server_time does not read as a date and time");
    m_loginDateTime = *parsed;
    m_requiredReloginDateTime = NextReloginDateTime(m_loginDateTime);
    // Read together with the server time, so both values mark the same moment.
    m_startupTime = platform::engine::GameRealtime();
}

bool LoginInfo::IsShowTutorial(TutorialTriggerId triggerId) const
{
    return std::find(tutols.begin(), tutols.end(), static_cast<std::uint32_t>(triggerId)) == tutols.end();
}

void LoginInfo::UpdateTutorialTrigger(TutorialTriggerId triggerId, std::function<void()> onCompleted, std::function<void()> onError)
{
    auto const trigger = static_cast<std::uint32_t>(triggerId);
    // The weak pointer locks only if a shared_ptr owns this record; otherwise the answer is
    // dropped without calling onCompleted.
    PlayerAPI::RequestTutorialUpdate(0, trigger,
        [self = weak_from_this(), trigger, onCompleted = std::move(onCompleted)](Net::PLResponse<Net::TutorialUpdateResponse> const&) {
            // A logout while the answer travelled released this record.
            auto const login = self.lock();
            if (!login)
                return;
            // Added only once the server has answered, so a failed request leaves the tutorial
            // still to be shown.
            login->tutols.push_back(trigger);
            std::sort(login->tutols.begin(), login->tutols.end());
            if (onCompleted)
                onCompleted();
        },
        PlayerAPI::Failing<Net::TutorialUpdateResponse>(std::move(onError)));
}

}
