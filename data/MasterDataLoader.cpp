/*
 * Downloads the master tables one at a time and keeps each answer in its own slot. OnCreate builds
 * the slots in request order, OnLoadMasters starts the routine on the scene's loader, and
 * LoadMasters fills the slots until one fails. The completed flag rises only after the last valid
 * answer, and the static readers find the loader through Instance.
 */
#include "data/MasterDataLoader.h"

#include "net/APIManager.h"
#include "platform/core/Log.h"
#include "ui/MenuController.h"

using Brenmar::Net::APIType;

std::array<APIType, 28> const& MasterDataLoader::RequestOrder()
{
    // SalesCostMst (19) and SectionBonusMst (23) are not downloaded.
    static constexpr std::array<APIType, 28> order {
        APIType::ChapterMst, APIType::SectionMst, APIType::WaveMst, APIType::EnemyMst, APIType::EnemyRankMst, APIType::UnitMst,
        APIType::UnitRankMst, APIType::SkillMst, APIType::SkillRankMst, APIType::SpecialAbilityMst, APIType::WardaneRankMst,
        APIType::EnhanceMst, APIType::RankMst, APIType::EquipmentMst, APIType::EquipmentRankMst, APIType::ItemMst,
        APIType::TreasureBoxMst, APIType::TreasureDropMst, APIType::ProductMst, APIType::SalesMst, APIType::MissionMst,
        APIType::FavoriteIconMst, APIType::RewardMst, APIType::PlayerRankMst, APIType::RaidMst, APIType::ChapterGroupMst,
        APIType::CostumeMst, APIType::VoiceMst,
    };
    return order;
}

// The view points into the held answer, so it must not be kept past the next LoadMaster, which
// drops that answer.
std::optional<std::string_view> MasterDataLoader::APIMasterResponseInfo::JsonText() const
{
    if (!Response || !Response->JsonText())
        return std::nullopt;
    return std::string_view(*Response->JsonText());
}

bool MasterDataLoader::APIMasterResponseInfo::IsValid() const
{
    return Response && !Response->IsError();
}

platform::engine::Routine MasterDataLoader::APIMasterResponseInfo::LoadMaster(ErrorFunc onErrorFunc)
{
    // Dropped before the request, so an answer from an earlier login cannot pass for this one.
    Response.reset();
    // The callbacks keep this address across the wait, so the slot vector must not be rebuilt or
    // resized during a download.
    auto* self = this;
    // Named before it is awaited (see Routine.h).
    auto request = Brenmar::Net::APIManager::RequestMaster(
        ApiType, [self](Brenmar::Net::PLResponse<Brenmar::Net::APIMasterResponse> const& response) { self->Response = response; },
        [self, onErrorFunc](Brenmar::Net::PLResponse<Brenmar::Net::APIMasterResponse> const&) {
            self->Response.reset();
            return onErrorFunc ? onErrorFunc() : false;
        });
    co_await request;
}

void MasterDataLoader::OnCreate()
{
    SingletonSceneBehaviour::OnCreate();
    apiMasterResponseInfos.clear();
    for (auto type : RequestOrder())
        apiMasterResponseInfos.emplace_back(type);
}

bool MasterDataLoader::LoadCompleted()
{
    auto const* loader = Instance();
    return loader && loader->m_loadCompleted;
}

void MasterDataLoader::OnLoadMasters(std::function<void()> onLoaded, ErrorFunc onErrorFunc)
{
    auto* loader = Instance();
    if (!loader || !loader->IsActiveAndEnabled()) {
        platform::Log::Error("MasterDataLoader: no loader runs the download");
        if (onErrorFunc)
            onErrorFunc();
        return;
    }
    // The callbacks are moved into the routine's by-value parameters, so they outlive this call.
    loader->StartRoutine(LoadMasters(std::move(onLoaded), std::move(onErrorFunc)));
}

platform::engine::Routine MasterDataLoader::LoadMasters(std::function<void()> onLoaded, ErrorFunc onErrorFunc)
{
    auto* loader = Instance();
    if (!loader)
        co_return;
    loader->m_loadCompleted = false;
    for (auto& info : loader->apiMasterResponseInfos) {
        // Copied, not moved, because the tables still to come need the same error callback.
        auto table = info.LoadMaster(onErrorFunc);
        co_await table;
        // LoadMaster reports failure only through its slot; leaving here keeps the completed flag
        // false.
        if (!info.IsValid())
            co_return;
        Brenmar::Menu::MenuController::AddConnectingProgress(1);
    }
    // Set before the callback, so onLoaded already sees LoadCompleted as true.
    loader->m_loadCompleted = true;
    if (onLoaded)
        onLoaded();
}

// Does not look at the completed flag: during a repeated download, tables not yet reached still
// give their earlier text.
std::optional<std::string_view> MasterDataLoader::GetJsonText(APIType type)
{
    auto const* loader = Instance();
    if (!loader)
        return std::nullopt;
    for (auto const& info : loader->apiMasterResponseInfos) {
        if (info.ApiType == type)
            return info.JsonText();
    }
    return std::nullopt;
}

void MasterDataLoader::Clear()
{
    if (auto* loader = Instance())
        loader->m_loadCompleted = false;
}
