/*
 * Shows one treasure box slot and carries out what the player does with it: start the unlock, open
 * by gem, key or waiting, read the help page, or throw the box away. Setup stores the box and
 * UpdatePanelByStatus derives the visible parts from its status and the delete mode. While a box
 * is unlocking, its panel registers with MenuFooter, which holds a single panel at a time, and
 * UpdateUnlocingTime takes in the remaining time. Dialogs and requests finish later, so their
 * callbacks hold a Ref to the panel and check it before use. The link must be undone when the
 * panel goes.
 */
#include "raid/box/TreasureBoxInfoPanel.h"

#include "data/DB.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/OpenBoxResponse.h"
#include "data/player/TransactionId.h"
#include "data/player/TreasureBoxInfo.h"
#include "data/player/User.h"
#include "foundation/AssetType.h"
#include "foundation/ComponentExtensions.h"
#include "foundation/NullExtensions.h"
#include "foundation/ResourceLoader.h"
#include "foundation/TextFormat.h"
#include "foundation/inhouse/Utils.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/box/TreasureBoxConfirmDialog.h"
#include "raid/box/TreasureBoxResultMenu.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuFooter.h"
#include "ui/MenuAudio.h"
#include "ui/MessageDialog.h"
#include "ui/PartTemplate.h"
#include "ui/WebViewDialog.h"

namespace Brenmar::Menu {

using Data::TreasureBoxOpenType;
using Data::TreasureBoxStatus;
using platform::assets::TemplateBinding;

namespace {

void ShowMessage(std::string message)
{
    // Cost 0 without cancel gives the layout with a single close button. No callback is passed, so
    // the caller carries on at once without waiting for the player.
    TreasureBoxConfirmDialog::Open(std::make_shared<TreasureBoxConfirmDialogData>(std::move(message), 0, false));
}

bool AnyUnlocking()
{
    auto const& user = Data::DB::User();
    if (!user)
        return false;
    // Looks through the user's whole list, this panel's box included, and skips null entries. With
    // no user loaded the answer is false.
    return std::any_of(user->TreasureBoxInfoList.begin(), user->TreasureBoxInfoList.end(),
        [](auto const& box) { return box && box->IsUnlocking(); });
}

}

TreasureBoxInfoPanel* TreasureBoxInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* root = PartTemplate::Instantiate(engine, TemplatePath, parent);
    if (!root)
        return nullptr;
    auto& panel = root->AddComponent<TreasureBoxInfoPanel>();
    panel.imageTreasureBox = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageTreasureBox);
    panel.imageTreasureBoxOpen = TemplateBinding::Find<platform::ui::Image>(root, Bind::ImageTreasureBoxOpen);
    panel.textDropChapterName = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextDropChapterName);
    panel.goLockingPanel = TemplateBinding::Find(root, Bind::LockingPanel);
    panel.textNeedTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextNeedTime);
    panel.goUnlockingPanel = TemplateBinding::Find(root, Bind::UnlockingPanel);
    panel.textRemainTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextRemainTime);
    panel.textCost = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextCost);
    panel.goUnlockedPanel = TemplateBinding::Find(root, Bind::UnlockedPanel);
    panel.goUnlockedButton = TemplateBinding::Find(root, Bind::UnlockedButton);
    panel.goDeletePanel = TemplateBinding::Find(root, Bind::DeletePanel);
    panel.buttonInfo = TemplateBinding::Find<platform::ui::Button>(root, Bind::InfoButton);
    platform::engine::Ref<TreasureBoxInfoPanel> self(&panel);
    // Wraps each handler so that a tap arriving after the panel is gone finds a null reference and
    // does nothing.
    auto bind = [root, self](std::string_view path, void (TreasureBoxInfoPanel::*handler)()) {
        TemplateBinding::OnClick(root, path, [self, handler] {
            if (auto* shown = self.Get())
                (shown->*handler)();
        });
    };
    bind(Bind::StartUnlockButton, &TreasureBoxInfoPanel::OnStartUnlockButtonTapped);
    bind(Bind::OpenBoxByGemButton, &TreasureBoxInfoPanel::OnOpenBoxByGemButtonTapped);
    bind(Bind::UnlockedButton, &TreasureBoxInfoPanel::OnOpenBoxByTimeButtonTapped);
    bind(Bind::InfoButton, &TreasureBoxInfoPanel::OnOpenInfoDialogButtonTapped);
    bind(Bind::DeleteBoxButton, &TreasureBoxInfoPanel::OnDeleteBoxButtonTapped);
    return &panel;
}

