/*
 * Shows a treasure box's picture from its master record and opens the box's web page from the info
 * button.
 */
#include "screens/parts/CardTreasureBoxIcon.h"

#include "screens/parts/ImageExtensions.h"
#include "ui/MenuAudio.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

void CardTreasureBoxIcon::Setup()
{
    ImageExtensions::UpdateSpriteAsync(imageIcon.Get(), AssetType::TreasureBoxIcon, Data ? Data->AssetIconId() : std::string());
}

void CardTreasureBoxIcon::OnInfoButtonTapped()
{
    // Checked before the sound, so a tap on a box without a page stays silent.
    if (!Data || Data->Url().empty())
        return;
    MenuAudio::Tap();
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(Data->Url()));
}

CardTreasureBoxIcon* CardTreasureBoxIcon::CreateIcon(platform::engine::SceneObject* parent, std::shared_ptr<Data::TreasureBoxData> data,
    bool isIconOnly, IconCallback tapped, IconCallback pressed)
{
    // Both handlers go on unwrapped: no default long press is added here.
    return CardIconBase::CreateIcon(ClassName, parent, std::move(data), isIconOnly, Forward(std::move(tapped)), Forward(std::move(pressed)));
}

}
