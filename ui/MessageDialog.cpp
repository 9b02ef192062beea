/*
 * Fills a message dialog from its data when it opens, and words the recycle-point notice, which is
 * shown as a plain message of the same dialog. The scene's builder binds the text and object
 * references first and OnOpen then writes through them, checking each one, so an unbound part is
 * skipped and the rest is still filled.
 */
#include "ui/RecyclePointSource.h"
#include "ui/MessageDialog.h"

#include "foundation/IntegerExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

void MessageDialog::OnOpen()
{
    // No data is a plain notice with nothing to say, never a read of a missing record.
    static MessageDialogData const noData { std::string() };
    MessageDialogData const& data = dialogData ? *dialogData : noData;

    SetIsEnableBgClose(dialogData ? data.EnableBgClose : true);
    if (auto* text = textMessage.Get())
        text->SetText(data.Message);
    bool const hasTitle = data.Title && !data.Title->empty();
    if (auto* title = goTitle.Get())
        title->SetActive(hasTitle);
    // A missing title is written as an empty string, not skipped, so the label does not keep
    // whatever text it held before.
    if (auto* text = textTitle.Get())
        text->SetText(data.Title.value_or(std::string()));
    // The optional itself is tested, not its text, which is how an empty label given on purpose
    // survives.
    if (auto* text = textPositiveButton.Get())
        text->SetText(data.StrBtn ? *data.StrBtn : (data.CanCancel ? DefaultConfirmLabel : DefaultPositiveLabel));
    if (auto* text = textCancelButton.Get())
        text->SetText(data.CancelStrBtn ? *data.CancelStrBtn : DefaultCancelLabel);
    if (auto* cancel = goCancelButton.Get())
        cancel->SetActive(data.CanCancel);
}

std::string MessageDialog::CardToRecyclePointMessage(std::string const& itemName, std::int32_t count, std::int64_t currentCount)
{
    return "強化レベルが最大に到達しました。\n\n超過所持数の変換\n" + itemName + "(+" + IntegerExtensions::ToNumString(count)
        + ")を獲得\n<size=28>(現在の所持数: " + IntegerExtensions::ToNumString(currentCount) + ")</size>";
}

void MessageDialog::OpenCardToRecyclePointMessage(std::int32_t count)
{
    std::string itemName;
    std::int64_t currentCount = 0;
    // Without a source both values keep their defaults and the notice still opens, so a count of 5
    // reads "(+5)" after an empty name.
    if (auto* source = platform::engine::InstalledService<RecyclePointSource>()) {
        itemName = source->RecyclePointItemName();
        currentCount = source->RecyclePointCount();
    } else {
        platform::Log::Warning("MessageDialog: no recycle-point source; the notice shows no item name and a total of 0");
    }
    // With no cancel button and no label of its own, the positive button falls to
    // DefaultPositiveLabel.
    Open(std::make_shared<DialogData>(CardToRecyclePointMessage(itemName, count, currentCount), std::nullopt, false, std::nullopt,
        std::nullopt, true));
}

void MessageDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<MessageDialog>(e, frame);
        auto* panel = frame.panel;
        // Without a panel the dialog exists with its references unset and no button handlers.
        if (!panel)
            return;
        dialog.goTitle = TemplateBinding::Find(panel, Bind::Title);
        dialog.textTitle = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextTitle);
        dialog.textMessage = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextMessage);
        dialog.textPositiveButton = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextPositiveButton);
        dialog.textCancelButton = TemplateBinding::Find<platform::ui::Text>(panel, Bind::TextCancelButton);
        dialog.goCancelButton = TemplateBinding::Find(panel, Bind::ButtonCancel);
        // The click handlers keep this plain pointer, so the dialog must live for as long as its
        // buttons can be tapped.
        auto* self = &dialog;
        TemplateBinding::OnClick(panel, Bind::ButtonPositive, [self] { self->OnOKButtonTapped(); });
        TemplateBinding::OnClick(panel, Bind::ButtonCancel, [self] { self->OnCancelButtonTapped(); });
    });
}

}
