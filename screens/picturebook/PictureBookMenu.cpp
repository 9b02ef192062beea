/*
 * Shows a grid of units and a grid of enemies behind two tabs, and opens a detail screen from a
 * tapped icon. RegisterScene builds the menu from its template and binds its parts; StartMenu
 * opens it on the chosen tab. OnLoaded, OnPrepare and the tab buttons all go through
 * ShowCardIconList, which switches the tabs and builds the shown grid if that is still to be done.
 * The enemy grid also needs m_isPrepared, which OnPrepare sets after the wait for the defeat
 * counts.
 */
#include "screens/picturebook/PictureBookMenu.h"

#include "data/DB.h"
#include "data/master/EnemyData.h"
#include "data/master/UnitData.h"
#include "data/player/PlayerAPI.h"
#include "data/player/UnitInfo.h"
#include "data/player/User.h"
#include "foundation/ComponentExtensions.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/picturebook/PictureBookCharacterIcon.h"
#include "ui/MenuAudio.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Brenmar::Menu {

namespace {

using platform::assets::TemplateBinding;

}

void PictureBookMenu::StartMenu(bool isShowUnitList, MenuTransition transition, LoadedCallback onLoaded)
{
    // The tab choice is written to the created menu before the caller's own callback runs, so that
    // callback already sees it.
    MenuBase::StartMenu(MenuInfo(), transition, [isShowUnitList, onLoaded = std::move(onLoaded)](MenuBase* menu) {
        if (auto* self = dynamic_cast<PictureBookMenu*>(menu))
            self->isShowUnitList = isShowUnitList;
        if (onLoaded)
            onLoaded(menu);
    });
}

std::vector<std::shared_ptr<Data::UnitData>> PictureBookMenu::BookUnits()
{
    std::vector<std::shared_ptr<Data::UnitData>> units;
    for (auto const& unit : Data::DB::UnitDatas()) {
        if (unit && unit->IsPicturebooks())
            units.push_back(unit);
    }
    // Highest rarity first, then highest id. Units 1, 2, 3 and 5 with rarities 1, 4, 4 and 2 come
    // out as 3, 2, 5, 1.
    std::stable_sort(units.begin(), units.end(), [](auto const& a, auto const& b) {
        if (a->rarity != b->rarity)
            return a->rarity > b->rarity;
        return a->UnitId() > b->UnitId();
    });
    return units;
}

std::vector<std::shared_ptr<Data::EnemyData>> PictureBookMenu::BookEnemies()
{
    std::vector<std::shared_ptr<Data::EnemyData>> enemies;
    for (auto const& enemy : Data::DB::EnemyDatas()) {
        if (enemy && enemy->IsPicturebooks())
            enemies.push_back(enemy);
    }
    // The stable sort keeps enemies with an equal `sort` in the order of the master table.
    std::stable_sort(enemies.begin(), enemies.end(), [](auto const& a, auto const& b) { return a->sort < b->sort; });
    return enemies;
}

// While m_isPrepared is false, opening on the enemy tab only switches the tabs here;
// BuildEnemyList returns at once and the call at the end of OnPrepare builds the grid.
void PictureBookMenu::OnLoaded() { ShowCardIconList(); }

platform::engine::Routine PictureBookMenu::OnPrepare()
{
    // Once per opening: coming back from a detail screen asks nothing.
    if (!m_isSlayListRequested) {
        // Set before the request goes out, so a later run of this routine neither asks again nor
        // waits.
        m_isSlayListRequested = true;
        // Shared with the answer, which may come after this routine was cancelled with the screen.
        auto answered = std::make_shared<bool>(false);
        platform::engine::Ref<PictureBookMenu> self(this);
        Data::PlayerAPI::RequestEnemySlayList(
            [self, answered](Net::PLResponse<Net::EnemySlayListResponse> const& response) {
                *answered = true;
                if (auto* menu = self.Get())
                    menu->slayListResponse = response.Data();
            },
            // The standard error dialog reports it; the enemies stay grey this visit.
            [answered](Net::PLResponse<Net::EnemySlayListResponse> const&) {
                *answered = true;
                return false;
            });
        // The routine's own `answered` stays in the coroutine frame during the wait and keeps the
        // bool behind this pointer alive.
        auto const* done = answered.get();
        co_await platform::engine::WaitUntil([done] { return *done; });
        if (!slayListResponse)
            platform::Log::Warning("PictureBookMenu: no defeat counts; every enemy shows grey");
    }
    // Set after a failed request too, so the enemy grid is still built, all grey. It has to
    // precede ShowCardIconList, or BuildEnemyList would turn the call away.
    m_isPrepared = true;
    // Opened on the enemy grid, it could not be built before the counts came.
    ShowCardIconList();
}

