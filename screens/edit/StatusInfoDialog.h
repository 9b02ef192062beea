#pragma once

#include "data/master/EnhanceType.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

class StatusInfoDialogData;

// The status explanation: one panel a status with its icon, full name and
// what it does in battle.
class StatusInfoDialog : public DialogBase<StatusInfoDialog, StatusInfoDialogData> {
public:
    static constexpr char const* ClassName = "StatusInfoDialog";
    static constexpr char const* TemplatePath = "Menu/StatusInfoDialog";
    // The parts bound by name path in a copy of the template: a panel a
    // status, "InfoPanel" + its type number, each with its icon, name and description.
    struct Bind {
        static constexpr std::string_view InfoPanel0 = "InfoContents/InfoPanel0";
        static constexpr std::string_view InfoPanel1 = "InfoContents/InfoPanel1";
        static constexpr std::string_view InfoPanel2 = "InfoContents/InfoPanel2";
        static constexpr std::string_view InfoPanel3 = "InfoContents/InfoPanel3";
        static constexpr std::string_view InfoPanel4 = "InfoContents/InfoPanel4";
        static constexpr std::string_view ImageIcon = "ImageIcon";
        static constexpr std::string_view TextName = "TextName";
        static constexpr std::string_view TextDescription = "TextDescription";
        static constexpr std::array Panels { InfoPanel0, InfoPanel1, InfoPanel2, InfoPanel3, InfoPanel4 };
        static constexpr std::array All { InfoPanel0, InfoPanel1, InfoPanel2, InfoPanel3, InfoPanel4 };
    };

    struct InfoPanel {
        Data::EnhanceType type {};
        platform::engine::Ref<platform::ui::Image> imageIcon;
        platform::engine::Ref<platform::ui::Text> textName;
        platform::engine::Ref<platform::ui::Text> textDescription;

        // From the first enhancement row of its type; empty texts without one.
        void Setup() const;
    };

    std::array<InfoPanel, 5> infoPanels;

    void OnOpen() override;

    static void RegisterScene(platform::engine::Engine& engine);
};

class StatusInfoDialogData : public DialogDataBase { };

}
