#include "screens/other/EditFavoriteIconDialog.h"

#include "data/DB.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "foundation/AssetType.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/other/IconGrid.h"
#include "screens/parts/CardFavoriteIcon.h"
#include "screens/parts/ImageExtensions.h"
#include "screens/parts/MenuHeader.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

void EditFavoriteIconDialog::OnOpen()
{
    MenuController::ShowConnectingPanel();
    m_isPanelShownByOpening = true;
    if (auto* group = canvasFavoriteIcon.Get())
        group->SetAlpha(0.0f);
    if (auto* frame = goSelectIcon.Get())
        frame->SetActive(false);
}

void EditFavoriteIconDialog::OnOpened()
{
    auto const& user = Data::DB::User();
    m_isPanelShownByOpening = false;
    if (!user) {
        MenuController::HideConnectingPanel();
        return;
    }
    platform::engine::Ref<EditFavoriteIconDialog> self(this);
    // The dialog may be gone when the answer comes (the header does not wait for it).
    user->RequestFavouriteIconList(
        [self] {
            if (auto* dialog = self.Get())
                dialog->OnIconListArrived();
            else
                MenuController::HideConnectingPanel();
        },
        [](auto const&) {
            // Not claimed: the road's standard dialog reports it, and the grid stays empty.
            MenuController::HideConnectingPanel();
            return false;
        },
        true);
}

void EditFavoriteIconDialog::OnIconListArrived()
{
    auto const& user = Data::DB::User();
    auto* root = iconsRoot.Get();
    if (!user || !root) {
        MenuController::HideConnectingPanel();
        return;
    }
    auto const profileIconId = user->UserInfo ? user->UserInfo->FavoriteIconId() : 0;
    CardFavoriteIcon* profileIcon = nullptr;
    platform::engine::Ref<EditFavoriteIconDialog> self(this);
    for (auto const& info : user->FavoriteIconInfoList) {
        if (!info)
            continue;
        if (!info->FavoriteIconData()) {
            platform::Log::Warning("EditFavoriteIconDialog: icon " + std::to_string(info->IconId()) + " has no master record; left out");
            continue;
        }
        auto* icon = CardFavoriteIcon::CreateIcon(root, info, false, [self](CardFavoriteIcon* tapped) {
            MenuAudio::Tap();
            if (auto* dialog = self.Get())
                dialog->OnSelectCardIcon(tapped);
        }, {});
        if (!icon)
            continue;
        IconGrid::Place(icon->Object(), cardFavoriteIcons.size(), IconName);
        cardFavoriteIcons.emplace_back(icon);
        if (!profileIcon && info->IconId() == profileIconId)
            profileIcon = icon;
    }
    IconGrid::Fit(*root, cardFavoriteIcons.size());
    // No icon of the list is the profile's: none is selected, and closing sends nothing.
    if (profileIcon)
        OnSelectCardIcon(profileIcon);
    MenuController::HideConnectingPanel();
    if (auto* group = canvasFavoriteIcon.Get())
        platform::tween::UiTweens::DOFade(*group, 1.0f, FadeSeconds).SetLink(*this);
    // A grid that fits its view already starts at the top, and a scroll there would move it off its place of rest.
    auto* scroll = scrollFavoriteIcon.Get();
    auto* view = scroll ? scroll->Viewport() : nullptr;
    auto* content = root->GetComponent<platform::ui::RectTransform>();
    if (view && content && content->GetRect().height > view->GetRect().height)
        scroll->SetVerticalNormalizedPosition(1.0f);
}

void EditFavoriteIconDialog::OnSelectCardIcon(CardFavoriteIcon* icon)
{
    if (!icon)
        return;
    selectCardIcon = icon;
    // The header's picture at once. Each request on the header's image is
    // numbered, so only the latest selection's picture lands there.
    auto* header = MenuHeader::Instance();
    if (header && icon->Data)
        ImageExtensions::UpdateSpriteAsync(header->imageIconFavorite.Get(), AssetType::FavoriteIcon, icon->Data->AssetId());
    if (auto* frame = goSelectIcon.Get()) {
        frame->SetActive(true);
        // Behind the icon's picture.
        frame->SetParent(&icon->Object(), platform::engine::KeepWorld::No);
        frame->SetSiblingIndex(0);
    }
}

void EditFavoriteIconDialog::OnClose() { SaveSelectIcon({}); }

void EditFavoriteIconDialog::OnCloseWaitCompleted(Action onCompleted) { SaveSelectIcon(std::move(onCompleted)); }

void EditFavoriteIconDialog::SaveSelectIcon(Action onCompleted)
{
    auto done = [onCompleted] {
        if (onCompleted)
            onCompleted();
    };
    auto* icon = selectCardIcon.Get();
    auto info = icon ? icon->FavoriteIconInfo : nullptr;
    auto const& user = Data::DB::User();
    auto profile = user ? user->UserInfo : nullptr;
    if (!info || !profile || info->IconId() == profile->FavoriteIconId()) {
        done();
        return;
    }
    platform::engine::Ref<EditFavoriteIconDialog> self(this);
    profile->UpdateFavoriteIconId(info->TransactionId(), info->IconId(), done, [self, done] {
        // The header showed the choice before it was saved: it goes back to the profile's icon.
        MenuHeader::UpdateFavoriteIcon();
        if (auto* dialog = self.Get())
            dialog->SetIsClosingFatalError(true);
        done();
    });
}

void EditFavoriteIconDialog::OnDestroy()
{
    // Gone before the list was asked for: nothing else hides the opening's panel.
    if (m_isPanelShownByOpening)
        MenuController::HideConnectingPanel();
    DialogBase::OnDestroy();
}

void EditFavoriteIconDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        using platform::assets::TemplateBinding;
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<EditFavoriteIconDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        dialog.scrollFavoriteIcon = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollFavoriteIcon);
        dialog.canvasFavoriteIcon = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::ScrollFavoriteIcon);
        dialog.iconsRoot = TemplateBinding::Find(root, Bind::IconsRoot);
        dialog.goSelectIcon = TemplateBinding::Find(root, Bind::SelectIcon);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnOKButtonTapped(); });
    });
}

}
