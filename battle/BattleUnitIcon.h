#pragma once

#include "battle/BattlePartyInfo.h"
#include "battle/BattleUnitIconFlow.h"
#include "data/Forward.h"
#include "platform/assets/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brenmar::Battle {

// One party unit's skill button: a number of uses from its rank row, grey
// when none is left; a tap plays the unit's cut-in and then its skill.
class BattleUnitIcon : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Battle/BattleUnitIcon";
    struct Bind {
        static constexpr std::string_view Icon = "Icon";
        static constexpr std::string_view GrayOut = "GrayOut";
        static constexpr std::string_view TextSkillCount = "TextSkillCount";
        static constexpr std::string_view All[] = { Icon, GrayOut, TextSkillCount };
    };
    // Icons stand in a row from the left of their root.
    static constexpr float RowStart = -400.0f;
    static constexpr float RowStep = 180.0f;

    platform::engine::Ref<platform::ui::Button> buttonIcon;
    platform::engine::Ref<platform::ui::Image> imageIcon;
    platform::engine::Ref<platform::ui::Image> imageGrayOut;
    platform::engine::Ref<platform::ui::Text> textSkillCount;
    std::shared_ptr<Data::UnitRankData> unitRankData;
    std::shared_ptr<Data::SkillData> skillData;
    float skillRate { 1.0f };
    std::shared_ptr<Data::UnitData> skillCombineTarget;
    std::int32_t skillRemainCount { 0 };
    // Runs at the skill's execute moment, after the dispatch.
    std::function<void()> onUnitSkillExecuted;

    // A copy of the template under `parent`, placed after the icons there;
    // none (and a log line) without a template.
    static BattleUnitIcon* Create(std::shared_ptr<platform::assets::ObjectTemplate const> const& prefab, platform::engine::SceneObject* parent);
    // The selection callback is kept for callers that pass one; nothing calls it.
    BattleUnitIcon* Setup(BattlePartyInfo const& info, std::function<void(BattleUnitIcon&)> onSelected = {});
    void SetSkillCountRemain(std::int32_t count);
    void OnRecoverySkillCount(std::int32_t addCount) { SetSkillCountRemain(skillRemainCount + addCount); }
    void OnUnitIconTapped();

private:
    std::int32_t SkillCount() const;
};

// The battle manager's maker of unit icons in the scene.
class BattleUnitIconMaker final : public BattleUnitIconFlow {
public:
    std::shared_ptr<platform::assets::ObjectTemplate const> iconPrefab;
    // Given to every icon made (the hero's unit-skill calls).
    std::function<void()> onUnitSkillExecuted;

    std::shared_ptr<Icon> CreateIcon(platform::engine::SceneObject* root, BattlePartyInfo const& info) override;
};

}
