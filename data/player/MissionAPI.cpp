#include "data/player/MissionAPI.h"

#include "data/AnswerReread.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "net/MissionListRequest.h"

namespace Brenmar::Data {

using Net::APIType;

void MissionAPI::RequestNeedMissionListInfo(std::vector<std::int32_t> midls, std::function<void(std::shared_ptr<MissionListInfo>)> onCompleted,
    Net::ErrorFunc<Net::APIResponse> onErrorFunc, bool showConnecting, bool checkVersion, bool validation, bool autoSetup)
{
    auto const playerId = PlayerAPI::PlayerId();
    if (!playerId) {
        Net::PLResponse<Net::APIResponse> notSent;
        notSent.SetAPINumber(static_cast<std::int32_t>(APIType::MissionList));
        notSent.SetError(Net::PLRequestError::Request, "no login record");
        AnswerReread::Fail(notSent, APIType::MissionList, onErrorFunc, "no login record; nothing sent");
        return;
    }
    Net::CompletedAction<Net::APIResponse> reread = [onCompleted = std::move(onCompleted), onErrorFunc, autoSetup](
                                                        Net::PLResponse<Net::APIResponse> const& response) {
        auto missions = AnswerReread::Record<MissionListInfo>(response, APIType::MissionList, onErrorFunc, !autoSetup);
        if (!missions)
            return;
        if (autoSetup) {
            std::string why;
            try {
                missions->LazySetup();
            } catch (std::exception const& error) {
                why = error.what();
            }
            if (!why.empty()) {
                AnswerReread::Fail(response, APIType::MissionList, onErrorFunc, why);
                return;
            }
        }
        if (onCompleted)
            onCompleted(std::move(missions));
    };
    Net::APIManager::RequestPostAPI<Net::MissionListRequest, Net::APIResponse>(APIType::MissionList,
        Net::MissionListRequest(*playerId, std::move(midls)), std::move(reread), std::move(onErrorFunc), showConnecting,
        Net::APIManager::TIMEOUT, checkVersion, validation);
}

}
