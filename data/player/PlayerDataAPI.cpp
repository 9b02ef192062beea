/*
 * Fetches a player's answer as raw JSON text or as a chosen set of missions, and holds the steps
 * that decide whether an answer could be read. The fetches hand their callbacks to the header's
 * Post, which sends the request and waits for its end. FetchRecords runs its reader inside
 * ReadAnswer, which turns exceptions and missing master rows into one failure text. The load-error
 * flag used there is shared with the login, so its earlier value has to survive a linked read.
 */
#include "data/player/PlayerDataAPI.h"

#include "foundation/DataLoadCheck.h"
#include "platform/core/Log.h"

#include <exception>

namespace Brenmar::Data {

platform::engine::Routine PlayerDataAPI::RequestPostPlayerDataJson(Net::APIType apiType, std::function<void(std::string const&)> onCompleted,
    ErrorFunc onErrorFunc, bool showConnecting, float timeout, bool checkVersion, bool validation)
{
    // onErrorFunc is copied here and moved only into Post below, because both need it: this
    // callback turns a success without text into a failure, while Post passes on the failures of
    // the request itself.
    Net::CompletedAction<Net::APIResponse> completed = [apiType, onCompleted = std::move(onCompleted), onErrorFunc](
                                                           Net::PLResponse<Net::APIResponse> const& response) {
        if (!response.JsonText()) {
            FailReading(response, apiType, "no answer text", onErrorFunc);
            return;
        }
        if (onCompleted)
            onCompleted(*response.JsonText());
    };
    return Post<Net::APIResponse>(apiType, &PlayerPost, std::move(completed), std::move(onErrorFunc), showConnecting, timeout, checkVersion, validation);
}

platform::engine::Routine PlayerDataAPI::RequestPlayerDataJson(Net::APIType apiType, bool isShowConnecting,
    std::function<void(std::optional<std::string>)> onCompleted)
{
    auto answered = Net::SessionCallback::Bind(apiType, std::move(onCompleted));
    std::function<void(std::string const&)> text = [answered](std::string const& json) { answered(std::optional<std::string>(json)); };
    // The last two arguments switch off the version check and the answer's validation, so an
    // answer from an old version still reaches the caller as text.
    return RequestPostPlayerDataJson(apiType, std::move(text), FailWith(answered, std::optional<std::string>()), isShowConnecting, TIMEOUT, false,
        false);
}

platform::engine::Routine PlayerDataAPI::RequestNeedMissionListInfo(std::vector<std::int32_t> midls, OnRecord<MissionListInfo> onCompleted,
    ErrorFunc onErrorFunc, bool showConnecting, bool checkVersion, bool validation, bool autoSetup)
{
    auto makePost = [midls = std::move(midls)](std::uint32_t playerId) { return Net::MissionListRequest{ playerId, midls }; };
    return FetchRecords<std::shared_ptr<MissionListInfo>>(Net::APIType::MissionList, std::move(makePost), &ReadOne<MissionListInfo>,
        std::move(onCompleted), std::move(onErrorFunc), autoSetup, showConnecting, TIMEOUT, checkVersion, validation);
}

std::optional<std::string> PlayerDataAPI::ReadAnswer(std::function<void()> const& read, bool linkNow)
{
    // During the login the link pass comes later and the flag is the login's
    // verdict; linking now, the flag only tells this answer's fate.
    bool const failedBefore = DataLoadCheck::IsLoadDataError();
    if (linkNow)
        DataLoadCheck::ClearLoadDataError();
    std::optional<std::string> failure;
    try {
        read();
    } catch (std::exception const& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown error";
    }
    if (linkNow) {
        // An exception's own text wins; the flag is consulted only when the read itself went
        // through.
        if (!failure && DataLoadCheck::IsLoadDataError())
            failure = "a record names a master row that is missing";
        // Reached after an exception too, since both catch blocks fall through. With the flag
        // raised before and a good answer, the flag ends raised while the result is still no
        // failure.
        if (failedBefore)
            DataLoadCheck::SetLoadDataError();
        else
            DataLoadCheck::ClearLoadDataError();
    }
    return failure;
}

void PlayerDataAPI::LogUnreadable(Net::APIType apiType, std::string const& why)
{
    // Names the API and the fault, never the answer: it is the player's data.
    platform::Log::Warning("PlayerDataAPI: API " + std::to_string(static_cast<std::int32_t>(apiType)) + " failed: " + why);
}

void PlayerDataAPI::HideConnectingPanel(bool showConnecting)
{
    if (showConnecting)
        platform::engine::InstalledOrNone<ErrorDialogHost>().HideConnectingPanel();
}

}
