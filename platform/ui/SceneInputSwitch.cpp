/*
 * Passes the component's enabled state to its scene, doing nothing without a scene.
 */
#include "platform/ui/SceneInputSwitch.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace platform::ui {

void SceneInputSwitch::Apply(bool enabled)
{
    if (auto* scene = Object().GetScene())
        scene->SetInputEnabled(enabled);
}

}
