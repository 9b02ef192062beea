/*
 * Registers the builder that creates the join confirmation and connects its two buttons to the OK
 * and cancel handlers the dialog inherits.
 */
#include "raid/entry/RaidEntryDialog.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

void RaidEntryDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidEntryDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to search for buttons, so the dialog is left without
        // handlers.
        if (!root)
            return;
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonOK, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
