/*
 * Copies the shared frame template and binds its parts by name for Build, falling back to a bare
 * root object.
 */
#include "ui/MenuLayout.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/ui/RectTransform.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

MenuLayout::Parts MenuLayout::BuildParts(platform::engine::Engine& engine, char const* name)
{
    using platform::assets::TemplateBinding;
    Parts parts;
    parts.root = PartTemplate::Instantiate(engine, TemplatePath, nullptr);
    if (!parts.root) {
        // Build adds the screen component to root without a null check, so this path must still
        // supply one; the three parts stay null.
        parts.root = &engine.CreateObject<platform::ui::RectTransform>(name, nullptr);
        return parts;
    }
    parts.root->SetName(name);
    parts.bg = TemplateBinding::Find(parts.root, Bind::Bg);
    parts.contents = TemplateBinding::Find(parts.root, Bind::Contents);
    parts.overlay = TemplateBinding::Find(parts.root, Bind::Overlay);
    return parts;
}

}
