#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace platform::ui {
struct Sprite;
}

namespace Brenmar {

// What the asset loader and the audio manager need of the data store `DB`,
// which sits above this room: the empty sprite, and the sound-effect and
// voice clips assigned in the editor, looked up by name (the first of that
// name, or none). The data store registers its implementation in the
// engine's services at start-up; with none registered there is no empty
// sprite and no clip.
class EditorAssets {
public:
    virtual ~EditorAssets() = default;
    virtual std::shared_ptr<platform::ui::Sprite const> GetEmptySprite() const = 0;
    virtual platform::audio::ClipPtr GetSeAudioClip(std::string_view clipName) const = 0;
    virtual platform::audio::ClipPtr GetVoiceAudioClip(std::string_view clipName) const = 0;

    // The registered answers; none without an engine or a registration.
    static std::shared_ptr<platform::ui::Sprite const> EmptySprite();
    static platform::audio::ClipPtr SeAudioClip(std::string_view clipName);
    static platform::audio::ClipPtr VoiceAudioClip(std::string_view clipName);
};

}
