/*
 * Binds, fills and runs the player information and settings dialog. The scene builder finds the
 * parts in the panel and wires the buttons; OnOpen then writes the profile, icon, settings and
 * holdings into whatever parts were found. Sound and vibration changes go straight to their
 * managers, while a typed nickname waits in editUserName until OnClosed compares it with
 * firstUserName. Whether the dialog may close is set from the nickname at opening and again at the
 * end of each edit. Values are put into the controls silently before listeners are attached, so
 * opening triggers no side effects.
 */
#include "screens/other/OptionDialog.h"

#include "data/DB.h"
#include "data/DBTexts.h"
#include "data/master/ItemData.h"
#include "data/master/RankData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/AssetType.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/StringExtensions.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/inhouse/SliderExtensions.h"
#include "foundation/inhouse/VibrationContorller.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/device/Clipboard.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/other/EditFavoriteIconDialog.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuHeader.h"
#include "screens/title/CreateUserDialog.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/UserRankUpDialog.h"

#include <cmath>

namespace Brenmar::Menu {

namespace {

using Audio::AudioManager;

// Null when there is no user or the user has no profile yet, so callers test it before use.
std::shared_ptr<Data::UserInfo> Profile()
{
    auto const& user = Data::DB::User();
    return user ? user->UserInfo : nullptr;
}

// An unbound text is skipped, so a template lacking one part still shows the others.
void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* shown = text.Get())
        shown->SetText(std::move(value));
}

// A stored volume as a slider can show it: within 0..1, a value that is no
// number at full volume, as if nothing were stored.
float SliderVolume(float stored)
{
    // Clamping alone would let NaN through, because comparisons with it are false. Infinities are
    // caught here too, so even minus infinity becomes 1 and not 0.
    if (!std::isfinite(stored))
        return 1.0f;
    return std::clamp(stored, 0.0f, 1.0f);
}

// Puts a slider at its stored volume and then lets the caller attach its listener. The order
// matters: the listeners apply volumes and play samples, which must wait for the player's own
// change. An unbound slider gets neither value nor listener.
template<typename Listen>
void StartAt(platform::engine::Ref<Pellorin::SliderExtensions> const& slider, float volume, Listen listen)
{
    if (auto* shown = slider.Get()) {
        shown->SetValueWithoutNotify(SliderVolume(volume));
        listen(*shown);
    }
}

}

bool OptionDialog::IsNameAllowed(std::string_view name) { return !StringExtensions::TrimWhiteSpace(name).empty(); }

std::string OptionDialog::GemCountText(std::int32_t total, std::int32_t paid, std::int32_t free)
{
    return IntegerExtensions::ToNumString(total) + "個 (有償: " + IntegerExtensions::ToNumString(paid) + " / 無償: "
        + IntegerExtensions::ToNumString(free) + ")";
}

void OptionDialog::OnOpen()
{
    SetupProfile();
    SetupFavoriteIcon();
    SetupSettings();
    SetupHoldings();
}

void OptionDialog::SetupProfile()
{
    auto profile = Profile();
    auto const nickName = profile ? profile->NickName() : std::string();
    // Without a profile the name is empty, so the dialog starts out refusing to close, just as for
    // a blank nickname.
    SetIsEnableClose(IsNameAllowed(nickName));
    // Both start equal; OnClosed sends an update only if they have come to differ.
    firstUserName = nickName;
    editUserName = nickName;
    // The listeners hold this Ref and test it, so a call that arrives after the dialog is gone
    // does nothing.
    platform::engine::Ref<OptionDialog> self(this);
    if (auto* field = inputUserName.Get()) {
        field->SetTextWithoutNotify(nickName);
        field->onValueChanged.AddListener([self](std::string const& text) {
            if (self)
                self->editUserName = text;
        });
        field->onEndEdit.AddListener([self](std::string const& text) {
            if (self)
                self->OnUserNameEndEdit(text);
        });
    }
    // The id is the account's only key: it is shown here and copied on a tap, never logged.
    SetText(textUserId, std::to_string(Data::DB::UserId()));
    auto const& user = Data::DB::User();
    auto rank = user ? user->GetRankData() : nullptr;
    // Without a profile there is no rank number to report, so that case stays quiet.
    if (!rank && profile)
        platform::Log::Warning("OptionDialog: rank " + std::to_string(profile->Rank()) + " has no rank record; its name stays empty");
    SetText(textRankName, rank ? rank->FullName() : std::string());
    if (profile)
        ImageExtensions::UpdateSpriteAsync(imgRankPlate.Get(), AssetType::RankPlateIcon, UserRankUpDialog::PlateAssetId(profile->Rank()));
}

