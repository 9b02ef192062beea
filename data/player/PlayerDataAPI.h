#pragma once

#include "data/DataElementUtil.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "net/APIManager.h"
#include "net/APIResponse.h"
#include "net/ErrorDialogHost.h"
#include "net/MissionListRequest.h"
#include "net/PlayerPostRequest.h"
#include "net/SessionCallback.h"
#include "platform/engine/GameService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

// The player-data fetchers: each posts a request that names the logged-in
// player and reads the answer into player records. Each returns a routine for
// the caller to yield (or start on an owner that outlives the asking screen).
//
// The call ends with exactly one of onCompleted or the error path. A success
// always hands over a record: an answer that yields none, or that does not
// read, is a data-parse error through onErrorFunc and, unless that handled
// it, the standard error dialog. With autoSetup the records are linked at
// once, and a link to a master row that is missing fails the answer the same
// way; without it they wait for the login's link pass.
//
// The request itself runs on the request manager; a routine destroyed before
// the answer came calls neither callback (its owner went away), but a failure
// still reaches the standard error dialog.
class PlayerDataAPI {
public:
    using ErrorFunc = Net::ErrorFunc<Net::APIResponse>;
    template<typename T>
    using OnRecord = std::function<void(std::shared_ptr<T>)>;
    template<typename T>
    using OnRecords = std::function<void(std::vector<std::shared_ptr<T>>)>;
    // The older forms hand over none for a failed call.
    template<typename T>
    using OnOlderRecords = std::function<void(std::optional<std::vector<std::shared_ptr<T>>>)>;
    static constexpr float TIMEOUT = Net::APIManager::TIMEOUT;

    // Hands the caller the answer's text.
    static platform::engine::Routine RequestPostPlayerDataJson(Net::APIType apiType, std::function<void(std::string const&)> onCompleted = {},
        ErrorFunc onErrorFunc = {}, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true, bool validation = false);

    // One record T read from the answer.
    template<typename T>
    static platform::engine::Routine RequestPostPlayerInfo(Net::APIType apiType, OnRecord<T> onCompleted, ErrorFunc onErrorFunc = {},
        bool autoSetup = false, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true, bool validation = false)
    {
        return FetchRecords<std::shared_ptr<T>>(apiType, &PlayerPost, &ReadOne<T>, std::move(onCompleted), std::move(onErrorFunc), autoSetup,
            showConnecting, timeout, checkVersion, validation);
    }

    // The answer's array of T (a bare array, or the rows under "ls").
    template<typename T>
    static platform::engine::Routine RequestPostPlayerInfos(Net::APIType apiType, OnRecords<T> onCompleted, ErrorFunc onErrorFunc = {},
        bool autoSetup = false, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true, bool validation = false)
    {
        return FetchRecords<std::vector<std::shared_ptr<T>>>(apiType, &PlayerPost, &ReadArray<T>, std::move(onCompleted), std::move(onErrorFunc),
            autoSetup, showConnecting, timeout, checkVersion, validation);
    }

    // The same rows, read as the game's list form.
    template<typename T>
    static platform::engine::Routine RequestPostPlayerInfoList(Net::APIType apiType, OnRecords<T> onCompleted, ErrorFunc onErrorFunc = {},
        bool autoSetup = false, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true, bool validation = false)
    {
        return FetchRecords<std::vector<std::shared_ptr<T>>>(apiType, &PlayerPost, &ReadList<T>, std::move(onCompleted), std::move(onErrorFunc),
            autoSetup, showConnecting, timeout, checkVersion, validation);
    }

    // T is an answer record; the caller gets the answer as the road read it.
    template<typename T>
    static platform::engine::Routine RequestPostPlayerInfoResponse(Net::APIType apiType, OnRecord<T> onCompleted,
        Net::ErrorFunc<T> onErrorFunc = {}, bool showConnecting = true, float timeout = TIMEOUT, bool checkVersion = true,
        bool validation = false)
    {
        Net::CompletedAction<T> completed = [apiType, onCompleted = std::move(onCompleted), onErrorFunc](Net::PLResponse<T> const& response) {
            if (!response.Data()) {
                FailReading(response, apiType, "no answer record", onErrorFunc);
                return;
            }
            if (onCompleted)
                onCompleted(response.Data());
        };
        return Post<T>(apiType, &PlayerPost, std::move(completed), std::move(onErrorFunc), showConnecting, timeout, checkVersion, validation);
    }

