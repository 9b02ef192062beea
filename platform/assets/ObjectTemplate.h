#pragma once

#include "platform/engine/Forward.h"

#include <boost/json/object.hpp>

#include <memory>
#include <string>

namespace platform::assets {

// An object template as data: a tree of objects, each with a name, an
// active flag, a tag, components and children:
//
//     {"name": "Hit", "active": true, "components": [
//         {"type": "ParticleSystem", "duration": 1, "startLifetime": [0.5, 0.8]}],
//      "children": [...]}
//
// A UI element adds a "rect" block (each value optional):
//
//     {"name": "ButtonOK", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
//         "pivot": [0.5, 0.5], "anchoredPosition": [0, -200], "sizeDelta": [300, 100]},
//      "components": [{"type": "Image", "sprite": "Menu/Button"}, {"type": "Button"}]}
//
// Instantiating builds a fresh copy, as one engine build (so the copy's
// creation steps run after it is complete). Each component is made by the
// reader registered for its "type" (ComponentReaders); an unknown type is
// skipped with a log line.
class ObjectTemplate {
public:
    ObjectTemplate(std::string name, boost::json::object root)
        : m_name(std::move(name))
        , m_root(std::move(root))
    {
    }

    std::string const& Name() const { return m_name; }
    boost::json::object const& Root() const { return m_root; }

    // The copy's root, under `parent` (null: at the root of the active
    // scene), or null with a log line when the description cannot be built.
    engine::SceneObject* Instantiate(engine::Engine& engine, engine::SceneObject* parent = nullptr) const;

private:
    std::string m_name;
    boost::json::object m_root;
};

}
