#pragma once

#include "platform/engine/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// A bare top menu whose one action, the rest button, darkens the screen and
// uncovers it again. Reached only through the bindings of a scene.
class FarmMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "FarmMenu";
    static constexpr char const* TemplatePath = "Menu/FarmMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ButtonRest = "ButtonRest";
        static constexpr std::array All { ButtonRest };
    };
    static constexpr float RestCoverSeconds = 2.0f;
    static constexpr float RestUncoverSeconds = 0.5f;

    static Brenmar::Menu::MenuInfo<FarmMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<FarmMenu>(true); }
    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);

    // Covers the screen, then uncovers it; a tap while resting starts nothing.
    void OnRestButtonTapped();
    void Rest();
    bool IsResting() const { return m_isResting; }

private:
    bool m_isResting { false };
};

}
