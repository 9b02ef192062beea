/*
 * Fills and drives the detail screen of one unit. RegisterScene builds the scene from the template
 * and binds its parts; StartMenu opens it, hands over the unit record and starts loading the
 * voice; OnLoaded then writes the texts, rarity pictures and portrait from that record. The record
 * must be set before OnLoaded runs, as the texts are written only there. After that the buttons
 * work on two flags, one for the shown text panel and one for the portrait zoom. A template record
 * gets a dark portrait and no voice, and missing records or parts leave gaps instead of stopping
 * the screen.
 */
#include "screens/picturebook/UnitInfoMenu.h"

#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "data/player/UnitInfo.h"
#include "foundation/AssetType.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuHeader.h"
#include "ui/MenuBackController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

namespace {

using platform::assets::TemplateBinding;

// Does nothing when the text part was not bound, so callers need no check of their own.
void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string value)
{
    if (auto* found = text.Get())
        found->SetText(std::move(value));
}

// The sprites of the images under `root`, in sibling order.
std::vector<platform::ui::Sprite> PicturesUnder(platform::engine::SceneObject* root)
{
    std::vector<platform::ui::Sprite> pictures;
    if (!root)
        return pictures;
    for (auto* child : root->Children()) {
        auto* image = child->GetComponent<platform::ui::Image>();
        // Children without a sprite are skipped and the later ones move up. With four children of
        // which the second has no sprite, index 1 holds the third child's picture, and rarity 2
        // would show it. Each child therefore needs a sprite for position and rarity to agree.
        if (image && image->HasSprite())
            pictures.push_back(*image->GetSprite());
    }
    return pictures;
}

// A nearly black tint at full alpha, set on the portrait of a template record.
constexpr platform::engine::Color Silhouette { 0.1f, 0.1f, 0.1f, 1.0f };

}

void UnitInfoMenu::StartMenu(std::shared_ptr<Data::UnitInfo> unitInfo, LoadedCallback onLoaded, Action onUnloaded)
{
    // The record and both callbacks are captured by value, because the menu may start after this
    // call has returned.
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade,
        [unitInfo = std::move(unitInfo), onLoaded = std::move(onLoaded), onUnloaded = std::move(onUnloaded)](MenuBase* menu) {
            if (auto* self = dynamic_cast<UnitInfoMenu*>(menu)) {
                // LoadVoice reads this field, so it must be set first; in the other order no voice
                // would be requested.
                self->unitInfo = unitInfo;
                self->LoadVoice();
                self->onUnloaded = onUnloaded;
            }
            if (onLoaded)
                onLoaded(menu);
        });
}

std::optional<platform::ui::Sprite> UnitInfoMenu::RarityPicture(std::vector<platform::ui::Sprite> const& pictures, std::int32_t rarity)
{
    // Rarity counts from 1 and the list from 0: with four pictures, rarity 3 gives index 2. Rarity
    // 0 or 5 gives nothing, and so does rarity 4 with only three pictures. The lower bound is
    // tested before the cast, which would turn a negative value into a huge one.
    if (rarity < 1 || rarity > 4 || static_cast<std::size_t>(rarity) > pictures.size())
        return std::nullopt;
    return pictures[static_cast<std::size_t>(rarity - 1)];
}

void UnitInfoMenu::LoadVoice()
{
    auto const& data = unitInfo ? unitInfo->UnitData() : nullptr;
    // A non-null data implies a non-null unitInfo, so the second test can use the record directly.
    if (!data || unitInfo->IsTemplate())
        return;
    platform::engine::Ref<UnitInfoMenu> self(this);
    // Owned by the screen: a clip that comes after it closed is dropped.
    ResourceLoader::GetAudioUnitInfoMenuVoice(data.get(), OwnerRef(this), [self](AudioClipPtr clip) {
        // The clip may come at any time, so the screen is looked up again through the Ref. Storing
        // the clip does not start it: playback comes from OnEnterEnd or the voice button.
        if (auto* menu = self.Get())
            menu->audioClip = std::move(clip);
    });
}

