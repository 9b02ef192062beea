#pragma once

#include "foundation/DateTime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Brenmar::Net {

// What the server client asks of the data store (versions held since login,
// the relogin moment, logout, the player's ids and current deck). The data
// room sits above this one, so it derives from this class and the first scene
// installs its instance in the engine's registry.
//
// Without an installed store nobody is logged in: no versions are held, no
// relogin is due, the ids are empty, and a logout only leaves a log line.
class DataStoreLink {
public:
    virtual ~DataStoreLink() = default;

    // True when either version equals the built-in one.
    virtual bool ValidationAppVersion(std::string const& version, std::string const& nextVersion) const;
    // True when a login exists and `serverTime` is past its relogin moment.
    virtual bool IsRelogin(DateTime serverTime) const;
    // True when no master (asset) version is held yet, or it equals `version`.
    virtual bool ValidationMasterVersion(std::string const& version) const;
    virtual bool ValidationAssetVersion(std::string const& version) const;

    // Closes the dialogs, releases the player's data and returns to the title.
    virtual void OnUserLogout();
    // How many logouts this game has run: a callback asked for before one
    // belongs to a session that is over.
    virtual std::uint64_t LogoutCount() const;
    // The data store's own app-info check (version, relogin time, master
    // version), then `onSuccessed` when it passes; a failure ends there with
    // its dialog. Without a store there is no login to check against, so
    // `onSuccessed` runs at once.
    virtual void OnRequestAppInfo(std::function<void()> onSuccessed);

    // The user id stored on the device ("USER_ID"), empty when none.
    virtual std::string UserId() const;
    // The logged-in player's id, 0 when nobody is logged in.
    virtual std::uint32_t PlayerId() const;
    // The current deck's four slots (transaction ids, 0 for an empty slot);
    // none when there is no current deck.
    virtual std::optional<std::array<std::int64_t, 4>> CurrentDeckMembers() const;
};

}
