#pragma once

#include "data/Forward.h"
#include "data/master/EnhanceType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"
#include "ui/MenuInfo.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

class EnhanceStatusIcon;

// The hero status screen: the five totals with what the deck and equipment
// add, the hero's two equipment slots and skill slot (each opening its
// editor), the enhancement material count, the status explanation, and the
// tab bar to the other two editing screens.
class EditWardaneMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "EditWardaneMenu";
    static constexpr char const* TemplatePath = "Menu/EditWardaneMenu";
    // The parts bound by name path in a copy of the template; a status's row
    // is "Status" + its key ("HP", "ATK", ...) holding its label, total and bonus.
    struct Bind {
        static constexpr std::string_view TopObjectRoot = "TopObjectRoot";
        static constexpr std::string_view EquipSlotRoot1 = "Slots/EquipSlotRoot1";
        static constexpr std::string_view EquipSlotRoot2 = "Slots/EquipSlotRoot2";
        static constexpr std::string_view SkillSlotRoot = "Slots/SkillSlotRoot";
        static constexpr std::string_view TextEnhanceItemCount = "Material/TextEnhanceItemCount";
        static constexpr std::string_view ButtonStatusInfo = "ButtonStatusInfo";
        static constexpr std::string_view TextLabelHP = "StatusHP/TextLabel";
        static constexpr std::string_view TextHP = "StatusHP/TextStatus";
        static constexpr std::string_view TextDiffHP = "StatusHP/TextDiff";
        static constexpr std::string_view TextLabelATK = "StatusATK/TextLabel";
        static constexpr std::string_view TextATK = "StatusATK/TextStatus";
        static constexpr std::string_view TextDiffATK = "StatusATK/TextDiff";
        static constexpr std::string_view TextLabelDEF = "StatusDEF/TextLabel";
        static constexpr std::string_view TextDEF = "StatusDEF/TextStatus";
        static constexpr std::string_view TextDiffDEF = "StatusDEF/TextDiff";
        static constexpr std::string_view TextLabelMDEF = "StatusMDEF/TextLabel";
        static constexpr std::string_view TextMDEF = "StatusMDEF/TextStatus";
        static constexpr std::string_view TextDiffMDEF = "StatusMDEF/TextDiff";
        static constexpr std::string_view TextLabelDEX = "StatusDEX/TextLabel";
        static constexpr std::string_view TextDEX = "StatusDEX/TextStatus";
        static constexpr std::string_view TextDiffDEX = "StatusDEX/TextDiff";
        // The status rows, each holding its enhancement button.
        static constexpr std::string_view StatusHP = "StatusHP";
        static constexpr std::string_view StatusATK = "StatusATK";
        static constexpr std::string_view StatusDEF = "StatusDEF";
        static constexpr std::string_view StatusMDEF = "StatusMDEF";
        static constexpr std::string_view StatusDEX = "StatusDEX";
        static constexpr std::array All { TopObjectRoot, EquipSlotRoot1, EquipSlotRoot2, SkillSlotRoot, TextEnhanceItemCount, ButtonStatusInfo,
            TextLabelHP, TextHP, TextDiffHP, TextLabelATK, TextATK, TextDiffATK, TextLabelDEF, TextDEF, TextDiffDEF, TextLabelMDEF, TextMDEF,
            TextDiffMDEF, TextLabelDEX, TextDEX, TextDiffDEX, StatusHP, StatusATK, StatusDEF, StatusMDEF, StatusDEX };
    };

    // One status's texts, in EnhanceType order.
    struct StatusTexts {
        platform::engine::Ref<platform::ui::Text> label;
        platform::engine::Ref<platform::ui::Text> total;
        platform::engine::Ref<platform::ui::Text> diff;
    };

    static Brenmar::Menu::MenuInfo<EditWardaneMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<EditWardaneMenu>(true); }
    // Forgets the receptionist's last quest result, then opens the screen with the fade.
    static void StartMenu(LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // The bonus text: "(+{0})" of deck part + equipment part, none when the sum is not positive.
    static std::string DiffText(std::int32_t deckPart, std::int32_t equipPart);

    platform::engine::Ref<platform::engine::SceneObject> topObjectRoot;
    platform::engine::Ref<platform::engine::SceneObject> goEquipSlotRoot1;
    platform::engine::Ref<platform::engine::SceneObject> goEquipSlotRoot2;
    platform::engine::Ref<platform::engine::SceneObject> goSkillSlotRoot;
    platform::engine::Ref<platform::ui::Text> textEnhanceItemCount;
    std::array<StatusTexts, 5> statusTexts;
    // The five enhancement buttons, in EnhanceType order.
    std::array<platform::engine::Ref<EnhanceStatusIcon>, 5> enhanceStatusIcons;
    std::array<platform::engine::Ref<platform::engine::SceneObject>, 5> statusRows;

    void OnLoaded() override;
    void OnEnterEnd() override;
    std::string InfoUrl() const override;
    std::string ScreenName() const override { return "ブレンマー"; }

    void UpdateStatusUIParts();
    void OnInfoButtonTapped();
    void OnSlotEquipIconTapped();
    void OnSlotSkillIconTapped();

private:
    void CreateSlotIcons();
    void CreateEnhanceStatusIcons();
    void UpdateLabels();
};

}
