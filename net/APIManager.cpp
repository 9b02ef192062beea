/*
 * Supplies the parts of the server calls that need no template: base addresses and debug switches
 * from the settings, the transport, the dialogs, the log lines and the ready-made AppInfo and
 * master calls. A call passes from StartPostRequest through PostRequest to the retry loop, where
 * each attempt sent gets its request from StartAttempt and waits while OnFrame polls the
 * transport. The answer checks then end in a callback or in one of the dialogs opened here.
 */
#include "net/APIManager.h"

#include "foundation/inhouse/PLFileUtility.h"
#include "foundation/inhouse/PLNetworkUtility.h"
#include "net/DataStoreLink.h"
#include "net/ErrorDialogHost.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/HttpRequest.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Brenmar::Net {

namespace {

ErrorDialogHost& Host()
{
    return platform::engine::InstalledOrNone<ErrorDialogHost>();
}

std::string_view ErrorName(PLRequestError error)
{
    switch (error) {
    case PLRequestError::None:
        return "None";
    case PLRequestError::URL:
        return "URL";
    case PLRequestError::Request:
        return "Request";
    case PLRequestError::Timeout:
        return "Timeout";
    case PLRequestError::NullResponse:
        return "NullResponse";
    case PLRequestError::DataParseError:
        return "DataParseError";
    case PLRequestError::ValidationError:
        return "ValidationError";
    case PLRequestError::ResultError:
        return "ResultError";
    }
    return "Unknown";
}

// A number of seconds written in the settings; `fallback` for anything else.
float Seconds(std::string const& text, float fallback)
{
    float value = 0.0f;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a finite number: "1.5" gives 1.5, while an empty text, "1.5s" and
    // "inf" give the fallback.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return fallback;
    return value;
}

}

APIManager::APIManager()
{
    auto const& settings = platform::Current<platform::Settings>::Get();
    ReleaseURL = settings.GetString(ReleaseUrlSetting, DefaultBaseUrl);
    DevelopURL = settings.GetString(DevelopUrlSetting, DefaultBaseUrl);
    StagingURL = settings.GetString(StagingUrlSetting, DefaultBaseUrl);
    debugMode = settings.GetInt(DebugModeSetting, 0) != 0;
    // The member already holds its initial 1.0 here, which therefore serves as the fallback.
    debugResponseTime = Seconds(settings.GetString(DebugResponseTimeSetting, ""), debugResponseTime);
}

// Defined where the transport's full type is included, since std::unique_ptr can delete only a
// complete type.
APIManager::~APIManager() = default;

std::string APIManager::RequestURL() const
{
    return Pellorin::PLFileUtility::Combine(ReleaseURL, Pellorin::PLNetworkUtility::ApplicationVersion);
}

void APIManager::SetTransport(platform::http::Transport* transport)
{
    // The pointer must stay valid while it is set. OnFrame polls only the transport in use, so a
    // request begun on the previous one gets no further polls from here; change it while no
    // request is out.
    m_transport = transport;
}

platform::http::Transport& APIManager::GetTransport()
{
    if (m_transport)
        return *m_transport;
    if (!m_ownTransport)
        m_ownTransport = std::make_unique<platform::http::CurlTransport>();
    return *m_ownTransport;
}

// Until a transport is set or made there is nothing to poll, and the check keeps an idle frame
// from creating the libcurl one through GetTransport.
void APIManager::OnFrame()
{
    // Once per frame, before the request routines read their requests.
    if (m_transport || m_ownTransport)
        GetTransport().Poll();
}

double APIManager::Now() const
{
    return GetEngine().GetTime().UnscaledTime();
}

std::shared_ptr<platform::http::HttpRequest> APIManager::StartAttempt(Method method, std::string const& api, std::string const& body)
{
    // Base address, version and path are joined anew for each attempt. The path is never empty
    // here, because Exchange ends such a call as a URL error first.
    auto address = Pellorin::PLFileUtility::Combine(RequestURL(), api);
    if (method == Method::Get)
        return GetTransport().Get(std::move(address));
    return GetTransport().Post(std::move(address), body, ContentType);
}

void APIManager::LogDebugAnswer(std::int32_t apiNumber, double seconds)
{
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    platform::Log::Info("APIManager: debug mode: API " + std::to_string(apiNumber) + " not sent; empty answer after " + time + " s");
}

void APIManager::OnRequestAppInfo(std::function<void(AppInfoResponse const&)> onCompleted)
{
    OnRequestDataAPI<APIPostRequest, AppInfoResponse>(APIType::AppInfo, APIPostRequest(), std::move(onCompleted));
}

