/*
 * Builds and runs the dialog that spends items to recover raid stamina. RegisterScene ties the
 * layout's parts to the dialog's fields, and OnOpen then reads the player's stamina, lights the
 * point images and makes one row per recovery item. UpdateAfterBp works from the value OnOpen
 * stored, so it gives a true total only after opening. A used item comes back through a callback
 * that closes the dialog.
 */
#include "raid/parts/RaidRecoveryStaminaDialog.h"

#include "data/DB.h"
#include "data/master/ItemData.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/StringExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "raid/parts/RaidStaminaPanel.h"
#include "screens/quest/StaminaRecoveryItemInfoPanel.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

// A value of 4 passes no colour, while 5 is the first to turn red.
std::string RaidRecoveryStaminaDialog::BeforeBpText(std::int32_t bp)
{
    auto const text = std::to_string(bp);
    // Full BP (above 4) in red: nothing to recover.
    return StringExtensions::Coloring(text, bp > 4 ? std::optional<std::string_view>("red") : std::nullopt);
}

std::string RaidRecoveryStaminaDialog::AfterBpText(std::int32_t bp) { return StringExtensions::Coloring(std::to_string(bp), AfterBpColor); }

void RaidRecoveryStaminaDialog::OpenDialog(std::function<void(RaidRecoveryStaminaDialog*)> onClosed)
{
    Open(nullptr, false, {}, {}, std::move(onClosed));
}

void RaidRecoveryStaminaDialog::OnOpen()
{
    auto const& user = Data::DB::User();
    // Without a user or user info the stamina counts as 0, so the dialog still opens, with no
    // point lit.
    nowRaidStamina = user && user->UserInfo ? user->UserInfo->RaidStamina() : 0;
    if (auto* text = textBeforeBp.Get())
        text->SetText(BeforeBpText(nowRaidStamina));
    // With 3 points, images 0, 1 and 2 are lit and the rest are off. A value above the number of
    // images simply lights them all.
    for (std::size_t i = 0; i < imgBps.size(); ++i)
        ComponentExtensions::UpdateActive(imgBps[i].Get(), static_cast<std::int32_t>(i) < nowRaidStamina);
    // The rows' callback reaches the dialog through a Ref and checks it on each call, so it does
    // nothing once the Ref yields null.
    platform::engine::Ref<RaidRecoveryStaminaDialog> self(this);
    auto used = [self] {
        if (auto* dialog = self.Get())
            dialog->OnItemUsed();
    };
    for (auto const& item : Data::DB::GetRaidStaminaRecoveryItemDatas()) {
        if (!item)
            continue;
        if (auto* row = CreateInfoPanel())
            row->SetupItem(*item, used, this);
    }
    if (auto* root = content.Get(); root && root->GetComponent<platform::ui::RectTransform>()) {
        auto* rect = root->GetComponent<platform::ui::RectTransform>();
        // The height comes from the rows actually made, so an item whose row could not be created
        // leaves no gap: 3 rows give 1098.
        rect->SetSizeDelta({ rect->SizeDelta().x, RowHeight * static_cast<float>(rows.size()) });
    }
}

StaminaRecoveryItemInfoPanel* RaidRecoveryStaminaDialog::CreateInfoPanel()
{
    auto* root = content.Get();
    if (!root) {
        platform::Log::Error("RaidRecoveryStaminaDialog: the template has no list content");
        return nullptr;
    }
    auto* row = StaminaRecoveryItemInfoPanel::Create(Object().GetEngine(), *root);
    if (!row)
        return nullptr;
    // Rows run down from the content's top edge, each named by its place so a tap by name finds one.
    auto const index = rows.size();
    rows.emplace_back(row);
    if (auto* rect = row->Object().GetComponent<platform::ui::RectTransform>()) {
        rect->SetAnchorMin({ 0.5f, 1.0f });
        rect->SetAnchorMax({ 0.5f, 1.0f });
        rect->SetSizeDelta({ rect->SizeDelta().x, RowHeight });
        // The extra half row puts the row's centre, given a centred pivot, in the middle of its
        // band: row 0 at -183, row 1 at -549.
        rect->SetAnchoredPosition({ 0.0f, -RowHeight * (static_cast<float>(index) + 0.5f) });
    }
    row->Object().SetName(std::string("StaminaRecoveryItemInfoPanel_") + std::to_string(index));
    return row;
}

// Called with the chosen count: 2 points at opening and a count of 3 show 5.
void RaidRecoveryStaminaDialog::UpdateAfterBp(std::int32_t count)
{
    if (auto* text = textAfterBp.Get())
        text->SetText(AfterBpText(nowRaidStamina + count));
}

void RaidRecoveryStaminaDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RaidRecoveryStaminaDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel the fields stay empty, which OnOpen and UpdateAfterBp allow for by
        // checking each reference before use.
        if (!root)
            return;
        dialog.imgBps = RaidStaminaPanel::PointImagesOf(TemplateBinding::Find(root, Bind::ImgBps));
        dialog.textBeforeBp = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextBeforeBp);
        dialog.textAfterBp = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextAfterBp);
        dialog.content = TemplateBinding::Find(root, Bind::Content);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
