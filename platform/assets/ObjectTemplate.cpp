/*
 * Turns a parsed JSON tree into scene objects in three passes inside one BeginBuild and EndBuild
 * pair. BuildObjects creates the tree and records every object beside its JSON node in a list of
 * Built. AddComponents then hands each listed component to the reader found for its type, and a
 * last walk applies the inactive flags. A std::exception in a pass is logged and becomes a null
 * result.
 */
#include "platform/assets/ObjectTemplate.h"

#include "platform/assets/ComponentReaders.h"
#include "platform/assets/TemplateContext.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/ui/RectTransform.h"

#include <boost/json/value.hpp>

#include <utility>
#include <vector>

namespace platform::assets {

namespace {

// The description points into the template's own JSON, so the list must not outlive the template;
// it is local to one Instantiate call.
struct Built {
    engine::SceneObject* object;
    boost::json::object const* description;
};

// An object with a "rect" block is a UI element: its transform is a
// rectangle with the block's layout values.
engine::SceneObject& CreateObject(engine::Engine& engine, boost::json::object const& description, engine::SceneObject* parent,
    std::string const& fallbackName)
{
    auto name = TemplateFields::String(description, "name", fallbackName);
    auto const* block = description.if_contains("rect");
    if (!block)
        return engine.CreateObject(std::move(name), parent);
    // The transform type is fixed at creation, and the cast below relies on it. The mere presence
    // of "rect" selects it, even when the value turns out not to be an object.
    auto& object = engine.CreateObject<ui::RectTransform>(std::move(name), parent);
    auto const* fields = block->if_object();
    if (!fields) {
        platform::Log::Warning("ObjectTemplate: the rect of '" + object.Name() + "' is not an object; default layout kept");
        return object;
    }
    auto& rect = static_cast<ui::RectTransform&>(object.GetTransform());
    // The current value of each property is its own fallback, so a block with only "pivot" leaves
    // the other four as they were.
    rect.SetAnchorMin(TemplateFields::Vector2(*fields, "anchorMin", rect.AnchorMin()));
    rect.SetAnchorMax(TemplateFields::Vector2(*fields, "anchorMax", rect.AnchorMax()));
    rect.SetPivot(TemplateFields::Vector2(*fields, "pivot", rect.Pivot()));
    rect.SetSizeDelta(TemplateFields::Vector2(*fields, "sizeDelta", rect.SizeDelta()));
    rect.SetAnchoredPosition(TemplateFields::Vector2(*fields, "anchoredPosition", rect.AnchoredPosition()));
    return object;
}

// Objects first, so that components may name any object of the copy.
engine::SceneObject& BuildObjects(engine::Engine& engine, boost::json::object const& description, engine::SceneObject* parent,
    std::string const& fallbackName, std::vector<Built>& built)
{
    auto& object = CreateObject(engine, description, parent, fallbackName);
    object.SetTag(TemplateFields::String(description, "tag", "Untagged"));
    // Recorded before the recursion, so parents precede their children: a root with children A and
    // B, where A has a child C, gives root, A, C, B.
    built.push_back({ &object, &description });
    if (auto const* children = description.if_contains("children"); children && children->is_array()) {
        for (auto const& child : children->as_array()) {
            if (auto const* childObject = child.if_object())
                BuildObjects(engine, *childObject, &object, "GameObject", built);
            else
                platform::Log::Warning("ObjectTemplate: a child that is not an object is skipped");
        }
    }
    return object;
}

void AddComponents(Built const& built, ComponentReaders const& readers, TemplateContext& context)
{
    auto const* components = built.description->if_contains("components");
    if (!components || !components->is_array())
        return;
    for (auto const& component : components->as_array()) {
        auto const* fields = component.if_object();
        std::string type = fields ? TemplateFields::String(*fields, "type") : std::string();
        auto const* reader = readers.Find(type);
        if (!reader) {
            // The loop goes on, so an unknown type costs that component alone.
            context.Fail("no reader for component type '" + type + "' on '" + built.object->Name() + "'");
            continue;
        }
        (*reader)(*built.object, *fields, context);
    }
}

}

engine::SceneObject* ObjectTemplate::Instantiate(engine::Engine& engine, engine::SceneObject* parent) const
{
    auto& lifecycle = engine.Lifecycle();
    // The catch block falls through to EndBuild, so a caught failure closes the build as well.
    lifecycle.BeginBuild();
    std::vector<Built> built;
    engine::SceneObject* root = nullptr;
    try {
        root = &BuildObjects(engine, m_root, parent, m_name, built);
        TemplateContext context(engine, *root, m_name);
        auto const& readers = platform::engine::GameService<ComponentReaders>(engine);
        for (auto const& each : built)
            AddComponents(each, readers, context);
        // Runs after the readers have gone over the whole list, when the components of all objects
        // have been read.
        context.RunLater();
        // Inactive flags last, so the walk above saw every object.
        for (auto const& each : built) {
            if (!TemplateFields::Bool(*each.description, "active", true))
                each.object->SetActive(false);
        }
    } catch (std::exception const& error) {
        platform::Log::Error("ObjectTemplate: building '" + m_name + "' failed: " + error.what());
        // Destroyed while the build is still open; root is then cleared so that the caller gets no
        // pointer to a destroyed object.
        if (root)
            engine.Destroy(*root);
        root = nullptr;
    }
    lifecycle.EndBuild();
    return root;
}

}
