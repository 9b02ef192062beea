/*
 * Runs the login's bulk load as one coroutine: it queues one request per record or list, awaits
 * them in order and lets each write its answer straight into this User's fields. A flag shared
 * with the error callback tells the loop to stop. Skills pass through KeepRankedSkills before they
 * are stored, so the skill rank rows must already be in DB when that answer arrives.
 */
#include "data/player/User.h"

#include "data/DB.h"
#include "data/master/SkillRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/PlayerDataAPI.h"
#include "data/player/ShopInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "ui/MenuController.h"

#include <unordered_set>

namespace Brenmar::Data {

// The answer callbacks hold this User by pointer or by reference to its fields, so it must stay
// alive until the routine ends. Fields filled before a failure keep their new values;
// InitializeLoadCompleted tells a full load from a partial one.
platform::engine::Routine User::LoadGameStartAPIs(std::function<void()> onLoaded, std::function<bool()> onErrorFunc, bool isShowProgress)
{
    using Net::APIType;
    InitializeLoadCompleted = false;
    // Shared because std::function copies the callback: each copy then sets the same flag that the
    // loop reads.
    auto failed = std::make_shared<bool>(false);
    PlayerDataAPI::ErrorFunc errorFunc = [failed, onErrorFunc](Net::PLResponse<Net::APIResponse> const&) {
        *failed = true;
        return onErrorFunc ? onErrorFunc() : false;
    };
    // Linked later by the login's link pass; no panel; every answer check.
    auto one = [&errorFunc]<typename T>(APIType apiType, std::shared_ptr<T>& into) {
        return PlayerDataAPI::RequestPostPlayerInfo<T>(apiType, [&into](std::shared_ptr<T> record) { into = std::move(record); }, errorFunc,
            false, false, PlayerDataAPI::TIMEOUT, true, true);
    };
    auto list = [&errorFunc]<typename T>(APIType apiType, InfoList<T>& into) {
        return PlayerDataAPI::RequestPostPlayerInfoList<T>(apiType, [&into](InfoList<T> rows) { into = std::move(rows); }, errorFunc, false,
            false, PlayerDataAPI::TIMEOUT, true, true);
    };
    std::vector<platform::engine::Routine> setupRequestAPIs;
    setupRequestAPIs.push_back(one(APIType::UserInfo, UserInfo));
    setupRequestAPIs.push_back(one(APIType::MissionList, MissionListInfo));
    setupRequestAPIs.push_back(one(APIType::WardaneInfo, WardaneInfo));
    setupRequestAPIs.push_back(list(APIType::UnitList, UnitInfoList));
    setupRequestAPIs.push_back(list(APIType::ItemList, ItemInfoList));
    setupRequestAPIs.push_back(PlayerDataAPI::RequestPostPlayerInfos<DeckInfo>(APIType::DeckList,
        [this](InfoList<DeckInfo> rows) { DeckInfos = std::move(rows); }, errorFunc, false, false, PlayerDataAPI::TIMEOUT, true, true));
    setupRequestAPIs.push_back(list(APIType::EquipList, EquipInfoList));
    setupRequestAPIs.push_back(PlayerDataAPI::RequestPostPlayerInfoList<SkillInfo>(APIType::SkillList,
        [this](InfoList<SkillInfo> rows) { SkillInfoList = KeepRankedSkills(std::move(rows)); }, errorFunc, false, false,
        PlayerDataAPI::TIMEOUT, true, true));
    setupRequestAPIs.push_back(list(APIType::TreasureBoxList, TreasureBoxInfoList));
    setupRequestAPIs.push_back(list(APIType::FavoriteIconList, FavoriteIconInfoList));
    setupRequestAPIs.push_back(list(APIType::ShopList, ShopInfoList));

    // The number follows the list, so adding a request needs no change here: the eleven above give
    // 10.
    if (isShowProgress)
        Menu::MenuController::ShowProgress(static_cast<int>(setupRequestAPIs.size()) - 1, 0);
    for (auto& request : setupRequestAPIs) {
        co_await request;
        // The await hands back nothing that is checked, so a failure shows only through this flag.
        if (*failed)
            co_return;
        if (isShowProgress)
            Menu::MenuController::AddConnectingProgress(1);
    }
    // Set before onLoaded, so the callback already sees a finished load.
    InitializeLoadCompleted = true;
    if (onLoaded)
        onLoaded();
}

InfoList<SkillInfo> User::KeepRankedSkills(InfoList<SkillInfo> skills)
{
    // A skill can have several rank rows; the set folds them into ids. Rows for skills 1, 1 and 2
    // turn the list 1, 3, 2 into 1, 2, order kept. Without rank rows the result is empty.
    std::unordered_set<std::int32_t> ranked;
    for (auto const& rank : DB::SkillRankDatas()) {
        if (rank)
            ranked.insert(rank->SkillId());
    }
    std::erase_if(skills, [&](auto const& skill) { return !skill || !ranked.contains(skill->SkillId()); });
    return skills;
}

}
