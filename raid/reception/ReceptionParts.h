#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace Brenmar::Menu::ReceptionParts {

// The reception's parts are set in the template and may be missing there:
// each update skips an unset target.
inline void SetText(platform::ui::Text* text, std::string const& value)
{
    if (text)
        text->SetText(value);
}

inline void SetActive(platform::engine::SceneObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

}
