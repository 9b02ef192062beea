/*
 * Runs the title screen: it shows the version and the user id, and turns a tap into either a login
 * or a first registration. A tap plays the title call and flashes the prompt away, then goes
 * straight to ConnectingMenu if an account exists, or opens CreateUserDialog if not. The dialog's
 * callbacks lead on to the connecting screen or bring the prompt back. `m_flash` and
 * `m_flashColor` are shared by the flash and the prompt's return, so the two must be changed
 * together.
 */
#include "screens/title/TitleMenu.h"

#include "data/DB.h"
#include "foundation/TextFormat.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/KeepToFadeInOut.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/connecting/ConnectingMenu.h"
#include "screens/title/CreateUserDialog.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::engine::Color;
using platform::engine::Ref;

// Chains two waits: the base class reports the loaded menu, then the fade runs, and only at its
// end does the caller's `onLoaded` run. The menu is held as a Ref because it may be gone by then,
// in which case `onLoaded` is not called.
void TitleMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), transition, [onLoaded = std::move(onLoaded)](MenuBase* menu) {
        Ref<MenuBase> screen(menu);
        MenuController::FadeOut(std::nullopt, CoverSeconds, [screen, onLoaded] {
            if (onLoaded && screen)
                onLoaded(screen.Get());
        });
    });
}

void TitleMenu::OnLoaded()
{
    if (auto* text = textVersion.Get())
        text->SetText(VersionText);
    UpdateUserIdShow();
}

// Called on load and again after an account transfer, since the transfer can change both the id
// and whether there is one.
void TitleMenu::UpdateUserIdShow()
{
    auto* text = textUserId.Get();
    if (!text)
        return;
    // Only an id that the login can use counts as an account.
    bool const hasAccount = Data::DB::IsUserEntry();
    text->Object().SetActive(hasAccount);
    text->SetText(hasAccount ? Format(UserIdFormat, Data::DB::UserId()) : std::string());
}

void TitleMenu::OnScreenButtonTapped()
{
    // A tap during a fade, a screen change or a dialog's way in or out is
    // dropped, never kept for later: it could start a second registration.
    if (!MenuController::IsUIEnable())
        return;
    // Sound and flash come before the account check, so both ways on answer the tap alike.
    OnPlayTitleCall();
    OnPlayTweenTouchScreenText();
    if (Data::DB::IsUserEntry()) {
        GoToConnecting();
        return;
    }
    // The dialog and its request can outlast this screen, so the callbacks hold a Ref and do
    // nothing once the title is gone.
    Ref<TitleMenu> self(this);
    auto back = [self] {
        if (self)
            self->ShowTouchScreenText();
    };
    auto data = std::make_shared<CreateUserDialogData>(
        [self] {
            if (self)
                self->GoToConnecting();
        },
        back);
    // While the registration runs after a confirmed close, the prompt stays away.
    CreateUserDialog::Open(data, false, {}, {}, [back](CreateUserDialog* dialog) {
        // A cancelled dialog sends no registration, so neither of the data's callbacks would run;
        // the prompt has to be brought back here.
        if (dialog->IsCanceled())
            back();
    });
}

void TitleMenu::OnBackupCodeButtonTapped()
{
    if (!MenuController::IsUIEnable())
        return;
    MenuAudio::Tap();
    // The transfer dialog is an installed service and may be absent; the tap then ends with a
    // warning in the log.
    auto* transfer = platform::engine::InstalledService<BackupCodeInput>();
    if (!transfer) {
        platform::Log::Warning("TitleMenu: this build has no account transfer dialog");
        return;
    }
    Ref<TitleMenu> self(this);
    transfer->Open([self](bool transferred) {
        // A transfer that was not carried out leaves the id text as it is.
        if (transferred && self)
            self->UpdateUserIdShow();
    });
}

void TitleMenu::OnPlayTitleCall()
{
    Audio::AudioManager::OnStopBgm(0.5f, false, {});
    Audio::AudioManager::OnStopVoice();
    Audio::AudioManager::OnPlaySE(TapSound);
    // On the screen's own routine: a title that goes first takes the call with it.
    StartRoutine(PlayTitleVoiceLater());
}