void UnitInfoMenu::OnLoaded()
{
    SetText(textLevelLabel, "Lv.");
    SetText(textSkillLabel, "スキル");
    SetText(textSkillCountLabel, "使用\n回数");
    SetText(textSkillEmbedded, "[   ]");
    SetText(textSpecialAbilityLabel, "特殊\n能力");
    SetText(textDescriptionLabel, "人物\n紹介");

    auto const& data = unitInfo ? unitInfo->UnitData() : nullptr;
    // Only a warning: the method goes on, and each step below copes with a missing record by
    // writing an empty string or by skipping its part.
    if (!unitInfo || !data)
        platform::Log::Warning("UnitInfoMenu: opened without a unit record; the texts stay empty");
    SetText(textUnitName, data ? data->Name() : std::string());
    // The number shown after "Lv." is the record's rank.
    SetText(textUnitLevel, unitInfo ? Format("{0}", unitInfo->Rank()) : std::string());
    if (data) {
        auto const rarity = static_cast<std::int32_t>(data->CardRarity());
        // Both pictures are looked up before either image is touched, so the pair can be judged as
        // a whole. If one list is short, the images keep what the template gave them.
        auto mark = RarityPicture(rarityMarks, rarity);
        auto background = RarityPicture(rarityBackGrouds, rarity);
        // Both pictures or neither: a half-changed pair would mix two rarities.
        if (mark && background) {
            if (auto* image = imageRariyMark.Get())
                ImageExtensions::SetSprite(image, std::make_shared<platform::ui::Sprite const>(*mark));
            if (auto* image = imageRarityBackGround.Get())
                ImageExtensions::SetSprite(image, std::make_shared<platform::ui::Sprite const>(*background));
        }
    }

    // A missing rank row leaves the skill texts empty.
    auto const row = unitInfo ? unitInfo->GetUnitRankData() : nullptr;
    // The row and the skill can be missing separately: a row without a skill still shows its use
    // count, while the skill name stays empty.
    auto const skill = row ? row->SkillData() : nullptr;
    SetText(textSkillCount, row ? Format("{0}", row->SkillCount()) : std::string());
    SetText(textSkillName, skill ? skill->Name() : std::string());
    SetText(textSkillDescription, unitInfo ? unitInfo->GetSkillDescription() : std::string());
    SetText(textSpecialAbility, unitInfo ? unitInfo->GetAbilityDescription() : std::string());
    SetText(textDescription, data ? data->Detail() : std::string());

    if (auto* portrait = imageUnitStanding.Get()) {
        ImageExtensions::UpdateSpriteAsync(portrait, AssetType::UnitStanding, data ? data->AssetStandingId() : std::string());
        // Only the tint is changed for a template record; the sprite requested is the same one an
        // owned unit would show.
        if (unitInfo && unitInfo->IsTemplate())
            portrait->SetColor(Silhouette);
    }
    // Brings the portrait, buttons, slider and information panel to the normal state. The focus
    // flag starts as false, so on a fresh screen this does not touch the menu header or the back
    // button.
    SetFocusUnitImage(false);
    isCharacterInfo = true;
    ChangeDescription();
}

void UnitInfoMenu::OnUnload()
{
    // The callback is moved into a local before it runs, so the call does not depend on the
    // member, which the callback might affect. An empty callback is skipped.
    if (auto callback = std::move(onUnloaded))
        callback();
}

// If the clip has not arrived by now, nothing plays on entry, and the voice button can play it
// once it is there.
void UnitInfoMenu::OnEnterEnd() { PlayVoice(); }

void UnitInfoMenu::OnLeaveStart() { Audio::AudioManager::OnStopVoice(); }

void UnitInfoMenu::PlayVoice()
{
    if (!unitInfo || unitInfo->IsTemplate() || !audioClip)
        return;
    Audio::AudioManager::OnPlayVoice(audioClip);
}

void UnitInfoMenu::OnVoicePlayButtonTapped()
{
    // Same test as in PlayVoice, made here first so that a tap without a playable voice does not
    // stop a voice that is already running.
    if (!unitInfo || unitInfo->IsTemplate() || !audioClip)
        return;
    // Stopping first makes a repeated tap start the voice again from a stopped state.
    Audio::AudioManager::OnStopVoice();
    PlayVoice();
}

void UnitInfoMenu::OnChangeDescriptionButtonTapped()
{
    isCharacterInfo = !isCharacterInfo;
    ChangeDescription();
}

void UnitInfoMenu::ChangeDescription()
{
    // The skill panel and its base line share one state and the profile panel has the opposite
    // one, so exactly one of the two texts is meant to be active.
    Brenmar::NullExtensions::UpdateActive(goCharacterInfo.Get(), isCharacterInfo);
    Brenmar::NullExtensions::UpdateActive(goCharacterInfoBaseLine.Get(), isCharacterInfo);
    Brenmar::NullExtensions::UpdateActive(goDescriptionInfo.Get(), !isCharacterInfo);
}

