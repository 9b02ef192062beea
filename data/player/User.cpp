/*
 * Holds one player's records and answers questions about them: look-ups, counts, sorted lists and
 * the merging of server answers. Record look-ups share one linear search that skips null entries.
 * Merges change a held card or item in place, so pointers handed out earlier see the new values,
 * and a card, item or icon not yet held is set up before it is appended. Figures kept in UserInfo
 * read as 0, false or null while there is none. The chosen deck lives in the preference store, not
 * among the records.
 */
#include "data/player/User.h"

#include "data/DB.h"
#include "data/master/CostumeData.h"
#include "data/master/EquipData.h"
#include "data/master/ItemConstId.h"
#include "data/master/ItemData.h"
#include "data/master/MissionData.h"
#include "data/master/ProductData.h"
#include "data/master/RankData.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MissionListInfo.h"
#include "data/player/ProductInfo.h"
#include "data/player/ShopInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/UserInfo.h"
#include "data/player/WardaneInfo.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace Brenmar::Data {

namespace {

// Returns the first match in list order, so the earliest record wins when several fit. Null
// entries are passed over before the key is called, which lets each key take a reference.
template<typename T, typename Key>
std::shared_ptr<T> First(InfoList<T> const& list, Key key)
{
    for (auto const& record : list) {
        if (record && key(*record))
            return record;
    }
    return nullptr;
}

// Found by transaction id: take count and rank; otherwise set up and append.
template<typename T>
void MergeCards(InfoList<T>& owned, InfoArray<T> const& infos)
{
    // An absent array leaves the list as it is.
    if (!infos)
        return;
    for (auto const& info : *infos) {
        if (!info)
            continue;
        auto const tid = info->TransactionId();
        if (auto held = First(owned, [tid](T const& record) { return record.TransactionId() == tid; })) {
            // The values replace the held ones and are not added: 3 held and 5 in the answer give
            // 5. The object itself stays, so others holding it see the change.
            held->cnt = info->cnt;
            held->rk = info->rk;
            continue;
        }
        info->AllSetup();
        // The answer's own object goes into the list, not a copy. As the list is searched anew for
        // each entry, a second entry with the same id updates this one instead of being appended.
        owned.push_back(info);
    }
}

template<typename T>
void MergeMissions(std::vector<std::shared_ptr<T>> const& held, InfoArray<T> const& infos)
{
    if (!infos)
        return;
    for (auto const& info : *infos) {
        if (!info)
            continue;
        auto const mid = info->mid;
        // A mission id that is not held is ignored, never appended. The list passed in is a vector
        // of shared pointers, so Update reaches the mission objects themselves even when the
        // vector is a temporary.
        if (auto record = First(held, [mid](T const& m) { return m.mid == mid; }))
            record->Update(*info);
    }
}

// Achieved-unreceived first, then unreceived before received, then master sort; stable.
template<typename T>
std::vector<std::shared_ptr<T>> SortMissions(std::vector<std::shared_ptr<T>> list)
{
    auto key = [](std::shared_ptr<T> const& m) {
        auto const sort = m && m->MissionData() ? m->MissionData()->Sort() : 0;
        // Compared from left to right, smaller first. An achieved mission with sort 90 gives (0,
        // 0, 90) and precedes an unachieved one with sort 1, which gives (1, 0, 1). A null entry
        // gives (1, 0, 0) and so ranks among the unachieved.
        return std::tuple(m && m->IsAchived() ? 0 : 1, m && m->IsReceived() ? 1 : 0, sort);
    };
    std::stable_sort(list.begin(), list.end(), [&](auto const& a, auto const& b) { return key(a) < key(b); });
    return list;
}

// The running game's preference store; none without an engine.
platform::storage::PreferenceStore* Preferences() { return platform::engine::GameService<platform::storage::PreferenceStore>(); }

}

std::optional<std::int32_t> User::CurrentDeckIndex() const
{
    // Must come before the clamp: an empty list would make the upper bound -1, below the lower
    // one, which std::clamp does not allow.
    if (DeckInfos.empty())
        return std::nullopt;
    auto const* preferences = Preferences();
    auto const stored = preferences ? preferences->GetInt(DeckIndexKey, 0) : 0;
    // The number of decks may have changed since the index was stored. With 3 decks a stored 4
    // becomes 2 and a stored -1 becomes 0.
    return std::clamp<std::int32_t>(stored, 0, static_cast<std::int32_t>(DeckInfos.size()) - 1);
}

