#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Sprite.h"

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::assets {

// What a component reader may ask while a template copy is built: the
// copy's objects by path from its root, the package's clips, and steps to
// run once every object and component of the copy exists (for fields that
// name another object's component).
class TemplateContext {
public:
    TemplateContext(engine::Engine& engine, engine::SceneObject& root, std::string templateName)
        : m_engine(engine)
        , m_root(root)
        , m_templateName(std::move(templateName))
    {
    }

    engine::Engine& GetEngine() const { return m_engine; }
    engine::SceneObject& Root() const { return m_root; }
    // "" or "." is the root; "Intro" or "Panel/Intro" below it. Null with a
    // log line when missing.
    engine::SceneObject* Find(std::string_view path) const;
    // A clip of the package by path; null with a log line when missing.
    audio::ClipPtr Clip(std::string_view path) const;
    // A sprite of the package by path; none with a log line when missing.
    std::optional<ui::Sprite> Sprite(std::string_view path) const;
    void Later(std::function<void()> step) { m_later.push_back(std::move(step)); }

    // A field naming an object of the copy whose TComponent `owner` uses:
    // once the whole copy exists, `set` is called with it (nothing when the
    // field is absent; a log line when the object or its component is
    // missing, and then nothing is set).
    template<typename TComponent, typename TOwner, typename TSet>
    void Link(TOwner& owner, boost::json::object const& fields, std::string_view key, TSet set)
    {
        auto const* value = fields.if_contains(key);
        if (!value)
            return;
        if (!value->is_string()) {
            Fail("field '" + std::string(key) + "' on '" + owner.Object().Name() + "' is not a path");
            return;
        }
        Later([this, ref = engine::Ref<TOwner>(&owner), path = std::string(value->as_string()), field = std::string(key), set] {
            auto* object = Find(path);
            auto* component = object ? object->GetComponent<TComponent>() : nullptr;
            if (object && !component)
                Fail("'" + path + "' lacks the component that '" + field + "' needs");
            if (component && ref)
                set(*ref, component);
        });
    }
    void Fail(std::string_view what) const;

    // Runs the steps kept by Later, in order.
    void RunLater();

private:
    engine::Engine& m_engine;
    engine::SceneObject& m_root;
    std::string m_templateName;
    std::vector<std::function<void()>> m_later;
};

}
