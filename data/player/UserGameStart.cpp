#include "data/player/User.h"

#include "data/AnswerReread.h"
#include "data/DB.h"
#include "data/master/SkillRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "net/APIManager.h"
#include "net/PlayerPostRequest.h"
#include "ui/MenuController.h"

#include <algorithm>
#include <unordered_set>

namespace Brenmar::Data {

namespace {

using Net::APIType;

// One player request of the game-start load: `readAndKeep` reads the
// answer's records (set up and registered for the link pass) and keeps them;
// false when the text yields none.
platform::engine::Routine Fetch(APIType apiType, std::function<bool(std::string_view)> readAndKeep, Net::ErrorFunc<Net::APIResponse> onErrorFunc)
{
    auto const playerId = PlayerAPI::PlayerId();
    auto* manager = Net::APIManager::Instance();
    if (!playerId || !manager) {
        Net::PLResponse<Net::APIResponse> notSent;
        notSent.SetAPINumber(static_cast<std::int32_t>(apiType));
        notSent.SetError(Net::PLRequestError::Request, "no login record");
        AnswerReread::Fail(notSent, apiType, onErrorFunc, "no login record or request manager; nothing sent");
        co_return;
    }
    Net::CompletedAction<Net::APIResponse> completed = [apiType, readAndKeep, onErrorFunc](Net::PLResponse<Net::APIResponse> const& response) {
        std::string why = "no record";
        try {
            if (response.JsonText() && readAndKeep(*response.JsonText()))
                return;
        } catch (std::exception const& error) {
            why = error.what();
        }
        AnswerReread::Fail(response, apiType, onErrorFunc, "the answer's records do not read: " + why);
    };
    auto request = manager->PostRequest<Net::PlayerPostRequest, Net::APIResponse>(apiType, Net::PlayerPostRequest(*playerId),
        std::move(completed), std::move(onErrorFunc), Net::APIManager::TIMEOUT, true, true);
    co_await request;
}

template<typename T>
platform::engine::Routine FetchOne(APIType apiType, std::function<void(std::shared_ptr<T>)> keep, Net::ErrorFunc<Net::APIResponse> onErrorFunc)
{
    return Fetch(
        apiType,
        [keep = std::move(keep)](std::string_view text) {
            auto record = DataElementUtil::GetDataElement<T>(text);
            if (!record)
                return false;
            keep(std::move(record));
            return true;
        },
        std::move(onErrorFunc));
}

template<typename T>
platform::engine::Routine FetchList(APIType apiType, std::function<void(InfoList<T>)> keep, Net::ErrorFunc<Net::APIResponse> onErrorFunc)
{
    return Fetch(
        apiType,
        [keep = std::move(keep)](std::string_view text) {
            auto rows = DataElementUtil::GetDataElementList<T>(text);
            if (!rows)
                return false;
            keep(std::move(*rows));
            return true;
        },
        std::move(onErrorFunc));
}

}

platform::engine::Routine User::LoadGameStartAPIs(std::function<void()> onLoaded, std::function<bool()> onErrorFunc, bool isShowProgress)
{
    InitializeLoadCompleted = false;
    auto failed = std::make_shared<bool>(false);
    Net::ErrorFunc<Net::APIResponse> errorFunc = [failed, onErrorFunc](Net::PLResponse<Net::APIResponse> const&) {
        *failed = true;
        return onErrorFunc ? onErrorFunc() : false;
    };
    auto* self = this;
    std::vector<platform::engine::Routine> setupRequestAPIs;
    setupRequestAPIs.push_back(FetchOne<Data::UserInfo>(APIType::UserInfo, [self](auto record) { self->UserInfo = std::move(record); }, errorFunc));
    setupRequestAPIs.push_back(
        FetchOne<Data::MissionListInfo>(APIType::MissionList, [self](auto record) { self->MissionListInfo = std::move(record); }, errorFunc));
    setupRequestAPIs.push_back(
        FetchOne<Data::WardaneInfo>(APIType::WardaneInfo, [self](auto record) { self->WardaneInfo = std::move(record); }, errorFunc));
    setupRequestAPIs.push_back(FetchList<UnitInfo>(APIType::UnitList, [self](auto rows) { self->UnitInfoList = std::move(rows); }, errorFunc));
    setupRequestAPIs.push_back(FetchList<ItemInfo>(APIType::ItemList, [self](auto rows) { self->ItemInfoList = std::move(rows); }, errorFunc));
    setupRequestAPIs.push_back(FetchList<DeckInfo>(APIType::DeckList, [self](auto rows) { self->DeckInfos = std::move(rows); }, errorFunc));
    setupRequestAPIs.push_back(FetchList<EquipInfo>(APIType::EquipList, [self](auto rows) { self->EquipInfoList = std::move(rows); }, errorFunc));
    setupRequestAPIs.push_back(FetchList<SkillInfo>(
        APIType::SkillList, [self](auto rows) { self->SkillInfoList = KeepRankedSkills(std::move(rows)); }, errorFunc));

    int const steps = static_cast<int>(setupRequestAPIs.size());
    if (isShowProgress)
        Menu::MenuController::ShowProgress(steps - 1, 0);
    for (auto& request : setupRequestAPIs) {
        co_await request;
        if (*failed)
            co_return;
        if (isShowProgress)
            Menu::MenuController::AddConnectingProgress(1);
    }
    InitializeLoadCompleted = true;
    if (onLoaded)
        onLoaded();
}

InfoList<SkillInfo> User::KeepRankedSkills(InfoList<SkillInfo> skills)
{
    std::unordered_set<std::int32_t> ranked;
    for (auto const& rank : DB::SkillRankDatas()) {
        if (rank)
            ranked.insert(rank->SkillId());
    }
    std::erase_if(skills, [&](auto const& skill) { return !skill || !ranked.contains(skill->SkillId()); });
    return skills;
}

}
