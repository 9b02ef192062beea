#include "app/TitleMenu.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

void TitleMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), transition, [onLoaded = std::move(onLoaded)](MenuBase* menu) {
        platform::engine::Ref<MenuBase> screen(menu);
        MenuController::FadeOut(std::nullopt, 0.5f, [screen, onLoaded] {
            if (onLoaded && screen)
                onLoaded(screen.Get());
        });
    });
}

void TitleMenu::OnLoaded()
{
    if (auto* text = textVersion.Get())
        text->SetText(VersionText);
}

void TitleMenu::OnScreenButtonTapped()
{
    if (!MenuController::IsUIEnable())
        return;
    MenuAudio::Tap();
    MessageDialog::Open(std::make_shared<MessageDialog::DialogData>(NotReadyMessage));
}

void TitleMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<TitleMenu>(e, parts);
        auto* self = &menu;
        UiBuilder::AddButton(e, "ScreenButton", parts.contents, { 1080.0f, 1920.0f }, {}, [self] { self->OnScreenButtonTapped(); });
        menu.textVersion = &UiBuilder::AddText(e, "TextVersion", parts.contents, { 400.0f, 60.0f }, { 0.0f, -880.0f });
    });
}

}
