/*
 * Lists the ways to refill stamina and closes once one has been used. OnOpen builds a row for each
 * recovery item and a last one for gems, sizes the scroll content to fit and makes the list
 * transparent; OnOpened scrolls to the top, fades the list in and starts the voice. The rows share
 * a callback that ends in OnItemUsed, so a use closes the dialog as not cancelled, while the close
 * button cancels it.
 */
#include "screens/quest/RecoveryStaminaDialog.h"

#include "data/DB.h"
#include "data/master/ItemData.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/quest/StaminaRecoveryItemInfoPanel.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

void RecoveryStaminaDialog::OpenDialog(std::function<void(RecoveryStaminaDialog*)> onClosed)
{
    Open(nullptr, false, {}, {}, std::move(onClosed));
}

void RecoveryStaminaDialog::OnOpen()
{
    auto* root = content.Get();
    if (!root) {
        platform::Log::Error("RecoveryStaminaDialog: the template has no list content");
        return;
    }
    // The callback looks the dialog up again when it is called, since a row may report a use after
    // the dialog has gone.
    platform::engine::Ref<RecoveryStaminaDialog> self(this);
    auto used = [self] {
        if (auto* dialog = self.Get())
            dialog->OnItemUsed();
    };
    auto& engine = Object().GetEngine();
    for (auto const& item : Data::DB::GetStaminaRecoveryItemDatas()) {
        if (!item)
            continue;
        if (auto* row = StaminaRecoveryItemInfoPanel::Create(engine, *root)) {
            Place(*row);
            row->SetupItem(*item, used);
        }
    }
    // Built outside the loop, so gems are offered even when there is no recovery item, and below
    // the items otherwise.
    if (auto* row = StaminaRecoveryItemInfoPanel::Create(engine, *root)) {
        Place(*row);
        row->SetupGem(used);
    }
    // Counts only the rows that were really created, so a row that failed leaves no gap. The width
    // stays as it was.
    if (auto* rect = root->GetComponent<platform::ui::RectTransform>())
        rect->SetSizeDelta({ rect->SizeDelta().x, RowHeight * static_cast<float>(rows.size()) });
    if (auto* group = canvasScrollView.Get())
        group->SetAlpha(0.0f);
}

void RecoveryStaminaDialog::Place(StaminaRecoveryItemInfoPanel& row)
{
    // Rows run down from the content's top edge, each named by its place so a tap by name finds one.
    auto const index = rows.size();
    rows.emplace_back(&row);
    if (auto* rect = row.Object().GetComponent<platform::ui::RectTransform>()) {
        rect->SetAnchorMin({ 0.5f, 1.0f });
        rect->SetAnchorMax({ 0.5f, 1.0f });
        // Anchored at the top, positions going down are negative, and the extra half points to the
        // middle of the slot: row 0 lies at -0.5 row heights, row 2 at -2.5.
        rect->SetAnchoredPosition({ 0.0f, -RowHeight * (static_cast<float>(index) + 0.5f) });
    }
    row.Object().SetName(std::string("StaminaRecoveryItemInfoPanel_") + std::to_string(index));
}

void RecoveryStaminaDialog::OnOpened()
{
    if (auto* scroll = scrollView.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    if (auto* group = canvasScrollView.Get())
        platform::tween::UiTweens::DOFade(*group, 1.0f, FadeSeconds).SetLink(*this);
    Audio::ReceptionistVoicePlayer::OnStaminaDialogOpened(this);
}

void RecoveryStaminaDialog::OnItemUsed() { Close(false); }

void RecoveryStaminaDialog::OnClosed() { Audio::ReceptionistVoicePlayer::StopVoice(); }

void RecoveryStaminaDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<RecoveryStaminaDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.scrollView = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollView);
        // Uses the same path as the scroll view, since that object carries both components.
        dialog.canvasScrollView = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::ScrollView);
        dialog.content = TemplateBinding::Find(root, Bind::Content);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCancelButtonTapped(); });
    });
}

}
