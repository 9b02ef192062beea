/*
 * Works out the hero's battle status and sends its equipment, skill and enhancement changes to the
 * server. The hero stores levels and transaction ids; equips, skills and master rows are looked up
 * through DB at each call, so results follow the user logged in at that moment. A status sums the
 * rank row, the enhancement rows, the deck's unit abilities and the equips' abilities. Requests
 * change the hero when a successful answer arrives, and then only if it is still the current
 * user's hero.
 */
#include "data/player/WardaneInfo.h"

#include "data/DB.h"
#include "data/MasterText.h"
#include "data/master/EnhanceData.h"
#include "data/master/EquipRankData.h"
#include "data/master/SpecialAbilityData.h"
#include "data/master/UnitRankData.h"
#include "data/master/WardaneRankData.h"
#include "data/player/DeckInfo.h"
#include "data/player/EquipInfo.h"
#include "data/player/PlayerAPI.h"
#include "data/player/SkillInfo.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "foundation/BRUtils.h"
#include "net/EquipEditResponse.h"
#include "net/SkillEditResponse.h"
#include "net/WardaneReinforceResponse.h"

namespace Brenmar::Data {

namespace {

// The held hero at answer time; an answer after a logout changes nothing.
WardaneInfo* Held(WardaneInfo const* self)
{
    // Compares addresses and does not read through self, which may already be destroyed when a
    // late answer arrives.
    auto const& user = DB::User();
    return user && user->WardaneInfo.get() == self ? user->WardaneInfo.get() : nullptr;
}

void Complete(std::function<void()> const& onCompleted)
{
    // Calling an empty std::function throws, so a caller may pass none.
    if (onCompleted)
        onCompleted();
}

}

// The parts add up in turn. With a rank row of 100 hp, an enhancement of 20, a unit ability of 5
// and an equip ability of 10, Hp is 135, DeckHp 5 and EquipHp 10. The status keeps a pointer to
// the hero, which must outlive any use of info.
WardaneInfo::Status::Status(WardaneInfo const& hero, DeckInfo const* deck, EquipInfo const* equip1, EquipInfo const* equip2)
    : info(&hero)
{
    auto const& user = DB::User();
    // The enhancement powers are added inside this block, so without a rank row they are left out
    // too.
    if (auto const rankRow = user ? user->GetWardaneRankData() : nullptr) {
        auto const power = [&](EnhanceType type) {
            auto const row = hero.GetEnhanceData(type);
            return row ? row->effect_power : 0;
        };
        Hp += rankRow->hp + power(EnhanceType::Hp);
        PhysicalAttack += rankRow->physical_attack + power(EnhanceType::PhysicalAttack);
        PhysicalDefense += rankRow->physical_defense + power(EnhanceType::PhysicalDefense);
        MagicalDefense += rankRow->magical_defense + power(EnhanceType::MagicalDefense);
        Dexterity += rankRow->dexterity + power(EnhanceType::Dexterity);
    }
    if (deck) {
        for (auto const& unit : deck->GetUnitInfos()) {
            // A slot without a unit, a unit without a rank row and a row without an ability are
            // each skipped, and the other slots still count.
            auto const row = unit ? unit->GetUnitRankData() : nullptr;
            auto const ability = row ? row->AbilityData() : nullptr;
            if (ability)
                AddAbility(*ability, row->GetAbilityEffectValue(), false);
        }
    }
    for (auto const* equip : { equip1, equip2 }) {
        auto const ability = equip ? equip->AbilityData() : nullptr;
        // An equip without rank data adds nothing at all, its sub abilities included.
        if (ability && equip->GetEquipRankData())
            AddAbility(*ability, equip->GetEffectValue(), true);
    }
    AttackStamina += BaseAttackStamina;
}

// The main ability uses the value the caller worked out for the rank, while each sub ability
// brings its own. Subs are not followed further down, so a sub ability's own subs do not count.
void WardaneInfo::Status::AddAbility(SpecialAbilityData const& ability, std::int32_t value, bool isEquip)
{
    AddStatus(ability.AbilityType(), value, isEquip);
    auto const* sub = ability.SubAbilityInfo();
    auto const subs = sub ? sub->SubAbilityDatas() : std::nullopt;
    for (auto const& subAbility : subs.value_or(std::vector<std::shared_ptr<SpecialAbilityData>> {})) {
        if (subAbility)
            AddStatus(subAbility->AbilityType(), subAbility->EffectValue(), isEquip);
    }
}

void WardaneInfo::Status::AddStatus(Data::AbilityType type, std::int32_t value, bool isEquip)
{
    if (!SpecialAbilityData::IsStatusAbility(type))
        return;
    // Total and part always grow by the same value, so total minus the deck and equip parts gives
    // what rank and enhancement contributed.
    auto add = [&](std::int32_t& total, std::int32_t& equipPart, std::int32_t& deckPart) {
        total += value;
        (isEquip ? equipPart : deckPart) += value;
    };
    switch (type) {
    case Data::AbilityType::BuffPhysicalAttack: add(PhysicalAttack, EquipPhysicalAttack, DeckPhysicalAttack); break;
    case Data::AbilityType::BuffPhysicalDefense: add(PhysicalDefense, EquipPhysicalDefense, DeckPhysicalDefense); break;
    case Data::AbilityType::BuffMagicalDefense: add(MagicalDefense, EquipMagicalDefense, DeckMagicalDefense); break;
    case Data::AbilityType::BuffDexterity: add(Dexterity, EquipDexterity, DeckDexterity); break;
    case Data::AbilityType::AdditionalHp: add(Hp, EquipHp, DeckHp); break;
    // Stamina and drop rate are fractions without a deck or equip part, so isEquip makes no
    // difference to them.
    case Data::AbilityType::BuffStamina: AttackStamina += BRUtils::ConvertIntToPercentageValue(value); break;
    case Data::AbilityType::DropEnhanceBonus: DropEnhanceRate += BRUtils::ConvertIntToPercentageValue(value); break;
    // A status ability that has no field here is passed over.
    default: break;
    }
}

std::shared_ptr<EquipInfo> WardaneInfo::GetEquipInfo1() const
{
    auto const& user = DB::User();
    // An id of 0 means an empty slot. The look-up is made anew each time, so the result is null
    // once the user is gone or no longer owns the equip.
    return weaid != 0 && user ? user->GetEquipInfo(TransactionId { weaid }) : nullptr;
}

std::shared_ptr<EquipInfo> WardaneInfo::GetEquipInfo2() const
{
    auto const& user = DB::User();
    return armid != 0 && user ? user->GetEquipInfo(TransactionId { armid }) : nullptr;
}

std::shared_ptr<EquipData> WardaneInfo::GetEquipData1() const
{
    auto const equip = GetEquipInfo1();
    return equip ? equip->EquipData() : nullptr;
}

std::shared_ptr<EquipData> WardaneInfo::GetEquipData2() const
{
    auto const equip = GetEquipInfo2();
    return equip ? equip->EquipData() : nullptr;
}

std::shared_ptr<SkillInfo> WardaneInfo::GetSkillInfo() const
{
    auto const& user = DB::User();
    return sklid != 0 && user ? user->GetSkillInfo(TransactionId { sklid }) : nullptr;
}

std::shared_ptr<SkillData> WardaneInfo::GetSkillData() const
{
    auto const skill = GetSkillInfo();
    return skill ? skill->SkillData() : nullptr;
}

// Shares the one switch below. The cast is sound because the other overload takes an address and
// writes nothing, and the result is const again.
std::int32_t const* WardaneInfo::LevelOf(EnhanceType type) const { return const_cast<WardaneInfo*>(this)->LevelOf(type); }

// The pointer leads into this hero, so writing through it changes the level, and it must not
// outlive the hero.
std::int32_t* WardaneInfo::LevelOf(EnhanceType type)
{
    switch (type) {
    case EnhanceType::Hp: return &hplv;
    case EnhanceType::PhysicalAttack: return &mtatlv;
    case EnhanceType::PhysicalDefense: return &mtdflv;
    case EnhanceType::MagicalDefense: return &mgdflv;
    case EnhanceType::Dexterity: return &dexlv;
    }
    return nullptr;
}

// Needs an exact match of type and level. A level without a row gives null, which counts as 0
// power in a status and as not at the maximum in IsEnhanceLevelMax.
std::shared_ptr<EnhanceData> WardaneInfo::GetEnhanceData(EnhanceType type) const
{
    auto const* level = LevelOf(type);
    if (!level)
        return nullptr;
    for (auto const& row : DB::EnhancedDatas()) {
        if (row && row->type == static_cast<std::int32_t>(type) && row->level == *level)
            return row;
    }
    return nullptr;
}

// An empty optional means an unknown type; an empty vector means a known type without rows.
std::optional<std::vector<std::shared_ptr<EnhanceData>>> WardaneInfo::GetEnhanceDatas(EnhanceType type) const
{
    if (!LevelOf(type))
        return std::nullopt;
    std::vector<std::shared_ptr<EnhanceData>> rows;
    for (auto const& row : DB::EnhancedDatas()) {
        if (row && row->type == static_cast<std::int32_t>(type))
            rows.push_back(row);
    }
    return rows;
}

bool WardaneInfo::IsEnhanceLevelMax(EnhanceType type) const
{
    auto const row = GetEnhanceData(type);
    return row && row->IsMaxLevel();
}

// The cap comes from the user's rank row and the maximum above from the enhancement table, so a
// stat can be capped without being at its maximum. With a cap of 10, level 10 is capped and level
// 9 is not. Without a user or rank row nothing is capped.
bool WardaneInfo::IsEnhanceLevelCap(EnhanceType type) const
{
    auto const* level = LevelOf(type);
    auto const& user = DB::User();
    auto const rankRow = user ? user->GetWardaneRankData() : nullptr;
    return level && rankRow && *level >= rankRow->enhance_cap;
}

// From level 3 to 5 this adds next_rank of the rows for 3 and 4; the target's own row is not paid.
// A target at or below nowLevel costs 0. The sum is kept in 64 bits, so it can be clamped at the
// end instead of overflowing.
std::int32_t WardaneInfo::GetUpToTheNextRankCost(EnhanceType type, std::int32_t nowLevel, std::int32_t targetLevel) const
{
    if (!LevelOf(type))
        return 0;
    std::int64_t cost = 0;
    for (auto const& row : DB::EnhancedDatas()) {
        if (row && row->type == static_cast<std::int32_t>(type) && row->level >= nowLevel && row->level < targetLevel)
            cost += row->next_rank;
    }
    return MasterText::ClampToInt32(cost);
}

// Neither the cap nor the maximum is checked here. Since 0 means one up, this cannot set a level
// to 0.
void WardaneInfo::AddEnhaceStatusLevel(EnhanceType type, std::int32_t level)
{
    if (auto* current = LevelOf(type))
        *current = level == 0 ? *current + 1 : level;
}

// The shared pointers keep the deck and equips alive while the status is computed. The status
// copies their values and keeps no pointer to them.
WardaneInfo::Status WardaneInfo::GetStatus() const
{
    auto const& user = DB::User();
    auto const deck = user ? user->GetCurrentDeckInfo() : nullptr;
    auto const equip1 = GetEquipInfo1();
    auto const equip2 = GetEquipInfo2();
    return Status(*this, deck.get(), equip1.get(), equip2.get());
}

WardaneInfo::Status WardaneInfo::GetStatus(DeckInfo const* deck, EquipInfo const* equip1, EquipInfo const* equip2) const
{
    return Status(*this, deck, equip1, equip2);
}

void WardaneInfo::UpdateEquips(std::int64_t tEquipId_1, std::int64_t tEquipId_2, std::function<void()> onCompleted, std::function<void()> onError)
{
    // The order of the slots counts: swapping the two equips is a change and is sent.
    if (tEquipId_1 == weaid && tEquipId_2 == armid)
        return Complete(onCompleted);
    PlayerAPI::RequestEquipEdit(tEquipId_1, tEquipId_2,
        [this, tEquipId_1, tEquipId_2, onCompleted = std::move(onCompleted)](auto const&) {
            // Both slots change together, and on failure neither does. The caller is told of
            // completion even if the hero is no longer held.
            if (auto* held = Held(this)) {
                held->weaid = tEquipId_1;
                held->armid = tEquipId_2;
            }
            Complete(onCompleted);
        },
        PlayerAPI::Failing<Net::EquipEditResponse>(std::move(onError)));
}

void WardaneInfo::UadateSkillId(std::int64_t tSkillId, std::function<void()> onCompleted, std::function<void()> onError)
{
    // The same pattern as UpdateEquips, with one id.
    if (tSkillId == sklid)
        return Complete(onCompleted);
    PlayerAPI::RequestSkillEdit(tSkillId,
        [this, tSkillId, onCompleted = std::move(onCompleted)](auto const&) {
            if (auto* held = Held(this))
                held->sklid = tSkillId;
            Complete(onCompleted);
        },
        PlayerAPI::Failing<Net::SkillEditResponse>(std::move(onError)));
}

void WardaneInfo::OnEnhanceStatus(EnhanceType type, std::int32_t nowLevel, std::int32_t selectLevel, std::function<void()> onCompleted,
    std::function<void()> onError)
{
    // 0 asks for one level up; the cost must be that level's, not nothing.
    auto const target = selectLevel == 0 ? nowLevel + 1 : selectLevel;
    // The server gets selectLevel as it was given, 0 included, while the local update uses the
    // resolved target. For level 4 and a select of 0, the target is 5, the cost is the level 4
    // row's next_rank, and the stored level becomes 5.
    PlayerAPI::RequestWardaneReinforce(static_cast<std::uint32_t>(type), selectLevel,
        [this, type, nowLevel, target, onCompleted = std::move(onCompleted)](auto const&) {
            if (auto* held = Held(this)) {
                // Held has just confirmed that there is a user, so DB::User() can be used
                // directly. The cost is counted from the nowLevel given with the request, not from
                // the stored level.
                DB::User()->OnUseEnhanceMaterial(held->GetUpToTheNextRankCost(type, nowLevel, target));
                held->AddEnhaceStatusLevel(type, target);
            }
            Complete(onCompleted);
        },
        PlayerAPI::Failing<Net::WardaneReinforceResponse>(std::move(onError)));
}

}
