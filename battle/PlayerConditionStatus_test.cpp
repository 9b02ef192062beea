#include "battle/PlayerConditionStatus.h"

#include "battle/ConditionData.h"
#include "battle/testing/BattleFakes.h"
#include "data/SkillRequirements.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;
using Brenmar::Data::ConditionType;
using Brenmar::Data::SkillRequirements;
using Brenmar::Data::SkillType;

std::shared_ptr<ConditionData> Condition(ConditionType type, std::int32_t value, std::shared_ptr<SkillRequirements const> requirement = nullptr)
{
    auto condition = std::make_shared<ConditionData>();
    condition->Type = type;
    condition->EffectValue = value;
    condition->EffectValueChanged = value;
    condition->SkillRequirement = std::move(requirement);
    return condition;
}

std::shared_ptr<SkillRequirements const> Requirement(char const* text)
{
    return std::make_shared<SkillRequirements>(1, SkillType::BuffPhysicalAttack, text);
}

// The fields that differ from their defaults, in declaration order.
std::string Changed(PlayerConditionStatus const& s)
{
    std::ostringstream out;
    auto number = [&](char const* name, auto value, auto byDefault) {
        if (value != byDefault)
            out << name << '=' << value << ' ';
    };
    number("PA", s.PhysicalAttack, 0);
    number("PD", s.PhysicalDefense, 0);
    number("MD", s.MagicalDefense, 0);
    number("DEX", s.Dexterity, 0);
    number("PA%", s.PhysicalAttackPCT, 0);
    number("PD%", s.PhysicalDefensePCT, 0);
    number("MD%", s.MagicalDefensePCT, 0);
    number("DEX%", s.DexterityPCT, 0);
    number("stamina", s.AttackStamina, 0.0f);
    number("cost", s.CostStaminaRate, 1.0f);
    number("recovery", s.RecoveryStaminaRate, 1.0f);
    number("targets", s.SwipeAttackNum, 1);
    number("critical", s.SwipeCriticalProb, 0);
    number("rangeUp", s.IsRangeUp, false);
    number("farPowerUp", s.IsFarAttackPowerUpAndCritical, false);
    number("ignoreFar", s.IsIgnoreFarPhysicalDamage, false);
    number("swipeCalls", s.SwipeRequirements.size(), 0u);
    number("growth", s.SwipeAttackGrowByTime != nullptr, false);
    number("unitCalls", s.UseUnitSkillRequirements.size(), 0u);
    number("PA1", s.IsPhysicalAttackOne, false);
    number("PD1", s.IsPhysicalDefenseOne, false);
    number("MD1", s.IsMagicalDefenseOne, false);
    number("DEX1", s.IsDexterityOne, false);
    number("stamina0", s.IsStaminaZero, false);
    number("physicalCut", s.PhysicalDamageCut, 0);
    number("magicalCut", s.MagicalDamageCut, 0);
    number("hpGated", s.IsHpChangeUpdate, false);
    auto text = out.str();
    if (!text.empty())
        text.pop_back();
    return text;
}

struct SumCase {
    ConditionType type;
    std::int32_t value;
    char const* expected;
};

