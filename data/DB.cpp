/*
 * Gives static access to the one data store in the loaded scenes: records by id, sprites and clips
 * by name, templates, the login's clock, version checks and the user id. Lookups fetch the store
 * through Store on each call, which warns when there is none, and then answer with null, an empty
 * static or, for the version checks, true. The user id functions go to Instance directly, so they
 * stay quiet without a store. Records come from the master tables' indexes, while sprites and
 * clips are found by a scan over the store's lists.
 */
#include "data/DB.h"

#include "data/master/RankData.h"

#include "data/DataElementUtil.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/EquipData.h"
#include "data/master/EquipRankData.h"
#include "data/LoginState.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestChapterGroupData.h"
#include "data/master/QuestSectionData.h"
#include "data/master/QuestWaveData.h"
#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/User.h"
#include "foundation/DataLoadCheck.h"
#include "foundation/StringExtensions.h"
#include "platform/core/Log.h"
#include "platform/device/StorePage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/storage/PreferenceStore.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>

namespace Brenmar::Data {

namespace {

// For callers that must not get null for a missing sprite; GetSprite itself does return null.
// Without a store the result is still null.
std::shared_ptr<Sprite> SpriteOrEmpty(std::shared_ptr<Sprite> sprite)
{
    return sprite ? sprite : DB::GetEmptySprite();
}

std::string Numbered(std::string_view prefix, std::int64_t number)
{
    return std::string(prefix) + std::to_string(number);
}

// A null record counts as rarity None, so the base and frame overloads give their plain sprite for
// it.
template<typename Record>
CardRarity RarityOf(Record const* record)
{
    return record ? record->CardRarity() : CardRarity::None;
}

}

// The result is null when no store is loaded, so each caller has to test it; `what` only names the
// caller in the warning.
DB* DB::Store(std::string_view what)
{
    auto* store = Instance();
    if (!store)
        platform::Log::Warning("DB: no data store in the loaded scenes; " + std::string(what) + " gives none");
    return store;
}

std::shared_ptr<Net::AppInfoResponse>& DB::AppInfo()
{
    if (auto* store = Store("AppInfo"))
        return store->appInfo;
    // Nothing to keep it in: a read sees none and a write is dropped.
    static std::shared_ptr<Net::AppInfoResponse> none;
    none.reset();
    return none;
}

std::shared_ptr<LoginState> const& DB::LoginInfo()
{
    // The accessor returns a reference, so the "none" case needs an object that outlives the call.
    static std::shared_ptr<LoginState> const none;
    auto* store = Store("LoginInfo");
    return store ? store->loginInfo : none;
}

std::shared_ptr<Data::User> const& DB::User()
{
    static std::shared_ptr<Data::User> const none;
    auto* store = Store("User");
    return store ? store->user : none;
}

bool DB::IsLoggedIn()
{
    // A user object alone is not a login: its UserInfo has to be there as well.
    auto const& user = User();
    return user && user->UserInfo;
}

MasterTables const& DB::Tables()
{
    // With no store, callers read these empty tables, so they can go on without a null test of
    // their own.
    static MasterTables const none;
    auto* store = Store("the master tables");
    return store ? store->tables : none;
}

std::shared_ptr<Sprite> DB::GetEmptySprite()
{
    auto* store = Store("GetEmptySprite");
    return store ? store->spriteEmpty : nullptr;
}

std::shared_ptr<Sprite> DB::GetGemSprite()
{
    auto* store = Store("GetGemSprite");
    return store ? store->spriteGem : nullptr;
}

std::shared_ptr<Sprite> DB::GetEnhanceMaterialSprite()
{
    auto* store = Store("GetEnhanceMaterialSprite");
    return store ? store->spriteEnhanceMaterial : nullptr;
}

std::shared_ptr<QuestChapterGroupData> DB::GetQuestChapterGroupData(std::int32_t chapterGroup)
{
    // The member pointer names the key field to search by, and the same pattern serves the other
    // record lookups below.
    return Tables().indexes.First<&QuestChapterGroupData::chapter_group>(QuestChapterGroupDatas(), chapterGroup);
}

std::shared_ptr<QuestChapterData> DB::GetQuestChapterData(std::int32_t chapterId)
{
    return Tables().indexes.First<&QuestChapterData::chapter_id>(QuestChapterDatas(), chapterId);
}

std::shared_ptr<UnitData> DB::GetUnitData(std::int32_t unitId)
{
    return Tables().indexes.First<&UnitData::unit_id>(UnitDatas(), unitId);
}

std::shared_ptr<EquipData> DB::GetEquipData(std::int32_t equipId)
{
    return Tables().indexes.First<&EquipData::equip_id>(EquipDatas(), equipId);
}

std::shared_ptr<SkillData> DB::GetSkillData(std::int32_t skillId)
{
    return Tables().indexes.First<&SkillData::skill_id>(SkillDatas(), skillId);
}

std::shared_ptr<EnemyData> DB::GetEnemyData(std::int32_t enemyId)
{
    return Tables().indexes.First<&EnemyData::enemy_id>(EnemyDatas(), enemyId);
}

std::shared_ptr<EnemyRankData> DB::GetEnemyRankData(std::int32_t enemyRankId)
{
    return Tables().indexes.First<&EnemyRankData::erid>(EnemyRankDatas(), enemyRankId);
}

std::shared_ptr<SpecialAbilityData> DB::GetSpecialAbilityData(std::int32_t abilityId)
{
    return Tables().indexes.First<&SpecialAbilityData::special_ability_id>(SpecialAbilityDatas(), abilityId);
}

std::shared_ptr<QuestChapterData> DB::GetQuestChapterTutorialData()
{
    // The tutorial is the chapter whose chapter_id is 100.
    return GetQuestChapterData(100);
}

std::int32_t DB::GetUnitMaxCount() { return static_cast<std::int32_t>(UnitDatas().size()); }
std::int32_t DB::GetEquipMaxCount() { return static_cast<std::int32_t>(EquipDatas().size()); }
std::int32_t DB::GetSkillMaxCount() { return static_cast<std::int32_t>(SkillDatas().size()); }

std::shared_ptr<Sprite> DB::GetSprite(std::string_view spriteName)
{
    auto* store = Store("GetSprite");
    if (!store)
        return nullptr;
    // A linear scan in list order: empty slots are skipped, and of two sprites with the same name
    // the first wins.
    for (auto const& sprite : store->sprites) {
        if (sprite && sprite->name == spriteName)
            return sprite;
    }
    return nullptr;
}

// The number is appended without padding, so rank 3 asks for "UI_Icon_UnitRank_3".
std::shared_ptr<Sprite> DB::GetRankCardFrame(std::int32_t rankId) { return GetSprite(Numbered("UI_Icon_UnitRank_", rankId)); }
std::shared_ptr<Sprite> DB::GetRankSmalIcon(std::int32_t rankId) { return GetSprite(Numbered("UI_Icon_lRank_SmalPlate_", rankId)); }
std::shared_ptr<Sprite> DB::GetRankSmalIcon(RankData const& rank) { return GetRankSmalIcon(rank.rank_id); }

std::shared_ptr<Sprite> DB::GetCardRarityIcon(CardRarity rarity)
{
    // No rarity shows the empty sprite, but a rarity whose sprite is not in the list gives null.
    if (rarity == CardRarity::None)
        return GetEmptySprite();
    return GetSprite(Numbered("UI_Icon_CardRarity_", static_cast<std::int32_t>(rarity)));
}
std::shared_ptr<Sprite> DB::GetCardRarityIcon(UnitData const* record) { return record ? GetCardRarityIcon(record->CardRarity()) : GetEmptySprite(); }
std::shared_ptr<Sprite> DB::GetCardRarityIcon(SkillData const* record) { return record ? GetCardRarityIcon(record->CardRarity()) : GetEmptySprite(); }
std::shared_ptr<Sprite> DB::GetCardRarityIcon(EquipData const* record) { return record ? GetCardRarityIcon(record->CardRarity()) : GetEmptySprite(); }

std::shared_ptr<Sprite> DB::GetCardRarityBase(CardRarity rarity)
{
    // Unlike the icon, None has art of its own here, under the name without a number; the frame
    // below does the same.
    if (rarity == CardRarity::None)
        return GetSprite("UI_Base_Image");
    return GetSprite(Numbered("UI_Base_Image_", static_cast<std::int32_t>(rarity)));
}
std::shared_ptr<Sprite> DB::GetCardRarityBase(UnitData const* record) { return GetCardRarityBase(RarityOf(record)); }
std::shared_ptr<Sprite> DB::GetCardRarityBase(SkillData const* record) { return GetCardRarityBase(RarityOf(record)); }
std::shared_ptr<Sprite> DB::GetCardRarityBase(EquipData const* record) { return GetCardRarityBase(RarityOf(record)); }

std::shared_ptr<Sprite> DB::GetCardRarityFrame(CardRarity rarity)
{
    if (rarity == CardRarity::None)
        return GetSprite("UI_Frame_Image");
    return GetSprite(Numbered("UI_Frame_Image_", static_cast<std::int32_t>(rarity)));
}
std::shared_ptr<Sprite> DB::GetCardRarityFrame(UnitData const* record) { return GetCardRarityFrame(RarityOf(record)); }
std::shared_ptr<Sprite> DB::GetCardRarityFrame(SkillData const* record) { return GetCardRarityFrame(RarityOf(record)); }
std::shared_ptr<Sprite> DB::GetCardRarityFrame(EquipData const* record) { return GetCardRarityFrame(RarityOf(record)); }

std::shared_ptr<Sprite> DB::GetRankingIcon(std::int32_t ranking) { return GetSprite(Numbered("UI_Text_Ranking_", ranking)); }
std::shared_ptr<Sprite> DB::GetCostumeBase() { return GetSprite("UI_Base_Costume_S"); }

std::shared_ptr<Sprite> DB::GetScoreRankIcon(QuestScoreRankTypes rank)
{
    static constexpr char const* names[] = { "", "S", "A", "B", "C", "D", "E" };
    auto const index = static_cast<std::int32_t>(rank);
    // The names are indexed by the enum's value, so their order must follow it. Value 2 gives
    // "UI_QuestRank_A"; 0, negative values and 7 or more fall outside the letters and give the
    // empty sprite.
    if (index <= 0 || index >= static_cast<std::int32_t>(std::size(names)))
        return GetEmptySprite();
    return SpriteOrEmpty(GetSprite(std::string("UI_QuestRank_") + names[index]));
}

namespace {

std::shared_ptr<AudioClip> FindClip(std::vector<std::shared_ptr<AudioClip>> const& clips, std::string_view audioName)
{
    for (auto const& clip : clips) {
        if (clip && clip->Name() == audioName)
            return clip;
    }
    return nullptr;
}

}

std::shared_ptr<AudioClip> DB::GetSeAudioClip(std::string_view audioName)
{
    auto* store = Store("GetSeAudioClip");
    return store ? FindClip(store->seAudios, audioName) : nullptr;
}

std::shared_ptr<AudioClip> DB::GetVoiceAudioClip(std::string_view audioName)
{
    auto* store = Store("GetVoiceAudioClip");
    return store ? FindClip(store->voiceAudios, audioName) : nullptr;
}

// Returns the shared template object itself, not a copy, so a change to it is seen by later
// callers with the same name.
platform::engine::SceneObject* DB::FindTemplate(std::string_view name)
{
    auto* store = Store("GetTemplate");
    if (!store)
        return nullptr;
    // The store's list decides which names exist. It is asked before the cache, and a name not on
    // it gives null without a warning.
    if (std::find(store->goTemplates.begin(), store->goTemplates.end(), name) == store->goTemplates.end())
        return nullptr;
    if (auto found = store->m_templates.find(name); found != store->m_templates.end()) {
        // The cached handle can come back empty; then the template is built again below and its
        // entry overwritten.
        if (auto* built = found->second.Get())
            return built;
    }
    auto& engine = store->GetEngine();
    if (!engine.IsTemplateRegistered(name)) {
        platform::Log::Warning("DB: the template '" + std::string(name) + "' is listed but not registered");
        return nullptr;
    }
    // Built once below an inactive holder: its components wait for an
    // activation that never comes, as an editor template's do.
    if (!store->m_templateHolder) {
        // One holder under the store's own object serves all templates. It must be inactive before
        // the first Instantiate below it, or the template's components would be activated.
        auto& holder = engine.CreateObject("Templates", &store->Object());
        holder.SetActive(false);
        store->m_templateHolder = &holder;
    }
    auto* built = engine.Instantiate(name, store->m_templateHolder.Get());
    // A failed build is not remembered, so the next call tries again.
    if (built)
        store->m_templates[std::string(name)] = built;
    return built;
}

// Builds a new copy on each call. The store only supplies the engine here: neither its template
// list nor its cache is asked.
platform::engine::SceneObject* DB::InstantiateTemplate(std::string_view name, platform::engine::SceneObject* parent, bool worldPositionStays)
{
    auto* store = Store("CreateFromTemplate");
    if (!store)
        return nullptr;
    auto& engine = store->GetEngine();
    // Without a parent, local and world placement are the same, so the flag makes no difference.
    if (!worldPositionStays || !parent)
        return engine.Instantiate(name, parent);
    // Built at the root, its local placement is its world placement, which
    // the move under the parent keeps.
    auto* copy = engine.Instantiate(name, nullptr);
    if (copy)
        copy->SetParent(parent, platform::engine::KeepWorld::Yes);
    return copy;
}

std::string DB::ClassName(std::type_index type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the text is copied into `name` before the
    // free. On failure the raw type name is used, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Keeps what follows the last "::", so "Brenmar::Data::UnitData" becomes "UnitData".
    auto const colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string DB::GetStringBadgeCount(std::int32_t count)
{
    // A count equal to the range is still written as a number; only a larger one becomes "99+".
    if (count > BadgeCountRange())
        return "99+";
    return std::to_string(count);
}

// The login's time moved on by the seconds since its StartupTime: a login at 10:00:00 with
// StartupTime 12.5 reads 10:01:00 when the clock is at 72.5. Without a login it is a default
// DateTime.
DateTime DB::GetTimeNow()
{
    auto const& login = LoginInfo();
    if (!login)
        return DateTime {};
    float const now = platform::engine::GameRealtime();
    // Subtracted in float, as the engine's clock is read, then widened.
    float const elapsed = now - login->StartupTime();
    return login->LoginDateTime().AddSeconds(static_cast<double>(elapsed));
}

bool DB::IsRelogin(DateTime serverTime)
{
    auto const& login = LoginInfo();
    return login && login->IsRequiredReloginDateTime(serverTime);
}

bool DB::ValidationMasterVersion(std::string_view version)
{
    auto const* store = Store("ValidationMasterVersion");
    if (!store)
        return true;
    // While no version is held, any version passes; after that only an identical string does. The
    // asset check follows the same rule.
    auto const& held = store->masterVersion;
    return held.empty() || held == version;
}

bool DB::ValidationAssetVersion(std::string_view version)
{
    auto const* store = Store("ValidationAssetVersion");
    if (!store)
        return true;
    auto const& held = store->assetVersion;
    return held.empty() || held == version;
}

bool DB::ValidationAppVersion(std::string_view version, std::string_view nextVersion)
{
    // This compares with the built-in AppVersion, so it needs no store. Matching either the
    // current or the next version is enough.
    return version == AppVersion || nextVersion == AppVersion;
}

std::optional<std::uint32_t> DB::ParseUserId(std::string_view text)
{
    text = MasterText::Trim(text);
    // from_chars takes no leading plus, so one is removed first: "+42" reads as 42, while "++42"
    // fails.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::uint32_t value = 0;
    auto const* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be one number that fits 32 bits: "12a" stops before the end, "-5" has
    // no unsigned reading and "4294967296" overflows, so each gives nullopt.
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::uint32_t DB::UserId()
{
    // Without a store there is no cache: the preference is read each time.
    auto* store = Instance();
    // Zero means that no id is known yet, so it does not count as cached and the preference is
    // read again on the next call.
    if (store && store->userId != 0)
        return store->userId;
    std::uint32_t id = 0;
    // Without a running game there is no device store: nobody has an id.
    auto const* preferences = platform::engine::GameService<platform::storage::PreferenceStore>();
    // A stored text that does not parse is treated like a missing one and gives 0.
    if (preferences && preferences->HasKey(UserIdKey))
        id = ParseUserId(preferences->GetString(UserIdKey)).value_or(0);
    if (store)
        store->userId = id;
    return id;
}

void DB::ResetUser()
{
    // Clears only the cached id, not the preference, so the next UserId call reads the stored
    // value again.
    if (auto* store = Instance())
        store->userId = 0;
}

void DB::OpenStore()
{
    if (auto* page = platform::engine::GameService<platform::device::StorePage>())
        page->Open(UrlGoogleStore());
}

std::vector<std::int32_t> const& DB::ConvertRecyclePointRate()
{
    // Parsed once, on the first call, and kept for the whole run, so the returned reference stays
    // valid. The result is dereferenced untested, so RecyclePointRateBase must stay a list of
    // integers that parses.
    static std::vector<std::int32_t> const rates = *StringExtensions::ToIntArray(RecyclePointRateBase, ',');
    return rates;
}

}
