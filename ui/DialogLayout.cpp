/*
 * Builds a dialog's objects in two steps for Build: the shared frame first, then the dialog's own
 * panel under that frame's root.
 */
#include "ui/DialogLayout.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/ui/RectTransform.h"
#include "ui/DialogBg.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

platform::engine::SceneObject* DialogLayout::BuildFrame(platform::engine::Engine& engine, char const* name)
{
    using platform::assets::TemplateBinding;
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, nullptr);
    // A missing template still yields a bare named root, so Build has an object to add the dialog
    // component to; no background button is bound then.
    if (!root)
        return &engine.CreateObject<platform::ui::RectTransform>(name, nullptr);
    root->SetName(name);
    if (auto* bg = TemplateBinding::Find<DialogBg>(root, Bind::DialogBg))
        TemplateBinding::OnClick(root, Bind::DialogBg, [bg] { bg->OnBgButtonTapped(); });
    return root;
}

platform::engine::SceneObject* DialogLayout::BuildPanel(platform::engine::Engine& engine, platform::engine::SceneObject& root, std::string_view path)
{
    return PartTemplate::Instantiate(engine, path, &root);
}

}
