/*
 * Forwards each voice request to a static call of ResourceLoader or AudioManager and keeps no
 * state.
 */
#include "foundation/audio/AudioVoicePlayback.h"

#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "foundation/audio/AudioManager.h"

namespace Brenmar::Audio {

void AudioVoicePlayback::LoadVoiceClip(std::string_view assetId, platform::engine::Component* owner, std::function<void(Clip)> onLoaded)
{
    // The owner goes along as an OwnerRef, and the callback is moved on.
    ResourceLoader::GetAudioClipAsync(AssetType::AudioVoice, assetId, OwnerRef(owner), std::move(onLoaded));
}

void AudioVoicePlayback::StopVoice()
{
    AudioManager::OnStopVoice();
}

void AudioVoicePlayback::PlayVoice(Clip const& clip)
{
    AudioManager::OnPlayVoice(clip);
}

}
