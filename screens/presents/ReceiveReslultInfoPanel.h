#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/presents/ReceiveResultCellData.h"

#include <array>
#include <optional>
#include <string_view>

namespace Brenmar::Menu {

class ReceiveResultIcon;

// One row of the received rewards list (the name keeps the game's
// spelling): the reward icon and its caption, drawn from the row's fixed
// counts.
class ReceiveReslultInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/ReceiveResultInfoPanel";
    struct Bind {
        static constexpr std::string_view TextDescription = "TextDescription";
        static constexpr std::string_view IconRoot = "IconRoot";
        static constexpr std::array All { TextDescription, IconRoot };
    };

    platform::engine::Ref<platform::ui::Text> textDescription;
    platform::engine::Ref<platform::engine::SceneObject> goIconRoot;
    platform::engine::Ref<ReceiveResultIcon> icon;

    virtual void RefreshCellView() { UpdateCell(); }
    virtual void SetData(ReceiveResultCellData data);
    virtual void SetEmpty();
    virtual void UpdateCell();

    std::optional<ReceiveResultCellData> const& Data() const { return m_data; }

    // A cell from the template under `parent`, or null (logged).
    static ReceiveReslultInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent);

private:
    std::optional<ReceiveResultCellData> m_data;
};

}
