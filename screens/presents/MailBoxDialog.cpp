/*
 * Shows the player's mail in two lists, one to receive from and one archived, and lets rewards be
 * taken singly or all at once. OnOpen puts up the connecting panel, OnOpened requests the mail,
 * and the answer is kept in m_mailbox, which both lists and the receive actions share. Every
 * change of view goes through OnShowMailList, which sets the tabs, lists and receive-all button
 * together. A finished receive comes back through OnReceived, which opens the result and redraws
 * the receiving list. Callbacks hold a Ref, since the dialog may be closed before an answer comes.
 */
#include "screens/presents/MailBoxDialog.h"

#include "foundation/ComponentExtensions.h"
#include "data/DB.h"
#include "data/player/MailListInfo.h"
#include "data/player/PresentGetReceiveInfo.h"
#include "data/player/User.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/parts/RecyclingListView.h"
#include "screens/presents/MailBoxDialogScrollController.h"
#include "screens/presents/MailInfoPanel.h"
#include "screens/presents/ReceiveResultDialog.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// Adds a recycling list and its controller to the scroll object found at scrollPath and links them
// to the content and empty views. Returns null when there is no scroll object; the dialog then
// works without that list.
MailBoxDialogScrollController* BuildList(platform::engine::Engine& engine, platform::engine::SceneObject* root, std::string_view scrollPath,
    std::string_view contentPath, std::string_view emptyPath)
{
    auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, scrollPath);
    if (!scroll)
        return nullptr;
    auto& list = scroll->Object().AddComponent<RecyclingListView>();
    list.scrollRect = scroll;
    auto& controller = scroll->Object().AddComponent<MailBoxDialogScrollController>();
    controller.scroller = &list;
    controller.cellSize = MailBoxDialog::CellSize;
    controller.view = TemplateBinding::Find(root, contentPath);
    controller.emptyView = TemplateBinding::Find(root, emptyPath);
    // The engine is captured by reference and used whenever a row is made, so it must outlive the
    // controller.
    controller.cellPrefab = [&engine](platform::engine::SceneObject& content) { return MailInfoPanel::Create(engine, content); };
    return &controller;
}

}

void MailBoxDialog::OnOpen()
{
    // Stays up until OnOpened hides it, which happens on each of its three ways out: no user, an
    // answer, or an error.
    MenuController::ShowConnectingPanel();
    // Whether there is anything to receive is unknown until the mail has been read; OnShowMailList
    // decides it later.
    ComponentExtensions::UpdateActive(buttonAllReceive.Get(), false);
}

void MailBoxDialog::OnOpened()
{
    auto const& user = Data::DB::User();
    // Without a user there is nothing to request, so the dialog shows an empty receiving list at
    // once.
    if (!user) {
        MenuController::HideConnectingPanel();
        OnShowMailList(true, 0.0f);
        return;
    }
    platform::engine::Ref<MailBoxDialog> self(this);
    user->RequestMailListInfo(
        [self] {
            // The panel shown while the dialog opened ends with the answer.
            MenuController::HideConnectingPanel();
            // Looked up only after the panel is hidden, so a dialog closed in the meantime does
            // not leave the panel on screen.
            auto* dialog = self.Get();
            if (!dialog)
                return;
            auto const& current = Data::DB::User();
            // The user is read afresh, as it may have changed since the request; without one the
            // mailbox is null and the lists are empty.
            dialog->m_mailbox = current ? current->MailListInfo : nullptr;
            dialog->OnShowMailList(true, 0.0f);
        },
        [self](auto const&) {
            // The lists stay as they were; the standard dialog tells.
            MenuController::HideConnectingPanel();
            if (auto* dialog = self.Get())
                dialog->OnShowMailList(true, 0.0f);
            return false;
        });
}

