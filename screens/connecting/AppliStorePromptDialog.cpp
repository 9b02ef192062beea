#include "screens/connecting/AppliStorePromptDialog.h"

#include "data/DB.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/UiBuilder.h"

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
        dialog.textMessage = &UiBuilder::AddText(e, "TextMessage", frame.panel, { 860.0f, 360.0f }, { 0.0f, 60.0f });
        auto* self = &dialog;
        UiBuilder::AddButton(e, "ButtonOpenAppStore", frame.panel, { 420.0f, 120.0f }, { 0.0f, -200.0f },
            [self] { self->OnOpenAppStoreButtonTapped(); }, "ストアへ");
    });
}

}
