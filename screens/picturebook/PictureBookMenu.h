#pragma once

#include "data/Forward.h"
#include "net/EnemySlayListResponse.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "ui/MenuBase.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class PictureBookCharacterIcon;

// The collection: a grid of every unit and one of every enemy that the
// master data marks for the book, grey where never owned or never defeated.
// Each grid is built once, the first time it is shown; the defeat counts are
// asked once per opening, and the enemy grid waits for their answer.
class PictureBookMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "PictureBookMenu";
    static constexpr char const* TemplatePath = "Menu/PictureBookMenu";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view ScrollUnitList = "ScrollUnitList";
        static constexpr std::string_view UnitListContent = "ScrollUnitList/Viewport/Content";
        static constexpr std::string_view ScrollEnemyList = "ScrollEnemyList";
        static constexpr std::string_view EnemyListContent = "ScrollEnemyList/Viewport/Content";
        static constexpr std::string_view ButtonShowUnitList = "Tabs/ButtonShowUnitList";
        static constexpr std::string_view ButtonShowEnemyList = "Tabs/ButtonShowEnemyList";
        static constexpr std::array All { ScrollUnitList, UnitListContent, ScrollEnemyList, EnemyListContent, ButtonShowUnitList,
            ButtonShowEnemyList };
    };
    // How the grids place their icons (the template's "grid" settings).
    struct GridLayout {
        int columns { 5 };
        float cellSize { 200.0f };
        float spacing { 10.0f };
    };

    static Brenmar::Menu::MenuInfo<PictureBookMenu> MenuInfo() { return Brenmar::Menu::MenuInfo<PictureBookMenu>(false); }
    static void StartMenu(bool isShowUnitList, MenuTransition transition = MenuTransition::Fade, LoadedCallback onLoaded = {});
    static void RegisterScene(platform::engine::Engine& engine);
    // The book's units, rarity then id descending; its enemies by `sort`.
    static std::vector<std::shared_ptr<Data::UnitData>> BookUnits();
    static std::vector<std::shared_ptr<Data::EnemyData>> BookEnemies();

    platform::engine::Ref<platform::ui::ScrollRect> scrollUnitList;
    platform::engine::Ref<platform::ui::ScrollRect> scrollEnemyList;
    platform::engine::Ref<platform::engine::SceneObject> unitListContent;
    platform::engine::Ref<platform::engine::SceneObject> enemyListContent;
    platform::engine::Ref<platform::ui::Button> buttonShowUnitList;
    platform::engine::Ref<platform::ui::Button> buttonShowEnemyList;
    GridLayout grid;
    bool isShowUnitList { true };
    std::vector<platform::engine::Ref<PictureBookCharacterIcon>> cardUnitIcons;
    std::vector<platform::engine::Ref<PictureBookCharacterIcon>> cardEnemyIcons;
    // None until the counts arrived.
    std::shared_ptr<Net::EnemySlayListResponse> slayListResponse;

    void OnLoaded() override;
    platform::engine::Routine OnPrepare() override;
    bool HasMenuFooter() const override { return false; }
    std::string ScreenName() const override { return "図鑑"; }

    void OnShowCardIconListButtonTapped(bool showUnits);
    void ShowCardIconList();
    bool IsUnitListBuilt() const { return m_isUnitListBuilt; }
    bool IsEnemyListBuilt() const { return m_isEnemyListBuilt; }
    // The preparation ended: the counts arrived or their request failed.
    bool IsPrepared() const { return m_isPrepared; }

private:
    void BuildUnitList();
    void BuildEnemyList();
    PictureBookCharacterIcon* AddIcon(platform::engine::SceneObject* content, std::size_t index, std::int32_t id);
    std::optional<std::int32_t> SlayCount(std::int32_t enemyId) const;

    bool m_isUnitListBuilt { false };
    bool m_isEnemyListBuilt { false };
    bool m_isSlayListRequested { false };
    bool m_isPrepared { false };
};

}
