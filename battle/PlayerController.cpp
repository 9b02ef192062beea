#include "battle/PlayerController.h"

#include "battle/BattleMath.h"
#include "battle/PlayerStats.h"

#include <algorithm>

namespace Brenmar::Battle {

namespace {

std::int32_t Shown(std::int32_t base, std::int32_t flat, std::int32_t percent) { return base + flat + BattleMath::PercentOf(percent, base); }

std::int32_t Power(PlayerStats const& hero, std::int32_t base, std::int32_t flat, std::int32_t percent)
{
    return BattleMath::Floor(hero.StaminaBonusRate() * static_cast<float>(base)) + flat + BattleMath::PercentOf(percent, base);
}

}

std::int32_t PlayerController::PhysicalAttack(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusPhysicalAttack(), sums.PhysicalAttack, sums.PhysicalAttackPCT);
}

std::int32_t PlayerController::PhysicalDefense(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusPhysicalDefense(), sums.PhysicalDefense, sums.PhysicalDefensePCT);
}

std::int32_t PlayerController::MagicalDefense(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusMagicalDefense(), sums.MagicalDefense, sums.MagicalDefensePCT);
}

std::int32_t PlayerController::Dexterity(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    return Shown(hero.StatusDexterity(), sums.Dexterity, sums.DexterityPCT);
}

std::int32_t PlayerController::GetPhysicalAttackPower(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    if (sums.IsPhysicalAttackOne)
        return 1;
    return Power(hero, hero.StatusPhysicalAttack(), sums.PhysicalAttack, sums.PhysicalAttackPCT);
}

std::int32_t PlayerController::GetDexterityPower(PlayerStats const& hero)
{
    auto const& sums = hero.Sums();
    if (sums.IsDexterityOne)
        return 1;
    float const rate = sums.IsFarAttackPowerUpAndCritical ? DexPowerUpRate : 1.0f;
    return BattleMath::Floor(rate * static_cast<float>(Power(hero, hero.StatusDexterity(), sums.Dexterity, sums.DexterityPCT)));
}

std::int32_t PlayerController::GetPhysicalDefensePower(PlayerStats const& hero)
{
    if (hero.Sums().IsPhysicalDefenseOne)
        return 1;
    return PhysicalDefense(hero);
}

std::int32_t PlayerController::GetMagicalDefensePower(PlayerStats const& hero)
{
    if (hero.Sums().IsMagicalDefenseOne)
        return 1;
    return MagicalDefense(hero);
}

std::int32_t PlayerController::PhysicalDamageCut(PlayerStats const& hero) { return std::min(hero.Sums().PhysicalDamageCut, 100); }

std::int32_t PlayerController::MagicalDamageCut(PlayerStats const& hero) { return std::min(hero.Sums().MagicalDamageCut, 100); }

bool PlayerController::IsFarAttackPowerUpAndCritical(PlayerStats const& hero) { return hero.Sums().IsFarAttackPowerUpAndCritical; }

bool PlayerController::IsIgnoreFarPhysicalDamage(PlayerStats const& hero) { return hero.Sums().IsIgnoreFarPhysicalDamage; }

}
