#pragma once

#include "data/Forward.h"
#include "data/player/WardaneInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string_view>

namespace Brenmar::Battle {

// The hero skill button: it charges over battle time, flashes once ready,
// and a tap plays the hero's cut-in and then the skill.
class BattleWardaneIcon : public platform::engine::Component {
public:
    // Inside the battle scene's template, from the button's object.
    struct Bind {
        static constexpr std::string_view SkillIcon = "SkillIcon";
        static constexpr std::string_view Cover = "Cover";
        static constexpr std::string_view Flash = "Flash";
    };
    static constexpr float FlashScale = 1.5f;
    static constexpr float FlashScaleSeconds = 1.2f;
    static constexpr float FlashAlpha = 0.5f;
    static constexpr float FlashInSeconds = 0.3f;
    static constexpr float FlashOutSeconds = 0.7f;

    platform::engine::Ref<platform::ui::Button> buttonIcon;
    platform::engine::Ref<platform::ui::Image> imageSkillIcon;
    platform::engine::Ref<platform::ui::Image> imageWaitActiveIconCover;
    platform::engine::Ref<platform::ui::CanvasGroup> tweenCanvasGroup;
    std::shared_ptr<Data::WardaneInfo> wardaneInfo;
    std::shared_ptr<Data::SkillRankData> skillRankData;
    bool isSkillActived { false };
    float skillAcitveTimer { 0.0f };

    // Adds the button to `object` with its parts bound and its click wired.
    static BattleWardaneIcon* Attach(platform::engine::SceneObject& object);
    void Setup();
    void SetupSkillActiveTimer();
    // The share of the charge still to go: 1 without a skill, 0 when ready.
    float SkillActiveRate() const;
    void OnImmediateSkillActive();
    // Neither ready nor charging: used, its cut-in playing.
    bool IsUsed() const { return skillRankData && !isSkillActived && !IsRoutineRunning(m_charge); }
    void OnSkillIconButtonTapped();

private:
    platform::engine::Routine Charge();
    void PlayReadyFlash();
    std::shared_ptr<Data::SkillData const> m_skill;
    platform::engine::RoutineHandle m_charge;
    platform::tween::TweenHandle m_flash;
};

}
