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
#include "net/DataStoreLink.h"
#include "net/PLRequestError.h"
#include "net/PLResponse.h"
#include "net/RequestAddress.h"
#include "net/SessionCallback.h"
#include "platform/engine/GameService.h"
#include "platform/engine/Routine.h"
#include "platform/http/Forward.h"
#include "platform/http/HttpRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

    static constexpr std::string_view DebugModeSetting = "api_debug_mode";
    static constexpr std::string_view DebugResponseTimeSetting = "api_debug_response_time";

    // Retries after the first attempt; with 3 a request is tried at most 4 times.
    std::int32_t RetryCount = 3;
    // Development switches, read from the settings ("api_debug_mode" 1 turns
    // it on; off by default). With it on nothing is sent: each attempt waits
    // debugResponseTime unscaled seconds and ends with an empty envelope, so
    // the call fails as one that got no answer. Each such answer's time is
    // logged, never a body.
    bool debugMode = false;
    float debugResponseTime = 1.0f;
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

    // The GET forms of the retry loop and of one attempt: the same time-out,
    // failure kinds, retries and marks, with no body; the answer's text is
    // kept unread (JsonText).
    template<typename T = APIResponse>
    platform::engine::Routine RetryRequest(std::string api, float timeout, std::int32_t apiNumber, CompletedAction<T> onCompleted = {});
    template<typename T = APIResponse>
    platform::engine::BasicRoutine<PLResponse<T>> Request(std::string api, float timeout, std::int32_t apiNumber);

    // An empty request record posted to the path name `api` on the retry
    // loop alone: no answer checks, no dialog; onCompleted gets the envelope.
    template<typename T = APIResponse>
    platform::engine::Routine RequestAPI(std::string api, CompletedAction<T> onCompleted = {}, float timeout = TIMEOUT);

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

    // The callback road, for callers that want a callback rather than a
    // routine. It first runs the data store's own app-info check (except for
    // AppInfo and QuestEnd), then sends on the direct road with the panel and
    // no checks on the answer itself; a failure goes to the standard error
    // dialog. onCompleted is called once, on success, and never when a
    // logout ran while the request was out.
    template<typename TPost, typename TResponse>
    static void OnRequestAPI(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted = {}, bool showConnecting = true,
        float timeout = TIMEOUT);
    // The same, handing onCompleted the answer record.
    template<typename TPost, typename TResponse>
    static void OnRequestDataAPI(APIType apiType, TPost postData, std::function<void(TResponse const&)> onCompleted = {},
        bool showConnecting = true, float timeout = TIMEOUT);
    // AppInfo on the callback road (no app-info step before it, no checks).
    static void OnRequestAppInfo(std::function<void(AppInfoResponse const&)> onCompleted = {});

protected:
    void OnFrame() override;

private:
    enum class Method {
        Post,
        Get,
    };
    struct SignedPost {
        std::string path;
        std::string body;
    };
    // The record written once and signed, its path with the time stamp, and
    // the body that every retry resends; none when the record cannot be written.
    template<typename TPost>
    static std::optional<SignedPost> Sign(std::string_view apiUrl, TPost postData);

    template<typename T, typename MakeAttempt>
    platform::engine::Routine RetryLoop(MakeAttempt makeAttempt, std::int32_t apiNumber, CompletedAction<T> onCompleted);
    template<typename T>
    platform::engine::BasicRoutine<PLResponse<T>> Exchange(Method method, std::string api, std::string body, float timeout,
        std::int32_t apiNumber);

    template<typename T>
    static void CompleteRequest(PLResponse<T> const& response, APIType apiType, bool checkVersion, bool validation,
        CompletedAction<T> const& onCompleted, ErrorFunc<T> const& onErrorFunc);

    template<typename T>
    static CompletedAction<T> HidingCompleted(CompletedAction<T> onCompleted, bool showConnecting);
    template<typename T>
    static ErrorFunc<T> HidingErrorFunc(ErrorFunc<T> onErrorFunc, bool showConnecting);

    double Now() const;
    std::shared_ptr<platform::http::HttpRequest> StartAttempt(Method method, std::string const& api, std::string const& body);
    static void LogDebugAnswer(std::int32_t apiNumber, double seconds);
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
    std::optional<SignedPost> post;
    if (row)
        post = Sign(row->ApiUrl(), std::move(postData));
    std::string path;
    std::string bodyText;
    if (post) {
        path = std::move(post->path);
        bodyText = std::move(post->body);
    }
    // No row or no body leaves the path empty: the attempt fails as URL and nothing is sent.
    auto completion = [apiType, checkVersion, validation, onCompleted = std::move(onCompleted),
                          onErrorFunc = std::move(onErrorFunc)](PLResponse<TResponse> const& response) {
        CompleteRequest<TResponse>(response, apiType, checkVersion, validation, onCompleted, onErrorFunc);
    };
    return RetryPOSTRequest<TResponse>(std::move(path), std::move(bodyText), timeout, apiId, std::move(completion));
}

