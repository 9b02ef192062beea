/*
 * Fills five status panels from the enhancement master data each time the dialog opens.
 * RegisterScene builds the dialog and binds each panel's icon and texts once; OnOpen then has
 * every panel look up the row of its type. The panel's index, its type and its template path all
 * stand for the same number, so the three orders must stay in step.
 */
#include "screens/edit/StatusInfoDialog.h"

#include "data/DB.h"
#include "data/master/EnhanceData.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"
#include "ui/DialogLayout.h"

#include <string>

namespace Brenmar::Menu {

void StatusInfoDialog::InfoPanel::Setup() const
{
    auto const row = Data::DB::GetEnhanceData(type);
    if (!row)
        platform::Log::Warning("StatusInfoDialog: no enhancement row of type " + std::to_string(static_cast<int>(type)) + "; its panel stays empty");
    auto const name = row ? row->GetLabel() : std::nullopt;
    auto const description = row ? row->GetDescription() : std::nullopt;
    // Without a row the icon keeps the template's picture, while both texts below are still
    // overwritten with empty ones.
    if (row)
        ImageExtensions::SetSprite(imageIcon.Get(), Data::DB::GetSprite(row->AssetId()));
    if (auto* text = textName.Get())
        text->SetText(name ? std::string(*name) : std::string());
    if (auto* text = textDescription.Get())
        text->SetText(description ? std::string(*description) : std::string());
}

void StatusInfoDialog::OnOpen()
{
    for (auto const& panel : infoPanels)
        panel.Setup();
}

void StatusInfoDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<StatusInfoDialog>(e, frame);
        // Without a panel nothing is bound; OnOpen still runs over the five entries, whose empty
        // text Refs are skipped.
        if (!frame.panel)
            return;
        for (std::size_t i = 0; i < dialog.infoPanels.size(); ++i) {
            auto* panel = TemplateBinding::Find(frame.panel, Bind::Panels[i]);
            auto& info = dialog.infoPanels[i];
            // Index 3 gets type 3 and the parts under "InfoContents/InfoPanel3".
            info.type = static_cast<Data::EnhanceType>(i);
            info.imageIcon = TemplateBinding::Find<platform::ui::Image>(panel, Bind::ImageIcon);
            info.textName = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextName);
            info.textDescription = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextDescription);
        }
    });
}

}
