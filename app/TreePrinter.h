#pragma once

#include "platform/engine/Forward.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// The driver's `tree`: the loaded scenes (the active one marked with '*')
// and, per scene, the tree of active objects, kept objects last. Each
// object's line lists its components; a describer may replace a component's
// entry with what the player sees of it (a text's content, a button's label
// and whether it is interactable), which is how the UI adds its elements.
// Last, when there is any physics: bodies, trigger areas and which body is
// in which.
class TreePrinter {
public:
    // Returns the text to show for a component, or nullopt to leave it to the next describer.
    using Describer = std::function<std::optional<std::string>(platform::engine::Component const&)>;

    void AddDescriber(Describer describer) { m_describers.push_back(std::move(describer)); }
    void Print(platform::engine::Engine& engine, std::ostream& out) const;

    // The component's class name without namespaces.
    static std::string TypeName(platform::engine::Component const& component);

private:
    void PrintObject(platform::engine::SceneObject const& object, int depth, std::ostream& out) const;
    std::string Describe(platform::engine::Component const& component) const;

    std::vector<Describer> m_describers;
};

}
