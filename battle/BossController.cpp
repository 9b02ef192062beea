/*
 * Drives what the battle shows for a boss: the HP bar, the camera view and the music. BossAppeared
 * takes on an enemy as the current boss, fades the bar in and moves the camera to that boss's
 * view; OnBossHpChanged then copies the HP into a cache that the getters read.
 * ChangeCameraDirection turns away from the stored boss view, so it builds on the values
 * BossAppeared has set. The static methods check that the singleton exists before they use it, and
 * fall back to null, 0 or doing nothing.
 */
#include "battle/BossController.h"

#include "battle/BattleManager.h"
#include "battle/EnemyController.h"
#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/EnemyRankData.h"
#include "data/master/QuestChapterData.h"
#include "data/master/QuestWaveData.h"
#include "foundation/GaugeFraction.h"
#include "foundation/audio/AudioManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <algorithm>

namespace Brenmar::Battle {

namespace {

// The HP of the chapter's boss rank, 0 when its waves name none.
std::int32_t ChapterBossHp()
{
    auto* manager = BattleManager::IsValid() ? BattleManager::Instance() : nullptr;
    if (!manager || !manager->chapterData)
        return 0;
    auto const chapter = manager->chapterData->chapter_id;
    // The first boss rank met in the chapter's waves decides; later ones are not looked at.
    for (auto const& wave : Data::DB::QuestWaveDatas()) {
        if (!wave || wave->ChapterId() != chapter)
            continue;
        for (auto const& rank : wave->GetEnemyRankDatas()) {
            if (rank && rank->IsBoss())
                return rank->Hp();
        }
    }
    return 0;
}

}

platform::ui::CanvasGroup* BossController::CanvasGroup() { return IsValid() ? Instance()->canvasGroup.Get() : nullptr; }
platform::ui::Slider* BossController::SliderSerial() { return IsValid() ? Instance()->sliderSerial.Get() : nullptr; }
platform::ui::Slider* BossController::SliderDiff() { return IsValid() ? Instance()->sliderDiff.Get() : nullptr; }

// Read from the cache and not from the enemy, so the numbers outlive the boss object.
std::int32_t BossController::MaxHp() { return IsValid() ? Instance()->m_cachedMaxHp : 0; }
std::int32_t BossController::Hp() { return IsValid() ? Instance()->m_cachedHp : 0; }

float BossController::HpGaugeValue()
{
    auto* self = IsValid() ? Instance() : nullptr;
    // Once a boss has appeared its cached HP counts, even after its death: 250 of 1000 gives 0.25,
    // and 0 left gives an empty gauge. Only a battle that has not shown one yet uses the raid's
    // remaining HP.
    if (self && self->m_hasBoss)
        return GaugeFraction::Of(static_cast<float>(self->m_cachedHp), static_cast<float>(self->m_cachedMaxHp));
    return GaugeFraction::Of(static_cast<float>(BattleManager::BossRemainHp()), static_cast<float>(ChapterBossHp()));
}

void BossController::ChangeHpColor(platform::engine::Color color)
{
    if (auto* fill = IsValid() ? Instance()->imageFillHp.Get() : nullptr)
        fill->SetColor(color);
}

void BossController::Setup()
{
    // The bar starts out invisible and stays so until BossAppeared fades it in.
    if (auto* group = CanvasGroup())
        group->SetAlpha(0.0f);
}

void BossController::OnBossHpChanged(EnemyController const& enemy)
{
    auto* self = IsValid() ? Instance() : nullptr;
    // Reports from enemies other than the current boss are dropped, or an ordinary enemy's HP
    // would show up in the boss bar.
    if (!self || self->enemyController.Get() != &enemy)
        return;
    self->m_cachedHp = enemy.Hp();
    self->m_cachedMaxHp = enemy.MaxHp();
}

void BossController::BossAppeared(EnemyController* enemy, float fadeTime)
{
    auto* self = IsValid() ? Instance() : nullptr;
    if (!self || !enemy)
        return;
    // The boss has to be stored before the call to OnBossHpChanged, which ignores an enemy that is
    // not the stored one and would leave the cache at its old values.
    self->enemyController = enemy;
    self->m_hasBoss = true;
    OnBossHpChanged(*enemy);
    if (auto* group = self->canvasGroup.Get())
        platform::tween::UiTweens::DOFade(*group, 1.0f, TweenDuration).SetLink(*group);
    auto const* data = enemy->EnemyData();
    auto* camera = self->fieldCamera.Get();
    // The bar is already fading in at this point, so an enemy without data or a missing camera
    // costs only the camera move.
    if (!data || !camera)
        return;
    // Zero means that this boss asks for no turn of its own. Otherwise the offset is added to the
    // default, not to the last angle, so bosses do not add up: 15 with an offset of 10 gives 25.
    if (data->CameraAngle() != 0.0f) {
        self->bossCameraAngle = self->defaultCameraAngle + data->CameraAngle();
        platform::tween::TransformTweens::DORotate(camera->GetTransform(), { self->bossCameraAngle, 0.0f, 0.0f }, fadeTime).SetLink(*camera);
    }
    // The zoom follows the same rule independently of the angle: 83 with an offset of -13 narrows
    // the field of view to 70.
    if (data->CameraZoom() != 0.0f) {
        self->bossCameraZoom = self->defaultCameraZoom + data->CameraZoom();
        platform::tween::UiTweens::DOFieldOfView(*camera, self->bossCameraZoom, fadeTime).SetLink(*camera);
    }
}

void BossController::ChangeCameraDirection(float angle, float zoom, float duration)
{
    auto* self = IsValid() ? Instance() : nullptr;
    auto* camera = self ? self->fieldCamera.Get() : nullptr;
    if (!camera)
        return;
    // Two camera tweens must not fight: the running turn gives way.
    self->sequence.Kill(platform::tween::KillMode::Stop);
    auto turn = platform::tween::Tweens::Sequence();
    // The target is counted from the boss view and not from where the camera is now. With a boss
    // angle of 25, an angle of -5 leads to 20 however often it is asked for, and an angle and zoom
    // of 0 lead back to the boss view.
    turn.Append(platform::tween::TransformTweens::DORotate(camera->GetTransform(), { self->bossCameraAngle + angle, 0.0f, 0.0f }, duration));
    // Joined rather than appended, so the turn and the zoom run side by side and end together.
    turn.Join(platform::tween::UiTweens::DOFieldOfView(*camera, self->bossCameraZoom + zoom, duration));
    turn.SetLink(*camera);
    // Kept so that the next call can stop this turn before it starts its own.
    self->sequence = turn;
}

void BossController::StartBossSection()
{
    // The quest type alone picks the track: event quests get the event boss music, the others the
    // common one.
    bool const isEvent = BattleManager::CurrentQuestType() == Data::QuestType::Event;
    Audio::AudioManager::OnPlayBgm(isEvent ? EventBossBgm : BossBgm, BgmSeconds, {});
}

}
