#pragma once

#include "platform/engine/Engine.h"

namespace Brenmar::Menu {

// The frame every screen scene of the framework shares: a root object named
// like the screen with its own canvas (switched off once placed) and the
// screen component, and the three parts "Bg", "Contents" (with the screen's
// MenuCanvas, canvas and group) and "Overlay", each stretched full screen.
class MenuLayout {
public:
    struct Parts {
        platform::engine::SceneObject* root { nullptr };
        platform::engine::SceneObject* bg { nullptr };
        platform::engine::SceneObject* contents { nullptr };
        platform::engine::SceneObject* overlay { nullptr };
    };

    // `name` is the screen's scene name: its class name, except for test fakes that stand for several screens.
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
