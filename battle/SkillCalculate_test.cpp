#include "battle/SkillCalculate.h"

#include "battle/PlayerController.h"
#include "battle/testing/BattleFakes.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Battle;
using namespace Brenmar::Battle::Testing;

// The hero: physical attack 200 (+10 % from a condition, shown 220),
// defences 100 and 80, dexterity 50, max HP 1,000. The attacker: physical
// attack 300, defences 120 and 90, magical attack 400, max HP 5,000.
struct ValueTypeCase {
    std::int32_t valueType;
    std::int32_t value;
    float rate;
    std::int32_t hero;
    std::int32_t enemy;
};

TEST(SkillCalculate, ValueTypesOnEachSide)
{
    platform::engine::Engine engine;
    FakeHeroStats hero;
    hero.physicalAttack = 200;
    hero.sums.PhysicalAttackPCT = 10;
    hero.physicalDefense = 100;
    hero.magicalDefense = 80;
    hero.dexterity = 50;
    hero.maxHp = 1000;
    FakeAttacker enemy;
    enemy.physicalAttack = 300;
    enemy.physicalDefense = 120;
    enemy.magicalDefense = 90;
    enemy.magicalAttack = 400;
    enemy.maxHp = 5000;

    ValueTypeCase const cases[] = {
        { 0, 10, 1.5f, 15, 15 },
        { 0, 15, 1.1f, 16, 16 }, // 16.5 floored
        { 1, 50, 1.0f, 110, 150 },
        { 2, 50, 1.0f, 50, 60 },
        { 3, 50, 1.0f, 40, 45 },
        { 4, 50, 1.0f, 25, 50 }, // dexterity: the hero's only
        { 5, 50, 1.0f, 50, 50 }, // no such type: the value as it is
        { 6, 50, 1.0f, 50, 200 }, // magical attack: the enemy's only
        { 7, 10, 1.5f, 150, 750 }, // floor(10 × 1.5) = 15 % of max HP
        { 7, 7, 1.0f, 70, 350 },
        { 1, 30, 1.0f, 66, 90 }, // 0.3f × 220 = 66.000002 floors to 66
    };
    for (auto const& c : cases) {
        auto const skill = MakeSkill(1, 101, c.value, c.valueType);
        EXPECT_EQ(SkillCalculate::GetSkillEffectValue(*skill, c.rate, hero), c.hero) << c.valueType << " " << c.value;
        EXPECT_EQ(SkillCalculate::GetSkillEffectValue(*skill, c.rate, &enemy), c.enemy) << c.valueType << " " << c.value;
        // An enemy skill without an attacker profile keeps the scaled value.
        EXPECT_EQ(SkillCalculate::GetSkillEffectValue(*skill, c.rate, nullptr), static_cast<std::int32_t>(c.value * c.rate)) << c.valueType;
        auto const both = SkillCalculate::GetSkillEffectValueAndTime(*skill, c.rate, hero);
        EXPECT_EQ(both.effectValue, c.hero) << c.valueType;
        EXPECT_EQ(SkillCalculate::GetSkillEffectValueAndTime(*skill, c.rate, &enemy).effectValue, c.enemy) << c.valueType;
    }
}

TEST(SkillCalculate, TimeGrowsInsteadOfTheValue)
{
    platform::engine::Engine engine;
    FakeHeroStats hero;
    hero.maxHp = 1000;
    // A skill that grows its time at rate 2 keeps its value and doubles its time.
    auto const growing = MakeSkill(1, 101, 30, 0, 5.0f, true);
    auto result = SkillCalculate::GetSkillEffectValueAndTime(*growing, 2.0f, hero);
    EXPECT_EQ(result.effectValue, 30);
    EXPECT_EQ(result.effectTime, 10.0f);
    // Its value is still read by its type: 30 % of max HP, unscaled.
    auto const growingHp = MakeSkill(2, 101, 30, 7, 5.0f, true);
    EXPECT_EQ(SkillCalculate::GetSkillEffectValueAndTime(*growingHp, 2.0f, hero).effectValue, 300);
    // Any other skill scales its value and keeps its time.
    auto const plain = MakeSkill(3, 101, 30, 0, 5.0f, false);
    result = SkillCalculate::GetSkillEffectValueAndTime(*plain, 1.25f, nullptr);
    EXPECT_EQ(result.effectValue, 37);
    EXPECT_EQ(result.effectTime, 5.0f);
}

}