void UnitInfoMenu::SetFocusUnitImage(bool isFocus)
{
    // The old value is kept because the header and back button may be shown again only when this
    // screen had hidden them.
    auto const wasFocus = isFocusUnitImage;
    isFocusUnitImage = isFocus;
    // Every switch, in either direction, starts from normal size. A portrait zoomed to 1.5 goes
    // back to 1 on leaving the focus view and is still at 1 when it is entered again.
    if (auto* portrait = imageUnitStanding.Get())
        portrait->Object().GetTransform().SetLocalScale({ 1.0f, 1.0f, 1.0f });
    Brenmar::ComponentExtensions::UpdateActive(buttonFocusUnitImage.Get(), !isFocus);
    Brenmar::ComponentExtensions::UpdateActive(buttonUnfocusUnitImage.Get(), isFocus);
    Brenmar::NullExtensions::UpdateActive(goInformation.Get(), !isFocus);
    Brenmar::ComponentExtensions::UpdateActive(sliderZoom.Get(), isFocus);
    if (isFocus) {
        // Puts the slider in step with the scale just reset. No notification is needed, as the
        // listener would only set the portrait to 1 again.
        if (auto* slider = sliderZoom.Get())
            slider->SetValueWithoutNotify(1.0f);
        MenuHeader::Hide();
        MenuBackController::Hide();
    } else if (wasFocus) {
        // Undoes the two Hide calls made on entering focus. A call with false while already
        // unfocused does not get here.
        MenuHeader::Show();
        MenuBackController::Show();
    }
}

void UnitInfoMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<UnitInfoMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        // Without the template copy the menu exists with its parts unbound; the methods above
        // check each reference before using it.
        if (!root)
            return;
        // The click handlers keep this raw pointer, so the buttons must not outlive the menu.
        auto* self = &menu;
        // The sprites are copied out now, so OnLoaded can pick by rarity without walking the
        // template again.
        menu.rarityMarks = PicturesUnder(TemplateBinding::Find(root, Bind::RarityMarks));
        menu.rarityBackGrouds = PicturesUnder(TemplateBinding::Find(root, Bind::RarityBackGrouds));
        menu.imageRariyMark = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageRariyMark);
        menu.imageRarityBackGround = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageRarityBackGround);
        menu.imageUnitStanding = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageUnitStanding);
        menu.textUnitName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextUnitName);
        menu.textLevelLabel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextLevelLabel);
        menu.textUnitLevel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextUnitLevel);
        menu.textDescriptionLabel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDescriptionLabel);
        menu.textDescription = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDescription);
        menu.goCharacterInfoBaseLine = TemplateBinding::Find(root, Bind::CharacterInfoBaseLine);
        menu.goInformation = TemplateBinding::Find(root, Bind::Information);
        menu.goCharacterInfo = TemplateBinding::Find(root, Bind::CharacterInfo);
        menu.goDescriptionInfo = TemplateBinding::Find(root, Bind::DescriptionInfo);
        menu.textSkillLabel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillLabel);
        menu.textSkillName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillName);
        menu.textSkillCountLabel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillCountLabel);
        menu.textSkillEmbedded = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillEmbedded);
        menu.textSkillCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillCount);
        menu.textSkillDescription = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillDescription);
        menu.textSpecialAbilityLabel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSpecialAbilityLabel);
        menu.textSpecialAbility = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSpecialAbility);
        menu.buttonFocusUnitImage = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonFocusUnitImage);
        menu.buttonUnfocusUnitImage = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonUnfocusUnitImage);
        menu.sliderZoom = TemplateBinding::Find<platform::ui::Slider>(root, Bind::SliderZoom);
        TemplateBinding::OnClick(root, Bind::ButtonFocusUnitImage, [self] { self->SetFocusUnitImage(true); });
        TemplateBinding::OnClick(root, Bind::ButtonUnfocusUnitImage, [self] { self->SetFocusUnitImage(false); });
        TemplateBinding::OnClick(root, Bind::ButtonVoicePlay, [self] { self->OnVoicePlayButtonTapped(); });
        TemplateBinding::OnClick(root, Bind::ButtonChangeDescription, [self] { self->OnChangeDescriptionButtonTapped(); });
        if (auto* slider = menu.sliderZoom.Get()) {
            // The listener holds a Ref and looks up both the menu and its portrait at each change,
            // so a late event after either is gone has no effect. The slider value is the scale
            // itself: 1.5 draws the portrait at one and a half times its size.
            platform::engine::Ref<UnitInfoMenu> ref(self);
            slider->onValueChanged.AddListener([ref](float value) {
                auto* shown = ref.Get();
                if (auto* portrait = shown ? shown->imageUnitStanding.Get() : nullptr)
                    portrait->Object().GetTransform().SetLocalScale({ value, value, value });
            });
        }
    });
}

}
