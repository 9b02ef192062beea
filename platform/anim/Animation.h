#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::anim {

// The legacy animation component: a list of clips and a default one, played
// one at a time without a state machine. With `playAutomatically`, the
// default clip plays from its start each time the component is enabled on an
// active object. A one-shot clip stops at its end; a looping one runs until
// stopped. Clip events go to the object's AnimationEventReceivers.
class Animation : public engine::Component {
public:
    std::vector<AnimationClip> clips;
    // The default clip's name.
    std::string clip;
    bool playAutomatically { true };

    // Plays the default clip, or the named one, from its start; false (with a
    // log line) when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    void Stop() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    bool IsPlaying(std::string_view clipName) const;
    AnimationClip const* FindClip(std::string_view clipName) const;
    // Seconds into the clip that plays (not wrapped).
    float Time() const { return m_clock.Time(); }

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    ClipPlayback m_clock;
    std::string m_playingName;
    bool m_playing { false };
};

}
