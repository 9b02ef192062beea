#pragma once

#include "data/Forward.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <array>
#include <memory>
#include <string_view>

namespace Brenmar::Data {
class MailInfo;
class MailListInfo;
class PresentGetReceiveInfo;
}

namespace Brenmar::Menu {

class MailBoxDialogData;
class MailBoxDialogScrollController;

// The present box: the presents to receive or the history of received
// ones, as the server's present list has them. A present, or up to 50 at
// once, is received on the server, moves to the history and opens the
// received rewards dialog, which applies it. (Field names keep the game's
// spelling.)
class MailBoxDialog : public DialogBase<MailBoxDialog, MailBoxDialogData> {
public:
    static constexpr char const* ClassName = "MailBoxDialog";
    static constexpr char const* TemplatePath = "Menu/MailBoxDialog";
    struct Bind {
        static constexpr std::string_view ButtonReceiving = "MailBoxContents/ButtonReceiving";
        static constexpr std::string_view ButtonAchived = "MailBoxContents/ButtonAchived";
        static constexpr std::string_view ButtonAllReceive = "MailBoxContents/ButtonAllReceive";
        static constexpr std::string_view ButtonClose = "MailBoxContents/ButtonClose";
        static constexpr std::string_view ReceivingScroll = "MailBoxContents/ReceivingScroll";
        static constexpr std::string_view ReceivingContent = "MailBoxContents/ReceivingScroll/Content";
        static constexpr std::string_view ReceivingEmpty = "MailBoxContents/ReceivingEmpty";
        static constexpr std::string_view AchivedScroll = "MailBoxContents/AchivedScroll";
        static constexpr std::string_view AchivedContent = "MailBoxContents/AchivedScroll/Content";
        static constexpr std::string_view AchivedEmpty = "MailBoxContents/AchivedEmpty";
        static constexpr std::array All { ButtonReceiving, ButtonAchived, ButtonAllReceive, ButtonClose, ReceivingScroll, ReceivingContent,
            ReceivingEmpty, AchivedScroll, AchivedContent, AchivedEmpty };
    };
    static constexpr float CellSize = 140.0f;

    platform::engine::Ref<platform::ui::Button> buttonReceiving;
    platform::engine::Ref<platform::ui::Button> buttonAchived;
    platform::engine::Ref<platform::ui::Button> buttonAllReceive;
    platform::engine::Ref<MailBoxDialogScrollController> receivingScrollController;
    platform::engine::Ref<MailBoxDialogScrollController> achivedScrollController;

    void OnOpen() override;
    void OnOpened() override;
    void OnClose() override { }

    // Shows one list from a normalised position (0 top).
    void OnShowMailList(bool isReceiving, float normalizedPosition);
    void OnReceivingButtonTapped();
    void OnAchivedButtonTapped();
    void OnAllReceiveButtonTapped();
    void OnReceiveButtonTapped(std::shared_ptr<Data::MailInfo> const& mail);
    void OnCloseButtonTapped() { Close(); }

    // The mailbox the lists show: the one fetched when the dialog opened, null before (or after a failed fetch).
    std::shared_ptr<Data::MailListInfo> const& MailBox() const { return m_mailbox; }

    static void RegisterScene(platform::engine::Engine& engine);

private:
    // The received rewards of a receipt over the box, then the list to receive redrawn.
    void OnReceived(std::shared_ptr<Data::PresentGetReceiveInfo> const& receive, bool toTop);

    std::shared_ptr<Data::MailListInfo> m_mailbox;
};

class MailBoxDialogData : public DialogDataBase { };

}
