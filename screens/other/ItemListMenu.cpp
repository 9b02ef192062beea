/*
 * Fills a scrolling grid with the player's items. The scene builder binds the icon root from a
 * copy of the template, and OnLoaded later turns the user's items into icons under that root.
 * ListedItems does the choosing and sorting without touching the scene; IconGrid does the placing
 * and sizing.
 */
#include "screens/other/ItemListMenu.h"

#include "data/DB.h"
#include "data/master/ItemData.h"
#include "data/player/ItemInfo.h"
#include "data/player/User.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "screens/other/IconGrid.h"
#include "screens/parts/CardItemIcon.h"
#include "ui/MenuLayout.h"
#include "ui/PartTemplate.h"

#include <algorithm>

namespace Brenmar::Menu {

void ItemListMenu::StartMenu(MenuTransition transition, LoadedCallback onLoaded)
{
    MenuBase::StartMenu(MenuInfo(), transition, std::move(onLoaded));
}

void ItemListMenu::StartMenu(LoadedCallback onLoaded) { StartMenu(MenuTransition::Fade, std::move(onLoaded)); }

std::vector<std::shared_ptr<Data::ItemInfo>> ItemListMenu::ListedItems(std::vector<std::shared_ptr<Data::ItemInfo>> const& items)
{
    std::vector<std::shared_ptr<Data::ItemInfo>> listed;
    for (auto const& item : items) {
        if (!item)
            continue;
        auto const& master = item->ItemData();
        if (!master) {
            platform::Log::Warning("ItemListMenu: item " + std::to_string(item->ItemId()) + " has no master record; left out");
            continue;
        }
        // Costumes go before the count is looked at, so a costume with no count left causes no
        // warning.
        if (master->ItemType() == Data::ItemTypes::Costume)
            continue;
        if (item->Count() <= 0) {
            platform::Log::Warning("ItemListMenu: item " + std::to_string(item->ItemId()) + " has a count of " + std::to_string(item->Count())
                + "; left out");
            continue;
        }
        listed.push_back(item);
    }
    // The sort is stable, so entries that share an item id keep the order they had in the player's
    // list.
    std::stable_sort(listed.begin(), listed.end(), [](auto const& a, auto const& b) { return a->ItemId() < b->ItemId(); });
    return listed;
}

void ItemListMenu::OnLoaded()
{
    auto* root = goIconRoot.Get();
    if (!root)
        return;
    for (auto* child : root->Children())
        GetEngine().Destroy(*child);
    auto const& user = Data::DB::User();
    auto items = user ? ListedItems(user->ItemInfoList) : std::vector<std::shared_ptr<Data::ItemInfo>> {};
    std::size_t index = 0;
    for (auto const& item : items) {
        // The index moves on only when an icon was made, so a failed one leaves no hole in the
        // grid.
        if (auto* icon = CardItemIcon::CreateIcon(root, item, false, {}, {}, true))
            IconGrid::Place(icon->Object(), index++, IconName);
    }
    // Sized by the icons made, not the items listed: five icons need (5 + 3) / 4 = 2 rows, 480
    // units high.
    IconGrid::Fit(*root, index);
}

void ItemListMenu::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        MenuLayout::Parts parts;
        auto& menu = MenuLayout::Build<ItemListMenu>(e, parts);
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parts.contents);
        if (!root)
            return;
        menu.goIconRoot = platform::assets::TemplateBinding::Find(root, Bind::IconRoot);
    });
}

}