    // The older forms of the fetchers: no answer checks and no error dialog.
    // onCompleted is called once: with the answer, or with none when the
    // call failed or nobody is logged in (the panel is hidden either way);
    // never when a logout ran while the request was out.
    static platform::engine::Routine RequestPlayerDataJson(Net::APIType apiType, bool isShowConnecting = true,
        std::function<void(std::optional<std::string>)> onCompleted = {});
    template<typename T>
    static platform::engine::Routine RequestPlayerInfo(Net::APIType apiType, OnRecord<T> onCompleted, bool isShowConnecting = true,
        bool autoSetup = false)
    {
        auto answered = Net::SessionCallback::Bind(apiType, std::move(onCompleted));
        return RequestPostPlayerInfo<T>(apiType, answered, FailWith(answered, std::shared_ptr<T>()), autoSetup, isShowConnecting, TIMEOUT,
            false, false);
    }
    template<typename T>
    static platform::engine::Routine RequestPlayerInfos(Net::APIType apiType, OnOlderRecords<T> onCompleted, bool isShowConnecting = true,
        bool autoSetup = false)
    {
        auto answered = Net::SessionCallback::Bind(apiType, std::move(onCompleted));
        return RequestPostPlayerInfos<T>(apiType, answered, FailWith(answered, std::optional<std::vector<std::shared_ptr<T>>>()), autoSetup,
            isShowConnecting, TIMEOUT, false, false);
    }
    template<typename T>
    static platform::engine::Routine RequestPlayerInfoList(Net::APIType apiType, OnOlderRecords<T> onCompleted, bool isShowConnecting = true,
        bool autoSetup = false)
    {
        auto answered = Net::SessionCallback::Bind(apiType, std::move(onCompleted));
        return RequestPostPlayerInfoList<T>(apiType, answered, FailWith(answered, std::optional<std::vector<std::shared_ptr<T>>>()),
            autoSetup, isShowConnecting, TIMEOUT, false, false);
    }

    // Only the given missions, on the direct road, read as one mission list.
    static platform::engine::Routine RequestNeedMissionListInfo(std::vector<std::int32_t> midls, OnRecord<MissionListInfo> onCompleted,
        ErrorFunc onErrorFunc = {}, bool showConnecting = true, bool checkVersion = true, bool validation = true, bool autoSetup = true);

    // Also for the operations that read an answer's text again themselves (the login record).
    // Runs `read` over an answer: any exception, and with `linkNow` any link
    // to a missing master row (the data check's flag raised meanwhile), is a
    // failure, named in the result. The flag keeps the value it had.
    static std::optional<std::string> ReadAnswer(std::function<void()> const& read, bool linkNow);
    // A success whose answer could not be read: the same envelope, now a
    // data-parse error without an answer record.
    template<typename T>
    static void FailReading(Net::PLResponse<T> const& response, Net::APIType apiType, std::string const& why,
        Net::ErrorFunc<T> const& onErrorFunc)
    {
        LogUnreadable(apiType, why);
        auto failed = Net::PLResponse<T>::CarryOutcomeOf(response);
        failed.SetError(Net::PLRequestError::DataParseError, why);
        ReportFailure(failed, apiType, onErrorFunc);
    }

private:
    // The older forms' error action: `onCompleted` with `none`, and the
    // failure counted as handled, so no dialog opens.
    template<typename OnCompleted, typename None>
    static ErrorFunc FailWith(OnCompleted onCompleted, None none)
    {
        return [onCompleted = std::move(onCompleted), none = std::move(none)](Net::PLResponse<Net::APIResponse> const&) {
            onCompleted(none);
            return true;
        };
    }

    static Net::PlayerPostRequest PlayerPost(std::uint32_t playerId) { return Net::PlayerPostRequest(playerId); }

    template<typename T>
    static std::shared_ptr<T> ReadOne(std::optional<std::string_view> text, bool autoSetup)
    {
        auto record = DataElementUtil::GetDataElement<T>(text, !autoSetup);
        if (record && autoSetup)
            record->AllSetup();
        return record;
    }
    template<typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> ReadArray(std::optional<std::string_view> text, bool autoSetup)
    {
        return SetUpEach(DataElementUtil::GetDataElements<T>(text, {}, !autoSetup), autoSetup);
    }
    template<typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> ReadList(std::optional<std::string_view> text, bool autoSetup)
    {
        return SetUpEach(DataElementUtil::GetDataElementList<T>(text, {}, !autoSetup), autoSetup);
    }
    template<typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> SetUpEach(std::optional<std::vector<std::shared_ptr<T>>> rows, bool autoSetup)
    {
        if (rows && autoSetup) {
            for (auto const& row : *rows)
                row->AllSetup();
        }
        return rows;
    }

