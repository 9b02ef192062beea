#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <cstdint>

namespace Brenmar::Battle {

class EnemyController;

// The battle's boss parts: the boss HP bar at the top, the field camera's
// turn and zoom while a boss is on the field, and the boss music.
class BossController : public Pellorin::SingletonSceneBehaviour<BossController> {
public:
    static constexpr float TweenDuration = 1.0f;
    static constexpr float BgmSeconds = 0.5f;
    static constexpr char const* BossBgm = "Audio_Bgm_Boss";
    static constexpr char const* EventBossBgm = "Audio_Bgm_Boss_Event";

    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::engine::Ref<platform::ui::Slider> sliderSerial;
    platform::engine::Ref<platform::ui::Slider> sliderDiff;
    platform::engine::Ref<platform::ui::Image> imageFillHp;
    platform::engine::Ref<platform::ui::Camera> fieldCamera;
    float defaultCameraAngle { 15.0f };
    float defaultCameraZoom { 83.0f };
    float bossCameraAngle { 15.0f };
    float bossCameraZoom { 83.0f };
    platform::tween::SequenceHandle sequence;
    platform::engine::Ref<EnemyController> enemyController;

    static platform::ui::CanvasGroup* CanvasGroup();
    static platform::ui::Slider* SliderSerial();
    static platform::ui::Slider* SliderDiff();
    // The current boss's, as last seen: a boss destroyed since keeps its last values.
    static std::int32_t MaxHp();
    static std::int32_t Hp();
    // The boss's HP over its maximum for the raid result, in [0, 1]: without
    // a boss, the raid boss's remaining HP over the boss rank's; 0 when the
    // maximum is not above 0.
    static float HpGaugeValue();
    static void ChangeHpColor(platform::engine::Color color);

    static void Setup();
    static void BossAppeared(EnemyController* enemy, float fadeTime);
    static void ChangeCameraDirection(float angle, float zoom, float duration);
    static void StartBossSection();
    // The boss's HP changed (or it died): the cache follows.
    static void OnBossHpChanged(EnemyController const& enemy);

private:
    std::int32_t m_cachedHp { 0 };
    std::int32_t m_cachedMaxHp { 0 };
    bool m_hasBoss { false };
};

}
