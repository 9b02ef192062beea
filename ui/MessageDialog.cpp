#include "ui/RecyclePointSource.h"
#include "ui/MessageDialog.h"

#include "foundation/IntegerExtensions.h"
#include "platform/core/Log.h"
#include "platform/engine/GameService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"
#include "ui/UiBuilder.h"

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
    if (auto* text = textTitle.Get())
        text->SetText(data.Title.value_or(std::string()));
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
    if (auto* source = platform::engine::InstalledService<RecyclePointSource>()) {
        itemName = source->RecyclePointItemName();
        currentCount = source->RecyclePointCount();
    } else {
        platform::Log::Warning("MessageDialog: no recycle-point source; the notice shows no item name and a total of 0");
    }
    Open(std::make_shared<DialogData>(CardToRecyclePointMessage(itemName, count, currentCount), std::nullopt, false, std::nullopt,
        std::nullopt, true));
}

void MessageDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<MessageDialog>(e, frame, { 900.0f, 700.0f });
        auto& title = UiBuilder::Centered(e, "Title", frame.panel, { 900.0f, 100.0f }, { 0.0f, 300.0f }).Object();
        dialog.goTitle = &title;
        dialog.textTitle = &UiBuilder::AddText(e, "TextTitle", &title, { 860.0f, 100.0f }, {});
        dialog.textMessage = &UiBuilder::AddText(e, "TextMessage", frame.panel, { 860.0f, 400.0f }, { 0.0f, 50.0f });
        auto* self = &dialog;
        auto& positive = UiBuilder::AddButton(e, "ButtonPositive", frame.panel, { 360.0f, 120.0f }, { 200.0f, -260.0f },
            [self] { self->OnOKButtonTapped(); });
        dialog.textPositiveButton = UiBuilder::LabelOf(positive);
        auto& cancel = UiBuilder::AddButton(e, "ButtonCancel", frame.panel, { 360.0f, 120.0f }, { -200.0f, -260.0f },
            [self] { self->OnCancelButtonTapped(); });
        dialog.textCancelButton = UiBuilder::LabelOf(cancel);
        dialog.goCancelButton = &cancel.Object();
    });
}

}
