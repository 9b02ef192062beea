/*
 * Declares the dialog and the data it is opened with. The opener puts a boss name and a number of
 * seconds into the data object, and OnOpen reads them through dialogData to fill the five labels
 * that RegisterScene has bound.
 */
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// Declared early because the dialog's base takes it as a template argument before its definition
// below.
class RaidSpawnConfirmDialogData;

// The announcement after the spawn effect: the boss's name and the time
// left before it escapes, written once. OK confirms (to fight it), cancel
// cancels; the opener decides what follows.
class RaidSpawnConfirmDialog : public DialogBase<RaidSpawnConfirmDialog, RaidSpawnConfirmDialogData> {
public:
    static constexpr char const* ClassName = "RaidSpawnConfirmDialog";
    static constexpr char const* TemplatePath = "Menu/RaidSpawnConfirmDialog";
    // Paths are looked up from the dialog's panel, so they must match the template's node names. A
    // new path has to be added to All by hand as well.
    struct Bind {
        static constexpr std::string_view TextBossName = "RaidSpawnConfirmContents/TextBossName";
        static constexpr std::string_view TextComeOut = "RaidSpawnConfirmContents/TextComeOut";
        static constexpr std::string_view TextEscape1 = "RaidSpawnConfirmContents/TextEscape1";
        static constexpr std::string_view TextEscapeTime = "RaidSpawnConfirmContents/TextEscapeTime";
        static constexpr std::string_view TextEscape2 = "RaidSpawnConfirmContents/TextEscape2";
        static constexpr std::string_view ButtonOK = "RaidSpawnConfirmContents/ButtonOK";
        static constexpr std::string_view ButtonCancel = "RaidSpawnConfirmContents/ButtonCancel";
        static constexpr std::array All { TextBossName, TextComeOut, TextEscape1, TextEscapeTime, TextEscape2, ButtonOK, ButtonCancel };
    };

    platform::engine::Ref<platform::ui::Text> textBossName;
    platform::engine::Ref<platform::ui::Text> textComeOut;
    platform::engine::Ref<platform::ui::Text> textEscape1;
    platform::engine::Ref<platform::ui::Text> textEscapeTime;
    platform::engine::Ref<platform::ui::Text> textEscape2;

    void OnOpen() override;

    static void RegisterScene(platform::engine::Engine& engine);
};

class RaidSpawnConfirmDialogData : public DialogDataBase {
public:
    // The name is taken by value and moved into the member, so the data owns its text and does not
    // depend on the caller's string.
    RaidSpawnConfirmDialogData(std::string raidBossName, std::int32_t escapeSeconds)
        : RaidBossName(std::move(raidBossName))
        , raidBossEscapeSeconds(escapeSeconds)
    {
    }
    std::string RaidBossName;
    // Whole seconds left, turned into display text only when the dialog opens; it is not counted
    // down here.
    std::int32_t raidBossEscapeSeconds;
};

}
