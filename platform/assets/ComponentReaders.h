#pragma once

#include "platform/engine/Forward.h"

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform::assets {

class TemplateContext;

// Makes the components of data templates: one reader per component type
// name. The platform's own (AudioSource, ParticleSystem and the UI's, see
// UiComponentReaders) are there from the start; the game registers its components' readers when it starts (or a
// test does, on its fresh engine). One registry per engine.
class ComponentReaders {
public:
    using Reader = std::function<void(engine::SceneObject&, boost::json::object const& fields, TemplateContext&)>;

    ComponentReaders();

    void Register(std::string type, Reader reader);
    Reader const* Find(std::string_view type) const;

private:
    std::map<std::string, Reader, std::less<>> m_readers;
};

}
