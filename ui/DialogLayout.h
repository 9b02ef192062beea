#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Vector2.h"

#include <string>

namespace Brenmar::Menu {

// The frame every dialog scene of the framework shares: a root object named
// like the dialog with its own canvas and the dialog component, a
// full-screen background button ("DialogBg") that passes taps to the
// dialog, and a panel ("Panel") with the dialog canvas, its group and the
// dialog's contents.
class DialogLayout {
public:
    struct Frame {
        platform::engine::SceneObject* root { nullptr };
        platform::engine::SceneObject* panel { nullptr };
    };

    template<typename TDialog>
    static TDialog& Build(platform::engine::Engine& engine, Frame& frame, platform::engine::Vector2 panelSize)
    {
        frame = BuildFrame(engine, TDialog::ClassName, panelSize);
        auto& dialog = frame.root->AddComponent<TDialog>();
        AddBackground(engine, *frame.root);
        frame.panel->SetSiblingIndex(frame.root->ChildCount() - 1);
        return dialog;
    }

private:
    static Frame BuildFrame(platform::engine::Engine& engine, std::string const& name, platform::engine::Vector2 panelSize);
    static void AddBackground(platform::engine::Engine& engine, platform::engine::SceneObject& root);
};

}
