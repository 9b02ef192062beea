#pragma once

#include "foundation/inhouse/PostRequestBody.h"
#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "net/APIDataBase.h"
#include "net/APIMasterResponse.h"
#include "net/APIPostRequest.h"
#include "net/APIResponse.h"
#include "net/APIType.h"
#include "net/ApiData.h"
#include "net/AppInfoResponse.h"
#include "net/ApiResultErrorController.h"
#include "net/PLRequestError.h"
#include "net/PLResponse.h"
#include "net/RequestAddress.h"
#include "platform/engine/Routine.h"
#include "platform/http/Forward.h"
#include "platform/http/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Brenmar::Net {

static_assert(platform::http::HttpRequest::BodyPadding >= Json::ReadPadding, "answers are read where they were received");

// Called once with the envelope when the call succeeded and passed its checks.
template<typename T>
using CompletedAction = std::function<void(PLResponse<T> const&)>;
// Asked first whenever the call fails a step; true means it handled the
// failure and the road does nothing more (no dialog, no completion). It always
// receives an envelope: for the AppInfo step of the AppInfo-first road, one
// that carries that step's failure and API number 101, with no answer.
template<typename T>
using ErrorFunc = std::function<bool(PLResponse<T> const&)>;

// The scene singleton through which every server call travels: it signs the
// record, posts it, retries network failures and time-outs with the same
// bytes, classifies the answer, runs the version, relogin and data-version
// checks, and then calls back or hands the failure to the error callback and
// the standard error dialog.
//
// Requests run as routines on this component; its frame step polls the
// transport once per frame, before the routines look at their requests. Each
// attempt's deadline and the pause between attempts run on unscaled time, so
// a request made while the game's time is stopped (the battle's pause
// dialogs) still times out and retries.
//
// The transport is the one the app (or a test) sets; without one, a libcurl
// transport is made on first use.
class APIManager : public Pellorin::SingletonSceneBehaviour<APIManager> {
public:
    static constexpr float TIMEOUT = 62.0f;
    // The pause between two attempts, in unscaled seconds.
    static constexpr float RetryPauseSeconds = 1.0f;
    static constexpr std::string_view ReleaseUrlSetting = RequestAddress::BaseUrlSetting;
    static constexpr std::string_view DevelopUrlSetting = "server_develop_url";
    static constexpr std::string_view StagingUrlSetting = "server_staging_url";
    static constexpr std::string_view DefaultBaseUrl = RequestAddress::DefaultBaseUrl;
    static constexpr std::string_view ContentType = "application/json; charset=UTF-8";
    static constexpr std::string_view StorePromptText = "新しいバージョンがあります。\nストアから更新を行ってください。";
    static constexpr std::string_view ReloginText = "再ログインが必要な時間になりました。\n一度ログアウトします。";
    static constexpr std::string_view NewDataText = "最新のデータ情報があります。\n一度ログアウトします。";

    // Retries after the first attempt; with 3 a request is tried at most 4 times.
    std::int32_t RetryCount = 3;
    // Base addresses, read from the settings when the manager is made. Only
    // the release one is used; the other two are read by nothing.
    std::string DevelopURL;
    std::string StagingURL;
    std::string ReleaseURL;

    APIManager();
    ~APIManager() override;

    std::string const& URL() const { return ReleaseURL; }
    // The base address joined with the application version.
    std::string RequestURL() const;

    // The transport used for every attempt; null goes back to the default.
    // The manager does not own a transport set here.
    void SetTransport(platform::http::Transport* transport);
    platform::http::Transport& GetTransport();

    // The core: body, path, retry loop, completion checks. Shows no panel.
    template<typename TPost, typename TResponse>
    platform::engine::Routine PostRequest(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted = {},
        ErrorFunc<TResponse> onErrorFunc = {}, float timeout = TIMEOUT, bool checkVersion = true, bool validation = false);