void PictureBookMenu::OnShowCardIconListButtonTapped(bool showUnits)
{
    MenuAudio::Tap();
    isShowUnitList = showUnits;
    ShowCardIconList();
}

void PictureBookMenu::ShowCardIconList()
{
    Brenmar::ComponentExtensions::UpdateActive(scrollUnitList.Get(), isShowUnitList);
    Brenmar::ComponentExtensions::UpdateActive(scrollEnemyList.Get(), !isShowUnitList);
    // The shown tab's button is disabled, so only the other tab can be chosen.
    if (auto* button = buttonShowUnitList.Get())
        button->SetInteractable(!isShowUnitList);
    if (auto* button = buttonShowEnemyList.Get())
        button->SetInteractable(isShowUnitList);
    if (isShowUnitList)
        BuildUnitList();
    else
        BuildEnemyList();
    // The shown tab is drawn above the other.
    if (auto* button = (isShowUnitList ? buttonShowUnitList : buttonShowEnemyList).Get()) {
        // The parent has at least this button as a child, so the size minus 1 cannot wrap below
        // zero.
        auto& object = button->Object();
        if (auto* parent = object.Parent())
            object.SetSiblingIndex(parent->Children().size() - 1);
    }
}

PictureBookCharacterIcon* PictureBookMenu::AddIcon(platform::engine::SceneObject* content, std::size_t index, std::int32_t id)
{
    auto* icon = PictureBookCharacterIcon::Create(GetEngine(), content);
    if (!icon)
        return nullptr;
    icon->Object().SetName("Icon_" + std::to_string(id));
    if (auto* rect = icon->Object().GetComponent<platform::ui::RectTransform>()) {
        // At least one column: a setting of 0 would divide by zero below, and a negative one would
        // become a huge unsigned number.
        auto const columns = static_cast<std::size_t>(std::max(1, grid.columns));
        auto const column = static_cast<float>(index % columns);
        auto const row = static_cast<float>(index / columns);
        auto const step = grid.cellSize + grid.spacing;
        // Anchors and pivot sit at the top left corner, so the position is the offset of the
        // icon's own top left corner from the content's, with rows going down as negative y.
        rect->SetAnchorMin({ 0.0f, 1.0f });
        rect->SetAnchorMax({ 0.0f, 1.0f });
        rect->SetPivot({ 0.0f, 1.0f });
        rect->SetSizeDelta({ grid.cellSize, grid.cellSize });
        // With 5 columns, cells of 200 and spacing of 10 the step is 210. Index 7 falls in column
        // 2, row 1, which gives x = 10 + 2 * 210 = 430 and y = -(10 + 210) = -220.
        rect->SetAnchoredPosition({ grid.spacing + column * step, -(grid.spacing + row * step) });
    }
    return icon;
}

