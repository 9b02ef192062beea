// A ranged enemy's shots (made at its weapon, fired at once or held) and
// the Ogre's scripted special, which grows a held shot, turns the boss
// camera, holds the spawning and widens the hero's reach until it ends.
#include "battle/EnemyController.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BossController.h"
#include "battle/EnemyAttackText.h"
#include "battle/EnemyBullet.h"
#include "battle/EnemyBulletPool.h"
#include "battle/PlayerController.h"
#include "data/MasterText.h"
#include "data/master/EnemyData.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Camera.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace Brenmar::Battle {

using platform::engine::Vector3;

namespace {

// Skill attacks are left out on purpose of the test: held shots and the special belong to the two
// states that carry a hit.
bool InAttack(EnemyState state) { return state == EnemyState::Attack || state == EnemyState::DefensibleAttack; }

// The special's entry `index`, or `fallback` when missing or unreadable (logged).
float SpecialNumber(std::vector<std::string_view> const& entries, std::size_t index, float fallback)
{
    // The text may stop early, so a missing entry takes its fallback without a warning.
    if (index >= entries.size())
        return fallback;
    if (auto const value = EnemyAttackText::ReadFloat(entries[index]))
        return *value;
    platform::Log::Warning("EnemyController: the special's entry '" + std::string(entries[index]) + "' does not read; "
        + std::to_string(fallback) + " is used");
    return fallback;
}

std::string ShortestText(float value)
{
    char buffer[32];
    // This writes the fewest digits that read back to the same float, whatever the locale: 0.5
    // becomes "0.5", not "0.500000". The end action can then read the exact value again.
    auto const [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc {} ? std::string(buffer, end) : std::string("0");
}

}

EnemyBullet* EnemyController::OnShotBullet(std::shared_ptr<platform::assets::ObjectTemplate const> source,
    std::optional<Vector3> offsetOutputPos, Data::SkillList skillDatas, Data::EnemyAttackType attackType, bool isShot)
{
    std::string_view const bulletId = EnemyData() ? std::string_view(EnemyData()->BulletAssetId()) : std::string_view {};
    // A shape handed in by the caller is used as it is, which spares the three-way shot repeated
    // lookups. Otherwise the enemy's own bullet id decides.
    auto const shape = source ? std::move(source) : BattleResource::GetEnemyBullet(bulletId);
    auto* parent = bulletRoot ? bulletRoot.Get() : BattleManager::EnemyRoot();
    // Shots come several a second: the pool gives a kept one back made new.
    auto* object = shape ? platform::engine::GameService<EnemyBulletPool>(GetEngine()).Take(GetEngine(), shape, parent) : nullptr;
    auto* bullet = object ? object->GetComponent<EnemyBullet>() : nullptr;
    // One exit covers a missing template, a failed take from the pool and an object without the
    // bullet component. In the last case the object is destroyed so that it doesn't stay in the
    // field.
    if (!bullet) {
        platform::Log::Error("EnemyController: no bullet template '" + std::string(bulletId) + "'; nothing is shot");
        if (object)
            GetEngine().Destroy(*object);
        return nullptr;
    }
    // The start position is set here only for an enemy without a bullet root: at the weapon, or at
    // the enemy itself if it has none. offsetOutputPos plays a part in this case alone.
    if (!bulletRoot) {
        auto* from = weaponRoot ? weaponRoot.Get() : &Object();
        object->GetTransform().SetPosition(from->GetTransform().Position() + offsetOutputPos.value_or(Vector3 {}));
    }
    auto* camera = BattleManager::MainCamera();
    Vector3 const cameraPos = camera ? camera->Object().GetTransform().Position() : Vector3 {};
    // The shot is aimed at the camera with a small scatter, or around the origin without a camera.
    // Each bullet gets an EnemyTecSkillManager of its own.
    bullet->SetBullet(cameraPos + GetOffset(), std::make_shared<EnemyTecSkillManager>(*this, true), std::move(skillDatas), attackType);
    // With isShot false the bullet comes back held, and OnAnimationShotExistedBulletEvent sends it
    // off later.
    if (isShot)
        bullet->OnShot();
    return bullet;
}

Vector3 EnemyController::GetOffset() const
{
    auto& random = platform::engine::GameRandom(GetEngine().GetRandom());
    float const degrees = static_cast<float>(random.Range(0, 360));
    float const r = random.Range(0.0f, 0.5f);
    float const a = degrees * std::numbers::pi_v<float> / 180.0f;
    // The sideways part is capped at 0.25 while the vertical one may reach 0.5. With r at 0.4, an
    // angle of 0 gives (0.25, 0) and an angle of 90 gives about (0, 0.4).
    return { std::cos(a) * std::min(r, 0.25f), r * std::sin(a), 0.0f };
}

std::vector<platform::engine::Ref<EnemyBullet>> EnemyController::OnAnimationShotEvent(std::string_view attackTypeStr, bool isShot)
{
    std::vector<platform::engine::Ref<EnemyBullet>> made;
    if (IsDead())
        return made;
    // A held shot is counted when it is released, so counting it here as well would skip a piece
    // of the script.
    if (isShot)
        AddAttackCount();
    auto const type = GetAttackType(attackTypeStr);
    // Called anew for each bullet, because OnShotBullet moves the list it receives on into the
    // bullet.
    auto skills = [this] { return nowAttackContent ? nowAttackContent->GetSkillDatas() : nullptr; };
    auto const pattern = EnemyData() ? EnemyData()->AttackPattern() : Data::EnemyAttackPattern::None;
    switch (pattern) {
    case Data::EnemyAttackPattern::FarBow:
    case Data::EnemyAttackPattern::FarMagic:
    case Data::EnemyAttackPattern::FarThrow:
    case Data::EnemyAttackPattern::Ogre:
        // A shot that could not be made is left out, so the list starts without null entries.
        if (auto* bullet = OnShotBullet(nullptr, std::nullopt, skills(), type, isShot))
            made.emplace_back(bullet);
        break;
    case Data::EnemyAttackPattern::FarMagicThreeWay: {
        // Enemy data is certain to exist here, since without it the pattern is None. Testing the
        // shape once gives one error instead of three.
        auto const shape = BattleResource::GetEnemyBullet(EnemyData()->BulletAssetId());
        if (!shape) {
            platform::Log::Error("EnemyController: no bullet template '" + EnemyData()->BulletAssetId() + "'; nothing is shot");
            break;
        }
        for (int i = 0; i < 3; ++i) {
            // The three offsets are 1.5, 0 and -1.5 times ThreeWaySpread, so the middle shot
            // leaves straight from the weapon.
            Vector3 const offset { (1.5f - 1.5f * static_cast<float>(i)) * ThreeWaySpread, 0.0f, 0.0f };
            if (auto* bullet = OnShotBullet(shape, offset, skills(), type, isShot))
                made.emplace_back(bullet);
        }
        break;
    }
    // Other patterns make no bullet, but a call with isShot true has already moved the script on.
    default:
        break;
    }
    return made;
}

void EnemyController::OnAnimationCreateBulletEvent(std::string_view attackTypeStr)
{
    // Earlier held bullets are forgotten before the state is tested, so a later release can't send
    // off those of a previous attack. Forgetting them does not destroy them.
    lastBullets.clear();
    if (InAttack(enemyState))
        lastBullets = OnAnimationShotEvent(attackTypeStr, false);
}

void EnemyController::OnAnimationShotExistedBulletEvent()
{
    if (!InAttack(enemyState) || lastBullets.empty())
        return;
    // Counted once for the volley, however many bullets it holds.
    AddAttackCount();
    for (auto const& held : lastBullets) {
        // A held bullet may have disappeared since it was made, so each one is looked up again.
        if (auto* bullet = held.Get())
            bullet->OnShot();
    }
}

void EnemyController::OnAnimationSpecialEvent(std::string_view specialInfo, bool isForce)
{
    // Force matters for the end action, which has to run for a dead enemy too, to give back what
    // the start changed.
    if (specialInfo.empty() || (IsDead() && !isForce))
        return;
    // The first entry names the action and the rest are read by position. The entries are views,
    // so specialInfo must outlive this call.
    auto const entries = Data::MasterText::Split(specialInfo, ',');
    auto const action = Data::MasterText::Trim(entries[0]);
    if (action == OgreSpStart) {
        // A special that starts before the last one ended ends that one first.
        RunSpecialEnd();
        // The order is attack type, scale, three coordinates, angle, duration and fade time. A
        // start text with just "Physical,20" after its name gives scale 20, position (-1, 7, 7),
        // angle -10, one second and a fade of 0.5.
        std::string const attackText = entries.size() > 1 ? std::string(Data::MasterText::Trim(entries[1])) : "Magical";
        float const endScale = SpecialNumber(entries, 2, 30.0f);
        Vector3 const endLocal { SpecialNumber(entries, 3, -1.0f), SpecialNumber(entries, 4, 7.0f), SpecialNumber(entries, 5, 7.0f) };
        float const angle = SpecialNumber(entries, 6, -10.0f);
        float const duration = SpecialNumber(entries, 7, 1.0f);
        float const fadeTime = SpecialNumber(entries, 8, 0.5f);
        lastBullets.clear();
        // Outside an attack nothing is started and no end is noted, though a previous special has
        // been ended by now.
        if (!InAttack(enemyState))
            return;
        // The false keeps the shot held and the script in place; the release event does both
        // later.
        lastBullets = OnAnimationShotEvent(attackText, false);
        if (auto* bullet = lastBullets.empty() ? nullptr : lastBullets.front().Get()) {
            auto const& alpha = bullet->AlphaController();
            if (alpha.size() >= 2 && alpha[0] && alpha[1]) {
                // The first controller fades out while the second fades in over the same time as
                // the growth and the camera turn, so one look passes into the other.
                alpha[0]->OnChangeAlpha(0.0f, duration, {});
                alpha[1]->OnChangeAlpha(1.0f, duration, {});
            } else {
                platform::Log::Warning("EnemyController: the special's bullet has fewer than two alpha controllers; its look stays");
            }
            bullet->ChangeBulletSize(endScale, endLocal, duration, {});
        }
        // These changes are made even when no bullet came out. Whatever is added here needs its
        // counterpart in the end action below.
        BossController::ChangeCameraDirection(angle, 0.0f, duration);
        BattleManager::SetPauseCreateEnemy(true);
        PlayerController::ChangeNearAttackRange(SpecialNearAttackRange);
        // The stored text is both the mark that a special is open and the command that ends it.
        // With a fade of 0.5 it is the end action's name followed by ",0.5", which RunSpecialEnd
        // plays back.
        specialAnimationEventEnd = std::string(OgreSpEnd) + "," + ShortestText(fadeTime);
        return;
    }
    if (action == OgreSpEnd) {
        // Cleared before anything else, so a later RunSpecialEnd finds nothing to do and the end
        // is not repeated.
        specialAnimationEventEnd.clear();
        float const fadeTime = SpecialNumber(entries, 1, 0.5f);
        // Only the first bullet was grown by the start, so only that one is faded out; it may be
        // gone already.
        if (auto* bullet = lastBullets.empty() ? nullptr : lastBullets.front().Get())
            bullet->OnFadeOut(fadeTime);
        BossController::ChangeCameraDirection(0.0f, 0.0f, 1.0f);
        BattleManager::SetPauseCreateEnemy(false);
        PlayerController::ChangeNearAttackRange(0.0f);
        return;
    }
    // An unknown action changes nothing but the log.
    platform::Log::Warning("EnemyController: no special named '" + std::string(action) + "'");
}

}
