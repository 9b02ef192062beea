#include "ui/MenuAudio.h"

#include "foundation/audio/AudioManager.h"
#include "platform/engine/Engine.h"

namespace Brenmar::Menu {

namespace {

class AudioManagerSounds final : public MenuAudio {
public:
    void PlayTapSE() override { Audio::AudioManager::OnPlayTapSE(); }
    void PlayCancelSE() override { Audio::AudioManager::OnPlayCancelSE(); }
    void PlayBgm(std::string const& assetId, float fadeSeconds) override
    {
        // The manager itself leaves the music alone for an empty id.
        Audio::AudioManager::OnPlayBgm(assetId, fadeSeconds, {});
    }
    void PlaySE(platform::audio::ClipPtr const& clip) override { Audio::AudioManager::OnPlaySE(clip); }
};

}

MenuAudio& MenuAudio::Current()
{
    static AudioManagerSounds manager;
    auto* engine = platform::engine::Engine::Current();
    auto* registered = engine ? engine->Services().Get<MenuAudio>() : nullptr;
    return registered ? *registered : manager;
}

void MenuAudio::Tap()
{
    Current().PlayTapSE();
}

void MenuAudio::Cancel()
{
    Current().PlayCancelSE();
}

void MenuAudio::Bgm(std::string const& assetId)
{
    Current().PlayBgm(assetId, BgmFadeSeconds);
}

void MenuAudio::Effect(platform::audio::ClipPtr const& clip)
{
    Current().PlaySE(clip);
}

}