// Can be called again to show another box, since box, callback and mode are all replaced before
// the display is rebuilt. Returns the panel itself so that the call can follow Create directly.
TreasureBoxInfoPanel* TreasureBoxInfoPanel::Setup(std::shared_ptr<Data::TreasureBoxInfo> info, bool deleteMode, std::function<void()> deleted)
{
    treasureBoxInfo = std::move(info);
    onDeleted = std::move(deleted);
    isDeleteMode = deleteMode;
    auto const* master = treasureBoxInfo ? treasureBoxInfo->TreasureBoxData().get() : nullptr;
    auto const iconId = master ? master->AssetIconId() : std::string();
    if (!master)
        platform::Log::Warning("TreasureBoxInfoPanel: the box has no master record; its slot shows empty pictures");
    // A missing picture is an empty sprite, never the previous box's.
    ImageExtensions::SetSprite(imageTreasureBox.Get(), ResourceLoader::GetSprite(AssetType::TreasureBoxIcon, iconId));
    // The opened picture's name is derived from the closed one: an icon id of "box3" looks up
    // "box3_open".
    ImageExtensions::SetSprite(imageTreasureBoxOpen.Get(), ResourceLoader::GetSprite(AssetType::TreasureBoxIcon, iconId + "_open"));
    // The conditional yields a temporary, and binding it to this const reference keeps it alive to
    // the end of the method.
    auto const& chapter = treasureBoxInfo ? treasureBoxInfo->DropQuestChapterData() : nullptr;
    ComponentExtensions::UpdateActive(textDropChapterName.Get(), chapter != nullptr);
    if (chapter)
        NullExtensions::UpdateText(textDropChapterName.Get(), "「" + chapter->Name() + "」");
    UpdatePanelByStatus();
    return this;
}

void TreasureBoxInfoPanel::SetDeleteMode(bool mode)
{
    isDeleteMode = mode;
    UpdatePanelByStatus();
}

void TreasureBoxInfoPanel::UpdatePanelByStatus()
{
    // Without a box there is no status to show, so the panels stay as they were.
    if (!treasureBoxInfo)
        return;
    // Read once, so every part below follows the same status even if the box becomes ready
    // meanwhile. For an unlocking box, normal mode shows the unlocking panel and delete mode the
    // delete panel instead. A complete box keeps its unlocked panel in both modes and loses only
    // the button in delete mode.
    auto const status = treasureBoxInfo->GetStatus();
    bool const complete = status == TreasureBoxStatus::Complete;
    if (auto* image = imageTreasureBox.Get())
        image->SetEnabled(!complete);
    if (auto* image = imageTreasureBoxOpen.Get())
        image->SetEnabled(complete);
    NullExtensions::UpdateActive(goLockingPanel.Get(), status == TreasureBoxStatus::StillOpen && !isDeleteMode);
    NullExtensions::UpdateActive(goUnlockingPanel.Get(), status == TreasureBoxStatus::Unlocking && !isDeleteMode);
    NullExtensions::UpdateActive(goUnlockedPanel.Get(), complete);
    NullExtensions::UpdateActive(goUnlockedButton.Get(), !isDeleteMode);
    // An unlocked box cannot be thrown away.
    NullExtensions::UpdateActive(goDeletePanel.Get(), !complete && isDeleteMode);
    // The delete panel lies over the box: its info button takes no touch under it.
    if (auto* info = buttonInfo.Get())
        info->SetInteractable(!(!complete && isDeleteMode));
    switch (status) {
    case TreasureBoxStatus::StillOpen: {
        auto const& master = treasureBoxInfo->TreasureBoxData();
        ComponentExtensions::UpdateActive(textNeedTime.Get(), true);
        // A box without a master record is shown with a time of 0 seconds.
        NullExtensions::UpdateText(textNeedTime.Get(), "所要時間 " + Pellorin::Utils::GetSecondText(master ? master->Time() : 0));
        ComponentExtensions::UpdateActive(textRemainTime.Get(), false);
        break;
    }
    case TreasureBoxStatus::None:
    case TreasureBoxStatus::Complete:
        ComponentExtensions::UpdateActive(textNeedTime.Get(), false);
        ComponentExtensions::UpdateActive(textRemainTime.Get(), false);
        break;
    case TreasureBoxStatus::Unlocking:
        ComponentExtensions::UpdateActive(textNeedTime.Get(), false);
        ComponentExtensions::UpdateActive(textRemainTime.Get(), true);
        // Registers once per link, so repeated refreshes do not take the footer's single place
        // back from a panel that registered later.
        if (!isLinkToMenuFooter) {
            isLinkToMenuFooter = true;
            MenuFooter::SetUpdateBoxPanel(this);
        }
        // Runs on every refresh of an unlocking box, not just the first, and after the
        // registration, so that the footer already knows this panel when it updates.
        MenuFooter::UpdateTreasureBoxContent();
        break;
    }
}

