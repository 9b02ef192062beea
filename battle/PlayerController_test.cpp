#include "battle/PlayerController.h"

#include "battle/testing/BattleFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;

// Base 100 with a flat sum and a percentage sum; a raid started with
// `bonusRate` raid points scales only the powers' base.
struct StatCase {
    std::int32_t flat;
    std::int32_t percent;
    float bonusRate;
    std::int32_t shown;
    std::int32_t power;
};

TEST(PlayerController, ShownStatsAndPowers)
{
    StatCase const cases[] = {
        { 0, 0, 1, 100, 100 },
        { 10, 20, 1, 130, 130 },
        { 10, 20, 3, 130, 330 },
        { -30, -20, 1, 50, 50 },
        { 0, 33, 1.5f, 133, 183 },
    };
    for (auto const& c : cases) {
        FakeHeroStats hero;
        hero.physicalAttack = hero.physicalDefense = hero.magicalDefense = hero.dexterity = 100;
        hero.staminaBonusRate = c.bonusRate;
        auto& s = hero.sums;
        s.PhysicalAttack = s.PhysicalDefense = s.MagicalDefense = s.Dexterity = c.flat;
        s.PhysicalAttackPCT = s.PhysicalDefensePCT = s.MagicalDefensePCT = s.DexterityPCT = c.percent;
        EXPECT_EQ(PlayerController::PhysicalAttack(hero), c.shown);
        EXPECT_EQ(PlayerController::PhysicalDefense(hero), c.shown);
        EXPECT_EQ(PlayerController::MagicalDefense(hero), c.shown);
        EXPECT_EQ(PlayerController::Dexterity(hero), c.shown);
        EXPECT_EQ(PlayerController::GetPhysicalAttackPower(hero), c.power);
        EXPECT_EQ(PlayerController::GetDexterityPower(hero), c.power);
        // Defence powers are the shown stats: no raid bonus on them.
        EXPECT_EQ(PlayerController::GetPhysicalDefensePower(hero), c.shown);
        EXPECT_EQ(PlayerController::GetMagicalDefensePower(hero), c.shown);
    }
}

TEST(PlayerController, ForcedPowersAndCappedCuts)
{
    FakeHeroStats hero;
    hero.physicalAttack = hero.physicalDefense = hero.magicalDefense = hero.dexterity = 100;
    auto& s = hero.sums;
    s.IsPhysicalAttackOne = s.IsPhysicalDefenseOne = s.IsMagicalDefenseOne = s.IsDexterityOne = true;
    s.PhysicalDamageCut = 130;
    s.MagicalDamageCut = 40;
    EXPECT_EQ(PlayerController::GetPhysicalAttackPower(hero), 1);
    EXPECT_EQ(PlayerController::GetDexterityPower(hero), 1);
    EXPECT_EQ(PlayerController::GetPhysicalDefensePower(hero), 1);
    EXPECT_EQ(PlayerController::GetMagicalDefensePower(hero), 1);
    // The shown stats are not forced.
    EXPECT_EQ(PlayerController::PhysicalAttack(hero), 100);
    EXPECT_EQ(PlayerController::PhysicalDamageCut(hero), 100);
    EXPECT_EQ(PlayerController::MagicalDamageCut(hero), 40);
}

}
