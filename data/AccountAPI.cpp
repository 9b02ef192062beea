#include "data/AccountAPI.h"

#include "data/AnswerReread.h"
#include "data/DB.h"
#include "data/LoginInfo.h"
#include "data/player/PlayerAPI.h"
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
    APIManager::RequestPostAppInfoWrapper<Net::UserEntryRequest, Net::UserEntryResponse>(APIType::UserEntry,
        Net::UserEntryRequest(std::move(nickName), isAdult ? 2 : 1), std::move(onCompleted), std::move(onErrorFunc), showConnecting,
        APIManager::TIMEOUT, checkVersion, validation);
}

void AccountAPI::RequestLogin(std::function<void(std::shared_ptr<LoginInfo>)> onCompleted, ErrorFunc<Net::APIResponse> onErrorFunc)
{
    Completed<Net::APIResponse> reread = [onCompleted = std::move(onCompleted), onErrorFunc](Net::PLResponse<Net::APIResponse> const& response) {
        auto login = AnswerReread::Record<LoginInfo>(response, APIType::Login, onErrorFunc);
        if (!login)
            return;
        // Every later request names this player: an answer without one is no login.
        if (login->player_id == 0) {
            AnswerReread::Fail(response, APIType::Login, onErrorFunc, "no player id");
            return;
        }
        if (onCompleted)
            onCompleted(std::move(login));
    };
    APIManager::StartPostRequest<Net::LoginPostRequest, Net::APIResponse>(APIType::Login, Net::LoginPostRequest(DB::UserId()),
        std::move(reread), std::move(onErrorFunc), APIManager::TIMEOUT, true, false);
}

void AccountAPI::RequestTransferPassword(std::string password, Completed<Net::TransferPasswordResponse> onCompleted,
    ErrorFunc<Net::TransferPasswordResponse> onErrorFunc)
{
    auto const playerId = PlayerAPI::PlayerId();
    if (!playerId) {
        Net::PLResponse<Net::TransferPasswordResponse> notSent;
        notSent.SetAPINumber(static_cast<std::int32_t>(APIType::TransferPassword));
        notSent.SetError(Net::PLRequestError::Request, "no login record");
        AnswerReread::Fail(notSent, APIType::TransferPassword, onErrorFunc, "no login record; nothing sent");
        return;
    }
    APIManager::RequestPostAppInfoWrapper<Net::TransferPasswordRequest, Net::TransferPasswordResponse>(APIType::TransferPassword,
        Net::TransferPasswordRequest(*playerId, std::move(password)), std::move(onCompleted), std::move(onErrorFunc));
}

void AccountAPI::RequestTransfer(std::string tid, std::string tpw, Completed<Net::TransferResponse> onCompleted,
    ErrorFunc<Net::TransferResponse> onErrorFunc)
{
    APIManager::RequestPostAppInfoWrapper<Net::TransferRequest, Net::TransferResponse>(APIType::Transfer,
        Net::TransferRequest(std::move(tid), std::move(tpw)), std::move(onCompleted), std::move(onErrorFunc));
}

}