void TreasureBoxInfoPanel::UpdateUnlocingTime(std::optional<std::string> updateBoxTime)
{
    // No value means there is no remaining time to show. The link is dropped before the redraw,
    // because a box that still reports Unlocking then registers afresh through
    // UpdatePanelByStatus.
    if (!updateBoxTime) {
        UnLinkToMenuFooter(false);
        UpdatePanelByStatus();
        return;
    }
    NullExtensions::UpdateText(textRemainTime.Get(), "残り時間 " + *updateBoxTime);
    // The gem cost is asked for again on each update, so the price on the button keeps up with the
    // box while the time runs down.
    NullExtensions::UpdateText(textCost.Get(), Format(TreasureBoxConfirmDialog::CostFormat, treasureBoxInfo ? treasureBoxInfo->GetGemCost() : 0));
}

void TreasureBoxInfoPanel::UnLinkToMenuFooter(bool isForceRefresh)
{
    // Clears the footer only if it still points at this panel. If another panel has registered
    // since, its link is left alone and only this panel's own flag is reset.
    if (isLinkToMenuFooter && MenuFooter::GetUpdateBoxPanel() == this)
        MenuFooter::SetUpdateBoxPanel(nullptr);
    // Comes after the pointer is cleared, so the footer refreshes without this panel.
    if (isForceRefresh)
        MenuFooter::UpdateTreasureBoxContent();
    isLinkToMenuFooter = false;
}

void TreasureBoxInfoPanel::OnDestroy()
{
    // The footer keeps a plain pointer, which would dangle if it stayed registered. No refresh is
    // asked for during destruction.
    UnLinkToMenuFooter(false);
}

void TreasureBoxInfoPanel::OnStartUnlockButtonTapped()
{
    MenuAudio::Tap();
    // Only one box is set to unlock at a time. If any is already under way, the tap leads to the
    // gem or key choice instead of starting a second countdown.
    if (AnyUnlocking()) {
        OnOpenBoxSelect();
        return;
    }
    platform::engine::Ref<TreasureBoxInfoPanel> self(this);
    TreasureBoxConfirmDialog::Open(std::make_shared<TreasureBoxConfirmDialogData>(StartUnlockMessage, 0, true), false, {}, {},
        [self](TreasureBoxConfirmDialog* dialog) {
            // The panel may have been destroyed, or its box cleared, while the question was open,
            // so both are checked once the dialog answers.
            auto* panel = self.Get();
            if (dialog->IsCanceled() || !panel || !panel->treasureBoxInfo)
                return;
            panel->treasureBoxInfo->OnSetTime(
                [self](std::shared_ptr<Data::TreasureBoxInfo> const& box) {
                    auto* shown = self.Get();
                    if (!shown)
                        return;
                    // A box in the answer replaces the one held here. If none comes back, the old
                    // one is kept and redrawn.
                    if (box)
                        shown->treasureBoxInfo = box;
                    shown->UpdatePanelByStatus();
                },
                {});
        });
}

void TreasureBoxInfoPanel::OnOpenBoxByGemButtonTapped()
{
    MenuAudio::Tap();
    OnOpenBoxSelect();
}

void TreasureBoxInfoPanel::OnOpenBoxSelect()
{
    if (!treasureBoxInfo)
        return;
    auto const& master = treasureBoxInfo->TreasureBoxData();
    // 0 stands for no key item, and the check below demands more than 0, so a box without a master
    // record never offers the key button.
    auto const keyType = master ? master->CostItemId() : 0;
    auto const& user = Data::DB::User();
    bool const hasKey = user && keyType > 0 && user->HasItem(keyType, 1);
    auto data = std::make_shared<TreasureBoxConfirmDialogData>(OpenNowMessage, treasureBoxInfo->GetGemCost(), true, hasKey, keyType);
    platform::engine::Ref<TreasureBoxInfoPanel> self(this);
    TreasureBoxConfirmDialog::Open(data, false, {}, {}, [self](TreasureBoxConfirmDialog* dialog) {
        auto* panel = self.Get();
        if (dialog->IsCanceled() || !panel)
            return;
        // Gem and key are checked again here, because the user's holdings or the box's status may
        // have changed while the dialog was open. Time passes straight through: it is what the
        // plain positive button gives when the gem cost is 0 or less.
        auto const openType = dialog->OpenType();
        if (openType == TreasureBoxOpenType::Gem && !panel->CanOpneTreasureBoxByGem())
            return;
        if (openType == TreasureBoxOpenType::Item && !panel->CanOpneTreasureBoxByKey())
            return;
        panel->OpenBox(openType);
    });
}

