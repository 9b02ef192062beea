/*
 * Shows the title screen and takes the player from a tap to a logged-in profile. A tap registers a
 * user first when there is none; StartLogin then begins the login and shows the download's
 * progress, and OnLoginCompleted either prints the player's line or reports a load error and logs
 * out. The request callbacks that return to the screen hold a Ref and check it, because the screen
 * may be gone by then.
 */
#include "app/TitleMenu.h"

#include "data/DB.h"
#include "data/MasterDataLoader.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/DataLoadCheck.h"
#include "net/ApiResultErrorController.h"
#include "net/UserEntryResponse.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/UiBuilder.h"

namespace Brenmar::Menu {

// The display is uncovered once the base class reports the menu loaded, and onLoaded runs after
// that half-second fade, provided the screen still exists.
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
    if (Data::DB::IsUserEntry()) {
        StartLogin();
        return;
    }
    platform::engine::Ref<TitleMenu> self(this);
    Data::DB::OnRequestUserEntry(
        FirstFormNickname, false,
        [self](Net::UserEntryResponse const&) {
            if (auto* title = self.Get())
                title->StartLogin();
        },
        // An answer without a usable id: the standard message, and the title stays.
        [] { ApiResultErrorController::OnResultError(nullptr, Net::APIType::UserEntry); }, {});
}

void TitleMenu::StartLogin()
{
    if (auto* text = textPlayer.Get())
        text->SetText("");
    // The error state is shared and outlasts a login attempt; left over from an earlier failure,
    // it would make OnLoginCompleted turn down a good login.
    DataLoadCheck::ClearLoadDataError();
    platform::engine::Ref<TitleMenu> self(this);
    Data::DB::OnUserLogin(
        [self] {
            if (auto* title = self.Get())
                title->OnLoginCompleted();
        },
        // The road's dialog follows; the bar goes with the panel.
        [] {
            MenuController::HideProgress();
            return false;
        });
    // The download's bar: one step per master table.
    MenuController::ShowProgress(static_cast<int>(MasterDataLoader::RequestOrder().size()), 0);
}

void TitleMenu::OnLoginCompleted()
{
    MenuController::HideProgress();
    // A login can complete although loading data failed. The logout waits for the dialog's
    // callback, and the player text stays blank as StartLogin left it.
    if (DataLoadCheck::IsLoadDataError()) {
        MessageDialog::Open(std::make_shared<MessageDialog::DialogData>(LoadDataErrorText), false, {}, {},
            [](MessageDialog*) { Data::DB::OnUserLogout(); });
        return;
    }
    if (auto* text = textPlayer.Get())
        text->SetText(PlayerLine());
}

// Gives an empty text when there is no user or profile. A player Aki of rank 5 with 12 of 30
// stamina gives "Aki  ランク 5  スタミナ 12/30".
std::string TitleMenu::PlayerLine()
{
    auto const& user = Data::DB::User();
    auto const* profile = user ? user->UserInfo.get() : nullptr;
    if (!profile)
        return {};
    return profile->NickName() + "  ランク " + std::to_string(profile->Rank()) + "  スタミナ " + std::to_string(profile->Stamina()) + "/"
        + std::to_string(profile->MaxStamina());
}

void TitleMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        // Build comes first because it fills in parts, whose contents object is the parent of the
        // button and texts below.
        auto& menu = MenuLayout::Build<TitleMenu>(e, parts);
        auto* self = &menu;
        UiBuilder::AddButton(e, "ScreenButton", parts.contents, { 1080.0f, 1920.0f }, {}, [self] { self->OnScreenButtonTapped(); });
        menu.textVersion = &UiBuilder::AddText(e, "TextVersion", parts.contents, { 400.0f, 60.0f }, { 0.0f, -880.0f });
        menu.textPlayer = &UiBuilder::AddText(e, "TextPlayer", parts.contents, { 1000.0f, 60.0f }, { 0.0f, -780.0f });
    });
}

}