void MailBoxDialog::OnShowMailList(bool isReceiving, float normalizedPosition)
{
    // The tab already shown cannot be tapped, and the other one can.
    if (auto* button = buttonReceiving.Get())
        button->SetInteractable(!isReceiving);
    if (auto* button = buttonAchived.Get())
        button->SetInteractable(isReceiving);
    ComponentExtensions::UpdateActive(receivingScrollController.Get(), isReceiving);
    ComponentExtensions::UpdateActive(achivedScrollController.Get(), !isReceiving);
    // The empty view is an object of its own, so the one of the list going out of view is switched
    // off here and does not stay beside the other list.
    if (auto* hidden = isReceiving ? achivedScrollController.Get() : receivingScrollController.Get()) {
        if (auto* empty = hidden->emptyView.Get())
            empty->SetActive(false);
    }
    auto* list = isReceiving ? receivingScrollController.Get() : achivedScrollController.Get();
    if (list) {
        // A null mailbox gives no rows. The list is still set, which replaces whatever it showed
        // before.
        auto rows = !m_mailbox ? std::vector<std::shared_ptr<Data::MailInfo>> {}
            : isReceiving      ? m_mailbox->GetMailInfos()
                               : m_mailbox->GetArchivedMailInfos();
        platform::engine::Ref<MailBoxDialog> self(this);
        list->SetDataList(std::move(rows), isReceiving, normalizedPosition, [self](std::shared_ptr<Data::MailInfo> const& mail) {
            if (auto* dialog = self.Get())
                dialog->OnReceiveButtonTapped(mail);
        });
    }
    // Shown only on the receiving tab and only with at least one reward to take. After the last
    // one is received, the next redraw hides it.
    ComponentExtensions::UpdateActive(buttonAllReceive.Get(), isReceiving && m_mailbox && !m_mailbox->GetAllRewardReceiveMailInfos().empty());
}

void MailBoxDialog::OnReceivingButtonTapped()
{
    MenuAudio::Tap();
    OnShowMailList(true, 0.0f);
}

void MailBoxDialog::OnAchivedButtonTapped()
{
    MenuAudio::Tap();
    OnShowMailList(false, 0.0f);
}

void MailBoxDialog::OnReceiveButtonTapped(std::shared_ptr<Data::MailInfo> const& mail)
{
    // The mailbox is null until the request has succeeded, and there is nothing to receive through
    // before that.
    if (!mail || !m_mailbox)
        return;
    MenuAudio::Tap();
    platform::engine::Ref<MailBoxDialog> self(this);
    // Passes a list of just this mail. The rows are not changed here but redrawn once the answer
    // arrives.
    m_mailbox->OnRewardReceived(
        [self](std::shared_ptr<Data::PresentGetReceiveInfo> const& receive) {
            if (auto* dialog = self.Get())
                dialog->OnReceived(receive, false);
        },
        { mail });
}

void MailBoxDialog::OnAllReceiveButtonTapped()
{
    // Repeats the condition that shows the button, so a tap coming after the last reward was taken
    // sends nothing.
    if (!m_mailbox || m_mailbox->GetAllRewardReceiveMailInfos().empty())
        return;
    MenuAudio::Tap();
    platform::engine::Ref<MailBoxDialog> self(this);
    m_mailbox->OnAllRewardReceive([self](std::shared_ptr<Data::PresentGetReceiveInfo> const& receive) {
        if (auto* dialog = self.Get())
            dialog->OnReceived(receive, true);
    });
}

void MailBoxDialog::OnReceived(std::shared_ptr<Data::PresentGetReceiveInfo> const& receive, bool toTop)
{
    // Without a receive record no result dialog opens, but the list below is still redrawn.
    if (receive)
        ReceiveResultDialog::Open(std::make_shared<ReceiveResultDialogData>(*receive));
    auto* list = receivingScrollController.Get();
    // The position is read before the rows are replaced. After a single receive at 0.4 the list is
    // set at 0.4 again, while receiving all, or having no list, uses 0.
    OnShowMailList(true, toTop || !list ? 0.0f : list->NormalizedScrollPosition());
}

void MailBoxDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<MailBoxDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel nothing is bound, and the other methods find empty references and skip
        // those parts.
        if (!root)
            return;
        dialog.receivingScrollController = BuildList(e, root, Bind::ReceivingScroll, Bind::ReceivingContent, Bind::ReceivingEmpty);
        dialog.achivedScrollController = BuildList(e, root, Bind::AchivedScroll, Bind::AchivedContent, Bind::AchivedEmpty);
        // The buttons keep this raw pointer, so they must not live longer than the dialog.
        auto* self = &dialog;
        dialog.buttonReceiving = TemplateBinding::OnClick(root, Bind::ButtonReceiving, [self] { self->OnReceivingButtonTapped(); });
        dialog.buttonAchived = TemplateBinding::OnClick(root, Bind::ButtonAchived, [self] { self->OnAchivedButtonTapped(); });
        dialog.buttonAllReceive = TemplateBinding::OnClick(root, Bind::ButtonAllReceive, [self] { self->OnAllReceiveButtonTapped(); });
        // The close button needs no member, because its state is not changed after binding.
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCloseButtonTapped(); });
    });
}

}
