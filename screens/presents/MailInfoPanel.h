/*
 * Shows a present in a cell that is refilled for one row after another. Create builds it from the
 * template and fills the Refs by the names in Bind; from then on SetData brings in a present, and
 * RefreshCellView draws the stored one again without new data. The owner sets onCellButtonClicked
 * to learn which present was pressed.
 */
#pragma once

#include "data/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data {
class MailInfo;
}

namespace Brenmar::Menu {

// One present of the present box: its reward's picture and caption, the
// message, the count, when it was sent (received, in the history) and
// until when it can be received, and, in the list to receive, its receive
// button (the name keeps the game's spelling).
class MailInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/MailInfoPanel";
    // The names must match the objects in the template, since Create looks the parts up by them.
    // All repeats them by hand, so a new name has to be added there too.
    struct Bind {
        static constexpr std::string_view ButtonReceive = "ButtonReceive";
        static constexpr std::string_view ImageRewardIcon = "ImageRewardIcon";
        static constexpr std::string_view TextMessage = "TextMessage";
        static constexpr std::string_view TextDescription = "TextDescription";
        static constexpr std::string_view TextRewardCount = "TextRewardCount";
        static constexpr std::string_view TextDateTime = "TextDateTime";
        static constexpr std::string_view TextLimitDateTime = "TextLimitDateTime";
        static constexpr std::array All { ButtonReceive, ImageRewardIcon, TextMessage, TextDescription, TextRewardCount, TextDateTime,
            TextLimitDateTime };
    };
    using CellButtonClickedDelegate = std::function<void(std::shared_ptr<Data::MailInfo> const&)>;

    platform::engine::Ref<platform::ui::Button> buttonReceivied;
    platform::engine::Ref<platform::ui::Image> imageRewardIcon;
    platform::engine::Ref<platform::ui::Text> textMessage;
    platform::engine::Ref<platform::ui::Text> textDescription;
    platform::engine::Ref<platform::ui::Text> textRewardCount;
    platform::engine::Ref<platform::ui::Text> textDateTime;
    platform::engine::Ref<platform::ui::Text> textLimitDateTime;
    // May be empty, and a press then does nothing. The list assigns it again whenever it fills the
    // cell.
    CellButtonClickedDelegate onCellButtonClicked;

    static std::string CountText(std::int32_t count);
    static std::string LimitText(std::string const& limit) { return "受け取り期限: " + limit + " まで"; }

    // PresentListSource calls this without a row, so it has to draw from the stored present.
    virtual void RefreshCellView() { UpdateCell(); }
    virtual void SetData(std::shared_ptr<Data::MailInfo> mailInfo, bool isReceiving);
    virtual void SetEmpty();
    virtual void UpdateCell();
    void OnReceiveButtonClicked();

    std::shared_ptr<Data::MailInfo> const& MailInfo() const { return m_mailInfo; }

    static MailInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject& parent);

private:
    // Null leaves the cell blank and makes a press do nothing.
    std::shared_ptr<Data::MailInfo> m_mailInfo;
    // Kept so that a later refresh still knows whether to show the receive button.
    bool m_isReceiving { false };
};

}