    // The answer's text read by `read`; none read is a data-parse error.
    template<typename Result, typename MakePost, typename Read>
    static platform::engine::Routine FetchRecords(Net::APIType apiType, MakePost makePost, Read read, std::function<void(Result)> onCompleted,
        ErrorFunc onErrorFunc, bool autoSetup, bool showConnecting, float timeout, bool checkVersion, bool validation)
    {
        Net::CompletedAction<Net::APIResponse> completed = [apiType, read, autoSetup, onCompleted = std::move(onCompleted),
                                                               onErrorFunc](Net::PLResponse<Net::APIResponse> const& response) {
            std::optional<std::string_view> text;
            if (response.JsonText())
                text = *response.JsonText();
            auto result = decltype(read(text, autoSetup)) {};
            auto failure = ReadAnswer([&] { result = read(text, autoSetup); }, autoSetup);
            if (!failure && !result)
                failure = "no record in the answer";
            if (failure) {
                FailReading(response, apiType, *failure, onErrorFunc);
                return;
            }
            if (onCompleted)
                onCompleted(std::move(Unwrap(result)));
        };
        return Post<Net::APIResponse>(apiType, std::move(makePost), std::move(completed), std::move(onErrorFunc), showConnecting, timeout,
            checkVersion, validation);
    }

    template<typename T>
    static std::shared_ptr<T>& Unwrap(std::shared_ptr<T>& record)
    {
        return record;
    }
    template<typename T>
    static T& Unwrap(std::optional<T>& rows)
    {
        return *rows;
    }

    // The caller's error action first; unless it handled the failure, the standard error dialog.
    template<typename T>
    static void ReportFailure(Net::PLResponse<T> const& failed, Net::APIType apiType, Net::ErrorFunc<T> const& onErrorFunc)
    {
        if (!(onErrorFunc && onErrorFunc(failed)))
            ApiResultErrorController::OnResultError(nullptr, apiType);
    }
    static void LogUnreadable(Net::APIType apiType, std::string const& why);
    static void HideConnectingPanel(bool showConnecting);

    // Posts the record `makePost` makes for the player on the direct road and waits for its end. The
    // callbacks hold the routine's life weakly, so a cancelled routine calls
    // neither; a manager that goes away mid-request fails the call.
    template<typename T, typename MakePost>
    static platform::engine::Routine Post(Net::APIType apiType, MakePost makePost, Net::CompletedAction<T> onCompleted,
        Net::ErrorFunc<T> onErrorFunc, bool showConnecting, float timeout, bool checkVersion, bool validation)
    {
        auto const playerId = PlayerAPI::PlayerId();
        if (!playerId) {
            PlayerAPI::FailWithoutLogin<T>(apiType, onErrorFunc);
            co_return;
        }
        // True once the road called back; the callbacks see it only while this routine lives.
        auto finished = std::make_shared<bool>(false);
        std::weak_ptr<bool> const waiting = finished;
        platform::engine::Ref<Net::APIManager> const manager(Net::APIManager::Instance());
        Net::CompletedAction<T> completed = [waiting, onCompleted](Net::PLResponse<T> const& response) {
            if (auto state = waiting.lock()) {
                *state = true;
                if (onCompleted)
                    onCompleted(response);
            }
        };
        Net::ErrorFunc<T> errorFunc = [waiting, onErrorFunc](Net::PLResponse<T> const& response) {
            // A failure still shows when the asker is gone: it may end the session.
            auto state = waiting.lock();
            if (!state)
                return false;
            *state = true;
            return onErrorFunc && onErrorFunc(response);
        };
        Net::APIManager::RequestPostAPI<decltype(makePost(*playerId)), T>(apiType, makePost(*playerId), std::move(completed),
            std::move(errorFunc), showConnecting, timeout, checkVersion, validation);
        auto ended = platform::engine::WaitUntilCondition([finished, manager] { return *finished || !manager; });
        co_await ended;
        if (*finished)
            co_return;
        HideConnectingPanel(showConnecting);
        LogUnreadable(apiType, "the request manager went away");
        Net::PLResponse<T> lost;
        lost.SetAPINumber(static_cast<std::int32_t>(apiType));
        lost.SetError(Net::PLRequestError::Request, "the request manager went away");
        ReportFailure(lost, apiType, onErrorFunc);
    }
};

}
