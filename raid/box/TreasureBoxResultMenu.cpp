/*
 * Shows what came out of an opened box: the box effect plays first, then the reward icons fade in,
 * then the back button appears. StartMenu passes the records to the loaded menu, and OnLoaded
 * starts the effect, builds the icons while they are still invisible and merges the rewards into
 * the user's data. The chain runs from ShowTreasureBox through OnBoxShown to ShowIcons, and a
 * missing part skips ahead instead of stopping it. The back button leads to the earlier screen or,
 * if a raid boss has spawned, through two dialogs first.
 */
#include "raid/box/TreasureBoxResultMenu.h"

#include "data/DB.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/ReceiveInfo.h"
#include "data/player/ShopGetReceiveInfo.h"
#include "data/player/SpawnRaidBossInfo.h"
#include "data/player/User.h"
#include "foundation/AnimatorExtensions.h"
#include "foundation/AssetType.h"
#include "foundation/ResourceLoader.h"
#include "platform/anim/Animator.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "raid/RaidDestinations.h"
#include "raid/spawn/RaidSpawnConfirmDialog.h"
#include "raid/spawn/RaidSpawnResultDialog.h"
#include "screens/other/IconGrid.h"
#include "screens/parts/ReceiveResultIcon.h"
#include "ui/MenuAudio.h"
#include "ui/MenuController.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;

namespace {

// A group missing from the template is ignored, so the fades lose their effect but the flow goes
// on.
void SetAlpha(platform::engine::Ref<platform::ui::CanvasGroup> const& group, float alpha)
{
    if (auto* found = group.Get())
        found->SetAlpha(alpha);
}

// The shop's record gives lists while the ReceiveInfo constructor is handed arrays; this converts
// one to the other and lets T be deduced from the argument.
template<typename T>
Data::InfoArray<T> AsArray(Data::InfoList<T> const& list)
{
    return Data::InfoArray<T>(list);
}

}

// Opens the screen and hands it the records through the loaded callback. OnLoaded reads
// treasureBoxData and receiveInfo, so they have to be in place before it runs.
void TreasureBoxResultMenu::StartMenu(std::shared_ptr<Data::TreasureBoxData> treasureBoxData, std::shared_ptr<Data::ReceiveInfo> receiveInfo,
    std::shared_ptr<Data::SpawnRaidBossInfo> spawnRaidBossInfo, bool isSpawnRaid, std::string backMenuName, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), MenuTransition::Fade,
        [treasureBoxData = std::move(treasureBoxData), receiveInfo = std::move(receiveInfo), spawnRaidBossInfo = std::move(spawnRaidBossInfo),
            isSpawnRaid, backMenuName = std::move(backMenuName), onLoaded = std::move(onLoaded)](MenuBase* loaded) {
            // Gives null if nothing was loaded or the menu is of another type; the caller's
            // onLoaded is then not called.
            auto* menu = dynamic_cast<TreasureBoxResultMenu*>(loaded);
            if (!menu)
                return;
            menu->treasureBoxData = treasureBoxData;
            menu->receiveInfo = receiveInfo;
            menu->spawnRaidBossInfo = spawnRaidBossInfo;
            menu->isSpawnRaid = isSpawnRaid;
            menu->backMenuName = backMenuName;
            if (onLoaded)
                onLoaded(menu);
        });
}

// Turns a shop exchange's record into a ReceiveInfo and goes on to the other overload. A null
// record becomes a default one, so the screen still opens.
void TreasureBoxResultMenu::StartMenu(std::shared_ptr<Data::TreasureBoxData> treasureBoxData, std::shared_ptr<Data::ShopGetReceiveInfo> receiveInfo,
    std::shared_ptr<Data::SpawnRaidBossInfo> spawnRaidBossInfo, bool isSpawnRaid, std::string backMenuName)
{
    // Only the cards and items: an exchange's icons, points and material are the shop's.
    auto receive = receiveInfo ? std::make_shared<Data::ReceiveInfo>(AsArray(receiveInfo->UnitInfos()), AsArray(receiveInfo->EquipInfos()),
                                     AsArray(receiveInfo->ItemInfos()), AsArray(receiveInfo->SkillInfos()), std::nullopt, 0, 0)
                               : std::make_shared<Data::ReceiveInfo>();
    StartMenu(std::move(treasureBoxData), std::move(receive), std::move(spawnRaidBossInfo), isSpawnRaid, std::move(backMenuName));
}

