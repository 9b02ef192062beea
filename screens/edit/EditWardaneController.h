#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

// The tab bar joining the hero's three editing screens (status, equipment,
// skill). One lives at a time; it forgets itself with its object, and each
// editing screen places it under its own top and selects its own tab.
class EditWardaneController : public Pellorin::SingletonSceneBehaviour<EditWardaneController> {
public:
    static constexpr char const* ClassName = "EditWardaneController";
    static constexpr char const* TemplatePath = "Menu/EditWardaneController";
    // The parts bound by name path in a copy of the template: one tab a
    // screen, named "ButtonTab" and the TabType member it passes.
    struct Bind {
        static constexpr std::string_view ButtonTabWardane = "ButtonTabWardane";
        static constexpr std::string_view ButtonTabEquipment = "ButtonTabEquipment";
        static constexpr std::string_view ButtonTabSkill = "ButtonTabSkill";
        static constexpr std::array All { ButtonTabWardane, ButtonTabEquipment, ButtonTabSkill };
    };
    static constexpr std::string_view ButtonPrefix = "ButtonTab";
    // Where a bar moved under another screen's top sits.
    static constexpr float MovedX = 0.0f;
    static constexpr float MovedY = -275.0f;

    enum class TabType : std::int32_t {
        None = 0,
        Wardane = 1,
        Equipment = 2,
        Skill = 3,
    };

    struct TabButton {
        platform::engine::Ref<platform::ui::Button> button;
        EditWardaneController::TabType type { TabType::None };

        EditWardaneController::TabType Type() const { return type; }
        // Tappable unless selected; the selected tab is drawn last, above the others.
        void UpdateTab(EditWardaneController::TabType selected) const;
    };

    std::vector<TabButton> tabButtons;

    // Makes the bar under `parent` from its template, or moves the one that
    // exists there; places it (the status tab at the template's placement,
    // the others at MovedX, MovedY); then selects `type`. Null when the
    // template is missing.
    static EditWardaneController* Setup(platform::engine::SceneObject* parent, TabType type);
    // The member name's type; None for a label that names none.
    static TabType ParseTabType(std::string_view label);
    // Opens the screen of that tab; None opens nothing.
    static void OpenTab(TabType type);

    void UpdateSelectTab(TabType type);
    void OnTabButtonTapped(std::string const& label);

    static void RegisterTemplate(platform::engine::Engine& engine);

private:
    // The template's own placement, which the status screen's top keeps.
    platform::engine::Vector2 m_templatePosition {};
};

}
