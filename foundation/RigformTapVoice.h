#pragma once

#include "platform/engine/Forward.h"

// What the receptionist's touch animation asks of her voice: the tap line,
// with the tapped component as the owner of what the line loads. The voice
// player registers itself on the engine's services; without one a tap is
// silent.
class RigformTapVoice {
public:
    virtual ~RigformTapVoice() = default;
    virtual void OnHomeMenuRigformTapped(platform::engine::Component& owner) = 0;
};
