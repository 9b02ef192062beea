/*
 * Answers the network layer's questions by forwarding each one to static calls on DB and
 * PlayerAPI, keeping no state of its own. Where the store has no value, the answer becomes the
 * interface's empty form: user id 0 turns into an empty string, a missing player id into 0.
 */
#include "app/DBDataStoreLink.h"

#include "data/DB.h"
#include "data/player/DeckInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/User.h"

namespace app {

using Brenmar::Data::DB;

bool DBDataStoreLink::ValidationAppVersion(std::string const& version, std::string const& nextVersion) const
{
    return DB::ValidationAppVersion(version, nextVersion);
}

bool DBDataStoreLink::IsRelogin(Brenmar::DateTime serverTime) const
{
    return DB::IsRelogin(serverTime);
}

bool DBDataStoreLink::ValidationMasterVersion(std::string const& version) const
{
    return DB::ValidationMasterVersion(version);
}

bool DBDataStoreLink::ValidationAssetVersion(std::string const& version) const
{
    return DB::ValidationAssetVersion(version);
}

void DBDataStoreLink::OnUserLogout()
{
    DB::OnUserLogout();
}

std::uint64_t DBDataStoreLink::LogoutCount() const
{
    return DB::LogoutCount();
}

void DBDataStoreLink::OnRequestAppInfo(std::function<void()> onSuccessed)
{
    DB::OnRequestAppInfo(std::move(onSuccessed));
}

std::string DBDataStoreLink::UserId() const
{
    auto const id = DB::UserId();
    return id == 0 ? std::string() : std::to_string(id);
}

std::uint32_t DBDataStoreLink::PlayerId() const
{
    return Brenmar::Data::PlayerAPI::PlayerId().value_or(0);
}

std::optional<std::array<std::int64_t, 4>> DBDataStoreLink::CurrentDeckMembers() const
{
    auto const& user = DB::User();
    // A missing user and a user without a current deck both end as a null deck, so callers get
    // nullopt for either and must not read it as four empty members.
    auto const deck = user ? user->GetCurrentDeckInfo() : nullptr;
    if (!deck)
        return std::nullopt;
    return std::array<std::int64_t, 4> { deck->m1, deck->m2, deck->m3, deck->m4 };
}

}