// Hides the back button until ShowIcons brings it back. The icons are made at once and only their
// opacity waits for the effect, so the rewards reach the user's data even if the effect never
// finishes.
void TreasureBoxResultMenu::OnLoaded()
{
    if (auto* button = goBackButton.Get())
        button->SetActive(false);
    ShowTreasureBox();
    CreateReceiveIcons();
    SetAlpha(canvasReceiveResultIcon, 0.0f);
}

// Loads the box's effect, places it under vfxRoot, fades the panel in and passes the effect to
// OnBoxShown. Each later step starts from the callback of the one before.
void TreasureBoxResultMenu::ShowTreasureBox()
{
    SetAlpha(canvasTreasureBoxPanel, 0.0f);
    auto const vfxId = treasureBoxData ? treasureBoxData->AssetVfxId() : std::string();
    // The load and the fade can both finish after the screen is gone; the Ref then gives null and
    // the callbacks do nothing.
    platform::engine::Ref<TreasureBoxResultMenu> self(this);
    ResourceLoader::GetAssetAsync<platform::assets::ObjectTemplate>(AssetType::TreasureBoxVfx, vfxId, OwnerRef(this),
        [self, vfxId](std::shared_ptr<platform::assets::ObjectTemplate const> effect) {
            auto* menu = self.Get();
            if (!menu)
                return;
            if (!effect) {
                // Without its effect the box still gives its rewards and a way back.
                platform::Log::Warning("TreasureBoxResultMenu: no box effect '" + vfxId + "'; the rewards show at once");
                menu->ShowIcons();
                return;
            }
            auto* shown = effect->Instantiate(menu->GetEngine(), menu->vfxRoot.Get());
            auto* group = menu->canvasTreasureBoxPanel.Get();
            // With no panel to fade there would be no completion to wait for, so the next step is
            // called directly.
            if (!group) {
                menu->OnBoxShown(shown);
                return;
            }
            // The effect could be destroyed during the fade. It then arrives in OnBoxShown as
            // null, which leads straight to the rewards.
            platform::engine::Ref<platform::engine::SceneObject> played(shown);
            platform::tween::UiTweens::DOFade(*group, 1.0f, BoxFadeSeconds).SetLink(*menu).OnComplete([self, played] {
                if (auto* faded = self.Get())
                    faded->OnBoxShown(played.Get());
            });
        });
}

// Fires the effect's trigger and waits for its completion before showing the icons.
void TreasureBoxResultMenu::OnBoxShown(platform::engine::SceneObject* effect)
{
    auto* animator = effect ? effect->GetComponentInChildren<platform::anim::Animator>() : nullptr;
    if (!animator) {
        // A trigger without an animator never completes: go on to the rewards.
        platform::Log::Warning("TreasureBoxResultMenu: the box effect has no animator; the rewards show at once");
        ShowIcons();
        return;
    }
    platform::engine::Ref<TreasureBoxResultMenu> self(this);
    AnimatorExtensions::SetTrigger(animator, this, PlayTrigger, 0, [self] {
        if (auto* menu = self.Get())
            menu->ShowIcons();
    });
}

// The last step of each path, with or without an effect. The back button returns only when the
// fade has finished, or at once if there is no group to fade.
void TreasureBoxResultMenu::ShowIcons()
{
    platform::engine::Ref<TreasureBoxResultMenu> self(this);
    auto showBack = [self] {
        if (auto* menu = self.Get(); menu && menu->goBackButton)
            menu->goBackButton->SetActive(true);
    };
    auto* group = canvasReceiveResultIcon.Get();
    if (!group) {
        showBack();
        return;
    }
    platform::tween::UiTweens::DOFade(*group, 1.0f, IconFadeSeconds).SetLink(*this).OnComplete(showBack);
}

