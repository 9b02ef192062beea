#include "screens/connecting/AppliStorePromptDialog.h"

#include "data/DB.h"
#include "platform/core/Log.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/parts/PartTemplate.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"

namespace Brenmar::Menu {

void AppliStorePromptDialog::OnOpen()
{
    if (auto* text = textMessage.Get())
        text->SetText(dialogData ? dialogData->Message : std::string());
    // Every close request is refused: this version cannot go on.
    SetIsEnableClose(false);
    SetIsEnableBgClose(false);
}

void AppliStorePromptDialog::OnForceClose()
{
    platform::Log::Info("AppliStorePromptDialog: a force close leaves the store prompt open");
}

void AppliStorePromptDialog::OnOpenAppStoreButtonTapped()
{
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
        auto& dialog = DialogLayout::Build<AppliStorePromptDialog>(e, frame, { 900.0f, 600.0f });
        auto* root = PartTemplate::Instantiate(e, TemplatePath, frame.panel);
        if (!root)
            return;
        using platform::assets::TemplateBinding;
        dialog.textMessage = TemplateBinding::Find<platform::ui::Text>(root, "TextMessage");
        auto* self = &dialog;
        if (auto* button = TemplateBinding::Find<platform::ui::Button>(root, "ButtonOpenAppStore"))
            button->onClick.AddPersistentListener([self] { self->OnOpenAppStoreButtonTapped(); }, platform::ui::ListenerState::RuntimeOnly);
    });
}

}
