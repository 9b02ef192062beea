#pragma once

#include "platform/engine/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Brenmar::Menu {

class RaidEntryDialogData;

// The join confirmation after the description: its OK makes the home screen
// send the entry; its cancel (or a background tap) does nothing.
class RaidEntryDialog : public DialogBase<RaidEntryDialog, RaidEntryDialogData> {
public:
    static constexpr char const* ClassName = "RaidEntryDialog";
    static constexpr char const* TemplatePath = "Menu/RaidEntryDialog";
    struct Bind {
        static constexpr std::string_view ButtonOK = "RaidEntryContents/ButtonOK";
        static constexpr std::string_view ButtonCancel = "RaidEntryContents/ButtonCancel";
        static constexpr std::array All { ButtonOK, ButtonCancel };
    };

    void OnOpen() override { }

    static void RegisterScene(platform::engine::Engine& engine);
};

class RaidEntryDialogData : public DialogDataBase {
public:
    explicit RaidEntryDialogData(std::int32_t raidId)
        : RaidId(raidId)
    {
    }
    std::int32_t RaidId;
};

}
