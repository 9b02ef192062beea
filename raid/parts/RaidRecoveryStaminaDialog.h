/*
 * Declares the dialog for recovering raid stamina, along with its layout paths and the empty data
 * type its base class asks for. OpenDialog starts it, OnOpen fills it, and UpdateAfterBp serves
 * the interface it shares with the quest screens. The fields are bound when the scene is built and
 * read from OnOpen on, so RegisterScene has to come before any opening.
 */
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/quest/IRaidRecoveryStaminaDialog.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

// Declared ahead because the dialog names it as a template argument of its base; the definition
// follows the dialog.
class RaidRecoveryStaminaDialogData;
class StaminaRecoveryItemInfoPanel;

// BP recovery with raid potions: the BP before and after the chosen count,
// and a stamina row in raid mode per potion. A row's use closes it as
// confirmed, after a failed use too (its opener redraws either way); the
// cancel button closes it as cancelled.
class RaidRecoveryStaminaDialog : public DialogBase<RaidRecoveryStaminaDialog, RaidRecoveryStaminaDialogData>, public IRaidRecoveryStaminaDialog {
public:
    static constexpr char const* ClassName = "RaidRecoveryStaminaDialog";
    static constexpr char const* TemplatePath = "Menu/RaidRecoveryStaminaDialog";
    // Paths are looked up from the dialog's panel, so they must match the names in the layout
    // template.
    struct Bind {
        static constexpr std::string_view ImgBps = "RaidRecoveryStaminaContents/ImgBps";
        static constexpr std::string_view TextBeforeBp = "RaidRecoveryStaminaContents/TextBeforeBp";
        static constexpr std::string_view TextAfterBp = "RaidRecoveryStaminaContents/TextAfterBp";
        static constexpr std::string_view ScrollView = "RaidRecoveryStaminaContents/ScrollView";
        static constexpr std::string_view Content = "RaidRecoveryStaminaContents/ScrollView/Content";
        static constexpr std::string_view ButtonCancel = "RaidRecoveryStaminaContents/ButtonCancel";
        static constexpr std::array All { ImgBps, TextBeforeBp, TextAfterBp, ScrollView, Content, ButtonCancel };
    };
    // Sets both the spacing of the rows and the height of the scrolled content, which keeps the
    // two in step.
    static constexpr float RowHeight = 366.0f;
    static constexpr char const* AfterBpColor = "#4169E1";

    std::vector<platform::engine::Ref<platform::ui::Image>> imgBps;
    platform::engine::Ref<platform::ui::Text> textBeforeBp;
    platform::engine::Ref<platform::ui::Text> textAfterBp;
    platform::engine::Ref<platform::engine::SceneObject> content;
    // In order of creation: a row's index here gives its position and the number in its name.
    std::vector<platform::engine::Ref<StaminaRecoveryItemInfoPanel>> rows;
    // Read once in OnOpen and not refreshed afterwards; the total after recovery is counted from
    // it.
    std::int32_t nowRaidStamina { 0 };

    static std::string BeforeBpText(std::int32_t bp);
    static std::string AfterBpText(std::int32_t bp);

    static void OpenDialog(std::function<void(RaidRecoveryStaminaDialog*)> onClosed = {});

    void OnOpen() override;
    void UpdateAfterBp(std::int32_t count) override;
    void OnItemUsed() { Close(false); }

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // Returns null when the content or the row itself is lacking, and the caller then skips that
    // item.
    StaminaRecoveryItemInfoPanel* CreateInfoPanel();
};

class RaidRecoveryStaminaDialogData : public DialogDataBase { };

}
