#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "ui/MenuBase.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Data {
class ItemInfo;
}

namespace Brenmar::Menu {

// The items the player owns, costumes left out (the costume chooser shows
// those), as full icons with their counts; a long press shows the detail.
class ItemListMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "ItemListMenu";
    static constexpr char const* TemplatePath = "Menu/ItemListMenu";
    static constexpr char const* Title = "アイテム一覧";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ScrollItems = "ScrollItems";
        static constexpr std::string_view IconRoot = "ScrollItems/IconRoot";
        static constexpr std::array All { ScrollItems, IconRoot };
    };
    static constexpr char const* IconName = "CardItemIcon";

    static Brenmar::Menu::MenuInfo<ItemListMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<ItemListMenu>(false); }
    static void StartMenu(MenuTransition transition, LoadedCallback onLoaded = {});
    static void StartMenu(LoadedCallback onLoaded);
    static void RegisterScene(platform::engine::Engine& engine);

    // What the list shows of `items`: no costumes, nothing without a master
    // record or with no count left, by item id.
    static std::vector<std::shared_ptr<Data::ItemInfo>> ListedItems(std::vector<std::shared_ptr<Data::ItemInfo>> const& items);

    platform::engine::Ref<platform::engine::SceneObject> goIconRoot;

    void OnLoaded() override;
    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return Title; }
};

}