void User::UpdateCurrentDeckIndex(std::int32_t deckIndex)
{
    // With no decks there is no range to clamp into; the first deck is the one to come.
    auto const top = std::max<std::int32_t>(0, static_cast<std::int32_t>(DeckInfos.size()) - 1);
    if (auto* preferences = Preferences())
        preferences->SetInt(DeckIndexKey, std::clamp<std::int32_t>(deckIndex, 0, top));
    else
        platform::Log::Warning("User: no running game keeps the deck index");
}

std::shared_ptr<DeckInfo> User::GetCurrentDeckInfo() const
{
    auto const index = CurrentDeckIndex();
    // The index is already clamped to the list, so the subscript needs no check of its own; no
    // decks means no index and a null result.
    return index ? DeckInfos[static_cast<std::size_t>(*index)] : nullptr;
}

std::shared_ptr<DeckInfo> User::GetDeckInfo(std::int32_t number) const
{
    // Goes by the deck's own number, not by its position in the list as the current index does.
    return First(DeckInfos, [number](DeckInfo const& deck) { return deck.no == number; });
}

std::optional<std::vector<std::shared_ptr<UnitInfo>>> User::GetCurrentDeckUnitInfos() const
{
    auto const deck = GetCurrentDeckInfo();
    // An empty optional means there is no current deck, which differs from a deck whose slots are
    // empty.
    if (!deck)
        return std::nullopt;
    auto const units = deck->GetUnitInfos();
    return std::vector<std::shared_ptr<UnitInfo>>(units.begin(), units.end());
}

std::vector<std::shared_ptr<UnitRankData>> User::GetCurrentDeckUnitRankDatas() const
{
    std::vector<std::shared_ptr<UnitRankData>> rows;
    if (auto const units = GetCurrentDeckUnitInfos()) {
        for (auto const& unit : *units) {
            // Empty slots are dropped, so a position in the result is not a deck slot. A unit
            // without a rank row still adds a null, which the caller has to expect.
            if (unit)
                rows.push_back(unit->GetUnitRankData());
        }
    }
    return rows;
}

std::shared_ptr<UnitInfo> User::GetUnitInfo(TransactionId id) const
{
    // The id names one record, while the overloads taking a master return the first record of that
    // kind.
    return First(UnitInfoList, [id](UnitInfo const& r) { return r.tuid == id.value; });
}
std::shared_ptr<EquipInfo> User::GetEquipInfo(TransactionId id) const
{
    return First(EquipInfoList, [id](EquipInfo const& r) { return r.twid == id.value; });
}
std::shared_ptr<SkillInfo> User::GetSkillInfo(TransactionId id) const
{
    return First(SkillInfoList, [id](SkillInfo const& r) { return r.tsid == id.value; });
}
std::shared_ptr<TreasureBoxInfo> User::GetTreasureBoxInfo(TransactionId id) const
{
    return First(TreasureBoxInfoList, [id](TreasureBoxInfo const& r) { return r.ttid == id.value; });
}
std::shared_ptr<FavoriteIconInfo> User::GetFavoriteIconInfo(TransactionId id) const
{
    return First(FavoriteIconInfoList, [id](FavoriteIconInfo const& r) { return r.tiid == id.value; });
}
std::shared_ptr<UnitInfo> User::GetUnitInfo(UnitData const& master) const
{
    // Should several records share the master, the one earliest in the list is returned.
    return First(UnitInfoList, [&](UnitInfo const& r) { return r.uid == master.unit_id; });
}
std::shared_ptr<EquipInfo> User::GetEquipInfo(EquipData const& master) const
{
    return First(EquipInfoList, [&](EquipInfo const& r) { return r.wid == master.equip_id; });
}
std::shared_ptr<SkillInfo> User::GetSkillInfo(SkillData const& master) const
{
    return First(SkillInfoList, [&](SkillInfo const& r) { return r.sid == master.skill_id; });
}
std::shared_ptr<ItemInfo> User::GetItemInfo(ItemData const& master) const { return GetItemInfo(master.item_id); }
std::shared_ptr<ItemInfo> User::GetItemInfo(std::int32_t itemId) const
{
    return First(ItemInfoList, [itemId](ItemInfo const& r) { return r.iid == itemId; });
}

