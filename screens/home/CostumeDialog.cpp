/*
 * Lets the player pick a home screen costume from a row of portraits. RegisterScene builds the
 * dialog and attaches the scroll controller; OnPrepare finds the current costume, hands the list
 * over and waits for the portraits. Taps come back through OnCellButtonTapped, which updates
 * SelectedCostumeId, the value the icons compare themselves with, and passes the costume to the
 * home menu.
 */
#include "screens/home/CostumeDialog.h"

#include "data/DB.h"
#include "data/master/CostumeData.h"
#include "data/player/User.h"
#include "data/player/UserInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/home/CostumeDialogScrollController.h"
#include "screens/home/HomeMenu.h"
#include "ui/DialogLayout.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/PartTemplate.h"

#include <algorithm>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

// Three costumes at the dialog's sizes need 240 * 3 + 20 * 2 + 30 + 30 = 820; the max keeps zero
// costumes from subtracting a gap, leaving 60.
float CostumeDialog::ListWidth(std::size_t count, float cellSize, float spacing, float left, float right)
{
    auto const n = static_cast<float>(count);
    return cellSize * n + spacing * std::max(n - 1.0f, 0.0f) + left + right;
}

HomeMenu* CostumeDialog::HomeMenuShown() const { return homeMenu.Get(); }

platform::engine::Routine CostumeDialog::OnPrepare()
{
    auto* controller = MenuController::Instance();
    auto* current = controller ? controller->GetCurrentMenu() : nullptr;
    // Kept only when the current menu really is the home menu; otherwise the Ref is null and taps
    // just move the selection.
    homeMenu = current && current->Name() == HomeMenu::ClassName ? dynamic_cast<HomeMenu*>(current) : nullptr;
    auto const& user = Data::DB::User();
    // Set before SetDataList, since each icon reads it while being filled to decide whether its
    // frame shows; 0 is used without a user.
    SelectedCostumeId = user ? user->HomeMenuCostumeId() : 0;
    auto costumes = user ? user->GetCostumeDatasFromItemInfos() : std::vector<std::shared_ptr<Data::CostumeData>> {};
    auto* list = scrollController.Get();
    // For a short row the view is resized to the row's exact width and horizontal scrolling is
    // turned off. The count has to be read here, before costumes is moved into the list below.
    if (costumes.size() <= FixedWidthCount) {
        if (auto* scroll = scrollRect.Get())
            scroll->SetHorizontal(false);
        if (auto* rect = rtScrollController.Get(); rect && list)
            rect->SetSizeDelta({ ListWidth(costumes.size(), list->cellSize, list->spacing, list->paddingLeft, list->paddingRight), rect->SizeDelta().y });
    }
    if (list) {
        platform::engine::Ref<CostumeDialog> self(this);
        list->SetDataList(this, std::move(costumes), 0.0f, [self](std::shared_ptr<Data::CostumeData> costume) {
            if (auto* dialog = self.Get())
                dialog->OnCellButtonTapped(costume);
        });
    }
    // Preparation lasts until no active icon has a portrait pending; without a list it ends at
    // once.
    co_await platform::engine::WaitWhile([list] { return list && list->IsActiveCellNowLoading(); });
}

void CostumeDialog::OnOpen()
{
    if (auto* scroll = scrollRect.Get())
        scroll->SetEnabled(false);
}

void CostumeDialog::OnOpened()
{
    // This leaves the horizontal setting alone, so a row of three or fewer still does not scroll.
    if (auto* scroll = scrollRect.Get())
        scroll->SetEnabled(true);
}

void CostumeDialog::OnCellButtonTapped(std::shared_ptr<Data::CostumeData> const& costume)
{
    if (!costume || costume->CostumeId() == SelectedCostumeId)
        return;
    MenuAudio::Tap();
    SelectedCostumeId = costume->CostumeId();
    if (auto* home = homeMenu.Get())
        home->OnChangeHomeGirlRigform(costume);
    // Only the selection frames need to change, so the portraits are not loaded again.
    if (auto* list = scrollController.Get())
        list->RefreshActiveCellDynamicViews();
}

void CostumeDialog::OnCloseButtonTapped() { Close(); }

void CostumeDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<CostumeDialog>(e, frame);
        auto* root = frame.panel;
        if (!root)
            return;
        auto* rect = TemplateBinding::Find<platform::ui::RectTransform>(root, Bind::ScrollController);
        auto* scroll = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollController);
        // Both components are looked up on the same object; if either is missing no list is
        // attached, yet the close button is still bound.
        if (rect && scroll) {
            auto& list = rect->Object().AddComponent<CostumeDialogScrollController>();
            list.scrollRect = scroll;
            list.view = TemplateBinding::Find(root, Bind::Content);
            list.cellSize = CellSize;
            list.spacing = Spacing;
            list.paddingLeft = Padding;
            list.paddingRight = Padding;
            dialog.scrollController = &list;
            dialog.rtScrollController = rect;
            dialog.scrollRect = scroll;
        }
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::ButtonClose, [self] { self->OnCloseButtonTapped(); });
    });
}

}
