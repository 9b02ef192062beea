#pragma once

#include "platform/engine/Component.h"

// A layout component that screens and dialogs can re-apply on demand.
class BrenmarLayout : public platform::engine::Component {
public:
    virtual void ApplyLayout() = 0;
};
