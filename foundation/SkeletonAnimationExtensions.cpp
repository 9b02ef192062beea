/*
 * Starts, reverses, fades and re-skins a skeletal model through static functions that keep no
 * state of their own. Playback checks the component and animation name, sets a track entry,
 * adjusts its time and attaches completion before calling onStart. Fades run as a tween linked to
 * the component. A shader swap builds a separate data asset and atlas, then rebuilds the component
 * from them.
 */
#include "foundation/SkeletonAnimationExtensions.h"

#include "foundation/SceneBehaviourExtensions.h"
#include "foundation/TweenerExtension.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/AtlasAsset.h"
#include "platform/anim/Material.h"
#include "platform/anim/Shader.h"
#include "platform/anim/ShaderLibrary.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataAsset.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <cmath>

namespace Brenmar {

using namespace platform;
using anim::SkeletonAnimation;
using anim::TrackEntry;

namespace {

// Calls the callback with the entry the first time only.
SkeletonAnimationExtensions::EntryCallback Once(SkeletonAnimationExtensions::EntryCallback callback)
{
    // The flag lives on the heap because copying a std::function copies its captures. The copies
    // held by two listeners, or by a listener and a timer, must see the same flag, or each would
    // call back once.
    auto done = std::make_shared<bool>(false);
    return [done, callback = std::move(callback)](TrackEntry& entry) {
        // The flag is set before the callback runs, so a callback that itself ends the entry, for
        // example by playing something else, is not entered a second time.
        if (*done)
            return;
        *done = true;
        // PlayInverse wraps its callback without testing it, and calling an empty std::function
        // would throw.
        if (callback)
            callback(entry);
    };
}

}

bool SkeletonAnimationExtensions::IsValid(SkeletonAnimation const* self) { return self && self->IsValid(); }

std::shared_ptr<TrackEntry> SkeletonAnimationExtensions::GetCurrentTrackEntry(SkeletonAnimation const* self, std::int32_t trackIndex)
{
    return IsValid(self) ? self->GetAnimationState()->GetCurrent(trackIndex) : nullptr;
}

bool SkeletonAnimationExtensions::CanPlayAnimation(SkeletonAnimation const* self, std::string_view motioName)
{
    return IsValid(self) && self->GetAnimationState()->Data().FindAnimation(motioName) != nullptr;
}

std::shared_ptr<TrackEntry> SkeletonAnimationExtensions::Play(SkeletonAnimation* self, std::string_view motioName, bool isLoop,
    std::int32_t trackIndex, bool isClearState, float trackTimeNormalize, EntryCallback onStart, EntryCallback onComplete)
{
    // Tested before any track is cleared, so an unknown name leaves the current playback alone.
    if (!CanPlayAnimation(self, motioName))
        return nullptr;
    anim::AnimationState& state = *self->GetAnimationState();
    // Reuse needs a loop requested, a loop running and the same name on that track. The reused
    // entry keeps its time: neither the start time nor onStart is applied to it.
    if (isClearState) {
        state.ClearTracks();
    } else if (auto current = state.GetCurrent(trackIndex); current && isLoop && current->Loop() && current->AnimationName() == motioName) {
        if (onComplete)
            onComplete(*current);
        return current;
    }
    auto entry = state.SetAnimation(trackIndex, motioName, isLoop);
    if (!entry)
        return nullptr;
    // A NaN fails both comparisons of the clamp below and would reach the track time unchanged.
    // Infinity lands here too, so it starts at 0 and is not clamped to 1.
    if (!std::isfinite(trackTimeNormalize)) {
        platform::Log::Warning("SkeletonAnimationExtensions.Play: a start time that is not a number starts at 0");
        trackTimeNormalize = 0.0f;
    }
    float const normalized = trackTimeNormalize < 0.0f ? 0.0f : (trackTimeNormalize > 1.0f ? 1.0f : trackTimeNormalize);
    // A fraction of 0.25 in a 2 s animation starts it at 0.5 s.
    entry->SetTrackTime(normalized * entry->AnimationEnd());
    // An entry replaced early ends without completing, so the callback listens for both events;
    // Once reduces them to one call.
    if (onComplete) {
        auto once = Once(std::move(onComplete));
        entry->AddCompleteListener(once);
        entry->AddEndListener(once);
    }
    // Called last, so the callback sees the entry with its start time and listeners in place.
    if (onStart)
        onStart(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimationExtensions::PlayInverse(
    SkeletonAnimation* self, std::string_view motioName, std::int32_t trackIndex, float timeScaleRate, EntryCallback onStart, EntryCallback onComplete)
{
    if (!CanPlayAnimation(self, motioName))
        return nullptr;
    auto entry = self->GetAnimationState()->SetAnimation(trackIndex, motioName, false);
    if (!entry)
        return nullptr;
    // Starting at the end with a negative time scale makes the track time run down towards 0.
    entry->SetTrackTime(entry->AnimationEnd());
    entry->SetTimeScale(-timeScaleRate);
    auto once = Once(std::move(onComplete));
    entry->AddEndListener(once);
    // Reaching the start is detected by a timer, not by a complete listener. A 3 s animation at
    // rate 2 needs 1.5 s. The test also keeps zero, negative and non-finite rates out of the
    // division.
    if (std::isfinite(timeScaleRate) && timeScaleRate > 0.0f) {
        // The timer holds the entry weakly, so it neither prolongs the entry's life nor calls back
        // with one that is gone.
        std::weak_ptr<TrackEntry> weak = entry;
        SceneBehaviourExtensions::DelayAction(self, entry->AnimationEnd() / timeScaleRate, [weak, once] {
            if (auto alive = weak.lock())
                once(*alive);
        });
    } else {
        platform::Log::Warning("SkeletonAnimationExtensions.PlayInverse: a rate at or below 0 never reaches the start; only the end completes it");
    }
    if (onStart)
        onStart(*entry);
    return entry;
}

void SkeletonAnimationExtensions::Hide(SkeletonAnimation* self, float duration, std::function<void()> onFinished)
{
    FadeTo(self, 0.0f, duration, std::move(onFinished));
}

void SkeletonAnimationExtensions::Show(SkeletonAnimation* self, float duration, std::function<void()> onFinished)
{
    FadeTo(self, 1.0f, duration, std::move(onFinished));
}

void SkeletonAnimationExtensions::FadeTo(SkeletonAnimation* self, float target, float duration, std::function<void()> onFinished)
{
    if (!IsValid(self)) {
        if (onFinished)
            onFinished();
        return;
    }
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(duration > 0.0f)) {
        self->SetSkeletonAlpha(target);
        if (onFinished)
            onFinished();
        return;
    }
    // Linked to the component: a model destroyed mid-fade is not written to.
    TweenerExtension::DOToNumber(self->SkeletonAlpha(), target, duration, [self](float alpha) { self->SetSkeletonAlpha(alpha); })
        .SetLink(*self)
        .OnComplete([self, target, onFinished = std::move(onFinished)] {
            // Sets the exact target before onFinished runs, whatever value the last tween step
            // wrote.
            self->SetSkeletonAlpha(target);
            if (onFinished)
                onFinished();
        });
}

void SkeletonAnimationExtensions::UpdateDataAsset(SkeletonAnimation* self, std::shared_ptr<anim::SkeletonDataAsset> dataAsset, bool overwrite)
{
    if (!self)
        return;
    // The asset must be in place before Initialize, which rebuilds the component from it.
    self->skeletonDataAsset = std::move(dataAsset);
    self->Initialize(overwrite);
}

std::shared_ptr<anim::SkeletonDataAsset> SkeletonAnimationExtensions::CloneSkeletonDataAsset(SkeletonAnimation const* self)
{
    if (!self || !self->skeletonDataAsset)
        return nullptr;
    return self->skeletonDataAsset->Clone();
}

void SkeletonAnimationExtensions::UpdateShader(SkeletonAnimation* self, std::shared_ptr<anim::Shader const> shader)
{
    if (!shader || !self)
        return;
    // Working on a clone keeps other models that use the same asset on their present shader.
    auto clone = CloneSkeletonDataAsset(self);
    if (!clone || clone->atlasAssets.empty() || !clone->atlasAssets.front()) {
        platform::Log::Warning("SkeletonAnimationExtensions.UpdateShader: '" + self->Object().Path() + "' has no atlas to draw with another shader");
        return;
    }
    // This reference reaches into the clone's atlas list, so the name and text are copied out
    // before that list is replaced below.
    auto const& first = *clone->atlasAssets.front();
    auto material = std::make_shared<anim::Material>();
    // An atlas named "hero" with a shader named "Gray" gives "hero_Gray".
    material->name = first.name + "_" + shader->name;
    material->shader = shader;
    // Without a current material the new one keeps its default main texture.
    if (auto current = self->CurrentMaterial())
        material->mainTexture = current->mainTexture;
    auto atlas = std::make_shared<anim::AtlasAsset>();
    atlas->name = first.name;
    atlas->atlasText = first.atlasText;
    atlas->materials = { material };
    clone->atlasAssets = { atlas };
    UpdateDataAsset(self, clone, true);
}

void SkeletonAnimationExtensions::UpdateShader(SkeletonAnimation* self, std::string_view shaderName)
{
    if (!self)
        return;
    auto* library = self->GetEngine().Services().Get<anim::ShaderLibrary>();
    // A missing library and an unknown name both arrive as a null shader, which the other overload
    // ignores without a warning.
    UpdateShader(self, library ? library->Find(shaderName) : nullptr);
}

}
