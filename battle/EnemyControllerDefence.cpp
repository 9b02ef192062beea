// An enemy's defence windows: the warning before a defensible attack, the
// window its clip opens over defence zones, and the three answers of the
// hero's swipe (parry, guard, break) with the break gauge.
#include "battle/EnemyController.h"

#include "battle/BattleGeometry.h"
#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BattleVfx.h"
#include "battle/EnemyAttackText.h"
#include "battle/EnemyDamageCollider.h"
#include "battle/PlayerController.h"
#include "data/MasterText.h"
#include "data/master/EnemyRankData.h"
#include "foundation/audio/AudioManager.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"

#include <algorithm>

namespace Brenmar::Battle {

using Pellorin::TouchDirectionFlags;
using platform::engine::Vector3;

void EnemyController::OnAnimationOpenWarningEvent(std::string_view defenseInfo)
{
    // The flag has to be set before CountOpenings, which reads it to decide whether this enemy
    // adds to the manager's warning count.
    isOpenWarning = true;
    CountOpenings();
    auto const zones = EnemyAttackText::WarningZones(defenseInfo);
    // No zone list at all means every zone shows the warning. With a list, indexes past the last
    // zone are passed over.
    if (!zones) {
        for (auto const& zone : defenseColliders) {
            if (auto* defence = zone.Get())
                defence->ChangeMaterial(true);
        }
    } else {
        for (auto const index : EnemyAttackText::ReadIndexes(*zones, "warning zone")) {
            if (index < defenseColliders.size()) {
                if (auto* defence = defenseColliders[index].Get())
                    defence->ChangeMaterial(true);
            }
        }
    }
    BattleManager::OpenWarning();
}

void EnemyController::OnAnimationCloseWarningEvent()
{
    isOpenWarning = false;
    CountOpenings();
    // Which zones were lit is not remembered, so all of them get their normal material back.
    for (auto const& zone : defenseColliders) {
        if (auto* defence = zone.Get())
            defence->ResetMaterial();
    }
    auto const* manager = BattleManager::Instance();
    // The display is shared by all enemies and closes with the last warning. With two enemies
    // warning, the first close brings the count to 1 and leaves it open; the second brings it to
    // 0.
    if (!manager || manager->openWarningCount == 0)
        BattleManager::CloseWarning();
}

void EnemyController::OnAnimationOpenDefenseEvent(std::string_view defenseInfo, EnemyDefendedType defendedType)
{
    // An enemy without zones has nowhere to take a swipe, so its window is not opened or counted.
    if (defenseColliders.empty())
        return;
    // Only the texts of these two types carry a delay, so the reader must be told whether to
    // expect one.
    bool const takesDelay = defendedType == EnemyDefendedType::Parry || defendedType == EnemyDefendedType::BreakParry;
    auto const read = EnemyAttackText::ReadDefenceText(defenseInfo, takesDelay);
    // This test comes before any member is changed: a text that can't be read leaves the previous
    // state whole.
    if (!read) {
        platform::Log::Warning("EnemyController: the defence text '" + std::string(defenseInfo) + "' does not read; no window opens");
        return;
    }
    // Kept until TakeDefended hands it to OnDamage after a parry or break.
    if (read->delay)
        parryDelayTime = *read->delay;
    // Direction and type must be stored before CountOpenings, which counts a window by its type
    // not being None.
    enemyDefendedDir = read->direction;
    enemyDefendedType = defendedType;
    CountOpenings();
    OpenDefenseCollider(read->zones);
    if (defendedType != EnemyDefendedType::BreakParry || !uiBreakParryHp.IsSet())
        return;
    // The conditional makes a temporary optional, and the const reference keeps it alive to the
    // end of the function.
    auto const& durable = m_enemyRankData ? m_enemyRankData->DurableValues() : std::nullopt;
    if (durable && !durable->empty()) {
        auto const index = read->durableIndex.value_or(0);
        bool const inRange = index >= 0 && static_cast<std::size_t>(index) < durable->size();
        // An index that is missing or out of range takes the first value: with 50 and 80, index 1
        // gives 80, while 5 or -1 gives 50. Without any values the last maximum stays.
        breakParryMaxHp = (*durable)[inRange ? static_cast<std::size_t>(index) : 0];
    }
    breakParryHp = breakParryMaxHp;
    uiBreakParryHp.Setup(breakParryHp, breakParryHp, false);
    uiBreakParryHp.UpdateUiShow(true);
}

void EnemyController::OnAnimationCloseDefenseEvent()
{
    // The clip's own close also drops the delay; CloseDefenseCollider alone leaves it.
    parryDelayTime = 0.0f;
    CloseDefenseCollider();
}

void EnemyController::OpenDefenseCollider(std::string_view openNum)
{
    auto const text = Data::MasterText::Trim(openNum);
    // Empty text opens all zones, otherwise only the listed ones that exist.
    if (text.empty()) {
        for (auto const& zone : defenseColliders) {
            if (auto* defence = zone.Get())
                defence->OpenDefenseCollider();
        }
    } else {
        for (auto const index : EnemyAttackText::ReadIndexes(text, "defence zone")) {
            if (index < defenseColliders.size()) {
                if (auto* defence = defenseColliders[index].Get())
                    defence->OpenDefenseCollider();
            }
        }
    }
    SetDefensibleAttack(true);
}

void EnemyController::CloseDefenseCollider()
{
    // Both are reset before the recount, so that this enemy's window is out of the total when the
    // shared flag is set at the end.
    enemyDefendedDir = TouchDirectionFlags::None;
    enemyDefendedType = EnemyDefendedType::None;
    CountOpenings();
    for (auto const& zone : defenseColliders) {
        if (auto* defence = zone.Get())
            defence->CloseDefenseCollider();
    }
    if (uiBreakParryHp.IsSet())
        uiBreakParryHp.UpdateUiShow(false);
    auto const* manager = BattleManager::Instance();
    // Another enemy may still have a window open: if two were open, the count is now 1 and the
    // flag stays true. Without a manager it becomes false.
    SetDefensibleAttack(manager && manager->openWindowCount > 0);
}

void EnemyController::NoteListing(bool listed)
{
    // Listed nowhere that still lives: nothing to take back (and a scene's
    // teardown, with its manager gone, need not look for one).
    if (!listed && !m_listedIn)
        return;
    // The list is the current manager's; with none, nothing joined or left.
    auto* manager = BattleManager::Instance();
    if (!manager)
        return;
    if (listed) {
        // What was added to the old manager is taken back before m_listedIn changes; afterwards it
        // would be subtracted from the wrong one. The recount then brings in a window or warning
        // opened before the enemy was listed.
        UncountOpenings();
        m_listedIn = manager;
        CountOpenings();
    } else if (m_listedIn.Get() == manager) {
        UncountOpenings();
        m_listedIn = {};
    }
}

void EnemyController::UncountOpenings()
{
    if (auto* manager = m_listedIn.Get()) {
        // The two flags remember what this enemy really added, so exactly that is taken back and a
        // second call in a row subtracts nothing.
        manager->openWindowCount -= m_countedWindow ? 1 : 0;
        manager->openWarningCount -= m_countedWarning ? 1 : 0;
    }
    m_countedWindow = m_countedWarning = false;
}

void EnemyController::CountOpenings()
{
    // Taking back first makes repeated calls harmless: an enemy with an open window adds 1 however
    // often this runs.
    UncountOpenings();
    auto* manager = m_listedIn.Get();
    // An enemy not yet listed counts nothing; NoteListing makes up for it on joining.
    if (!manager)
        return;
    m_countedWindow = enemyDefendedType != EnemyDefendedType::None;
    m_countedWarning = isOpenWarning;
    manager->openWindowCount += m_countedWindow ? 1 : 0;
    manager->openWarningCount += m_countedWarning ? 1 : 0;
}

void EnemyController::TakeDefended(TouchDirectionFlags dir, Vector3 touchPos)
{
    if (IsDead() || enemyDefendedType == EnemyDefendedType::None)
        return;
    // Directions are bits, and every swiped bit must be allowed. If 0110 is allowed, 0010 passes,
    // but 0011 fails because its last bit is not covered. An empty value on either side fails as
    // well.
    auto const allowed = static_cast<int>(enemyDefendedDir);
    auto const swiped = static_cast<int>(dir);
    if (allowed != 0 && swiped != 0 && (allowed & swiped) == swiped) {
        TakeDefended(BattleManager::GetFieldWorldPositionOnPlane(touchPos, BattleGeometry::DefencePlaneZ));
        return;
    }
    // A wrong direction spoils the window: it stays open but no later swipe answers it.
    enemyDefendedDir = TouchDirectionFlags::None;
}

void EnemyController::TakeDefended()
{
    auto* camera = BattleManager::MainCamera();
    auto* target = breakParryTarget.Get();
    // A break comes without a touch, so the place of the effect is taken from the break target or
    // the enemy itself. It goes through screen space to land on the same plane as a swipe's
    // effect.
    Vector3 const world = target ? target->GetTransform().Position() : Object().GetTransform().Position();
    Vector3 const screen = camera ? camera->WorldToScreenPoint(world) : Vector3 {};
    TakeDefended(BattleManager::GetFieldWorldPositionOnPlane(screen, BattleGeometry::DefencePlaneZ));
}

void EnemyController::TakeDefended(Vector3 worldPos)
{
    // Copied first, because closing the window below resets the member and every later choice here
    // depends on the type.
    auto const type = enemyDefendedType;
    if (auto* effect = BattleVfx::CreateEnemyAttackDefended(type))
        effect->GetTransform().SetPosition(worldPos);
    if (auto* text = BattleVfx::CreateEnemyAttackDefendedText(type)) {
        // The text lies in the interface, not in the field, so it needs a local screen position
        // with a depth of 0.
        auto const local = PlayerController::GetWorldToScreenLocalPosition(worldPos);
        text->GetTransform().SetLocalPosition({ local.x, local.y, 0.0f });
    }
    if (auto clip = BattleResource::GetAudioClipDefended(type))
        Audio::AudioManager::OnPlaySE(clip);
    if (type == EnemyDefendedType::Parry || type == EnemyDefendedType::BreakParry) {
        // The attack is cut off, so its hit event can't be relied on to move the script; it is
        // moved here, before OnDamage.
        AddAttackCount();
        RunSpecialEnd();
        OnDamage(parryDelayTime);
    } else if (type == EnemyDefendedType::Guard) {
        // A guarded attack plays on. The flag makes its next damage event pass without effect.
        isAttackGuarded = true;
    }
    OnCloseAttackEffectEvent();
    CloseDefenseCollider();
}

void EnemyController::DamageBreakParry(std::int32_t damage)
{
    // Only an open break window has a gauge to lower.
    if (IsDead() || enemyDefendedType != EnemyDefendedType::BreakParry || !uiBreakParryHp.IsSet() || damage <= 0)
        return;
    // Stops at 0, so a hit of 50 on a gauge of 30 breaks it and leaves no negative rest.
    breakParryHp = std::max(breakParryHp - damage, 0);
    if (breakParryHp > 0) {
        uiBreakParryHp.PlayDamageAnimation(breakParryHp);
        return;
    }
    uiBreakParryHp.PlayDeadAnimation();
    // An emptied gauge counts as a successful defence without a swipe. It also closes the window,
    // so further damage is turned away by the first test.
    TakeDefended();
}

}
