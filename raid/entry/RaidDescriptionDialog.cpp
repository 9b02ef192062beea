/*
 * Runs the paged picture dialog: opening either shows the empty state or starts at page 1, and
 * each paging tap moves the page by one step and redraws. The page number and the page count are
 * the shared state; the picture and the buttons are worked out anew from them on every redraw, so
 * a change to either needs a call to SetPage. The scene builder at the end creates the dialog and
 * fills the references that the other methods use.
 */
#include "raid/entry/RaidDescriptionDialog.h"

#include "data/master/RaidDescriptionAsset.h"
#include "foundation/ComponentExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"

#include <algorithm>
#include <optional>

namespace Brenmar::Menu {

void RaidDescriptionDialog::OnOpen()
{
    SetIsEnableBgClose(false);
    auto const& pages = dialogData ? dialogData->DescriptionAsset : nullptr;
    // A missing asset and an asset without pages take the same path. The early return skips
    // SetPage, so the buttons are set by hand here, and with background taps off the close button
    // is what lets the player leave.
    if (!pages || pages->PageCount() == 0) {
        SetActivePreviewButton(false);
        SetActiveNextButton(false);
        SetActiveCloseButton(true);
        ComponentExtensions::UpdateActive(descriptionImage.Get(), false);
        if (auto* label = emptyLabel.Get())
            label->SetActive(true);
        return;
    }
    if (auto* label = emptyLabel.Get())
        label->SetActive(false);
    // Pages count from 1. Both numbers must be set before SetPage, which compares them to choose
    // the buttons.
    currentPage = 1;
    maxPage = pages->PageCount();
    SetPage();
}

void RaidDescriptionDialog::OnNextButtonTapped()
{
    MenuAudio::Tap();
    // Clamped, so a tap on the last page redraws it: on page 3 of 3, min(4, 3) stays 3.
    currentPage = std::min(currentPage + 1, maxPage);
    SetPage();
}

void RaidDescriptionDialog::OnPreviewButtonTapped()
{
    MenuAudio::Tap();
    currentPage = std::max(currentPage - 1, 1);
    SetPage();
}

void RaidDescriptionDialog::SetPage()
{
    UpdateDescriptionImage();
    UpdateActiveButton();
}

void RaidDescriptionDialog::UpdateDescriptionImage()
{
    auto* image = descriptionImage.Get();
    if (!image)
        return;
    auto const& pages = dialogData ? dialogData->DescriptionAsset : nullptr;
    auto sprite = pages ? pages->GetSpriteByPage(currentPage) : nullptr;
    // A page without a picture clears the sprite and hides the image, so the picture of the page
    // before does not linger. The page still counts for the buttons.
    image->SetSprite(sprite ? std::optional<platform::ui::Sprite>(*sprite) : std::nullopt);
    image->Object().SetActive(sprite != nullptr);
}

void RaidDescriptionDialog::UpdateActiveButton()
{
    // Of three pages, the first shows next, the second previous and next, the third previous and
    // close. A single page shows close alone, since 1 is neither above nor below 1.
    SetActivePreviewButton(currentPage > 1);
    SetActiveNextButton(currentPage < maxPage);
    SetActiveCloseButton(currentPage >= maxPage);
}

void RaidDescriptionDialog::SetActivePreviewButton(bool active) { ComponentExtensions::UpdateActive(previewButton.Get(), active); }
void RaidDescriptionDialog::SetActiveNextButton(bool active) { ComponentExtensions::UpdateActive(nextButton.Get(), active); }
void RaidDescriptionDialog::SetActiveCloseButton(bool active) { ComponentExtensions::UpdateActive(closeButton.Get(), active); }

void RaidDescriptionDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidDescriptionDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.descriptionImage = TemplateBinding::Find<platform::ui::Image>(root, Bind::DescriptionImage);
        dialog.emptyLabel = TemplateBinding::Find(root, Bind::EmptyLabel);
        // The handlers hold a plain pointer, so the dialog must live as long as its buttons can be
        // tapped.
        auto* self = &dialog;
        dialog.closeButton = TemplateBinding::OnClick(root, Bind::CloseButton, [self] { self->OnCancelButtonTapped(); });
        dialog.nextButton = TemplateBinding::OnClick(root, Bind::NextButton, [self] { self->OnNextButtonTapped(); });
        dialog.previewButton = TemplateBinding::OnClick(root, Bind::PreviewButton, [self] { self->OnPreviewButtonTapped(); });
    });
}

}
