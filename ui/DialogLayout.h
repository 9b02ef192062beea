#pragma once

#include "platform/engine/Engine.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

// The frame every dialog scene shares, a copy of the package's template: a
// root object named like the dialog with its own canvas and the dialog
// component, and a full-screen background button ("DialogBg") that passes
// taps to the dialog. The dialog's own template, copied last over it, is
// its panel ("Panel", with the dialog canvas, its group and the contents).
class DialogLayout {
public:
    static constexpr char const* TemplatePath = "Menu/Framework/DialogFrame";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view DialogBg = "DialogBg";
        static constexpr std::array All { DialogBg };
    };

    struct Frame {
        platform::engine::SceneObject* root { nullptr };
        // The copy of the dialog's template, or null when the package lacks it.
        platform::engine::SceneObject* panel { nullptr };
    };

    template<typename TDialog>
    static TDialog& Build(platform::engine::Engine& engine, Frame& frame, std::string_view panelTemplate = TDialog::TemplatePath)
    {
        frame.root = BuildFrame(engine, TDialog::ClassName);
        auto& dialog = frame.root->AddComponent<TDialog>();
        frame.panel = BuildPanel(engine, *frame.root, panelTemplate);
        return dialog;
    }

private:
    static platform::engine::SceneObject* BuildFrame(platform::engine::Engine& engine, char const* name);
    static platform::engine::SceneObject* BuildPanel(platform::engine::Engine& engine, platform::engine::SceneObject& root, std::string_view path);
};

}
