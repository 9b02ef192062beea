/*
 * Supplies the answers used when no data store is installed. The checks that depend on a login
 * pass or report nothing due, so requests are not held up, while the application version is still
 * compared for real.
 */
#include "net/DataStoreLink.h"

#include "foundation/inhouse/PLNetworkUtility.h"
#include "platform/core/Log.h"

namespace Brenmar::Net {

bool DataStoreLink::ValidationAppVersion(std::string const& version, std::string const& nextVersion) const
{
    auto const built = Pellorin::PLNetworkUtility::ApplicationVersion;
    // A match with either version is enough, so a build equal to nextVersion passes even when
    // version differs.
    return version == built || nextVersion == built;
}

bool DataStoreLink::IsRelogin(DateTime) const
{
    return false;
}

bool DataStoreLink::ValidationMasterVersion(std::string const&) const
{
    return true;
}

bool DataStoreLink::ValidationAssetVersion(std::string const&) const
{
    return true;
}

void DataStoreLink::OnUserLogout()
{
    // Nothing is released here, and LogoutCount stays 0.
    platform::Log::Warning("DataStoreLink: logout asked but no data store is installed");
}

std::uint64_t DataStoreLink::LogoutCount() const
{
    return 0;
}

void DataStoreLink::OnRequestAppInfo(std::function<void()> onSuccessed)
{
    // Calling an empty std::function throws, so a missing callback is skipped.
    if (onSuccessed)
        onSuccessed();
}

std::string DataStoreLink::UserId() const
{
    return {};
}

std::uint32_t DataStoreLink::PlayerId() const
{
    return 0;
}

std::optional<std::array<std::int64_t, 4>> DataStoreLink::CurrentDeckMembers() const
{
    return std::nullopt;
}

}
