/*
 * Plays sounds by clip name from the object's own list, passing a match to the voice or the effect
 * channel of AudioManager.
 */
#include "foundation/audio/AudioClipHolders.h"

#include "foundation/audio/AudioManager.h"

namespace Brenmar::Audio {

bool AudioClipHolders::OnAnimationEvent(std::string_view functionName, std::string_view argument)
{
    if (functionName != "OnPlayEvent")
        return false;
    OnPlayEvent(argument);
    // True means that the function name was recognised, even if no entry has the named clip.
    return true;
}

void AudioClipHolders::OnPlayEvent(std::string_view clipName)
{
    for (auto const& info : audioInfos) {
        if (!info.AudioClip() || info.AudioClip()->Name() != clipName)
            continue;
        // Every type other than Voice goes to the effects channel.
        if (info.Type() == BrenmarSingleAudioType::Voice)
            AudioManager::OnPlayVoice(info.AudioClip());
        else
            AudioManager::OnPlaySE(info.AudioClip());
        return;
    }
}

}