std::int32_t User::GetUnitCount(TransactionId id) const
{
    auto const r = GetUnitInfo(id);
    return r ? r->cnt : 0;
}
std::int32_t User::GetSkillCount(TransactionId id) const
{
    auto const r = GetSkillInfo(id);
    return r ? r->cnt : 0;
}
std::int32_t User::GetEquipCount(TransactionId id) const
{
    auto const r = GetEquipInfo(id);
    return r ? r->Count() : 0;
}
std::int32_t User::GetItemCount(std::int32_t itemId) const
{
    auto const r = GetItemInfo(itemId);
    return r ? r->cnt : 0;
}
std::int32_t User::GetItemCount(ItemData const& master) const { return GetItemCount(master.item_id); }
std::int32_t User::GetPaidGemCount() const { return UserInfo ? UserInfo->paid_pt : 0; }
std::int32_t User::GetFreeGemCount() const { return UserInfo ? UserInfo->free_pt : 0; }
std::int32_t User::GetEnahceMaterialCount() const { return UserInfo ? UserInfo->staitem : 0; }
// Recycle points are kept as an ordinary item record, so a player without that record has 0.
std::int32_t User::GetReyclePointCount() const { return GetItemCount(static_cast<std::int32_t>(ItemConstId::RecyclePoint)); }

std::int32_t User::GetRewardCount(RewardType type, std::int32_t id) const
{
    switch (type) {
    // Cards are found by master id here, and the count is that of the first matching record, not a
    // sum over several.
    case RewardType::Unit: {
        auto r = First(UnitInfoList, [id](UnitInfo const& u) { return u.uid == id; });
        return r ? r->cnt : 0;
    }
    case RewardType::Skill: {
        auto r = First(SkillInfoList, [id](SkillInfo const& s) { return s.sid == id; });
        return r ? r->cnt : 0;
    }
    case RewardType::Equip: {
        auto r = First(EquipInfoList, [id](EquipInfo const& e) { return e.wid == id; });
        return r ? r->cnt : 0;
    }
    case RewardType::Item: return GetItemCount(id);
    // The id plays no part for gems and enhancement material, which have one total each.
    case RewardType::FreeChargeItem: return GetGemCount();
    case RewardType::EnhanceMaterial: return GetEnahceMaterialCount();
    default: return 0;
    }
}

// Without UserInfo the answer is false even for a cost of 0.
bool User::HasStamina(std::int32_t cost) const { return UserInfo && UserInfo->st >= cost; }
bool User::HasRaidStamina(std::int32_t cost) const { return UserInfo && UserInfo->rdst >= cost; }
bool User::IsTutorialEnd(TutorialId id) const { return UserInfo && UserInfo->tutorial >= static_cast<std::int32_t>(id); }
// Strictly greater: progress 98 is not yet the end and 99 is, whereas the overload above accepts
// progress equal to the id.
bool User::IsTutorialEnd() const { return UserInfo && UserInfo->tutorial > 98; }
std::int32_t User::HomeMenuCostumeId() const { return UserInfo ? UserInfo->hm_cosid : 0; }
std::shared_ptr<CostumeData> User::HomeMenuCostumeData() const { return UserInfo ? UserInfo->HomeMenuCostumeData() : nullptr; }
std::shared_ptr<RankData> User::GetRankData() const { return UserInfo ? DB::GetRankData(UserInfo->rk) : nullptr; }

std::shared_ptr<WardaneRankData> User::GetWardaneRankData() const
{
    if (!UserInfo)
        return nullptr;
    // The same player rank that GetRankData uses, here matched against rank_id row by row.
    auto const rank = UserInfo->rk;
    for (auto const& row : DB::WardaneRankDatas()) {
        if (row && row->rank_id == rank)
            return row;
    }
    return nullptr;
}

std::vector<std::shared_ptr<CostumeData>> User::GetCostumeDatasFromItemInfos() const
{
    std::vector<std::shared_ptr<CostumeData>> costumes;
    for (auto const& item : ItemInfoList) {
        // The conditional yields a temporary pointer, which the const reference keeps alive for
        // the rest of the loop body.
        auto const& master = item ? item->ItemData() : nullptr;
        // Items whose costume master is missing are left out, so the comparison below can
        // dereference both sides.
        if (master && master->ItemType() == ItemTypes::Costume && master->CostumeData())
            costumes.push_back(master->CostumeData());
    }
    // Highest SortNo first; costumes with the same number keep the order of the item list.
    std::stable_sort(costumes.begin(), costumes.end(), [](auto const& a, auto const& b) { return a->SortNo() > b->SortNo(); });
    return costumes;
}

