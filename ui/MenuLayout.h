#pragma once

#include "platform/engine/Engine.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// The frame every screen scene shares, a copy of the package's template: a
// root object named like the screen with its own canvas (switched off once
// placed) and the screen component, and the three parts "Bg", "Contents"
// (with the screen's MenuCanvas, canvas and group) and "Overlay", each
// stretched full screen. A screen copies its own template into "Contents".
class MenuLayout {
public:
    static constexpr char const* TemplatePath = "Menu/Framework/MenuFrame";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view Bg = "Bg";
        static constexpr std::string_view Contents = "Contents";
        static constexpr std::string_view Overlay = "Overlay";
        static constexpr std::array All { Bg, Contents, Overlay };
    };

    struct Parts {
        platform::engine::SceneObject* root { nullptr };
        platform::engine::SceneObject* bg { nullptr };
        platform::engine::SceneObject* contents { nullptr };
        platform::engine::SceneObject* overlay { nullptr };
    };

    // `name` is the screen's scene name: its class name, except for test
    // fakes that stand for several screens. Without the package's frame the
    // screen is an empty object named so, with a log line.
    template<typename TMenu>
    static TMenu& Build(platform::engine::Engine& engine, Parts& parts, char const* name = TMenu::ClassName)
    {
        parts = BuildParts(engine, name);
        auto& menu = parts.root->AddComponent<TMenu>();
        menu.goBg = parts.bg;
        menu.goContents = parts.contents;
        menu.goOverlay = parts.overlay;
        return menu;
    }

private:
    static Parts BuildParts(platform::engine::Engine& engine, char const* name);
};

}