    // The retry loop around POSTRequest: the same path and body every time.
    template<typename T>
    platform::engine::Routine RetryPOSTRequest(std::string api, std::string jsonString, float timeout, std::int32_t apiNumber,
        CompletedAction<T> onCompleted = {});

    // One HTTP attempt; its value is the envelope.
    template<typename T>
    platform::engine::BasicRoutine<PLResponse<T>> POSTRequest(std::string api, std::string jsonString, float timeout, std::int32_t apiNumber);

    // The direct road.
    template<typename TPost, typename TResponse>
    static void RequestPostAPI(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted = {},
        ErrorFunc<TResponse> onErrorFunc = {}, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true,
        bool validation = false);

    // The AppInfo-first road: the request is sent only after an AppInfo
    // exchange passed every check; a failed AppInfo step never sends it.
    template<typename TPost, typename TResponse>
    static void RequestPostAppInfoWrapper(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted = {},
        ErrorFunc<TResponse> onErrorFunc = {}, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true,
        bool validation = true);

    // Posts AppInfo with both checks on and calls onSuccessed when it passes.
    static void RequestAppInfoWrapper(std::function<void()> onSuccessed = {}, ErrorFunc<AppInfoResponse> onErrorFunc = {},
        float timeout = TIMEOUT);

    // The core road without a panel, started on the singleton (the login and
    // its app-info step go this way); without one the call fails at once
    // through its callbacks, as a request that could not be sent.
    template<typename TPost, typename TResponse>
    static void StartPostRequest(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted,
        ErrorFunc<TResponse> onErrorFunc, float timeout, bool checkVersion, bool validation);

    // The login's app-info exchange on the core road.
    static void RequestAppInfo(CompletedAction<AppInfoResponse> onCompleted, ErrorFunc<AppInfoResponse> onErrorFunc = {},
        bool checkVersion = true, bool validation = false);
    // One master table on the core road with every answer check. The routine
    // is returned unstarted: nothing is sent until the caller runs it.
    static platform::engine::Routine RequestMaster(APIType apiType, CompletedAction<APIMasterResponse> onCompleted,
        ErrorFunc<APIMasterResponse> onErrorFunc = {});

protected:
    void OnFrame() override;

private:
    template<typename T>
    static void CompleteRequest(PLResponse<T> const& response, APIType apiType, bool checkVersion, bool validation,
        CompletedAction<T> const& onCompleted, ErrorFunc<T> const& onErrorFunc);

    template<typename T>
    static CompletedAction<T> HidingCompleted(CompletedAction<T> onCompleted, bool showConnecting);
    template<typename T>
    static ErrorFunc<T> HidingErrorFunc(ErrorFunc<T> onErrorFunc, bool showConnecting);

    double Now() const;
    std::shared_ptr<platform::http::HttpRequest> StartAttempt(std::string const& api, std::string const& body);
    static void ShowConnectingPanel(bool showConnecting);
    static void HideConnectingPanel(bool showConnecting);
    // The store prompt, the relogin and the new-data dialogs, each followed by
    // the forced hide of the connecting panel.
    static void OpenStorePrompt();
    static void OpenLogoutDialog(std::string_view text);
    static void LogAttemptFailure(std::int32_t apiNumber, int attempt, PLRequestError error, std::string const& message);
    static void LogCallFailure(std::int32_t apiNumber, PLRequestError error, std::int32_t rawResult);

    platform::http::Transport* m_transport { nullptr };
    std::unique_ptr<platform::http::Transport> m_ownTransport;
};

