#include "ui/MenuAudio.h"

#include "platform/engine/Engine.h"

namespace Brenmar::Menu {

MenuAudio* MenuAudio::Current()
{
    auto* engine = platform::engine::Engine::Current();
    return engine ? engine->Services().Get<MenuAudio>() : nullptr;
}

void MenuAudio::Tap()
{
    if (auto* audio = Current())
        audio->PlayTapSE();
}

void MenuAudio::Cancel()
{
    if (auto* audio = Current())
        audio->PlayCancelSE();
}

void MenuAudio::Bgm(std::string const& assetId)
{
    if (auto* audio = Current())
        audio->PlayBgm(assetId, BgmFadeSeconds);
}

void MenuAudio::Effect(platform::audio::ClipPtr const& clip)
{
    if (auto* audio = Current())
        audio->PlaySE(clip);
}

}
