/*
 * Shows one tutorial picture in a dialog. RegisterScene gives the engine a builder that makes the
 * dialog and binds its picture and close button; on opening, OnOpen turns the dialog data into an
 * asset id and starts loading the sprite. The binding has to come first, because OnOpen copies the
 * image reference it then fills.
 */
#include "ui/TutorialDialog.h"

#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

std::optional<std::string> TutorialDialog::TutorialImageId(HelpImageId id, std::int32_t imageIndex)
{
    auto assetId = ResourceLoader::GetTutorialAssetId(id);
    if (!assetId)
        return std::nullopt;
    // Index 0 keeps the bare id; index 2 appends "_2".
    if (imageIndex != 0)
        *assetId += Format("_{0}", imageIndex);
    return assetId;
}

void TutorialDialog::OnOpen()
{
    auto assetId = dialogData ? TutorialImageId(dialogData->HelpImageId, dialogData->ImageIndex) : std::nullopt;
    if (!assetId) {
        platform::Log::Warning("TutorialDialog: no tutorial image for the data it was opened with; the picture stays empty");
        return;
    }
    // The sprite can arrive after the image is gone, so the callback keeps a reference it can test
    // and does not touch the dialog.
    platform::engine::Ref<platform::ui::Image> image = imageTutorialIcon;
    ResourceLoader::GetSpriteAsync(AssetType::HelpImage, *assetId, OwnerRef(this), [image](SpritePtr sprite) {
        if (auto* target = image.Get(); target && sprite)
            target->SetSprite(*sprite);
    });
}

void TutorialDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<TutorialDialog>(e, frame);
        if (!frame.panel)
            return;
        dialog.imageTutorialIcon = TemplateBinding::Find<platform::ui::Image>(frame.panel, Bind::ImageTutorialIcon);
        auto* self = &dialog;
        TemplateBinding::OnClick(frame.panel, Bind::ButtonClose, [self] { self->OnOKButtonTapped(); });
    });
}

}