std::vector<std::shared_ptr<MissionInfo>> User::MissionNormalInfos() const
{
    // Returned by value, so callers may reorder the vector without disturbing the held list; the
    // missions in it are still the shared ones.
    return MissionListInfo ? MissionListInfo->Normals() : std::vector<std::shared_ptr<MissionInfo>> {};
}
std::vector<std::shared_ptr<MissionWeeklyInfo>> User::MissionWeeklyInfos() const
{
    return MissionListInfo ? MissionListInfo->Weeklies() : std::vector<std::shared_ptr<MissionWeeklyInfo>> {};
}
std::vector<std::shared_ptr<MissionEventInfo>> User::MissionEventInfos() const
{
    return MissionListInfo ? MissionListInfo->Events() : std::vector<std::shared_ptr<MissionEventInfo>> {};
}
std::shared_ptr<MissionInfo> User::GetMissionNormalInfo(std::int32_t missionId) const
{
    // The searched list is a temporary, but the result shares ownership of the mission and
    // outlives it.
    return First(MissionNormalInfos(), [missionId](MissionInfo const& m) { return m.mid == missionId; });
}
std::shared_ptr<MissionWeeklyInfo> User::GetMissionWeeklyInfo(std::int32_t missionId) const
{
    return First(MissionWeeklyInfos(), [missionId](MissionWeeklyInfo const& m) { return m.mid == missionId; });
}
std::shared_ptr<MissionEventInfo> User::GetMissionEventInfo(std::int32_t missionId) const
{
    return First(MissionEventInfos(), [missionId](MissionEventInfo const& m) { return m.mid == missionId; });
}
std::vector<std::shared_ptr<MissionInfo>> User::GetMissionNormalSortInfos() const { return SortMissions(MissionNormalInfos()); }
std::vector<std::shared_ptr<MissionWeeklyInfo>> User::GetMissionWeeklySortInfos() const { return SortMissions(MissionWeeklyInfos()); }
std::vector<std::shared_ptr<MissionEventInfo>> User::GetMissionEventSortInfos() const { return SortMissions(MissionEventInfos()); }

void User::UpdateUnitInfos(InfoArray<UnitInfo> const& infos) { MergeCards(UnitInfoList, infos); }
void User::UpdateEquipInfos(InfoArray<EquipInfo> const& infos) { MergeCards(EquipInfoList, infos); }
void User::UpdateSkillInfos(InfoArray<SkillInfo> const& infos) { MergeCards(SkillInfoList, infos); }

void User::UpdateItemInfos(InfoArray<ItemInfo> const& infos)
{
    if (!infos)
        return;
    for (auto const& info : *infos) {
        if (!info)
            continue;
        if (auto held = GetItemInfo(info->iid)) {
            // A held item that drops to 0 keeps its record here; taking it out is left to
            // CheckItemCount.
            held->cnt = info->cnt;
            continue;
        }
        // An item not yet held is added only with a positive count, so an answer cannot bring in
        // an empty record.
        if (info->cnt <= 0)
            continue;
        info->Setup();
        info->LazySetup();
        ItemInfoList.push_back(info);
    }
}

void User::UpdateFavoriteIconInfos(InfoArray<FavoriteIconInfo> const& infos)
{
    if (!infos)
        return;
    for (auto const& info : *infos) {
        // An icon already owned is left untouched, and one listed twice in the same answer is
        // added once, because the first has joined the list by the time the second is looked up.
        if (!info || GetFavoriteIconInfo(TransactionId(info->tiid)))
            continue;
        info->AllSetup();
        FavoriteIconInfoList.push_back(info);
    }
}

void User::UpdateMissionNormalInfos(InfoArray<MissionInfo> const& infos) { MergeMissions(MissionNormalInfos(), infos); }
void User::UpdateMissionWeeklyInfos(InfoArray<MissionWeeklyInfo> const& infos) { MergeMissions(MissionWeeklyInfos(), infos); }
void User::UpdateMissionEventInfos(InfoArray<MissionEventInfo> const& infos) { MergeMissions(MissionEventInfos(), infos); }

std::shared_ptr<FavoriteIconInfo> User::GetMyFavoriteIconInfo() const
{
    if (!UserInfo)
        return nullptr;
    auto const iconId = UserInfo->FavoriteIconId();
    // Matched by iid, the icon's kind, unlike GetFavoriteIconInfo, which goes by the tiid of one
    // owned record.
    return First(FavoriteIconInfoList, [iconId](FavoriteIconInfo const& icon) { return icon.iid == iconId; });
}

void User::UpdateItemCount(std::int32_t itemId, std::int32_t count)
{
    // Sets the count outright and never creates a record, so a count for an item not held is
    // dropped. The key count after opening a box with the item arrives this way.
    if (auto held = GetItemInfo(itemId))
        held->cnt = count;
}