void OptionDialog::OnUserNameEndEdit(std::string const& text)
{
    auto limited = CreateUserDialog::LimitNickname(text);
    // Setting the text raises the change listener, so the edited name follows.
    if (limited != text && inputUserName)
        inputUserName->SetText(limited);
    // Judged on the shortened text, because the cut can remove the part that counted: ten spaces
    // followed by a letter are left as ten spaces, which may not be kept.
    SetIsEnableClose(IsNameAllowed(limited));
}

void OptionDialog::SetupFavoriteIcon()
{
    auto* root = favoriteIconRoot.Get();
    if (!root)
        return;
    auto const& user = Data::DB::User();
    auto info = user ? user->GetMyFavoriteIconInfo() : nullptr;
    // Without an owned icon matching the profile the icon is empty; its tap still opens the chooser.
    platform::engine::Ref<OptionDialog> self(this);
    // The icon's tap shares the change button's handler. The icon is remembered so that the
    // chooser's closing callback can update it in place.
    favoriteIcon = CardFavoriteIcon::CreateIcon(root, info, true, [self](CardFavoriteIcon*) {
        if (self)
            self->OnIconChangeButtonTapped();
    }, {});
}

// Connects the controls to the live settings. Music listens to value changes and is heard while
// the slider moves; effects and voice listen to the end of the drag, so their samples play once
// per adjustment and not all along the way.
void OptionDialog::SetupSettings()
{
    StartAt(sliderBgm, AudioManager::SettingBgmVolume(), [](Pellorin::SliderExtensions& slider) {
        slider.onValueChanged.AddListener([](float value) { AudioManager::UpdateBgmVolume(value); });
    });
    StartAt(sliderSe, AudioManager::SettingSeVolume(), [](Pellorin::SliderExtensions& slider) {
        slider.onEndEdit.AddListener([](float value) {
            // The volume is applied before the sample plays, so the player hears the new level.
            AudioManager::UpdateSeVolume(value);
            AudioManager::OnPlayTapStrongSE();
        });
    });
    platform::engine::Ref<OptionDialog> self(this);
    StartAt(sliderVoice, AudioManager::SettingVoiceVolume(), [self](Pellorin::SliderExtensions& slider) {
        slider.onEndEdit.AddListener([self](float value) {
            // The volume is applied even if the dialog is gone; the sample needs the dialog, which
            // is passed along as the owner of the voice.
            AudioManager::UpdateVoiceVolume(value);
            if (self)
                Audio::ReceptionistVoicePlayer::OnHomeMenuRigformTapped(self.Get());
        });
    });
    if (auto* toggle = toggleVibration.Get()) {
        // Set silently, since the listener below would store the setting and play a tap on
        // opening.
        toggle->SetIsOnWithoutNotify(Pellorin::VibrationContorller::IsEnabled());
        toggle->onValueChanged.AddListener([](bool isOn) {
            Pellorin::VibrationContorller::SetEnabled(isOn);
            MenuAudio::Tap();
        });
    }
}

void OptionDialog::SetupHoldings()
{
    auto const& user = Data::DB::User();
    auto recycle = Data::DB::GetRecyclePointItemData();
    if (!recycle)
        platform::Log::Warning("OptionDialog: no recycle point item record; its name stays empty");
    // The record's name gets a prefix: リサイクルポイント is shown as 所持リサイクルポイント.
    SetText(textRecyclePointName, recycle ? "所持" + recycle->Name() : std::string());
    SetText(textRecyclePoint, IntegerExtensions::ToNumString(user ? user->GetReyclePointCount() : 0) + "個");
    // Without a user the gem line keeps the template's text, whereas the recycle count above falls
    // back to 0.
    if (user)
        SetText(textGemCount, GemCountText(user->GetGemCount(), user->GetPaidGemCount(), user->GetFreeGemCount()));
}

