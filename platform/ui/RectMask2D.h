#pragma once

#include "platform/engine/Component.h"

namespace platform::ui {

// Clips what is below it to its rectangle: touches outside it do not reach
// its children (a scroll view's viewport).
class RectMask2D : public engine::Component {
protected:
    void OnCreate() override;
};

}
