#pragma once

#include "net/DataStoreLink.h"

namespace app {

// The request road's questions to the data store, answered by DB: the
// version checks, the relogin moment, the stored user id, the login's player
// id, the current deck of DB.User, and the logout.
class DBDataStoreLink : public Brenmar::Net::DataStoreLink {
public:
    bool ValidationAppVersion(std::string const& version, std::string const& nextVersion) const override;
    bool IsRelogin(Brenmar::DateTime serverTime) const override;
    bool ValidationMasterVersion(std::string const& version) const override;
    bool ValidationAssetVersion(std::string const& version) const override;
    void OnUserLogout() override;
    std::uint64_t LogoutCount() const override;
    void OnRequestAppInfo(std::function<void()> onSuccessed) override;
    std::string UserId() const override;
    std::uint32_t PlayerId() const override;
    std::optional<std::array<std::int64_t, 4>> CurrentDeckMembers() const override;
};

}