template<typename TPost, typename TResponse>
platform::engine::Routine APIManager::PostRequest(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted,
    ErrorFunc<TResponse> onErrorFunc, float timeout, bool checkVersion, bool validation)
{
    APIDataBase const* row = ApiData::GetAPIData(apiType);
    std::int32_t const apiId = row ? row->ApiId() : static_cast<std::int32_t>(apiType);
    // The record is written once: that text is signed, spliced into the body,
    // and the body is resent unchanged by every retry.
    auto body = Pellorin::PostRequestBody<TPost>::Create(std::move(postData));
    std::string path;
    std::string bodyText;
    if (row && body) {
        path = Pellorin::PLNetworkUtility::AppenTimestampPostApi(row->ApiUrl(), body->Data()->TimeStamp());
        bodyText = body->ToJSON();
    }
    // No row or no body leaves the path empty: the attempt fails as URL and nothing is sent.
    auto completion = [apiType, checkVersion, validation, onCompleted = std::move(onCompleted),
                          onErrorFunc = std::move(onErrorFunc)](PLResponse<TResponse> const& response) {
        CompleteRequest<TResponse>(response, apiType, checkVersion, validation, onCompleted, onErrorFunc);
    };
    return RetryPOSTRequest<TResponse>(std::move(path), std::move(bodyText), timeout, apiId, std::move(completion));
}

template<typename T>
platform::engine::Routine APIManager::RetryPOSTRequest(std::string api, std::string jsonString, float timeout, std::int32_t apiNumber,
    CompletedAction<T> onCompleted)
{
    std::int32_t retryCount = 0;
    PLResponse<T> response;
    for (;;) {
        response = co_await POSTRequest<T>(api, jsonString, timeout, apiNumber);
        if (response.IsRetryError()) {
            LogAttemptFailure(apiNumber, retryCount + 1, response.RequestError(), response.ErrorMessage().value_or(std::string()));
            if (retryCount < RetryCount) {
                ++retryCount;
                co_await platform::engine::WaitSecondsRealtime(RetryPauseSeconds);
                continue;
            }
            response.SetIsErrorProcessed(true);
        } else if (response.IsAccountError() || response.IsMaintenance() || response.IsRequestError()) {
            response.SetIsErrorProcessed(true);
            response.SetIsReturnTitle(true);
        }
        break;
    }
    if (response.IsError())
        LogCallFailure(apiNumber, response.RequestError(), response.RawResultCode());
    // The completion follows on the next frame.
    co_await platform::engine::NextFrame();
    if (onCompleted)
        onCompleted(response);
}

template<typename T>
platform::engine::BasicRoutine<PLResponse<T>> APIManager::POSTRequest(std::string api, std::string jsonString, float timeout,
    std::int32_t apiNumber)
{
    PLResponse<T> response;
    response.SetAPINumber(apiNumber);
    if (api.empty()) {
        response.SetError(PLRequestError::URL);
        co_return response;
    }
    auto request = StartAttempt(api, jsonString);
    double const deadline = Now() + static_cast<double>(timeout);
    while (!request->IsDone()) {
        if (Now() > deadline) {
            request->Abort();
            response.SetError(PLRequestError::Timeout);
            break;
        }
        co_await platform::engine::NextFrame();
    }
    if (!response.IsError()) {
        if (request->HasNetworkError())
            response.SetError(PLRequestError::Request, request->NetworkError());
        else if (request->StatusCode() != 200)
            response.SetError(PLRequestError::Request, std::to_string(request->StatusCode()));
        else
            response.FromJsonResponse(request->TakeBody());
    }
    co_return response;
}

template<typename T>
void APIManager::CompleteRequest(PLResponse<T> const& response, APIType apiType, bool checkVersion, bool validation,
    CompletedAction<T> const& onCompleted, ErrorFunc<T> const& onErrorFunc)
{
    auto handledByCaller = [&] { return onErrorFunc && onErrorFunc(response); };
    // A success always carries its answer; should one ever come without, it is
    // a failure with no answer record rather than a completion with nothing.
    if (response.IsError() || !response.Data()) {
        if (handledByCaller())
            return;
        ApiResultErrorController::OnResultError(response.Data().get(), apiType);
        return;
    }
    APIResponse const& answer = *response.Data();
    if (checkVersion && !answer.ValidationAppVersion()) {
        if (!handledByCaller())
            OpenStorePrompt();
        return;
    }
    if (validation) {
        if (answer.IsRelogin()) {
            if (!handledByCaller())
                OpenLogoutDialog(ReloginText);
            return;
        }
        if (!answer.ValidationMasterVersion() || !answer.ValidationAssetVersion()) {
            if (!handledByCaller())
                OpenLogoutDialog(NewDataText);
            return;
        }
    }
    if (onCompleted)
        onCompleted(response);
}