void PictureBookMenu::BuildUnitList()
{
    if (m_isUnitListBuilt)
        return;
    // Set before the loop, so the grid is not filled a second time even if some icons could not be
    // made.
    m_isUnitListBuilt = true;
    auto* content = unitListContent.Get();
    auto const& user = Data::DB::User();
    std::size_t index = 0;
    for (auto const& unit : BookUnits()) {
        // Stays null without a user or without a record of this unit; both cases show the unit
        // grey.
        auto owned = user ? user->GetUnitInfo(*unit) : nullptr;
        // The index advances even when no icon is made, so the following units keep their cells.
        auto* icon = AddIcon(content, index++, unit->UnitId());
        if (!icon)
            continue;
        auto const gray = owned == nullptr;
        // The captured shared pointers keep the unit and the record alive as long as the callback.
        // An owned unit opens the player's record; for any other, each tap makes a new record from
        // the master data.
        icon->Setup(*unit, gray, [unit, owned] {
            auto record = owned;
            if (!record) {
                record = std::make_shared<Data::UnitInfo>();
                record->CreateTemplate(unit);
            }
            MenuDestinations::Current().OpenUnitInfoMenu(std::move(record));
        });
        cardUnitIcons.emplace_back(icon);
    }
}

// Tells "no entry" apart from a number: an entry with a count of 0 still returns 0, and its enemy
// is shown in colour. The first matching entry wins.
std::optional<std::int32_t> PictureBookMenu::SlayCount(std::int32_t enemyId) const
{
    if (!slayListResponse)
        return std::nullopt;
    for (auto const& entry : slayListResponse->EnemySlayInfos()) {
        if (entry.EnemyId() == enemyId)
            return entry.Count();
    }
    return std::nullopt;
}

void PictureBookMenu::BuildEnemyList()
{
    // Its colours come from the counts: built once the preparation ended.
    if (m_isEnemyListBuilt || !m_isPrepared)
        return;
    // The grid is not rebuilt later, so its colours stay as the counts are at this moment.
    m_isEnemyListBuilt = true;
    auto* content = enemyListContent.Get();
    std::size_t index = 0;
    for (auto const& enemy : BookEnemies()) {
        auto const count = SlayCount(enemy->enemy_id);
        auto* icon = AddIcon(content, index++, enemy->enemy_id);
        if (!icon)
            continue;
        std::function<void()> tapped;
        // Presence of an entry decides both colour and tap. With an entry of 34 for enemy 4001,
        // its icon is in colour and opens the detail screen with 34; an enemy without an entry is
        // grey and gets an empty callback.
        if (count) {
            tapped = [enemy, count = *count] { MenuDestinations::Current().OpenEnemyInfoMenu(enemy, count); };
        }
        icon->Setup(*enemy, !count, std::move(tapped));
        cardEnemyIcons.emplace_back(icon);
    }
}

void PictureBookMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<PictureBookMenu>(e, parts);
        auto description = PartTemplate::Find(e, TemplatePath);
        auto* root = description ? description->Instantiate(e, parts.contents) : nullptr;
        // Without the template the menu still exists, but its grid settings stay at their defaults
        // and no part or tab button is bound.
        if (!root)
            return;
        auto const& settings = PartTemplate::Settings(*description, "grid");
        using platform::assets::TemplateFields;
        // The GridLayout values are handed in as defaults. The settings must be in place before
        // the first AddIcon, since icons are positioned once, when they are made.
        menu.grid.columns = TemplateFields::Int(settings, "columns", menu.grid.columns);
        menu.grid.cellSize = TemplateFields::Float(settings, "cellSize", menu.grid.cellSize);
        menu.grid.spacing = TemplateFields::Float(settings, "spacing", menu.grid.spacing);
        menu.scrollUnitList = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollUnitList);
        menu.scrollEnemyList = TemplateBinding::Find<platform::ui::ScrollRect>(root, Bind::ScrollEnemyList);
        menu.unitListContent = TemplateBinding::Find(root, Bind::UnitListContent);
        menu.enemyListContent = TemplateBinding::Find(root, Bind::EnemyListContent);
        menu.buttonShowUnitList = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonShowUnitList);
        menu.buttonShowEnemyList = TemplateBinding::Find<platform::ui::Button>(root, Bind::ButtonShowEnemyList);
        auto* self = &menu;
        TemplateBinding::OnClick(root, Bind::ButtonShowUnitList, [self] { self->OnShowCardIconListButtonTapped(true); });
        TemplateBinding::OnClick(root, Bind::ButtonShowEnemyList, [self] { self->OnShowCardIconListButtonTapped(false); });
    });
}

}