void User::CheckItemCount(std::int32_t itemId)
{
    // Removes the record of this one item, and only once nothing is left of it. Count updates
    // never remove a record themselves.
    std::erase_if(ItemInfoList, [itemId](auto const& item) { return item && item->iid == itemId && item->cnt <= 0; });
}

// The count becomes the new balance and is not subtracted: with 100 points held, passing 30 leaves
// 30.
void User::UseRecyclePoint(std::int32_t count) { UpdateItemCount(static_cast<std::int32_t>(ItemConstId::RecyclePoint), count); }

void User::AddReyclePointCount(std::int32_t count)
{
    auto const id = static_cast<std::int32_t>(ItemConstId::RecyclePoint);
    // The merge replaces counts, so the sum is formed here: 20 held and 5 gained are passed on as
    // 25. Going through UpdateItemInfos rather than UpdateItemCount lets a first gain create the
    // record.
    UpdateItemInfos(InfoList<ItemInfo> { std::make_shared<ItemInfo>(id, GetReyclePointCount() + count) });
}

void User::OnUseEnhanceMaterial(std::int32_t count)
{
    // Here the count is the amount spent: 10 held and 4 used leave 6.
    if (UserInfo)
        UserInfo->staitem -= count;
}

void User::AddEnhanceMaterial(std::int32_t count)
{
    if (UserInfo)
        UserInfo->AddEnhanceMaterial(count);
}

void User::AddTreasureBoxInfoList(std::shared_ptr<TreasureBoxInfo> box)
{
    if (box)
        TreasureBoxInfoList.push_back(std::move(box));
}

void User::RemoveTreasureBoxInfoList(TransactionId transactionId)
{
    // A set-time answer arriving after the removal no longer finds the box in the list and
    // completes with the answer's own box.
    std::erase_if(TreasureBoxInfoList, [&](auto const& box) { return box && box->ttid == transactionId.value; });
}

InfoList<ShopInfo> User::GetSortShopInfos() const
{
    InfoList<ShopInfo> lines;
    // Null lines are filtered out first because the comparison dereferences both sides.
    std::copy_if(ShopInfoList.begin(), ShopInfoList.end(), std::back_inserter(lines), [](auto const& line) { return line != nullptr; });
    std::stable_sort(lines.begin(), lines.end(), [](auto const& a, auto const& b) {
        auto key = [](ShopInfo const& line) {
            auto const& end = line.RemainTime();
            // False sorts before true, so lines with a time limit lead, those without a given end
            // before those with one, then the earliest end, then lines in stock, then the sort
            // number. A sold-out line ending at 10:00 therefore still precedes a stocked one
            // ending at 12:00. The default DateTime only fills the place of a missing end and is
            // compared only between lines that both lack one.
            return std::tuple(!line.HasTimeLimit(), end.has_value(), end.value_or(DateTime {}), !line.HasStock(), line.sort);
        };
        return key(*a) < key(*b);
    });
    return lines;
}

InfoList<ProductInfo> User::GetSortProductInfos() const
{
    // The time left is read once for every product, so the order is one moment's.
    std::vector<std::pair<std::tuple<bool, bool, DateTime, std::int32_t>, std::shared_ptr<ProductInfo>>> keyed;
    for (auto const& product : ProductInfoList) {
        if (!product)
            continue;
        auto const end = product->GetRemainTime();
        auto const sort = product->ProductData() ? product->ProductData()->Sort() : 0;
        // The same order as the shop lines but without the stock step; a product without its
        // master sorts as 0.
        keyed.emplace_back(std::tuple(!product->HasTimeLimit(), end.has_value(), end.value_or(DateTime {}), sort), product);
    }
    // Only the keys are compared, never the pointers, so products with equal keys keep their list
    // order.
    std::stable_sort(keyed.begin(), keyed.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    InfoList<ProductInfo> products;
    for (auto& [key, product] : keyed)
        products.push_back(std::move(product));
    return products;
}

std::int32_t User::GetShopCost(ShopInfo const& line) const
{
    // The amount the player holds of what the line is paid with, not its price: the count of item
    // ctiid if the line names a cost item, otherwise the gem total.
    return line.HasCostItemId() ? GetItemCount(line.ctiid) : GetGemCount();
}

bool User::HasFreeShopItem() const
{
    return std::any_of(ShopInfoList.begin(), ShopInfoList.end(), [](auto const& line) {
        // A free line counts only while it can be taken, so it must be in stock and not past its
        // end. Whether the time is over is asked only of lines that have a limit.
        return line && line->Cost() == 0 && line->HasStock() && !(line->HasTimeLimit() && line->IsTimeLimitOver());
    });
}

}
