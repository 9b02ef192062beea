/*
 * Answers asset requests through the implementation registered with the engine, or with null when
 * there is none. It is looked up anew on each call, so nothing here holds on to it and a later
 * registration takes effect at once.
 */
#include "foundation/EditorAssets.h"

#include "platform/engine/GameService.h"

namespace Brenmar {

namespace {

EditorAssets const* Registered()
{
    return platform::engine::InstalledService<EditorAssets>();
}

}

std::shared_ptr<platform::ui::Sprite const> EditorAssets::EmptySprite()
{
    auto const* assets = Registered();
    return assets ? assets->GetEmptySprite() : nullptr;
}

platform::audio::ClipPtr EditorAssets::SeAudioClip(std::string_view clipName)
{
    auto const* assets = Registered();
    return assets ? assets->GetSeAudioClip(clipName) : nullptr;
}

platform::audio::ClipPtr EditorAssets::VoiceAudioClip(std::string_view clipName)
{
    auto const* assets = Registered();
    return assets ? assets->GetVoiceAudioClip(clipName) : nullptr;
}

}
