/*
 * Sends the clip to AudioManager's voice or effect channel at each enabling.
 */
#include "foundation/audio/AudioPlayOnAwake.h"

#include "foundation/audio/AudioManager.h"

namespace Brenmar::Audio {

void AudioPlayOnAwake::OnEnable()
{
    if (isEnableFirstSkip && !isFirstSkiped) {
        isFirstSkiped = true;
        return;
    }
    // A missing manager drops the sound, but the first skip is already spent.
    if (!AudioManager::IsValid() && !AudioManager::Instance())
        return;
    if (type == AudioType::Voice)
        AudioManager::OnPlayVoice(audioClip);
    else
        AudioManager::OnPlaySE(audioClip);
}

}
