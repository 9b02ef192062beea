/*
 * Carries a player from the title into a loaded session and back out again. OnUserLogin wraps the
 * caller's callbacks with the handling of the connecting panel and starts UserLogin as a routine
 * on the store. That routine runs its steps strictly in order, waits on shared flags that the
 * request callbacks set, and stops at the first step that fails. OnUserLogout drops the session's
 * data and then finds the way back to the title. A login still waiting for the player's records
 * notices this because the store no longer holds its player.
 */
#include "data/DB.h"

#include "data/AccountAPI.h"
#include "data/BattleSceneExit.h"
#include "data/DataElementUtil.h"
#include "data/LoginInfo.h"
#include "data/MasterDataLoader.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/User.h"
#include "foundation/BattleManagerState.h"
#include "foundation/DataLoadCheck.h"
#include "foundation/ResourceLoader.h"
#include "foundation/SceneManagerUtil.h"
#include "foundation/StartUpMenus.h"
#include "net/APIManager.h"
#include "net/ApiData.h"
#include "net/ApiResultErrorController.h"
#include "net/AppInfoResponse.h"
#include "net/ErrorDialogHost.h"
#include "net/UserEntryResponse.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/storage/PreferenceStore.h"
#include "ui/MenuController.h"

#include <memory>

namespace Brenmar::Data {

namespace {

using Net::APIManager;
using Net::APIType;

ErrorDialogHost& Host()
{
    return platform::engine::InstalledOrNone<ErrorDialogHost>();
}

void StartTitleMenu()
{
    if (auto* menus = platform::engine::InstalledService<StartUpMenus>())
        menus->StartTitleMenu();
    else
        platform::Log::Warning("DB: no title screen to return to");
}

}

std::shared_ptr<Data::LoginInfo> DB::GetLoginInfo()
{
    return std::dynamic_pointer_cast<Data::LoginInfo>(LoginInfo());
}

bool DB::UpdateUserId(std::string_view text)
{
    auto const id = ParseUserId(text);
    // "0" parses as a number but is refused, since IsUserEntry reads 0 as having no account.
    if (!id || *id == 0) {
        // The text may be someone's credential: it is not logged.
        platform::Log::Warning("DB: the user id to store is not a user id; the stored one stays");
        return false;
    }
    auto* preferences = platform::engine::GameService<platform::storage::PreferenceStore>();
    if (preferences)
        preferences->SetString(UserIdKey, std::to_string(*id));
    if (auto* store = Store("UpdateUserId"))
        store->userId = *id;
    // Without a preference store the id is cached for this run only, and the false result makes
    // OnRequestUserEntry take its error path.
    return preferences != nullptr;
}

void DB::OnUserLogin(std::function<void()> onCompleted, std::function<bool()> onErrorFunc)
{
    auto& host = Host();
    host.ShowConnectingPanel(0, false);
    // Hiding is switched off so that a single request finishing midway does not take the panel
    // down. Both wrappers below must switch it on again before they hide the panel.
    host.SetEnableHideConnectingPanel(false);
    std::function<void()> completed = [onCompleted = std::move(onCompleted)] {
        if (onCompleted)
            onCompleted();
        // The host is asked for again because this runs long after OnUserLogin returned; a
        // captured reference could outlive the host.
        auto& shown = Host();
        shown.SetEnableHideConnectingPanel(true);
        shown.HideConnectingPanel();
    };
    // True means the caller took the failure over, so the panel is hidden here. False leaves the
    // panel to the standard error path.
    std::function<bool()> errorFunc = [onErrorFunc = std::move(onErrorFunc)] {
        if (!onErrorFunc || !onErrorFunc())
            return false;
        auto& shown = Host();
        shown.SetEnableHideConnectingPanel(true);
        shown.HideConnectingPanel();
        return true;
    };
    auto* store = Store("OnUserLogin");
    // The routine runs on the store, so a missing or inactive store fails the login at once
    // instead of leaving the panel up with nothing running.
    if (!store || !store->IsActiveAndEnabled()) {
        FailLogin(errorFunc, "no data store runs the login");
        return;
    }
    store->StartRoutine(UserLogin(std::move(completed), std::move(errorFunc)));
}

void DB::FailLogin(std::function<bool()> const& errorFunc, std::string_view why)
{
    platform::Log::Warning("DB: the login stopped: " + std::string(why));
    if (errorFunc && errorFunc())
        return;
    // What the road does for a failure without an answer: the panel goes,
    // the standard message shows, and its closing returns to the title.
    ApiResultErrorController::OnResultError(nullptr, APIType::None);
}

// The callbacks are taken by value because the routine outlives the call that started it. Both
// must be non-empty, as they are called without a test; OnUserLogin's wrappers meet this.
platform::engine::Routine DB::UserLogin(std::function<void()> onCompleted, std::function<bool()> onErrorFunc)
{
    // A fresh login starts with no load error of the previous one.
    DataLoadCheck::ClearLoadDataError();
    // The check after the wait takes a held record as proof of success, so a record left from an
    // earlier login would hide a failed request.
    if (auto* store = Instance())
        store->loginInfo.reset();

    // 1. App info, then the login record.
    auto inProgress = std::make_shared<bool>(true);
    // Ends the wait, then passes on whether the caller took the failure over. The flag is shared,
    // so a callback that comes after the routine has gone still writes to live memory.
    auto failed = [inProgress, onErrorFunc] {
        *inProgress = false;
        return onErrorFunc();
    };
    APIManager::RequestAppInfo(
        [inProgress, failed](Net::PLResponse<Net::AppInfoResponse> const& response) {
            if (auto* store = Instance()) {
                store->appInfo = response.Data();
                store->masterVersion = response.Data()->MasterVersion();
                store->assetVersion = response.Data()->asset_ver;
            }
            // Requested from inside the app-info answer, so one flag covers both requests: it
            // stays true until the login arrives or either request fails.
            AccountAPI::RequestLogin(
                [inProgress](std::shared_ptr<Data::LoginInfo> login) {
                    if (auto* store = Instance())
                        store->loginInfo = std::move(login);
                    *inProgress = false;
                },
                [failed](Net::PLResponse<Net::APIResponse> const&) { return failed(); });
        },
        [failed](Net::PLResponse<Net::AppInfoResponse> const&) { return failed(); }, true, false);
    auto answered = platform::engine::WaitWhileCondition([inProgress] { return *inProgress; });
    co_await answered;
    // No FailLogin here: a failed request has already asked onErrorFunc through its own callback,
    // and a second call would report it twice.
    if (!LoginInfo())
        co_return;

    // 2. The asset loader and the remote catalogue.
    if (auto* loader = ResourceLoader::Instance())
        loader->Initialize();
    auto assetFailed = std::make_shared<bool>(false);
    // Each routine is named before it is awaited (see Routine.h).
    auto catalogue = ResourceLoader::SetupRemoteCatalogue([assetFailed] { *assetFailed = true; });
    co_await catalogue;
    if (*assetFailed) {
        FailLogin(onErrorFunc, "the asset catalogue could not be set up");
        co_return;
    }

    // 3. The remote preload.
    auto preload = ResourceLoader::PreloadRemoteAssets([assetFailed] { *assetFailed = true; });
    co_await preload;
    // The flag catches a reported failure, PreloadCompleted() a preload that ended without
    // finishing.
    if (*assetFailed || !ResourceLoader::PreloadCompleted()) {
        FailLogin(onErrorFunc, "the asset preload did not complete");
        co_return;
    }

    // 4. The master tables.
    if (!MasterDataLoader::Instance()) {
        FailLogin(onErrorFunc, "no master data loader");
        co_return;
    }
    auto masters = OnLoadMasters({}, onErrorFunc);
    co_await masters;
    // The load's failure callback has already asked onErrorFunc, so the routine just ends.
    if (!MasterDataLoader::LoadCompleted())
        co_return;

    // 5. The player's records.
    auto* store = Instance();
    if (!store)
        co_return;
    auto user = std::make_shared<Data::User>();
    store->user = user;
    auto gameStart = user->LoadGameStartAPIs({}, onErrorFunc, false);
    co_await gameStart;
    // The local pointer keeps the player alive during the wait, but the session may have changed
    // meanwhile. A logout resets store->user, and a newer login puts another player there; in both
    // cases this routine must not complete.
    if (!user->InitializeLoadCompleted || Instance() != store || store->user != user)
        co_return;

    // 6. Links, the receptionist's voices, done. Anything a link step throws
    // past its own checks fails the load the same way a missing id does.
    DataLoadCheck::CheckDataLoad([] { DataElementUtil::OnRegisteredAllDataLayzSetup(); }, "DB: the login's link pass");
    DataLoadCheck::CheckDataLoad([] { Audio::ReceptionistVoicePlayer::Setup(); }, "DB: the receptionist's voice tables");
    Audio::ReceptionistVoicePlayer::SetLoginFlg(true);
    onCompleted();
}

platform::engine::Routine DB::OnLoadMasters(std::function<void()> onCompleted, std::function<bool()> onErrorFunc)
{
    auto finished = std::make_shared<bool>(false);
    MasterDataLoader::OnLoadMasters(
        [finished] {
            // Finds the API whose address equals the asked name and gives its downloaded text; an
            // unknown name gives none. The parse runs before the flag is set, so the waiting
            // routine resumes with the tables filled.
            ParseMasters([](std::string_view apiName) -> std::optional<std::string_view> {
                for (auto type : MasterDataLoader::RequestOrder()) {
                    auto const* row = Net::ApiData::GetAPIData(type);
                    if (row && row->ApiUrl() == apiName)
                        return MasterDataLoader::GetJsonText(type);
                }
                return std::nullopt;
            });
            *finished = true;
        },
        [finished, onErrorFunc] {
            *finished = true;
            return onErrorFunc ? onErrorFunc() : false;
        });
    auto done = platform::engine::WaitUntilCondition([finished] { return *finished; });
    co_await done;
    // Both outcomes set the flag, so the loader's own state decides whether this was a success.
    if (MasterDataLoader::LoadCompleted() && onCompleted)
        onCompleted();
}

void DB::OnRequestAppInfo(std::function<void()> onSuccessed)
{
    std::function<void(Net::AppInfoResponse const&)> checked = [onSuccessed = std::move(onSuccessed)](Net::AppInfoResponse const& answer) {
        if (auto* store = Instance()) {
            store->appInfo = std::make_shared<Net::AppInfoResponse>(answer);
            // Only an empty version is filled. With "10" held and "11" answered, "10" stays held
            // and "11" goes to ValidationMasterVersion below.
            if (store->masterVersion.empty())
                store->masterVersion = answer.MasterVersion();
        }
        auto& host = Host();
        if (ValidationAppVersion(answer.ver, answer.next_ver)) {
            auto const serverTime = DateTime::Parse(answer.server_time);
            // An unreadable server time skips the relogin test and falls through to the master
            // version.
            if (LoginInfo() && serverTime && IsRelogin(*serverTime)) {
                host.OpenMessageDialog(std::string(APIManager::ReloginText), [] { OnUserLogout(); });
            } else if (!ValidationMasterVersion(answer.MasterVersion())) {
                host.OpenMessageDialog(std::string(APIManager::NewDataText), [] { OnUserLogout(); });
            } else {
                if (onSuccessed)
                    onSuccessed();
                // The passing case leaves before the forced hide below, so the panel stays as it
                // was; the three dialog cases take it down.
                return;
            }
        } else {
            host.OpenStorePromptDialog(std::string(APIManager::StorePromptText));
        }
        host.ForceHideConnectingPanel();
    };
    APIManager::OnRequestAppInfo(std::move(checked));
}

void DB::OnRequestUserEntry(std::string nickname, bool isAdult, std::function<void(Net::UserEntryResponse const&)> onSuccessed,
    std::function<void()> onError, std::function<void()> onApiError)
{
    AccountAPI::RequestUserEntry(
        std::move(nickname), isAdult,
        [onSuccessed = std::move(onSuccessed), onError](Net::PLResponse<Net::UserEntryResponse> const& response) {
            auto const& answer = response.Data();
            // The order matters: the answer is tested before it is read, and the id is already
            // stored when onSuccessed runs.
            if (!answer || answer->UserId().empty() || !UpdateUserId(answer->UserId())) {
                if (onError)
                    onError();
                return;
            }
            if (onSuccessed)
                onSuccessed(*answer);
        },
        [onApiError = std::move(onApiError)](Net::PLResponse<Net::UserEntryResponse> const&) {
            if (onApiError)
                onApiError();
            return false;
        },
        true, false, false);
}

void DB::OnUserLogout()
{
    platform::Log::Info("DB: logout");
    // Counted before anything is closed or released, so callbacks set off by those steps already
    // see the new number.
    if (auto* store = Instance())
        ++store->logoutCount;
    if (auto* menus = Menu::MenuController::Instance())
        menus->OnForceCloseDialogs();
    if (auto* store = Store("OnUserLogout"))
        store->OnReleaseAllDatas();
    // Tested first, since a running battle has to be unloaded before the title can start, whatever
    // menus are loaded.
    if (BattleManagerState::IsBattleManagerValid()) {
        // Through the hand-off, so the menus it hid come back under the title.
        BattleSceneExit::Current().UnloadForceBattleScene([] { StartTitleMenu(); });
        return;
    }
    if (Host().IsTitleMenuLoaded())
        return;
    if (auto* menus = Menu::MenuController::Instance()) {
        // The title is handed over as the callback of the closing, not started beside it.
        menus->OnForceCloseMenus([] { StartTitleMenu(); });
        return;
    }
    StartTitleMenu();
}

std::uint64_t DB::LogoutCount()
{
    // A caller notes the count when it asks and compares it on the answer: noted 2, now 3 means
    // the session is over.
    auto const* store = Instance();
    return store ? store->logoutCount : 0;
}

void DB::OnReleaseAllDatas()
{
    loginInfo.reset();
    user.reset();
    // An empty version also lets OnRequestAppInfo adopt the one in the next answer.
    masterVersion.clear();
    assetVersion.clear();
    // The three mission lists are part of the tables.
    tables = MasterTables {};
    MasterDataLoader::Clear();
    DataElementUtil::OnReleaseRegistered();
    ResourceLoader::Cleanup();
    // Comes last, after the player, tables, links and remote assets have given up their
    // references.
    platform::assets::Resources::UnloadUnusedAssets();
}

}
