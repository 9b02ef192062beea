/*
 * Maps component type names to functions that add the component to an object and fill it from JSON
 * fields. The constructor registers the audio and particle readers, then lets the UI set add its
 * own through the same Register() call. Template building looks a reader up by name with Find()
 * and gets null for an unknown type.
 */
#include "platform/assets/ComponentReaders.h"

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/assets/UiComponentReaders.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"

namespace platform::assets {

namespace {

void ReadAudioSource(engine::SceneObject& object, boost::json::object const& fields, TemplateContext& context)
{
    auto& source = object.AddComponent<audio::AudioSource>();
    // A missing or empty "clip" leaves the source without a SetClip call, so no lookup is made for
    // an empty path.
    if (auto clip = TemplateFields::String(fields, "clip"); !clip.empty())
        source.SetClip(context.Clip(clip));
    source.SetVolume(TemplateFields::Float(fields, "volume", 1.0f));
    source.SetLoop(TemplateFields::Bool(fields, "loop", false));
    source.SetMinDistance(TemplateFields::Float(fields, "minDistance", 1.0f));
    source.SetMaxDistance(TemplateFields::Float(fields, "maxDistance", 500.0f));
    source.SetOutputGroup(TemplateFields::String(fields, "group"));
}

void ReadParticleSystem(engine::SceneObject& object, boost::json::object const& fields, TemplateContext&)
{
    // The component is added first so that its own initial settings can serve as the fallbacks for
    // absent fields.
    auto& main = object.AddComponent<anim::ParticleSystem>().Main();
    main.duration = TemplateFields::Float(fields, "duration", main.duration);
    main.startDelay = TemplateFields::MinMax(fields, "startDelay", main.startDelay);
    main.startLifetime = TemplateFields::MinMax(fields, "startLifetime", main.startLifetime);
    main.startColor = TemplateFields::Color(fields, "startColor", main.startColor);
    main.loop = TemplateFields::Bool(fields, "loop", main.loop);
}

}

ComponentReaders::ComponentReaders()
{
    Register("AudioSource", ReadAudioSource);
    Register("ParticleSystem", ReadParticleSystem);
    UiComponentReaders::RegisterInto(*this);
}

// Registering a name again replaces the earlier reader.
void ComponentReaders::Register(std::string type, Reader reader)
{
    m_readers[std::move(type)] = std::move(reader);
}

// The pointer refers into the map, whose nodes do not move, so it stays valid while other types
// are registered.
ComponentReaders::Reader const* ComponentReaders::Find(std::string_view type) const
{
    auto found = m_readers.find(type);
    return found == m_readers.end() ? nullptr : &found->second;
}

}
