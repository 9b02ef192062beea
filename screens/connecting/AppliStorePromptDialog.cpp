/*
 * Fills in the message, switches off closing as the prompt opens, and passes each tap of the
 * button to the data store. RegisterScene binds the text and the button to the panel; without a
 * panel neither is bound, and OnOpen then skips the text.
 */
#include "screens/connecting/AppliStorePromptDialog.h"

#include "data/DB.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

void AppliStorePromptDialog::OnOpen()
{
    if (auto* text = textMessage.Get())
        text->SetText(dialogData ? dialogData->Message : std::string());
    // Every close request is refused: this version cannot go on.
    SetIsEnableClose(false);
    SetIsEnableBgClose(false);
}

// Overrides the base's handling with a log line alone, so a sweep that force-closes the dialogs
// does not take this one along.
void AppliStorePromptDialog::OnForceClose()
{
    platform::Log::Info("AppliStorePromptDialog: a force close leaves the store prompt open");
}

void AppliStorePromptDialog::OnOpenAppStoreButtonTapped()
{
    // A tap before the prompt has finished opening is dropped, without a sound.
    if (!IsOpened())
        return;
    MenuAudio::Tap();
    if (auto* db = Data::DB::Instance())
        db->OpenStore();
    else
        platform::Log::Error("AppliStorePromptDialog: no data store to open the store page with");
}

void AppliStorePromptDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<AppliStorePromptDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        using platform::assets::TemplateBinding;
        dialog.textMessage = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextMessage);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonOpenAppStore, [self] { self->OnOpenAppStoreButtonTapped(); });
    });
}

}
