/*
 * Turns an equipment, skill or item record into a name and a description and shows them in a
 * dialog beside a newly made icon. The texts are taken when the data object is constructed, so a
 * record changed afterwards does not change them. OnOpen then reads the data and chooses the icon
 * by which record is set. It relies on the scene builder having bound the icon root and the two
 * texts.
 */
#include "screens/parts/CardIconCommonInfoDialog.h"

#include "data/master/EquipData.h"
#include "data/master/ItemData.h"
#include "data/master/SkillData.h"
#include "data/player/EquipInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/SkillInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "ui/DialogLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// A record without its master shows no name rather than failing the dialog.
template<typename TMaster>
std::string NameOf(std::shared_ptr<TMaster> const& master)
{
    return master ? master->Name() : std::string();
}

}

CardIconCommonInfoDialogData::CardIconCommonInfoDialogData(std::shared_ptr<Data::EquipInfo> equipInfo)
    : EquipInfo(std::move(equipInfo))
{
    if (EquipInfo) {
        Name = NameOf(EquipInfo->EquipData());
        Description = EquipInfo->GetDescription();
    }
}

CardIconCommonInfoDialogData::CardIconCommonInfoDialogData(std::shared_ptr<Data::SkillInfo> skillInfo)
    : SkillInfo(std::move(skillInfo))
{
    if (SkillInfo) {
        Name = NameOf(SkillInfo->SkillData());
        Description = SkillInfo->GetDescription();
    }
}

CardIconCommonInfoDialogData::CardIconCommonInfoDialogData(std::shared_ptr<Data::ItemInfo> itemInfo)
    : ItemInfo(std::move(itemInfo))
{
    // An item's description comes from its master, so without one both texts stay empty; the other
    // two kinds ask the record itself.
    if (ItemInfo && ItemInfo->ItemData()) {
        Name = ItemInfo->ItemData()->Name();
        Description = ItemInfo->ItemData()->Detail();
    }
}

void CardIconCommonInfoDialog::OnOpen()
{
    auto const* data = dialogData.get();
    // Written even without data, so text that came with the layout does not stay on screen.
    if (auto* text = textName.Get())
        text->SetText(data ? data->Name : std::string());
    if (auto* text = textDetail.Get())
        text->SetText(data ? data->Description : std::string());
    if (!data)
        return;
    auto* root = goIconRoot.Get();
    // The empty handlers and the false after them leave the icon's long press with nothing to
    // open, so no second dialog appears over this one. A null record matches no branch and leaves
    // the root without an icon.
    if (data->EquipInfo)
        CardEquipIcon::CreateIcon(root, data->EquipInfo, false, {}, {}, false, true);
    else if (data->SkillInfo)
        CardSkillIcon::CreateIcon(root, data->SkillInfo, false, {}, {}, false, true);
    else if (data->ItemInfo)
        CardItemIcon::CreateIcon(root, data->ItemInfo, false, {}, {}, false);
}

void CardIconCommonInfoDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        // The panel is the package's; a missing part is logged and left out.
        auto& dialog = DialogLayout::Build<CardIconCommonInfoDialog>(e, frame);
        auto* panel = frame.panel;
        if (!panel)
            return;
        dialog.goIconRoot = TemplateBinding::Find(panel, Bind::IconRoot);
        dialog.textName = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextName);
        dialog.textDetail = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextDetail);
        // The handler keeps a plain pointer, so the button must not outlive the dialog.
        TemplateBinding::OnClick(panel, Bind::ButtonClose, [self = &dialog] { self->OnOKButtonTapped(); });
    });
}

}