template<typename TPost, typename TResponse>
void APIManager::StartPostRequest(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted,
    ErrorFunc<TResponse> onErrorFunc, float timeout, bool checkVersion, bool validation)
{
    // A disabled manager would start nothing and leave the panel up for good.
    if (APIManager* manager = Instance(); manager && manager->IsActiveAndEnabled()) {
        manager->StartRoutine(manager->PostRequest<TPost, TResponse>(apiType, std::move(postData), std::move(onCompleted),
            std::move(onErrorFunc), timeout, checkVersion, validation));
        return;
    }
    PLResponse<TResponse> notSent;
    notSent.SetAPINumber(static_cast<std::int32_t>(apiType));
    notSent.SetError(PLRequestError::URL);
    notSent.SetIsErrorProcessed(true);
    notSent.SetIsReturnTitle(true);
    LogCallFailure(notSent.APINumber(), notSent.RequestError(), 0);
    CompleteRequest<TResponse>(notSent, apiType, checkVersion, validation, onCompleted, onErrorFunc);
}

template<typename T>
CompletedAction<T> APIManager::HidingCompleted(CompletedAction<T> onCompleted, bool showConnecting)
{
    return [onCompleted = std::move(onCompleted), showConnecting](PLResponse<T> const& response) {
        HideConnectingPanel(showConnecting);
        if (onCompleted)
            onCompleted(response);
    };
}

template<typename T>
ErrorFunc<T> APIManager::HidingErrorFunc(ErrorFunc<T> onErrorFunc, bool showConnecting)
{
    return [onErrorFunc = std::move(onErrorFunc), showConnecting](PLResponse<T> const& response) {
        if (!onErrorFunc || !onErrorFunc(response))
            return false;
        HideConnectingPanel(showConnecting);
        return true;
    };
}

template<typename TPost, typename TResponse>
void APIManager::RequestPostAPI(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted, ErrorFunc<TResponse> onErrorFunc,
    bool showConnecting, float timeout, bool checkVersion, bool validation)
{
    ShowConnectingPanel(showConnecting);
    StartPostRequest<TPost, TResponse>(apiType, std::move(postData), HidingCompleted(std::move(onCompleted), showConnecting),
        HidingErrorFunc(std::move(onErrorFunc), showConnecting), timeout, checkVersion, validation);
}

template<typename TPost, typename TResponse>
void APIManager::RequestPostAppInfoWrapper(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted,
    ErrorFunc<TResponse> onErrorFunc, bool showConnecting, float timeout, bool checkVersion, bool validation)
{
    ShowConnectingPanel(showConnecting);
    auto completed = HidingCompleted(std::move(onCompleted), showConnecting);
    auto errorFunc = HidingErrorFunc(std::move(onErrorFunc), showConnecting);
    // When this returns false, the AppInfo step's own completion shows its
    // dialog (API number 101) and the request is not sent.
    ErrorFunc<AppInfoResponse> appInfoError = [errorFunc](PLResponse<AppInfoResponse> const& appInfo) {
        return errorFunc(PLResponse<TResponse>::CarryOutcomeOf(appInfo));
    };
    auto send = [apiType, postData = std::move(postData), completed, errorFunc, timeout, checkVersion, validation] {
        StartPostRequest<TPost, TResponse>(apiType, postData, completed, errorFunc, timeout, checkVersion, validation);
    };
    RequestAppInfoWrapper(std::move(send), std::move(appInfoError), timeout);
}

}
