/*
 * Fetches mission records by id and delivers them as a MissionListInfo. The request is typed as a
 * plain APIResponse, and its completion reads the answer's JSON text a second time as the mission
 * list. Only a list that was read without failure reaches onCompleted; other outcomes of that
 * reading go to FailReading along with the caller's error callback.
 */
#include "data/player/MissionAPI.h"

#include "data/DataElementUtil.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/PlayerDataAPI.h"
#include "net/MissionListRequest.h"

namespace Brenmar::Data {

using Net::APIType;

void MissionAPI::RequestNeedMissionListInfo(std::vector<std::int32_t> midls, std::function<void(std::shared_ptr<MissionListInfo>)> onCompleted,
    Net::ErrorFunc<Net::APIResponse> onErrorFunc, bool showConnecting, bool checkVersion, bool validation, bool autoSetup)
{
    auto const playerId = PlayerAPI::PlayerId();
    if (!playerId) {
        PlayerAPI::FailWithoutLogin(APIType::MissionList, onErrorFunc);
        return;
    }
    // onErrorFunc is captured by copy, because the original is still needed for the request itself
    // and is moved into it below.
    Net::CompletedAction<Net::APIResponse> reread = [onCompleted = std::move(onCompleted), onErrorFunc, autoSetup](
                                                        Net::PLResponse<Net::APIResponse> const& response) {
        std::shared_ptr<MissionListInfo> missions;
        auto failure = PlayerDataAPI::ReadAnswer(
            [&] {
                // The flag is the inverse of autoSetup: the list is either registered for the link
                // pass or linked right here, not both.
                if (auto const& text = response.JsonText())
                    missions = DataElementUtil::GetDataElement<MissionListInfo>(std::string_view(*text), !autoSetup);
                if (missions && autoSetup)
                    missions->LazySetup();
            },
            autoSetup);
        // An answer without JSON text leaves the list null without any reading error, so it is
        // turned into a failure here.
        if (!failure && !missions)
            failure = "no mission list in the answer";
        if (failure) {
            PlayerDataAPI::FailReading(response, APIType::MissionList, *failure, onErrorFunc);
            return;
        }
        if (onCompleted)
            onCompleted(std::move(missions));
    };
    Net::APIManager::RequestPostAPI<Net::MissionListRequest, Net::APIResponse>(APIType::MissionList,
        Net::MissionListRequest(*playerId, std::move(midls)), std::move(reread), std::move(onErrorFunc), showConnecting,
        Net::APIManager::TIMEOUT, checkVersion, validation);
}

}
