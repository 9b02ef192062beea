/*
 * Turns the raw fields of a freshly read answer into checked state and passes version and relogin
 * questions to the data store. Validation has to run first, since IsResultError and IsRelogin
 * depend on the code and time it stores. Both error paths set the same return-to-title mark, and
 * nothing here clears it.
 */
#include "net/APIResponse.h"

#include "foundation/RecordJson.h"
#include "net/DataStoreLink.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"

#include <string>

namespace Brenmar::Net {

// True means the record is usable, not that the call succeeded: result 99 gives Maintenance and
// returns true without touching serverTime, while result 0 with an empty or unparsable time
// returns false.
bool APIResponse::Validation()
{
    resultCode = ToAPIResultCode(result);
    if (mainte_info)
        mainte_info->Validation();
    // An error answer needs no server time.
    if (resultCode != APIResultCode::None)
        return true;
    if (server_time.empty())
        return false;
    auto parsed = DateTime::Parse(server_time);
    if (!parsed)
        return false;
    serverTime = *parsed;
    return true;
}

void APIResponse::ResultErrorHandling(PLRequestError requestError, APIResultCode code, std::int32_t apiNumber)
{
    platform::Log::Info("APIResponse: API " + std::to_string(apiNumber) + " failed, request error "
        + std::to_string(static_cast<std::int32_t>(requestError)) + ", result " + std::to_string(static_cast<std::int32_t>(code)));
    isReturnTitle = true;
}

void APIResponse::DebugResponse() const { }

std::string APIResponse::ToDebugString() const
{
    // A write failure becomes the returned text, so logging an answer does not throw a WriteError.
    try {
        return Json::Write(static_cast<APIResponse const&>(*this));
    } catch (Json::WriteError const& error) {
        return std::string("APIResponse: cannot write the answer: ") + error.what();
    }
}

void APIResponse::AfterRequestError(bool)
{
    isReturnTitle = true;
}

bool APIResponse::ValidationAppVersion() const
{
    return platform::engine::InstalledOrNone<DataStoreLink>().ValidationAppVersion(ver, next_ver);
}

bool APIResponse::IsRelogin() const
{
    return platform::engine::InstalledOrNone<DataStoreLink>().IsRelogin(serverTime);
}

bool APIResponse::ValidationMasterVersion() const
{
    return platform::engine::InstalledOrNone<DataStoreLink>().ValidationMasterVersion(mst_ver);
}

bool APIResponse::ValidationAssetVersion() const
{
    return platform::engine::InstalledOrNone<DataStoreLink>().ValidationAssetVersion(asset_ver);
}

}
