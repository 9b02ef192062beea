/*
 * Builds one icon from a copy of its template, fills it for a unit or an enemy, and passes taps on
 * its button to a callback. Create finds the images and effects by name and hooks the button; a
 * Setup overload has to follow, because until then there is no callback and a tap does nothing.
 * Both overloads store the callback, request the icon sprite and end in SetGray.
 */
#include "screens/picturebook/PictureBookCharacterIcon.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/UnitData.h"
#include "foundation/AssetType.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageEffect.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

PictureBookCharacterIcon* PictureBookCharacterIcon::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, parent);
    if (!root)
        return nullptr;
    auto& icon = root->AddComponent<PictureBookCharacterIcon>();
    icon.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageIcon);
    icon.imageUnitRarity = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageUnitRarity);
    icon.imageBase = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageBase);
    icon.imageFrame = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageFrame);
    icon.effectIcon = TemplateBinding::Find<platform::ui::ImageEffect>(root, Bind::ImageIcon);
    icon.effectBase = TemplateBinding::Find<platform::ui::ImageEffect>(root, Bind::ImageBase);
    // The listener is stored in the button, so it holds a Ref and checks it at each tap instead of
    // relying on a raw pointer to the component.
    platform::engine::Ref<PictureBookCharacterIcon> self(&icon);
    if (auto* button = root->GetComponent<platform::ui::Button>()) {
        button->onClick.AddListener([self] {
            if (auto* tapped = self.Get())
                tapped->OnTapped();
        });
    }
    return &icon;
}

void PictureBookCharacterIcon::Setup(Data::UnitData const& data, bool gray, std::function<void()> tapped)
{
    onTapped = std::move(tapped);
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::UnitIcon, data.AssetIconId());
    ImageExtensions::SetSprite(imageUnitRarity.Get(), Data::DB::GetCardRarityIcon(&data));
    // A grey unit keeps the template's neutral base and frame.
    if (!gray) {
        ImageExtensions::SetSprite(imageBase.Get(), Data::DB::GetCardRarityBase(&data));
        ImageExtensions::SetSprite(imageFrame.Get(), Data::DB::GetCardRarityFrame(&data));
    }
    SetGray(gray);
}

// Hides the rarity image and leaves base and frame as the template has them. The unit overload
// does not show that image again, so an icon set up for an enemy is not ready for reuse with a
// unit.
void PictureBookCharacterIcon::Setup(Data::EnemyData const& data, bool gray, std::function<void()> tapped)
{
    onTapped = std::move(tapped);
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::EnemyIcon, data.asset_id);
    // Enemies have no rarity.
    if (auto* rarity = imageUnitRarity.Get())
        rarity->Object().SetActive(false);
    SetGray(gray);
}

void PictureBookCharacterIcon::SetGray(bool gray)
{
    // Grey gives both effects the factors 1 and, by default, 0.6; colour gives them 0 and 0.
    // Either effect may be absent from the template.
    for (auto const* effect : { &effectIcon, &effectBase }) {
        if (auto* found = effect->Get()) {
            found->SetEffectFactor(gray ? 1.0f : 0.0f);
            found->SetColorFactor(gray ? glayColorFactor : 0.0f);
        }
    }
}

// Runs a copy of the callback, so the function being executed stays alive even if it replaces
// onTapped or destroys this icon.
void PictureBookCharacterIcon::OnTapped()
{
    // A grey enemy has no action: its tap stays silent.
    auto callback = onTapped;
    if (!callback)
        return;
    MenuAudio::Tap();
    callback();
}

}