// Makes an icon for each reward, then merges the rewards into the user's data. The two halves are
// independent: without an icon root the merge still happens, and without a user the icons are
// still made.
void TreasureBoxResultMenu::CreateReceiveIcons()
{
    if (!receiveInfo)
        return;
    auto const units = receiveInfo->GetUnitInfos();
    auto const equips = receiveInfo->GetEquipInfos();
    auto const skills = receiveInfo->GetSkillInfos();
    auto const items = receiveInfo->GetItemInfos();
    auto* root = goReceiveResultIconRoot.Get();
    // Skips a missing list as well as empty records inside one.
    auto add = [&](auto const& list) {
        if (!list || !root)
            return;
        for (auto const& record : *list) {
            if (!record)
                continue;
            // Laid out in rows, so no reward covers another (and its button).
            if (auto* icon = ReceiveResultIcon::CreateIcon(root, record, -1, true, false)) {
                // The size before the append is the next free cell, and it runs on across the four
                // lists: 2 units and 1 equip take cells 0, 1 and 2. An icon that could not be made
                // leaves no gap.
                IconGrid::Place(icon->Object(), receiveIcons.size(), ReceiveIconName);
                receiveIcons.emplace_back(icon);
            }
        }
    };
    // Made against the records before the merge, so they can tell what is new.
    add(units);
    add(equips);
    add(skills);
    add(items);
    auto const& user = Data::DB::User();
    if (!user)
        return;
    // Each list may be null, so each is checked before it is merged.
    if (units)
        user->UpdateUnitInfos(units);
    if (equips)
        user->UpdateEquipInfos(equips);
    if (skills)
        user->UpdateSkillInfos(skills);
    if (items)
        user->UpdateItemInfos(items);
}

// Goes back at once when no boss has spawned. Otherwise the result dialog opens first, its
// callback opens the confirm dialog, and the answer there picks the raid boss screen or the way
// back.
void TreasureBoxResultMenu::OnBackButtonTapped()
{
    MenuAudio::Tap();
    // A spawn record naming no boss is no spawn.
    if (!isSpawnRaid || !Data::SpawnRaidBossInfo::IsSpawn(spawnRaidBossInfo)) {
        // This way passes BackMenu an empty name; backMenuName is used on the cancelled route
        // below.
        if (auto* controller = MenuController::Instance())
            controller->BackMenu({}, MenuTransition::Fade);
        return;
    }
    platform::engine::Ref<TreasureBoxResultMenu> self(this);
    // The callbacks share this record, so it outlasts the menu while the dialogs are open.
    auto spawn = spawnRaidBossInfo;
    RaidSpawnResultDialog::Open(nullptr, false, {}, {}, [self, spawn](RaidSpawnResultDialog*) {
        auto name = spawn ? spawn->RaidBossName() : std::string();
        // The time left now, on the raid countdown the answer started.
        auto seconds = spawn ? spawn->RaidBossEscapeRemainSeconds() : 0;
        RaidSpawnConfirmDialog::Open(std::make_shared<RaidSpawnConfirmDialogData>(std::move(name), seconds), false, {}, {},
            [self, spawn](RaidSpawnConfirmDialog* dialog) {
                // Going to the boss needs only the record and works even if this menu is gone.
                // Going back needs the menu too, for its backMenuName.
                if (!dialog->IsCanceled() && spawn) {
                    RaidDestinations::Current().OpenRaidBossMenu(spawn->RaidBossUniqueId(), false, std::string("RaidMainMenu"));
                    return;
                }
                auto* menu = self.Get();
                if (auto* controller = MenuController::Instance(); controller && menu)
                    controller->BackMenu(menu->backMenuName, MenuTransition::Fade);
            });
    });
}

// The builder fills the references that OnLoaded and the steps after it use. If the template is
// missing they stay empty, and the back button has no handler.
void TreasureBoxResultMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<TreasureBoxResultMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        menu.canvasTreasureBoxPanel = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::TreasureBoxPanel);
        menu.vfxRoot = TemplateBinding::Find(root, Bind::VfxRoot);
        menu.canvasReceiveResultIcon = TemplateBinding::Find<platform::ui::CanvasGroup>(root, Bind::ReceiveResultIconPanel);
        menu.goReceiveResultIconRoot = TemplateBinding::Find(root, Bind::ReceiveResultIconRoot);
        menu.goBackButton = TemplateBinding::Find(root, Bind::BackButton);
        // The handler keeps a plain pointer, so the button must not outlive the menu.
        auto* self = &menu;
        TemplateBinding::OnClick(root, Bind::BackButton, [self] { self->OnBackButtonTapped(); });
    });
}

// Forwards to the overload that takes a shop record, so callers of this class need not know the
// menu's own type.
void TreasureBoxResultScreen::StartMenu(std::shared_ptr<Data::TreasureBoxData> box, std::shared_ptr<Data::ShopGetReceiveInfo> receive,
    std::shared_ptr<Data::SpawnRaidBossInfo> spawn, bool isSpawnRaid, std::string backMenuName)
{
    TreasureBoxResultMenu::StartMenu(std::move(box), std::move(receive), std::move(spawn), isSpawnRaid, std::move(backMenuName));
}

}