TEST(PlayerConditionStatus, EachTypeAddsToItsSum)
{
    platform::engine::Engine engine;
    SumCase const cases[] = {
        { ConditionType::BuffPhysicalAttack, 5, "PA=5" },
        { ConditionType::BuffPhysicalDefense, 5, "PD=5" },
        { ConditionType::BuffMagicalDefense, 5, "MD=5" },
        { ConditionType::BuffDexterity, 5, "DEX=5" },
        { ConditionType::BuffStamina, 25, "stamina=0.25" },
        { ConditionType::BuffStaminaRecovery, 30, "recovery=1.3" },
        { ConditionType::TecDebuffPhysicalAttack, 5, "PA=-5" },
        { ConditionType::TecDebuffPhysicalDefense, 5, "PD=-5" },
        { ConditionType::TecDebuffMagicalDefense, 5, "MD=-5" },
        { ConditionType::TecDebuffDexterity, 5, "DEX=-5" },
        { ConditionType::TecDebuffStamina, 25, "stamina=-0.25" },
        { ConditionType::BuffPhysicalAttackPCT, 20, "PA%=20" },
        { ConditionType::BuffPhysicalDefensePCT, 20, "PD%=20" },
        { ConditionType::BuffMagicalDefensePCT, 20, "MD%=20" },
        { ConditionType::BuffDexterityPCT, 20, "DEX%=20" },
        { ConditionType::TecPhysicalAttackToOne, 0, "PA1=1" },
        { ConditionType::TecPhysicalDefenseToOne, 0, "PD1=1" },
        { ConditionType::TecMagicalDefenseToOne, 0, "MD1=1" },
        { ConditionType::TecDexterityToOne, 0, "DEX1=1" },
        { ConditionType::TecStaminaToZero, 0, "stamina0=1" },
        { ConditionType::DebuffPhysicalAttack, 5, "PA=-5" },
        { ConditionType::DebuffPhysicalDefense, 5, "PD=-5" },
        { ConditionType::DebuffMagicalDefense, 5, "MD=-5" },
        { ConditionType::DebuffDexterity, 5, "DEX=-5" },
        { ConditionType::DebuffStamina, 25, "stamina=-0.25" },
        { ConditionType::DebuffPhysicalAttackPCT, 20, "PA%=-20" },
        { ConditionType::DebuffPhysicalDefensePCT, 20, "PD%=-20" },
        { ConditionType::DebuffMagicalDefensePCT, 20, "MD%=-20" },
        { ConditionType::DebuffDexterityPCT, 20, "DEX%=-20" },
        { ConditionType::ConditionCold, 50, "cost=1.5" },
        { ConditionType::NearAttackRangeUp, 0, "rangeUp=1" },
        { ConditionType::FarAttackPowerUpAndCritical, 0, "farPowerUp=1" },
        { ConditionType::FarPhysicalDamageIgnore, 0, "ignoreFar=1" },
        { ConditionType::AddSwipeAttackNum, 3, "targets=3" },
        { ConditionType::AddSwipeAttackNum, 0, "" },
        { ConditionType::NoUseStamina, 0, "cost=0" },
        { ConditionType::SwipeCritical, 15, "critical=15" },
        { ConditionType::SwipeRequirementCall, 0, "swipeCalls=1" },
        { ConditionType::SwipeAttackGrowByTime, 100, "growth=1" },
        { ConditionType::UseUnitSkillRequirementCall, 0, "unitCalls=1" },
        { ConditionType::PhysicalDamageCut, 40, "physicalCut=40" },
        { ConditionType::MagicalDamageCut, 40, "magicalCut=40" },
        // Acting elsewhere, or not on the hero.
        { ConditionType::ConditionPoison, 5, "" },
        { ConditionType::ConditionRestraint, 5, "" },
        { ConditionType::ConditionFrostbite, 5, "" },
        { ConditionType::RecoveryHealAuto, 5, "" },
        { ConditionType::Protection, 500, "" },
        { ConditionType::Revival, 50, "" },
        { ConditionType::BuffMagicalAttack, 5, "" },
        { ConditionType::ConditionBurn, 5, "" },
        { ConditionType::Adversity, 5, "" },
        { ConditionType::ImmunityConditionPoison, 0, "" },
    };
    for (auto const& c : cases) {
        PlayerConditionStatus sums;
        sums.Update({ Condition(c.type, c.value) }, 100, 100);
        EXPECT_EQ(Changed(sums), c.expected) << static_cast<int>(c.type);
    }
}

