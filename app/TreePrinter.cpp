/*
 * Writes the engine's scenes as indented text. Print walks the loaded scenes and then the kept
 * one, PrintObject recurses depth first through their objects, and Describe asks the describers
 * before falling back to TypeName. Nothing is cached, so each call shows the state at that moment.
 */
#include "app/TreePrinter.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace app {

std::string TreePrinter::TypeName(platform::engine::Component const& component)
{
    char const* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter; if it
    // fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop namespaces, but not the ones inside template arguments.
    auto const templateStart = name.find('<');
    // Searching back from the first '<' turns a::Box<b::Item> into Box<b::Item>; without a '<',
    // npos makes rfind search the whole name.
    auto const lastColon = name.rfind("::", templateStart);
    if (lastColon != std::string::npos)
        name.erase(0, lastColon + 2);
    return name;
}

std::string TreePrinter::Describe(platform::engine::Component const& component) const
{
    // The first describer to return text wins, so the order of AddDescriber calls matters.
    for (auto const& describer : m_describers) {
        if (auto text = describer(component))
            return *text;
    }
    return TypeName(component);
}

void TreePrinter::PrintObject(platform::engine::SceneObject const& object, int depth, std::ostream& out) const
{
    // Returning here leaves out the whole subtree, children included.
    if (!object.ActiveInHierarchy() || object.IsDestroying())
        return;
    // Two spaces at depth 0, six at depth 2.
    out << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << object.Name();
    std::string parts;
    for (auto* component : object.Components()) {
        // With the transform skipped, an object that has nothing else gets no brackets.
        if (component == &object.GetTransform())
            continue;
        if (!parts.empty())
            parts += ", ";
        parts += Describe(*component);
    }
    if (!parts.empty())
        out << " [" << parts << "]";
    out << "\n";
    for (auto* child : object.Children())
        PrintObject(*child, depth + 1, out);
}

void TreePrinter::Print(platform::engine::Engine& engine, std::ostream& out) const
{
    auto const scenes = engine.LoadedScenes();
    out << "scenes:";
    for (auto* scene : scenes)
        out << " " << scene->Name() << (scene == engine.ActiveScene() ? "*" : "");
    out << "\n";
    for (auto* scene : scenes) {
        out << scene->Name() << "\n";
        for (auto* root : scene->RootObjects())
            PrintObject(*root, 0, out);
    }
    if (engine.KeptScene().RootCount() > 0) {
        out << "(kept through loads)\n";
        for (auto* root : engine.KeptScene().RootObjects())
            PrintObject(*root, 0, out);
    }
    // The physics: bodies, trigger areas and which body is in which (none before a battle).
    auto const physics = platform::physics::PhysicsWorld::Describe(engine);
    if (!physics.empty()) {
        out << "physics:\n";
        for (auto const& line : physics)
            out << "  " << line << "\n";
    }
}

}
