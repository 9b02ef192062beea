/*
 * Sends the account's requests through APIManager, passing on the caller's completion and error
 * functions. Registration, transfer password and transfer go through the AppInfo wrapper, while
 * the login starts its post directly. The login also puts a step of its own before the caller's
 * completion: the answer's text is read a second time, and the caller gets either a LoginInfo with
 * a player id or a failure. The transfer password needs a player id before anything is sent.
 */
#include "data/AccountAPI.h"

#include "data/DataElementUtil.h"
#include "data/DB.h"
#include "data/LoginInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PlayerDataAPI.h"
#include "net/LoginPostRequest.h"
#include "net/TransferPasswordRequest.h"
#include "net/TransferPasswordResponse.h"
#include "net/TransferRequest.h"
#include "net/TransferResponse.h"
#include "net/UserEntryRequest.h"
#include "net/UserEntryResponse.h"

namespace Brenmar::Data {

using Net::APIManager;
using Net::APIType;

void AccountAPI::RequestUserEntry(std::string nickName, bool isAdult, Completed<Net::UserEntryResponse> onCompleted,
    ErrorFunc<Net::UserEntryResponse> onErrorFunc, bool showConnecting, bool checkVersion, bool validation)
{
    // An adult goes out as 2 and anyone else as 1, so neither choice is sent as 0.
    APIManager::RequestPostAppInfoWrapper<Net::UserEntryRequest, Net::UserEntryResponse>(APIType::UserEntry,
        Net::UserEntryRequest{ {}, std::move(nickName), isAdult ? 2 : 1 }, std::move(onCompleted), std::move(onErrorFunc), showConnecting,
        APIManager::TIMEOUT, checkVersion, validation);
}

void AccountAPI::RequestLogin(std::function<void(std::shared_ptr<LoginInfo>)> onCompleted, ErrorFunc<Net::APIResponse> onErrorFunc)
{
    // The error function is copied here, not moved: the request below takes it too, for failures
    // that come before this second read.
    Completed<Net::APIResponse> reread = [onCompleted = std::move(onCompleted), onErrorFunc](Net::PLResponse<Net::APIResponse> const& response) {
        std::shared_ptr<LoginInfo> login;
        auto failure = PlayerDataAPI::ReadAnswer(
            [&] {
                if (auto const& text = response.JsonText())
                    login = DataElementUtil::GetDataElement<LoginInfo>(std::string_view(*text));
            },
            false);
        // The first reason found is kept, and the null test has to come before the player id is
        // read through `login`.
        if (!failure && !login)
            failure = "no login record in the answer";
        // Every later request names this player: an answer without one is no login.
        if (!failure && login->player_id == 0)
            failure = "no player id in the login record";
        if (failure) {
            PlayerDataAPI::FailReading(response, APIType::Login, *failure, onErrorFunc);
            return;
        }
        if (onCompleted)
            onCompleted(std::move(login));
    };
    APIManager::StartPostRequest<Net::LoginPostRequest, Net::APIResponse>(APIType::Login, Net::LoginPostRequest{ {}, DB::UserId() },
        std::move(reread), std::move(onErrorFunc), APIManager::TIMEOUT, true, false);
}

void AccountAPI::RequestTransferPassword(std::string password, Completed<Net::TransferPasswordResponse> onCompleted,
    ErrorFunc<Net::TransferPasswordResponse> onErrorFunc)
{
    auto const playerId = PlayerAPI::PlayerId();
    // The request dereferences the id, so without one the call ends here through the error path
    // and nothing is sent.
    if (!playerId) {
        PlayerAPI::FailWithoutLogin(APIType::TransferPassword, onErrorFunc);
        return;
    }
    APIManager::RequestPostAppInfoWrapper<Net::TransferPasswordRequest, Net::TransferPasswordResponse>(APIType::TransferPassword,
        Net::TransferPasswordRequest{ *playerId, std::move(password) }, std::move(onCompleted), std::move(onErrorFunc));
}

void AccountAPI::RequestTransfer(std::string tid, std::string tpw, Completed<Net::TransferResponse> onCompleted,
    ErrorFunc<Net::TransferResponse> onErrorFunc)
{
    APIManager::RequestPostAppInfoWrapper<Net::TransferRequest, Net::TransferResponse>(APIType::Transfer,
        Net::TransferRequest{ {}, std::move(tid), std::move(tpw) }, std::move(onCompleted), std::move(onErrorFunc));
}

}
