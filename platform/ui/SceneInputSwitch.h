#pragma once

#include "platform/engine/Component.h"

namespace platform::ui {

// The input switch of the scene it is in: while it is enabled on an active
// object, that scene's canvases take touches; switching it (or its object)
// off blocks them, and only them, so dialogs in other scenes, the kept
// objects included, still take taps. One per scene.
class SceneInputSwitch : public engine::Component {
protected:
    void OnEnable() override { Apply(true); }
    void OnDisable() override { Apply(false); }

private:
    void Apply(bool enabled);
};

}
