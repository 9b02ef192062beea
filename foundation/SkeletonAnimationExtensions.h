#pragma once

#include "platform/anim/Forward.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Brenmar {

// Control of a skeletal model (SkeletonAnimation) for the receptionist,
// costumes and effects. Every operation accepts a missing component.
class SkeletonAnimationExtensions {
public:
    using EntryCallback = std::function<void(platform::anim::TrackEntry&)>;

    // The component exists and is built from skeleton data.
    static bool IsValid(platform::anim::SkeletonAnimation const* self);
    static std::shared_ptr<platform::anim::TrackEntry> GetCurrentTrackEntry(platform::anim::SkeletonAnimation const* self, std::int32_t trackIndex);
    static bool CanPlayAnimation(platform::anim::SkeletonAnimation const* self, std::string_view motioName);

    // Plays `motioName` on the track from `trackTimeNormalize` (clamped to
    // 0..1) of its length; `onStart` gets the new entry, `onComplete` gets it
    // exactly once, at its completion or its end, whichever comes first.
    // With `isClearState` every track is cleared first; without it, asking
    // for the looping animation that already loops there calls `onComplete`
    // at once with that entry and returns it unchanged. Null, with no
    // callback, when the animation cannot play.
    static std::shared_ptr<platform::anim::TrackEntry> Play(platform::anim::SkeletonAnimation* self, std::string_view motioName,
        bool isLoop, std::int32_t trackIndex, bool isClearState, float trackTimeNormalize, EntryCallback onStart, EntryCallback onComplete);
    // Plays `motioName` backwards from its end at `timeScaleRate` times the
    // normal speed; `onComplete` exactly once, when the play has reached the
    // start (its length / rate seconds of game time later) or the entry ends.
    static std::shared_ptr<platform::anim::TrackEntry> PlayInverse(platform::anim::SkeletonAnimation* self, std::string_view motioName,
        std::int32_t trackIndex, float timeScaleRate, EntryCallback onStart, EntryCallback onComplete);

    // Fade the whole skeleton's alpha to 0 (Hide) or 1 (Show) over
    // `duration`, then call `onFinished`; at once for a duration of 0 or
    // less, and at once (without a change) when not valid.
    static void Hide(platform::anim::SkeletonAnimation* self, float duration, std::function<void()> onFinished);
    static void Show(platform::anim::SkeletonAnimation* self, float duration, std::function<void()> onFinished);

    // Replaces the skeleton data and rebuilds the component (`overwrite`
    // forces the rebuild even for the same asset).
    static void UpdateDataAsset(platform::anim::SkeletonAnimation* self, std::shared_ptr<platform::anim::SkeletonDataAsset> dataAsset, bool overwrite);
    // A new data asset sharing the component's atlas list and skeleton description.
    static std::shared_ptr<platform::anim::SkeletonDataAsset> CloneSkeletonDataAsset(platform::anim::SkeletonAnimation const* self);
    // Gives the component a clone of its data whose only atlas is a copy of
    // its first one with one new material: the shader given, the main texture
    // of the current material. Nothing for a missing shader, or a name no
    // registered shader bears.
    static void UpdateShader(platform::anim::SkeletonAnimation* self, std::shared_ptr<platform::anim::Shader const> shader);
    static void UpdateShader(platform::anim::SkeletonAnimation* self, std::string_view shaderName);

private:
    static void FadeTo(platform::anim::SkeletonAnimation* self, float target, float duration, std::function<void()> onFinished);
};

}
