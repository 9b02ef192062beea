#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class RecoveryStaminaDialogData;
class StaminaRecoveryItemInfoPanel;

// The stamina refill: a row per stamina potion in the item table's order,
// then the gems' row. A use closes the dialog with cancel cleared; any other
// close is a cancel, which its openers read.
class RecoveryStaminaDialog : public DialogBase<RecoveryStaminaDialog, RecoveryStaminaDialogData> {
public:
    static constexpr char const* ClassName = "RecoveryStaminaDialog";
    static constexpr char const* TemplatePath = "Menu/RecoveryStaminaDialog";
    struct Bind {
        static constexpr std::string_view ScrollView = "RecoveryStaminaContents/ScrollView";
        static constexpr std::string_view Content = "RecoveryStaminaContents/ScrollView/Content";
        static constexpr std::string_view ButtonClose = "RecoveryStaminaContents/ButtonClose";
        static constexpr std::array All { ScrollView, Content, ButtonClose };
    };
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float RowHeight = 230.0f;

    platform::engine::Ref<platform::ui::ScrollRect> scrollView;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasScrollView;
    platform::engine::Ref<platform::engine::SceneObject> content;
    std::vector<platform::engine::Ref<StaminaRecoveryItemInfoPanel>> rows;

    // Opened from the header, the skip dialog or a quest start short of
    // stamina; `onClosed` however it closes.
    static void OpenDialog(std::function<void(RecoveryStaminaDialog*)> onClosed = {});

    void OnOpen() override;
    void OnOpened() override;
    void OnClosed() override;

    static void RegisterScene(platform::engine::Engine& engine);

private:
    void OnItemUsed();
    void Place(StaminaRecoveryItemInfoPanel& row);
};

class RecoveryStaminaDialogData : public DialogDataBase { };

}
