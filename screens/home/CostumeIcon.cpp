/*
 * Draws one costume's portrait and selection frame and reports taps. SetData leads to UpdateCell,
 * which blanks the icon and requests the portrait; OnPortraitArrived accepts the answer only if
 * its number still equals m_portraitRequest. asyncLoadImgId is set from the request until that
 * answer, which is how the row knows that an icon is loading.
 */
#include "screens/home/CostumeIcon.h"

#include "data/DB.h"
#include "data/master/CostumeData.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/HomeMenu.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

CostumeIcon* CostumeIcon::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, parent);
    if (!root)
        return nullptr;
    auto& icon = root->AddComponent<CostumeIcon>();
    icon.imageCostumeIcon = root->GetComponent<platform::ui::Image>();
    icon.imageSelected = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageSelected);
    platform::engine::Ref<CostumeIcon> self(&icon);
    if (auto* button = root->GetComponent<platform::ui::Button>()) {
        // Added once per icon; reuse replaces onCellButtonClicked rather than adding listeners, so
        // one tap gives one call.
        button->onClick.AddListener([self] {
            if (auto* cell = self.Get())
                cell->OnCellButtonClick();
        });
    }
    return &icon;
}

void CostumeIcon::SetData(CostumeDialog* dialog, std::shared_ptr<Data::CostumeData> data)
{
    _dialog = dialog;
    _data = std::move(data);
    UpdateCell();
}

void CostumeIcon::UpdateCell()
{
    asyncLoadImgId.reset();
    // Makes answers to earlier requests stale: if request 4 is pending and the icon is refilled,
    // the number becomes 5 and the answer to 4 is dropped.
    ++m_portraitRequest;
    ImageExtensions::SetSprite(imageCostumeIcon.Get(), Data::DB::GetEmptySprite());
    if (auto* frame = imageSelected.Get())
        frame->Object().SetActive(false);
    // Without data the icon stays blank, unselected and not loading.
    if (!_data)
        return;
    UpdateCellDynamicView();
    // Set before the request, since OnPortraitArrived ignores an answer while this is empty, even
    // one delivered during the call.
    asyncLoadImgId = HomeMenu::CostumeLoadId(_data->CostumeId(), _data->PortraitIconAssetId(), GetEngine().GetTime().RealtimeSinceStartup());
    platform::engine::Ref<CostumeIcon> self(this);
    auto const request = m_portraitRequest;
    _data->GetPortraitIconAsync(this, [self, request](Data::SpriteRef sprite) {
        if (auto* icon = self.Get())
            icon->OnPortraitArrived(request, std::move(sprite));
    }, nullptr, true);
}

void CostumeIcon::OnPortraitArrived(std::uint64_t request, Data::SpriteRef sprite)
{
    if (request != m_portraitRequest || !asyncLoadImgId)
        return;
    asyncLoadImgId.reset();
    ImageExtensions::SetSprite(imageCostumeIcon.Get(), sprite);
}

void CostumeIcon::UpdateCellDynamicView()
{
    auto* dialog = _dialog.Get();
    // The frame needs both data and a dialog that still exists; if either is missing it is hidden.
    if (auto* frame = imageSelected.Get())
        frame->Object().SetActive(_data && dialog && _data->CostumeId() == dialog->SelectedCostumeId);
}

void CostumeIcon::OnCellButtonClick()
{
    if (_data && onCellButtonClicked)
        onCellButtonClicked(_data);
}

// With the id emptied, a portrait that arrives late is ignored.
void CostumeIcon::OnDestroy() { asyncLoadImgId.reset(); }

}
