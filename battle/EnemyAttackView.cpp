/*
 * Builds text lines from the live state of the enemies and their bullets, and changes none of it.
 * Describe walks the enemy list twice: first for the lines of each living enemy, then to count
 * held bullets, where dead enemies' bullets count too. Directions and WindowName put the flags and
 * window types into words.
 */
#include "battle/EnemyAttackView.h"

#include "battle/BattleManager.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyController.h"
#include "battle/EnemyDamageCollider.h"
#include "data/master/EnemyData.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorStateInfo.h"

#include <algorithm>

namespace Brenmar::Battle {

namespace {

using Pellorin::TouchDirectionFlags;

std::string Directions(TouchDirectionFlags flags)
{
    // All and None are answered first: the loop below would name every direction for the one and
    // give an empty text for the other.
    if (flags == TouchDirectionFlags::All)
        return "any direction";
    if (flags == TouchDirectionFlags::None)
        return "spoilt by a wrong swipe";
    static constexpr std::pair<TouchDirectionFlags, char const*> names[] { { TouchDirectionFlags::Right, "right" },
        { TouchDirectionFlags::RightDown, "right-down" }, { TouchDirectionFlags::Down, "down" }, { TouchDirectionFlags::LeftDown, "left-down" },
        { TouchDirectionFlags::Left, "left" }, { TouchDirectionFlags::LeftUp, "left-up" }, { TouchDirectionFlags::Up, "up" },
        { TouchDirectionFlags::RightUp, "right-up" } };
    std::string text;
    for (auto const& [flag, name] : names) {
        // One shared bit is enough for a name. The first match is led in by "swipe " and later
        // ones by " or ": if left and up match, the text is "swipe left or up".
        if ((static_cast<int>(flags) & static_cast<int>(flag)) != 0)
            text += (text.empty() ? "swipe " : " or ") + std::string(name);
    }
    return text;
}

char const* WindowName(EnemyDefendedType type)
{
    switch (type) {
    case EnemyDefendedType::Parry: return "parry";
    case EnemyDefendedType::Guard: return "guard";
    case EnemyDefendedType::BreakParry: return "break";
    // None is listed without a default, so a compiler can warn when a new type is not handled
    // here.
    case EnemyDefendedType::None: break;
    }
    return "no";
}

}

std::vector<std::string> EnemyAttackView::Describe()
{
    std::vector<std::string> lines;
    for (auto const* enemy : BattleManager::EnemyList()) {
        if (!enemy || enemy->IsDead())
            continue;
        auto const* data = enemy->EnemyData();
        std::string const name = "  " + (data ? data->name : std::string("?")) + ": ";
        // The checks from here on are independent, so one enemy can give several lines; an open
        // break window gives both its window and its gauge.
        if (enemy->isOpenWarning)
            lines.push_back(name + "warns of a defensible attack");
        if (enemy->enemyDefendedType != EnemyDefendedType::None) {
            // Counts the zones open now, which may be none: the line then ends in "0 zones".
            auto const open = std::count_if(enemy->defenseColliders.begin(), enemy->defenseColliders.end(),
                [](auto const& zone) { return zone && zone->IsOpen(); });
            lines.push_back(name + WindowName(enemy->enemyDefendedType) + " window open, " + Directions(enemy->enemyDefendedDir) + ", "
                + std::to_string(open) + (open == 1 ? " zone" : " zones"));
        }
        if (enemy->enemyDefendedType == EnemyDefendedType::BreakParry)
            lines.push_back(name + "break gauge " + std::to_string(enemy->breakParryHp) + "/" + std::to_string(enemy->breakParryMaxHp));
        // A parried or broken attack: the attack state has ended, the stagger plays on.
        if (auto const* model = enemy->animator.Get(); model && model->LayerCount() > 0 && enemy->enemyState != EnemyState::Damage
            && model->GetCurrentAnimatorStateInfo(0).IsName(EnemyController::AnimationDamage))
            lines.push_back(name + "staggers");
        if (enemy->isAttackGuarded)
            lines.push_back(name + "its next hit is guarded");
    }
    std::size_t held = 0;
    for (auto const* enemy : BattleManager::EnemyList()) {
        // A bullet is held while it is neither moving nor released. Those in flight are counted
        // from the battle's own list below.
        if (enemy)
            held += static_cast<std::size_t>(std::count_if(enemy->lastBullets.begin(), enemy->lastBullets.end(),
                [](auto const& bullet) { return bullet && !bullet->isMoving && !bullet->isRelease; }));
    }
    auto const flying = BattleManager::EnemyBulletList().size();
    if (held + flying > 0)
        lines.push_back("bullets: " + std::to_string(flying) + " flying, " + std::to_string(held) + " held");
    if (lines.empty())
        return lines;
    // The heading goes in last, once it is known that there is something to put under it.
    lines.insert(lines.begin(), std::string("enemy attacks:"));
    return lines;
}

}
