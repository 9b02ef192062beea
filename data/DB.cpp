#include "data/DB.h"

#include "data/DataElementUtil.h"
#include "data/EnemyData.h"
#include "data/EnemyRankData.h"
#include "data/EquipData.h"
#include "data/EquipRankData.h"
#include "data/LoginState.h"
#include "data/MasterText.h"
#include "foundation/StringExtensions.h"
#include "data/QuestChapterData.h"
#include "data/QuestChapterGroupData.h"
#include "data/QuestSectionData.h"
#include "data/QuestWaveData.h"
#include "data/SkillData.h"
#include "data/SkillRankData.h"
#include "data/SpecialAbilityData.h"
#include "data/UnitData.h"
#include "data/UnitRankData.h"
#include "foundation/DataLoadCheck.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/device/StorePage.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"

#include <cxxabi.h>

#include <charconv>
#include <chrono>
#include <cstdlib>

namespace Brenmar::Data {

namespace {

// Linear scan from the first row: the first row with the key wins.
template<typename Row, typename Key>
std::shared_ptr<Row> FindFirst(Table<Row> const& table, Key Row::*key, Key value)
{
    for (auto const& row : table) {
        if ((*row).*key == value)
            return row;
    }
    return nullptr;
}

std::shared_ptr<Sprite> SpriteOrEmpty(std::shared_ptr<Sprite> sprite)
{
    return sprite ? sprite : DB::GetEmptySprite();
}

std::string Numbered(std::string_view prefix, std::int64_t number)
{
    return std::string(prefix) + std::to_string(number);
}

template<typename Record>
CardRarity RarityOf(Record const* record)
{
    return record ? record->CardRarity() : CardRarity::None;
}

}

DB& DB::Instance()
{
    return platform::Current<DB>::Get();
}

std::shared_ptr<QuestChapterGroupData> DB::GetQuestChapterGroupData(std::int32_t chapterGroup)
{
    return FindFirst(QuestChapterGroupDatas(), &QuestChapterGroupData::chapter_group, chapterGroup);
}

std::shared_ptr<QuestChapterData> DB::GetQuestChapterData(std::int32_t chapterId)
{
    return FindFirst(QuestChapterDatas(), &QuestChapterData::chapter_id, chapterId);
}

std::shared_ptr<UnitData> DB::GetUnitData(std::int32_t unitId)
{
    return FindFirst(UnitDatas(), &UnitData::unit_id, unitId);
}

std::shared_ptr<EquipData> DB::GetEquipData(std::int32_t equipId)
{
    return FindFirst(EquipDatas(), &EquipData::equip_id, equipId);
}

std::shared_ptr<SkillData> DB::GetSkillData(std::int32_t skillId)
{
    return FindFirst(SkillDatas(), &SkillData::skill_id, skillId);
}

std::shared_ptr<EnemyData> DB::GetEnemyData(std::int32_t enemyId)
{
    return FindFirst(EnemyDatas(), &EnemyData::enemy_id, enemyId);
}

std::shared_ptr<EnemyRankData> DB::GetEnemyRankData(std::int32_t enemyRankId)
{
    return FindFirst(EnemyRankDatas(), &EnemyRankData::erid, enemyRankId);
}

std::shared_ptr<SpecialAbilityData> DB::GetSpecialAbilityData(std::int32_t abilityId)
{
    return FindFirst(SpecialAbilityDatas(), &SpecialAbilityData::special_ability_id, abilityId);
}

std::shared_ptr<QuestChapterData> DB::GetQuestChapterTutorialData()
{
    return GetQuestChapterData(100);
}

std::int32_t DB::GetUnitMaxCount() { return static_cast<std::int32_t>(UnitDatas().size()); }
std::int32_t DB::GetEquipMaxCount() { return static_cast<std::int32_t>(EquipDatas().size()); }
std::int32_t DB::GetSkillMaxCount() { return static_cast<std::int32_t>(SkillDatas().size()); }

std::shared_ptr<Sprite> DB::GetSprite(std::string_view spriteName)
{
    for (auto const& sprite : Instance().sprites) {
        if (sprite && sprite->name == spriteName)
            return sprite;
    }
    return nullptr;
}

std::shared_ptr<Sprite> DB::GetRankCardFrame(std::int32_t rankId) { return GetSprite(Numbered("UI_Icon_UnitRank_", rankId)); }
std::shared_ptr<Sprite> DB::GetRankSmalIcon(std::int32_t rankId) { return GetSprite(Numbered("UI_Icon_lRank_SmalPlate_", rankId)); }

std::shared_ptr<Sprite> DB::GetCardRarityIcon(CardRarity rarity)
{
    if (rarity == CardRarity::None)
        return GetEmptySprite();
    return GetSprite(Numbered("UI_Icon_CardRarity_", static_cast<std::int32_t>(rarity)));
}
std::shared_ptr<Sprite> DB::GetCardRarityIcon(UnitData const* record) { return record ? GetCardRarityIcon(record->CardRarity()) : GetEmptySprite(); }
std::shared_ptr<Sprite> DB::GetCardRarityIcon(SkillData const* record) { return record ? GetCardRarityIcon(record->CardRarity()) : GetEmptySprite(); }
std::shared_ptr<Sprite> DB::GetCardRarityIcon(EquipData const* record) { return record ? GetCardRarityIcon(record->CardRarity()) : GetEmptySprite(); }

std::shared_ptr<Sprite> DB::GetCardRarityBase(CardRarity rarity)
{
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
    if (index <= 0 || index >= static_cast<std::int32_t>(std::size(names)))
        return GetEmptySprite();
    return SpriteOrEmpty(GetSprite(std::string("UI_QuestRank_") + names[index]));
}

std::shared_ptr<AudioClip> DB::GetSeAudioClip(std::string_view audioName)
{
    for (auto const& clip : Instance().seAudios) {
        if (clip && clip->name == audioName)
            return clip;
    }
    return nullptr;
}

std::shared_ptr<AudioClip> DB::GetVoiceAudioClip(std::string_view audioName)
{
    for (auto const& clip : Instance().voiceAudios) {
        if (clip && clip->name == audioName)
            return clip;
    }
    return nullptr;
}

std::string DB::ClassName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    auto const colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string DB::GetStringBadgeCount(std::int32_t count)
{
    if (count > BadgeCountRange())
        return "99+";
    return std::to_string(count);
}

DateTime DB::GetTimeNow()
{
    auto const& self = Instance();
    if (!self.loginInfo)
        return DateTime {};
    auto const* engine = platform::engine::Engine::Current();
    float const now = engine ? engine->GetTime().RealtimeSinceStartup() : 0.0f;
    // Subtracted in float, as the engine's clock is read, then widened.
    float const elapsed = now - self.loginInfo->StartupTime();
    return self.loginInfo->LoginDateTime().AddSeconds(static_cast<double>(elapsed));
}

bool DB::IsRelogin(DateTime serverTime)
{
    auto const& login = Instance().loginInfo;
    return login && login->IsRequiredReloginDateTime(serverTime);
}

bool DB::ValidationMasterVersion(std::string_view version)
{
    auto const& held = Instance().masterVersion;
    return held.empty() || held == version;
}

bool DB::ValidationAssetVersion(std::string_view version)
{
    auto const& held = Instance().assetVersion;
    return held.empty() || held == version;
}

bool DB::ValidationAppVersion(std::string_view version, std::string_view nextVersion)
{
    return version == AppVersion || nextVersion == AppVersion;
}

std::optional<std::uint32_t> DB::ParseUserId(std::string_view text)
{
    text = MasterText::Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::uint32_t value = 0;
    auto const* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

std::uint32_t DB::UserId()
{
    auto& self = Instance();
    if (self.userId == 0) {
        auto const& preferences = platform::Current<platform::storage::PreferenceStore>::Get();
        if (preferences.HasKey(UserIdKey))
            self.userId = ParseUserId(preferences.GetString(UserIdKey)).value_or(0);
    }
    return self.userId;
}

void DB::UpdateUserId(std::string_view text)
{
    platform::Current<platform::storage::PreferenceStore>::Get().SetString(UserIdKey, text);
    Instance().userId = ParseUserId(text).value_or(0);
}

void DB::OpenStore()
{
    platform::Current<platform::device::StorePage>::Get().Open(UrlGoogleStore());
}

std::vector<std::int32_t> const& DB::ConvertRecyclePointRate()
{
    static std::vector<std::int32_t> const rates = *StringExtensions::ToIntArray(RecyclePointRateBase, ',');
    return rates;
}

void DB::OnReleaseAllDatas()
{
    loginInfo.reset();
    user.reset();
    masterVersion.clear();
    assetVersion.clear();
    tables = MasterTables {};
    DataElementUtil::OnReleaseRegistered();
}

}