void APIManager::ShowConnectingPanel(bool showConnecting)
{
    if (showConnecting)
        Host().ShowConnectingPanel(0, false);
}

void APIManager::HideConnectingPanel(bool showConnecting)
{
    // Takes the same flag as the show, so a call that raised no panel does not take down another
    // call's.
    if (showConnecting)
        Host().HideConnectingPanel();
}

void APIManager::OpenStorePrompt()
{
    auto& host = Host();
    host.OpenStorePromptDialog(std::string(StorePromptText));
    // Forced because HidingErrorFunc leaves the panel up when the caller does not handle the
    // failure, and that is the case in which this dialog opens.
    host.ForceHideConnectingPanel();
}

void APIManager::OpenLogoutDialog(std::string_view text)
{
    auto& host = Host();
    // The logout is only handed over here; the data store is looked up when the dialog runs the
    // callback.
    host.OpenMessageDialog(std::string(text), [] { platform::engine::InstalledOrNone<DataStoreLink>().OnUserLogout(); });
    host.ForceHideConnectingPanel();
}

void APIManager::RequestAppInfoWrapper(std::function<void()> onSuccessed, ErrorFunc<AppInfoResponse> onErrorFunc, float timeout)
{
    // The envelope is dropped: CompleteRequest reaches this completion only after both checks
    // passed, so the call itself is the good news. On the AppInfo-first road it is what sends the
    // real request.
    CompletedAction<AppInfoResponse> completed = [onSuccessed = std::move(onSuccessed)](PLResponse<AppInfoResponse> const&) {
        if (onSuccessed)
            onSuccessed();
    };
    StartPostRequest<APIPostRequest, AppInfoResponse>(APIType::AppInfo, APIPostRequest(), std::move(completed), std::move(onErrorFunc),
        timeout, true, true);
}

void APIManager::RequestAppInfo(CompletedAction<AppInfoResponse> onCompleted, ErrorFunc<AppInfoResponse> onErrorFunc, bool checkVersion,
    bool validation)
{
    StartPostRequest<APIPostRequest, AppInfoResponse>(APIType::AppInfo, APIPostRequest(), std::move(onCompleted), std::move(onErrorFunc),
        TIMEOUT, checkVersion, validation);
}

platform::engine::Routine APIManager::RequestMaster(APIType apiType, CompletedAction<APIMasterResponse> onCompleted,
    ErrorFunc<APIMasterResponse> onErrorFunc)
{
    // Read when the routine runs, not when it is made.
    if (APIManager* manager = Instance(); manager && manager->IsActiveAndEnabled()) {
        // Named before it is awaited (see Routine.h).
        auto request = manager->PostRequest<APIPostRequest, APIMasterResponse>(apiType, APIPostRequest(), std::move(onCompleted),
            std::move(onErrorFunc), TIMEOUT, true, true);
        // Awaited rather than started separately, so the caller's routine continues only after the
        // retries and the callbacks are done.
        co_await request;
        co_return;
    }
    // Without an active manager, StartPostRequest finds the same and ends the call at once as a
    // URL failure through the callbacks.
    StartPostRequest<APIPostRequest, APIMasterResponse>(apiType, APIPostRequest(), std::move(onCompleted), std::move(onErrorFunc), TIMEOUT,
        true, true);
}

// Names the API and the failure, never the body or the answer.
void APIManager::LogAttemptFailure(std::int32_t apiNumber, int attempt, PLRequestError error, std::string const& message)
{
    // A second AppInfo attempt answered with status 503 reads "APIManager: API 101 attempt 2
    // failed: Request (503)".
    std::string line = "APIManager: API " + std::to_string(apiNumber) + " attempt " + std::to_string(attempt) + " failed: "
        + std::string(ErrorName(error));
    if (!message.empty())
        line += " (" + message + ")";
    platform::Log::Warning(line);
}

void APIManager::LogCallFailure(std::int32_t apiNumber, PLRequestError error, std::int32_t rawResult)
{
    std::string line = "APIManager: API " + std::to_string(apiNumber) + " failed: " + std::string(ErrorName(error));
    // The raw result is added only when the server's own result was the failure; a call that was
    // never sent passes 0, which would mean nothing in the log.
    if (error == PLRequestError::ResultError)
        line += " result " + std::to_string(rawResult);
    platform::Log::Warning(line);
}

}
