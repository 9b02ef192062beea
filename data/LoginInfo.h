#pragma once

#include "data/DataElementBase.h"
#include "data/LoginState.h"
#include "foundation/DateTime.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Data {

// The tutorial pop-ups the server remembers as shown for this player.
enum class TutorialTriggerId : std::uint32_t {
    None = 0,
    EditUnit = 1,
    Enhance = 2,
    TreasureBox = 3,
    Shop = 4,
};

// The login answer: the player id, the login counts, the tutorial triggers
// already shown, and the server's clock at login, from which the daily
// relogin moment is derived.
class LoginInfo : public DataElementBase
    , public LoginState
    , public std::enable_shared_from_this<LoginInfo> {
public:
    std::uint32_t player_id = 0;
    std::int32_t tl_login = 0;
    std::int32_t co_login = 0;
    std::int32_t fd_pt = 0;
    std::int32_t lbid = 0;
    std::int32_t no = 0;
    std::vector<std::uint32_t> tutols;
    std::string server_time;

    std::int32_t TotalLogin() const { return tl_login; }
    std::int32_t ContinueLogin() const { return co_login; }
    std::int32_t FriendPoint() const { return fd_pt; }
    std::int32_t LoginBonusId() const { return lbid; }
    std::int32_t Number() const { return no; }
    DateTime RequiredReloginDateTime() const { return m_requiredReloginDateTime; }

    // Reads server_time (a text that does not parse throws, so the login
    // fails as a data error instead of running with a clock at year 1), sets
    // the next relogin moment and notes the engine's real time.
    void Setup() override;

    // LoginState.
    DateTime LoginDateTime() const override { return m_loginDateTime; }
    float StartupTime() const override { return m_startupTime; }
    // `date` is strictly later than the relogin moment.
    bool IsRequiredReloginDateTime(DateTime date) const override { return date > m_requiredReloginDateTime; }
    std::uint32_t PlayerId() const override { return player_id; }

    // The trigger is not among those already shown.
    bool IsShowTutorial(TutorialTriggerId triggerId) const;
    // Tells the server the trigger was shown; on success it joins tutols
    // (kept ascending) and onCompleted runs, unless the record was released
    // meanwhile; on a failure onError runs and the standard error dialog follows.
    void UpdateTutorialTrigger(TutorialTriggerId triggerId, std::function<void()> onCompleted, std::function<void()> onError);

    // The first daily relogin moment (04:05:00) after `login`: a login at
    // that very moment is already due for the next day's.
    static DateTime NextReloginDateTime(DateTime login);

private:
    DateTime m_loginDateTime;
    DateTime m_requiredReloginDateTime;
    float m_startupTime = 0.0f;
};
BOOST_DESCRIBE_STRUCT(LoginInfo, (DataElementBase), (player_id, tl_login, co_login, fd_pt, lbid, no, tutols, server_time))

}