template<typename TPost>
std::optional<APIManager::SignedPost> APIManager::Sign(std::string_view apiUrl, TPost postData)
{
    // The record is written once: that text is signed, spliced into the body,
    // and the body is resent unchanged by every retry.
    auto body = Pellorin::PostRequestBody<TPost>::Create(std::move(postData));
    if (!body)
        return std::nullopt;
    return SignedPost { Pellorin::PLNetworkUtility::AppenTimestampPostApi(apiUrl, body->Data()->TimeStamp()), body->ToJSON() };
}

template<typename T>
platform::engine::Routine APIManager::RetryPOSTRequest(std::string api, std::string jsonString, float timeout, std::int32_t apiNumber,
    CompletedAction<T> onCompleted)
{
    auto attempt = [this, api = std::move(api), jsonString = std::move(jsonString), timeout, apiNumber] {
        return POSTRequest<T>(api, jsonString, timeout, apiNumber);
    };
    return RetryLoop<T>(std::move(attempt), apiNumber, std::move(onCompleted));
}

template<typename T>
platform::engine::Routine APIManager::RetryRequest(std::string api, float timeout, std::int32_t apiNumber, CompletedAction<T> onCompleted)
{
    auto attempt = [this, api = std::move(api), timeout, apiNumber] { return Request<T>(api, timeout, apiNumber); };
    return RetryLoop<T>(std::move(attempt), apiNumber, std::move(onCompleted));
}

template<typename T>
platform::engine::Routine APIManager::RequestAPI(std::string api, CompletedAction<T> onCompleted, float timeout)
{
    auto post = Sign(api, APIPostRequest());
    if (!post)
        return RetryPOSTRequest<T>({}, {}, timeout, 0, std::move(onCompleted));
    return RetryPOSTRequest<T>(std::move(post->path), std::move(post->body), timeout, 0, std::move(onCompleted));
}

// `makeAttempt` gives the attempt's routine, the same request every time.
template<typename T, typename MakeAttempt>
platform::engine::Routine APIManager::RetryLoop(MakeAttempt makeAttempt, std::int32_t apiNumber, CompletedAction<T> onCompleted)
{
    std::int32_t retryCount = 0;
    PLResponse<T> response;
    for (;;) {
        // Named before it is awaited (see Routine.h).
        auto attempt = makeAttempt();
        response = co_await attempt;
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
    return Exchange<T>(Method::Post, std::move(api), std::move(jsonString), timeout, apiNumber);
}

template<typename T>
platform::engine::BasicRoutine<PLResponse<T>> APIManager::Request(std::string api, float timeout, std::int32_t apiNumber)
{
    return Exchange<T>(Method::Get, std::move(api), {}, timeout, apiNumber);
}

template<typename T>
platform::engine::BasicRoutine<PLResponse<T>> APIManager::Exchange(Method method, std::string api, std::string body, float timeout,
    std::int32_t apiNumber)
{
    PLResponse<T> response;
    response.SetAPINumber(apiNumber);
    if (api.empty()) {
        response.SetError(PLRequestError::URL);
        co_return response;
    }
    if (debugMode) {
        double const asked = Now();
        if (debugResponseTime > 0.0f)
            co_await platform::engine::WaitSecondsRealtime(debugResponseTime);
        LogDebugAnswer(apiNumber, Now() - asked);
        co_return response;
    }
    auto request = StartAttempt(method, api, body);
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
        else if (method == Method::Post)
            response.FromJsonResponse(request->TakeBody());
        else
            response.KeepUnreadText(request->TakeBody());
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

template<typename TPost, typename TResponse>
void APIManager::OnRequestAPI(APIType apiType, TPost postData, CompletedAction<TResponse> onCompleted, bool showConnecting, float timeout)
{
    CompletedAction<TResponse> completed = SessionCallback::Bind(apiType, std::move(onCompleted));
    auto send = [apiType, postData = std::move(postData), completed = std::move(completed), showConnecting, timeout] {
        RequestPostAPI<TPost, TResponse>(apiType, postData, completed, {}, showConnecting, timeout, false, false);
    };
    // The app-info step itself, and the quest's end, which must reach the
    // server whatever the time, go without one.
    if (apiType == APIType::AppInfo || apiType == APIType::QuestEnd) {
        send();
        return;
    }
    platform::engine::InstalledOrNone<DataStoreLink>().OnRequestAppInfo(std::move(send));
}

template<typename TPost, typename TResponse>
void APIManager::OnRequestDataAPI(APIType apiType, TPost postData, std::function<void(TResponse const&)> onCompleted, bool showConnecting,
    float timeout)
{
    CompletedAction<TResponse> completed;
    if (onCompleted) {
        // A success always carries its answer (the completion step sees to it).
        completed = [onCompleted = std::move(onCompleted)](PLResponse<TResponse> const& response) { onCompleted(*response.Data()); };
    }
    OnRequestAPI<TPost, TResponse>(apiType, std::move(postData), std::move(completed), showConnecting, timeout);
}

}
