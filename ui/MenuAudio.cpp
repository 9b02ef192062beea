/*
 * Routes a sound request in two hops: the statics look up the MenuAudio service and call its
 * virtual methods, whose defaults forward to the audio manager. An installed subclass therefore
 * receives what the statics send.
 */
#include "ui/MenuAudio.h"

#include "foundation/audio/AudioManager.h"
#include "platform/engine/GameService.h"

namespace Brenmar::Menu {

void MenuAudio::PlayTapSE() { Audio::AudioManager::OnPlayTapSE(); }
void MenuAudio::PlayCancelSE() { Audio::AudioManager::OnPlayCancelSE(); }

void MenuAudio::PlayBgm(std::string const& assetId, float fadeSeconds)
{
    // The manager itself leaves the music alone for an empty id.
    Audio::AudioManager::OnPlayBgm(assetId, fadeSeconds, {});
}

void MenuAudio::PlaySE(platform::audio::ClipPtr const& clip) { Audio::AudioManager::OnPlaySE(clip); }

void MenuAudio::Tap()
{
    // Without a service the request is dropped, so callers need no check of their own.
    if (auto* audio = platform::engine::GameService<MenuAudio>())
        audio->PlayTapSE();
}

void MenuAudio::Cancel()
{
    if (auto* audio = platform::engine::GameService<MenuAudio>())
        audio->PlayCancelSE();
}

void MenuAudio::Bgm(std::string const& assetId)
{
    if (auto* audio = platform::engine::GameService<MenuAudio>())
        audio->PlayBgm(assetId, BgmFadeSeconds);
}

void MenuAudio::Effect(platform::audio::ClipPtr const& clip)
{
    if (auto* audio = platform::engine::GameService<MenuAudio>())
        audio->PlaySE(clip);
}

}
