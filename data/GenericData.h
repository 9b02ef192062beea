#pragma once

#include "platform/engine/Component.h"

namespace platform::ui {
class Text;
class Button;
}

// A holder of one text and one button assigned in the editor; no behaviour.
class GenericData : public platform::engine::Component {
public:
    platform::ui::Text* textGeneric = nullptr;
    platform::ui::Button* buttonGeneric = nullptr;
};