bool TreasureBoxInfoPanel::CanOpneTreasureBoxByGem() const
{
    auto const& user = Data::DB::User();
    // A missing box or user is answered like a lack of gems. This test comes first, so a player
    // short of gems sees that message even if the box has become ready.
    if (!treasureBoxInfo || !user || !user->HasGem(treasureBoxInfo->GetGemCost())) {
        ShowMessage(NoGemMessage);
        return false;
    }
    // A box that is ready can be opened by waiting, so no gems are spent on it.
    if (treasureBoxInfo->CanOpen()) {
        ShowMessage(AlreadyReadyMessage);
        return false;
    }
    return true;
}

bool TreasureBoxInfoPanel::CanOpneTreasureBoxByKey() const
{
    auto const& user = Data::DB::User();
    auto const& master = treasureBoxInfo ? treasureBoxInfo->TreasureBoxData() : nullptr;
    // A master record exists only if there is a box, so passing this test also covers the use of
    // treasureBoxInfo below.
    if (!master || !user || !user->HasItem(master->CostItemId(), 1)) {
        ShowMessage(NoKeyMessage);
        return false;
    }
    if (treasureBoxInfo->CanOpen()) {
        ShowMessage(AlreadyReadyMessage);
        return false;
    }
    return true;
}

void TreasureBoxInfoPanel::OnOpenBoxByTimeButtonTapped()
{
    MenuAudio::Tap();
    OpenBox(TreasureBoxOpenType::Time);
}

void TreasureBoxInfoPanel::OpenBox(TreasureBoxOpenType openType)
{
    if (!treasureBoxInfo)
        return;
    platform::engine::Ref<TreasureBoxInfoPanel> self(this);
    // The callback holds its own share of the box, so the result screen and the removal from the
    // user's list go ahead even if the panel has been destroyed or given another box.
    auto box = treasureBoxInfo;
    box->OnOpenBox(
        openType,
        [self, box](Data::OpenBoxResponse const& answer) {
            TreasureBoxResultMenu::StartMenu(box->TreasureBoxData(), answer.Receive(), answer.SpawnRaid(), answer.IsSpawnRaid(), BackMenuName);
            if (auto const& user = Data::DB::User())
                user->RemoveTreasureBoxInfoList(Data::TransactionId(box->Transaction()));
            if (auto* panel = self.Get()) {
                // Another box may be the one counting down. If the footer holds this panel or
                // none, it is refreshed; if it holds a different panel, that link stays and no
                // refresh is forced.
                auto* registered = MenuFooter::GetUpdateBoxPanel();
                panel->UnLinkToMenuFooter(!registered || registered == panel);
            }
        },
        {});
}

void TreasureBoxInfoPanel::OnOpenInfoDialogButtonTapped()
{
    auto const& master = treasureBoxInfo ? treasureBoxInfo->TreasureBoxData() : nullptr;
    // The help page needs both a master record and an address in it; otherwise the tap only leaves
    // a warning in the log.
    if (!master || master->Url().empty()) {
        platform::Log::Warning("TreasureBoxInfoPanel: the box names no help page");
        return;
    }
    WebViewDialog::Open(std::make_shared<WebViewDialogData>(master->Url()));
}

void TreasureBoxInfoPanel::OnDeleteBoxButtonTapped()
{
    MenuAudio::Tap();
    if (!treasureBoxInfo)
        return;
    platform::engine::Ref<TreasureBoxInfoPanel> self(this);
    // Keeps the box the player was asked about, so the request names that one even if the panel
    // shows another by the time the question is answered.
    auto box = treasureBoxInfo;
    auto data = std::make_shared<MessageDialogData>("「" + box->Name() + "」\nを廃棄しますか?", std::nullopt, true);
    MessageDialog::Open(data, false, {}, {}, [self, box](MessageDialog* dialog) {
        if (dialog->IsCanceled())
            return;
        // The user is fetched again once the dialog is answered, not carried over from the tap.
        // Without one, no request is sent.
        auto const& user = Data::DB::User();
        if (!user)
            return;
        user->OnRequestDeleteBox(
            box->Transaction(),
            [self] {
                auto* panel = self.Get();
                if (!panel)
                    return;
                auto* registered = MenuFooter::GetUpdateBoxPanel();
                panel->UnLinkToMenuFooter(!registered || registered == panel);
                // Called last, after the footer link is undone, because the owner may rebuild its
                // list here and destroy this panel. Nothing may touch the panel afterwards. If the
                // panel is already gone, the owner is not told.
                if (panel->onDeleted)
                    panel->onDeleted();
            },
            {});
    });
}

}