// Runs when a close is refused. In this dialog a blank nickname is what disables closing, so one
// fixed message is enough.
void OptionDialog::OnCloseCancel()
{
    MessageDialog::Open(std::make_shared<MessageDialogData>(BlankNameText));
}

void OptionDialog::OnClosed()
{
    Audio::ReceptionistVoicePlayer::StopVoice();
    // Must stay above the early return below, or volumes would be lost whenever the nickname is
    // unchanged.
    AudioManager::OnSaveVolumes();
    // Compared with the name at opening, so typing a new name and then restoring the old one sends
    // nothing.
    if (editUserName == firstUserName)
        return;
    auto profile = Profile();
    auto* field = inputUserName.Get();
    // No callbacks: a refusal shows the road's dialog and the profile keeps its name.
    if (profile && field)
        profile->UpdateUser(field->GetText(), {}, {});
}

void OptionDialog::OnCopyUserIdButtonTapped()
{
    MenuAudio::Tap();
    if (auto* clipboard = platform::engine::GameService<platform::device::Clipboard>())
        clipboard->SetText(std::to_string(Data::DB::UserId()));
    MessageDialog::Open(std::make_shared<MessageDialogData>(CopiedText));
}

void OptionDialog::OnRankDialogButtonTapped()
{
    MenuAudio::Tap();
    MenuHeader::OpenEnhanceLevelCapDialog(false, {});
}

void OptionDialog::OnIconChangeButtonTapped()
{
    MenuAudio::Tap();
    platform::engine::Ref<OptionDialog> self(this);
    // The final argument makes the chooser wait for the save before it calls back, so the profile
    // already holds the new icon when it is read here. A refused change skips this callback and
    // the shown icon stays as it was. The dialog, its icon and the user are looked up afresh
    // because they may be gone by then.
    EditFavoriteIconDialog::Open(nullptr, false, {}, {}, [self](EditFavoriteIconDialog*) {
        auto* dialog = self.Get();
        auto* icon = dialog ? dialog->favoriteIcon.Get() : nullptr;
        auto const& user = Data::DB::User();
        if (icon && user)
            icon->UpdateIcon(user->GetMyFavoriteIconInfo());
    }, true);
}

void OptionDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<OptionDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel the Refs stay empty, and the setup steps pass over empty parts.
        if (!root)
            return;
        dialog.textUserId = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextUserId);
        dialog.textRankName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRankName);
        dialog.imgRankPlate = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageRankPlate);
        dialog.favoriteIconRoot = TemplateBinding::Find(root, Bind::FavoriteIconRoot);
        dialog.inputUserName = TemplateBinding::Find<platform::ui::InputField>(root, Bind::InputUserName);
        dialog.textRecyclePointName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRecyclePointName);
        dialog.textRecyclePoint = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRecyclePoint);
        dialog.textGemCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextGemCount);
        dialog.sliderBgm = TemplateBinding::Find<Pellorin::SliderExtensions>(root, Bind::SliderBgm);
        dialog.sliderSe = TemplateBinding::Find<Pellorin::SliderExtensions>(root, Bind::SliderSe);
        dialog.sliderVoice = TemplateBinding::Find<Pellorin::SliderExtensions>(root, Bind::SliderVoice);
        dialog.toggleVibration = TemplateBinding::Find<platform::ui::Toggle>(root, Bind::ToggleVibration);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonCopyUserId, [self] { self->OnCopyUserIdButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonRank, [self] { self->OnRankDialogButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonIconChange, [self] { self->OnIconChangeButtonTapped(); });
        // Closing goes through the base class's OK handler, where the flag set from the nickname
        // can still refuse it.
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnOKButtonTapped(); });
    });
}

}