platform::engine::Routine TitleMenu::PlayTitleVoiceLater()
{
    co_await platform::engine::WaitSeconds(TitleVoiceDelaySeconds);
    Audio::AudioManager::OnPlayTitleVoice({});
}

// Flashes the prompt in two stages: to white in 0.1 s, then a 0.5 s fade to nothing, after which
// the text is hidden with its own colour restored. Both stages are kept in `m_flash`, so one Kill
// stops whichever is running.
void TitleMenu::OnPlayTweenTouchScreenText()
{
    // The blink has to stop first, or it would go on fading the prompt's group during the flash.
    if (auto* blink = touchScreenText.Get())
        blink->SetEnabled(false);
    auto* text = textTouchScreen.Get();
    if (!text)
        return;
    m_flash.Kill();
    // Recorded only when empty: if a flash is cut short and started again, the text may be half
    // white by now, and reading it again would make that its lasting colour.
    if (!m_flashColor)
        m_flashColor = text->GetColor();
    Ref<platform::ui::Text> target(text);
    Ref<TitleMenu> self(this);
    m_flash = platform::tween::Tweens::To<Color>(
        [target] { return target ? target->GetColor() : Color::White(); },
        [target](Color color) {
            if (target)
                target->SetColor(color);
        },
        Color::White(), 0.1f)
                  .SetLink(*text)
                  .OnComplete([self, target] {
                      if (!self || !target)
                          return;
                      // Started from the first stage's completion and stored over it, so that
                      // ShowTouchScreenText can still stop the fade.
                      self->m_flash = platform::tween::UiTweens::DOFade(*target, 0.0f, 0.5f)
                                          .SetEase(platform::tween::Ease::OutBounce)
                                          .SetLink(*target)
                                          .OnComplete([self, target] {
                                              if (!self || !target)
                                                  return;
                                              // Puts back the whole colour, alpha included, which
                                              // the fade has taken to 0. The exchange empties the
                                              // record, so the next flash reads the colour afresh.
                                              if (self->m_flashColor)
                                                  target->SetColor(*std::exchange(self->m_flashColor, std::nullopt));
                                              target->Object().SetActive(false);
                                          });
                  });
}

void TitleMenu::ShowTouchScreenText()
{
    // Whatever is left of the flash must not hide the prompt again.
    m_flash.Kill();
    if (auto* text = textTouchScreen.Get()) {
        // Set only if the flash was stopped before its end; a flash that ran through has already
        // restored the colour.
        if (m_flashColor)
            text->SetColor(*std::exchange(m_flashColor, std::nullopt));
        text->Object().SetActive(true);
    }
    if (auto* blink = touchScreenText.Get())
        blink->SetEnabled(true);
}

// Starts the next screen from the fade's callback, so the change happens only once the fade is
// over.
void TitleMenu::GoToConnecting()
{
    MenuController::FadeIn(std::nullopt, CoverSeconds, [] { ConnectingMenu::StartMenu(); });
}

void TitleMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        MenuLayout::Parts parts;
        // The layout comes first, as it supplies the `contents` that the template's copy is placed
        // in.
        auto& menu = MenuLayout::Build<TitleMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template the Refs stay unset, which is why the methods above test each one
        // before use.
        if (!root)
            return;
        auto* self = &menu;
        TemplateBinding::OnClick(root, Bind::ScreenButton, [self] { self->OnScreenButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonBackupCode, [self] { self->OnBackupCodeButtonTapped(); });
        // The blink fades the prompt's group; the prompt's own colour is the flash's.
        if (auto* prompt = TemplateBinding::Find(root, Bind::TouchScreen))
            menu.touchScreenText = &prompt->AddComponent<Pellorin::KeepToFadeInOut>();
        menu.textTouchScreen = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextTouchScreen);
        menu.textUserId = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextUserId);
        menu.textVersion = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextVersion);
    });
}

}
