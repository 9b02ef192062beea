/*
 * Turns the JSON fields of data templates into components on scene objects, with one reader
 * function for each component name. Register enters the readers in the engine's ComponentReaders
 * under the names templates use; a reader then adds its component and fills it, taking a default
 * where a field is absent. Links to other components are handed to the context as callbacks,
 * because the target may not exist yet while a template is being read. The readers keep no state
 * between calls.
 */
#include "foundation/TemplateComponents.h"

#include "foundation/RigformTouchAnimation.h"
#include "foundation/audio/AudioBgmController.h"
#include "foundation/audio/AudioClipHolders.h"
#include "foundation/audio/AudioPlayOnAwake.h"
#include "foundation/inhouse/AnimationAutodestruct.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "foundation/inhouse/ParticleAutodestruct.h"
#include "foundation/inhouse/SliderExtensions.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorControllerLoader.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonDataAsset.h"
#include "platform/assets/ComponentReaders.h"
#include "platform/assets/DataAsset.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/assets/UiComponentReaders.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

namespace Brenmar {

namespace {

using platform::assets::TemplateContext;
using platform::assets::TemplateFields;
using Fields = boost::json::object;

// A slider that also reports the finger's lift; the fields of a plain slider.
void ReadSliderExtensions(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& slider = object.AddComponent<Pellorin::SliderExtensions>();
    // Only an explicit false does anything here; otherwise the component stays as AddComponent
    // made it.
    if (!TemplateFields::Bool(fields, "enabled", true))
        slider.SetEnabled(false);
    // The plain slider's own reader fills the rest, so a field added there reaches this component
    // too.
    platform::assets::UiComponentReaders::ReadSliderFields(slider, fields, context);
}

void ReadBgmController(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& controller = object.AddComponent<Audio::AudioBgmController>();
    controller.playOnAwake = TemplateFields::Bool(fields, "playOnAwake", true);
    using Source = platform::audio::AudioSource;
    // The callbacks do the assignment, so nothing in this function may rely on either source being
    // set.
    context.Link<Source>(controller, fields, "introAudioSource", [](Audio::AudioBgmController& owner, Source* source) { owner.introAudioSource = source; });
    context.Link<Source>(controller, fields, "loopAudioSource", [](Audio::AudioBgmController& owner, Source* source) { owner.loopAudioSource = source; });
}

// "audioInfos": [{"type": "Se" | "Voice", "clip": "package/path"}, ...]
void ReadClipHolders(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& holders = object.AddComponent<Audio::AudioClipHolders>();
    // The component is already added at this point, so a missing or malformed list still leaves
    // the object with a holder, just without entries from the template.
    auto const* infos = fields.if_contains("audioInfos");
    if (!infos || !infos->is_array())
        return;
    for (auto const& item : infos->as_array()) {
        // An item that is no object is skipped without a gap, so later entries move up: [{...}, 5,
        // {...}] gives two entries, the last at index 1.
        auto const* info = item.if_object();
        if (!info)
            continue;
        Audio::AudioInfo entry;
        // Only the exact text "Voice" selects a voice; an absent type, another word or "voice" in
        // lower case all give Se.
        entry.type = TemplateFields::String(*info, "type", "Se") == "Voice" ? Audio::BrenmarSingleAudioType::Voice
                                                                           : Audio::BrenmarSingleAudioType::Se;
        if (auto clip = TemplateFields::String(*info, "clip"); !clip.empty())
            entry.clip = context.Clip(clip);
        // An entry without a clip path is added as well, which keeps the positions of the entries
        // after it.
        holders.audioInfos.push_back(std::move(entry));
    }
}

void ReadPlayOnAwake(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& player = object.AddComponent<Audio::AudioPlayOnAwake>();
    // The same rule as for the clip holders, but with the player's own enum, so a new sound type
    // has to be added in both places.
    player.type = TemplateFields::String(fields, "type", "Se") == "Voice" ? Audio::AudioPlayOnAwake::AudioType::Voice
                                                                         : Audio::AudioPlayOnAwake::AudioType::Se;
    if (auto clip = TemplateFields::String(fields, "audioClip"); !clip.empty())
        player.audioClip = context.Clip(clip);
    player.isEnableFirstSkip = TemplateFields::Bool(fields, "isEnableFirstSkip", true);
}

// "finishType": "Destory" | "Inacitve" | "Stay" (the scenes' spelling).
Pellorin::VfxFinishType FinishType(Fields const& fields)
{
    // An absent field takes the default name and so passes without a warning. Names must match
    // letter for letter: "Inactive" is unknown here, is logged and finishes as Destory, not as
    // Inacitve.
    auto name = TemplateFields::String(fields, "finishType", "Destory");
    if (name == "Inacitve")
        return Pellorin::VfxFinishType::Inacitve;
    if (name == "Stay")
        return Pellorin::VfxFinishType::Stay;
    if (name != "Destory")
        platform::Log::Warning("ObjectTemplate: unknown finishType '" + name + "', taken as Destory");
    return Pellorin::VfxFinishType::Destory;
}

// "controller": the package path of an animator controller.
void ReadAnimator(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& animator = object.AddComponent<platform::anim::Animator>();
    auto path = TemplateFields::String(fields, "controller");
    // An animator without a controller path is allowed and is not reported as a failure; the
    // component stays on the object.
    if (path.empty())
        return;
    auto asset = platform::engine::GameService<platform::assets::LocalStore>(object.GetEngine()).Load(path);
    // A path that loads nothing and an asset of another kind both end as null here and share one
    // failure message.
    auto data = asset ? asset->As<platform::assets::DataAsset>() : nullptr;
    if (!data) {
        context.Fail("no animator controller '" + path + "'");
        return;
    }
    // The parser takes text while the asset holds parsed JSON, so the JSON is serialized again
    // first.
    auto loaded = platform::anim::AnimatorControllerLoader::Parse(boost::json::serialize(data->json), path);
    if (!loaded.controller) {
        context.Fail(loaded.error);
        return;
    }
    // Reached only with a parsed controller; after any failure above, the animator remains on the
    // object without one.
    animator.SetController(loaded.controller);
}

void ReadParticleAutodestruct(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto& effect = object.AddComponent<Pellorin::ParticleAutodestruct>();
    effect.finishType = FinishType(fields);
    effect.isDefineLifeTime = TemplateFields::Bool(fields, "isDefineLifeTime", false);
    // Stored even when isDefineLifeTime is false; the two fields are read independently of each
    // other.
    effect.lifeTime = TemplateFields::Float(fields, "lifeTime", 0.0f);
}

void ReadAnimationAutodestruct(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    object.AddComponent<Pellorin::AnimationAutodestruct>().finishType = FinishType(fields);
}

void ReadParticleAlphaController(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    // An absent field means 1.0.
    object.AddComponent<Pellorin::ParticleAlphaController>().particleAlpha = TemplateFields::Float(fields, "particleAlpha", 1.0f);
}

// A skeletal model described inline: "skeleton" (name), "animations":
// [{"name": ..., "duration": seconds}], "startingAnimation", "startingLoop".
void ReadSkeletonAnimation(platform::engine::SceneObject& object, Fields const& fields, TemplateContext&)
{
    auto data = std::make_shared<platform::anim::SkeletonData>();
    // Without a "skeleton" field the model takes the name of the scene object.
    data->name = TemplateFields::String(fields, "skeleton", object.Name());
    if (auto const* animations = fields.if_contains("animations"); animations && animations->is_array()) {
        for (auto const& item : animations->as_array()) {
            // Items that are no objects are left out; an animation without a duration gets 0
            // seconds.
            if (auto const* animation = item.if_object())
                data->animations.push_back({ TemplateFields::String(*animation, "name"), TemplateFields::Float(*animation, "duration", 0.0f) });
        }
    }
    auto asset = std::make_shared<platform::anim::SkeletonDataAsset>();
    // The name must be copied before the next line moves `data` away, which leaves that pointer
    // null.
    asset->name = data->name;
    asset->skeletonData = std::move(data);
    auto& skeleton = object.AddComponent<platform::anim::SkeletonAnimation>();
    skeleton.skeletonDataAsset = std::move(asset);
    skeleton.startingAnimation = TemplateFields::String(fields, "startingAnimation");
    skeleton.startingLoop = TemplateFields::Bool(fields, "startingLoop", true);
}

// The receptionist's touch: animates the SkeletonAnimation of its own object.
void ReadRigformTouchAnimation(platform::engine::SceneObject& object, Fields const& fields, TemplateContext& context)
{
    auto& touch = object.AddComponent<RigformTouchAnimation>();
    touch.touchAnimationName = TemplateFields::String(fields, "touchAnimationName");
    touch.voicePlayOnTap = TemplateFields::Bool(fields, "voicePlayOnTap", true);
    // The callback may outlive the component, so it holds a Ref that it can test, not the plain
    // reference `touch`.
    platform::engine::Ref<RigformTouchAnimation> ref(&touch);
    // The lookup waits because the SkeletonAnimation may stand after this component in the
    // template and would not be on the object yet.
    context.Later([ref] {
        if (ref)
            ref->skeletonGraphic = ref->Object().GetComponent<platform::anim::SkeletonAnimation>();
    });
}

}

void TemplateComponents::Register(platform::engine::Engine& engine)
{
    auto& readers = platform::engine::GameService<platform::assets::ComponentReaders>(engine);
    // This one name stands for the whole set: if it is found, none of the readers below is
    // registered again. It must therefore stay in the list, and a new reader needs no check of its
    // own.
    if (readers.Find("AudioBgmController"))
        return;
    // The strings are the component names that templates write, so changing one here cuts off the
    // templates that use it.
    readers.Register("AudioBgmController", ReadBgmController);
    readers.Register("AudioClipHolders", ReadClipHolders);
    readers.Register("AudioPlayOnAwake", ReadPlayOnAwake);
    readers.Register("ParticleAutodestruct", ReadParticleAutodestruct);
    readers.Register("AnimationAutodestruct", ReadAnimationAutodestruct);
    readers.Register("ParticleAlphaController", ReadParticleAlphaController);
    readers.Register("Animator", ReadAnimator);
    readers.Register("SkeletonAnimation", ReadSkeletonAnimation);
    readers.Register("RigformTouchAnimation", ReadRigformTouchAnimation);
    readers.Register("SliderExtensions", ReadSliderExtensions);
}

}
