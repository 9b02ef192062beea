#pragma once

#include "foundation/DateTime.h"
#include "net/APIResultCode.h"
#include "net/MaintenanceInfo.h"
#include "net/PLRequestError.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Brenmar::Net {

// Base of every answer record. `Validation` completes the record right after
// it was read; answer types override it and call this one first.
class APIResponse {
public:
    std::int32_t result = 0;
    std::string server_time;
    std::string ver;
    std::string next_ver;
    std::string mst_ver;
    std::string asset_ver;
    // Absent unless the server sends it (with Maintenance).
    std::optional<MaintenanceInfo> mainte_info;

    virtual ~APIResponse() = default;

    // Sets the result code (Undefined for a number the client does not know)
    // and, for a success, the parsed server time, which a success must carry.
    virtual bool Validation();
    // A development note for a failed call; sets the return-to-title mark.
    virtual void ResultErrorHandling(PLRequestError requestError, APIResultCode resultCode, std::int32_t apiNumber);
    // A development hook for an answer; does nothing.
    virtual void DebugResponse() const;
    // The fields every answer shares (result, server time, versions,
    // maintenance) as JSON. An answer type's own fields are left out: they
    // may hold user ids, transfer ids and the player's records, and a debug
    // text ends up in logs.
    virtual std::string ToDebugString() const;

    APIResultCode ResultCode() const { return resultCode; }
    DateTime ServerTime() const { return serverTime; }
    std::string const& AppVersion() const { return ver; }
    std::string const& NextVersion() const { return next_ver; }
    std::string const& MasterVersion() const { return mst_ver; }
    std::string const& AssetVersion() const { return asset_ver; }
    MaintenanceInfo const* Maintenance_Info() const { return mainte_info ? &*mainte_info : nullptr; }
    bool IsReturnTitle() const { return isReturnTitle; }
    bool IsResultError() const { return resultCode != APIResultCode::None; }
    // Sets the return-to-title mark whatever the flag says.
    void AfterRequestError(bool flag);

    // The answer checks of the request road; they ask the data store.
    bool ValidationAppVersion() const;
    bool IsRelogin() const;
    bool ValidationMasterVersion() const;
    bool ValidationAssetVersion() const;

protected:
    APIResultCode resultCode = APIResultCode::None;
    DateTime serverTime;
    bool isReturnTitle = false;
};
BOOST_DESCRIBE_STRUCT(APIResponse, (), (result, server_time, ver, next_ver, mst_ver, asset_ver, mainte_info))

}
