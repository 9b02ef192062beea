#pragma once

#include "foundation/audio/AudioInfo.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Component.h"

#include <string_view>
#include <vector>

namespace Brenmar::Audio {

// Sounds that the object's animation events name: OnPlayEvent plays the
// first entry whose clip has exactly that name, on its channel, without
// completion; entries without a clip never match.
class AudioClipHolders : public platform::engine::Component, public platform::anim::AnimationEventReceiver {
public:
    std::vector<AudioInfo> audioInfos;

    void OnPlayEvent(std::string_view clipName);
    // Animation events named "OnPlayEvent" carry the clip name.
    bool OnAnimationEvent(std::string_view functionName, std::string_view argument) override;
};

}
