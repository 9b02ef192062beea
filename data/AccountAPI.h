#pragma once

#include "net/APIManager.h"

#include <functional>
#include <memory>
#include <string>

namespace Brenmar::Net {
class TransferPasswordResponse;
class TransferResponse;
class UserEntryResponse;
}

namespace Brenmar::Data {

class LoginInfo;

// The requests of the account: registration, the login itself and the
// account transfer, each on its road with its checks.
class AccountAPI {
public:
    template<typename T>
    using Completed = Net::CompletedAction<T>;
    template<typename T>
    using ErrorFunc = Net::ErrorFunc<T>;

    // AppInfo first with both checks; the registration's own answer is not
    // checked, so it goes through whatever versions it names.
    static void RequestUserEntry(std::string nickName, bool isAdult, Completed<Net::UserEntryResponse> onCompleted,
        ErrorFunc<Net::UserEntryResponse> onErrorFunc, bool showConnecting = true, bool checkVersion = false, bool validation = false);
    // The login with the stored user id, on the core road (no panel) with
    // the application-version check. The answer's text is read again as the
    // login record, registered for the link pass; a text that yields none
    // fails as a data-parse error.
    static void RequestLogin(std::function<void(std::shared_ptr<LoginInfo>)> onCompleted, ErrorFunc<Net::APIResponse> onErrorFunc);
    // A new transfer id for the logged-in player, with this password.
    static void RequestTransferPassword(std::string password, Completed<Net::TransferPasswordResponse> onCompleted,
        ErrorFunc<Net::TransferPasswordResponse> onErrorFunc);
    // Takes over the account of that transfer id (no player id is sent).
    static void RequestTransfer(std::string tid, std::string tpw, Completed<Net::TransferResponse> onCompleted,
        ErrorFunc<Net::TransferResponse> onErrorFunc);
};

}
