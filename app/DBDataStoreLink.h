#pragma once

#include "net/DataStoreLink.h"

namespace app {

// The request road's questions to the data store, answered by DB: the
// version checks, the relogin moment and the stored user id. The player's
// id, the current deck and the logout arrive with the player records and the
// login; until then they keep the road's neutral answers (nobody logged in,
// no deck, a logout that only leaves a log line).
class DBDataStoreLink : public Brenmar::Net::DataStoreLink {
public:
    bool ValidationAppVersion(std::string const& version, std::string const& nextVersion) const override;
    bool IsRelogin(Brenmar::DateTime serverTime) const override;
    bool ValidationMasterVersion(std::string const& version) const override;
    bool ValidationAssetVersion(std::string const& version) const override;
    void OnUserLogout() override;
    std::string UserId() const override;
};

}