TEST(PlayerConditionStatus, SeveralConditionsCombine)
{
    platform::engine::Engine engine;
    PlayerConditionStatus sums;
    auto const growthA = Condition(ConditionType::SwipeAttackGrowByTime, 1);
    auto const growthB = Condition(ConditionType::SwipeAttackGrowByTime, 2);
    sums.Update({ Condition(ConditionType::AddSwipeAttackNum, 2), Condition(ConditionType::AddSwipeAttackNum, 3),
                    Condition(ConditionType::ConditionCold, 50), Condition(ConditionType::ConditionCold, 20),
                    Condition(ConditionType::BuffPhysicalAttack, 10), Condition(ConditionType::DebuffPhysicalAttack, 4),
                    Condition(ConditionType::BuffStamina, 50), Condition(ConditionType::DebuffStamina, 20), growthA, growthB,
                    Condition(ConditionType::PhysicalDamageCut, 70), Condition(ConditionType::PhysicalDamageCut, 60) },
        100, 100);
    // Targets and cold take the largest; the rest add up; the last growth condition wins.
    EXPECT_EQ(Changed(sums), "PA=6 stamina=0.3 cost=1.5 targets=3 growth=1 physicalCut=130");
    EXPECT_EQ(sums.SwipeAttackGrowByTime, growthB);

    // No stamina cost wins over cold, whatever the order.
    sums.Update({ Condition(ConditionType::NoUseStamina, 0), Condition(ConditionType::ConditionCold, 50) }, 100, 100);
    EXPECT_EQ(sums.CostStaminaRate, 0.0f);

    // Every update starts from scratch.
    sums.Update({}, 100, 100);
    EXPECT_EQ(Changed(sums), "");
}

// A positive condition gated by its requirement, at max HP 1,000.
struct GateCase {
    char const* requirement;
    std::int32_t hp;
    bool counts;
};

TEST(PlayerConditionStatus, HpGatedBuffsSwitchAtTheirThreshold)
{
    platform::engine::Engine engine;
    GateCase const cases[] = {
        { "1:30", 299, true },
        { "1:30", 300, true },
        { "1:30", 301, false },
        { "2:70", 699, false },
        { "2:70", 700, true },
        { "2:70", 701, true },
        { "1:33.3", 333, true }, // 33.3 % in float, not the 0 of an integer division
        { "1:33.3", 334, false },
        { "3:100", 1000, false }, // a chance is no gate: it never counts
    };
    for (auto const& c : cases) {
        auto const iconRow = std::make_shared<FakeIconRow>();
        PlayerConditionStatus sums(iconRow);
        auto const buff = Condition(ConditionType::BuffPhysicalAttack, 10, Requirement(c.requirement));
        sums.Update({ buff }, c.hp, 1000);
        EXPECT_EQ(sums.PhysicalAttack, c.counts ? 10 : 0) << c.requirement << " at " << c.hp;
        EXPECT_EQ(buff->IsHide, !c.counts) << c.requirement << " at " << c.hp;
        EXPECT_TRUE(sums.IsHpChangeUpdate);
        EXPECT_EQ(iconRow->hiddenUpdates, 1);
    }
}

TEST(PlayerConditionStatus, OnlyPositiveConditionsAreGated)
{
    platform::engine::Engine engine;
    auto const iconRow = std::make_shared<FakeIconRow>();
    PlayerConditionStatus sums(iconRow);
    auto const debuff = Condition(ConditionType::DebuffPhysicalAttack, 10, Requirement("1:30"));
    debuff->IsHide = true;
    sums.Update({ debuff, Condition(ConditionType::BuffPhysicalDefense, 5) }, 1000, 1000);
    EXPECT_EQ(sums.PhysicalAttack, -10);
    EXPECT_EQ(sums.PhysicalDefense, 5);
    EXPECT_FALSE(debuff->IsHide);
    EXPECT_FALSE(sums.IsHpChangeUpdate);
    EXPECT_EQ(iconRow->hiddenUpdates, 0);
}

TEST(PlayerConditionStatus, NoMaxHpGivesADefinedPercentage)
{
    platform::engine::Engine engine;
    PlayerConditionStatus sums;
    sums.Update({ Condition(ConditionType::BuffPhysicalAttack, 10, Requirement("1:0")),
                    Condition(ConditionType::BuffPhysicalDefense, 10, Requirement("2:10")) },
        0, 0);
    // 0 % of nothing: a shortage of 0 holds, an overage of 10 does not.
    EXPECT_EQ(sums.PhysicalAttack, 10);
    EXPECT_EQ(sums.PhysicalDefense, 0);
}

}
