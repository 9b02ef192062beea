#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"

#include <functional>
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
    void Later(std::function<void()> step) { m_later.push_back(std::move(step)); }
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
