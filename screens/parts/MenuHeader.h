#pragma once

#include "foundation/inhouse/SingletonSceneBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"
#include "screens/parts/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brenmar::Menu {

// The bar at the top of the menus, in the first scene: level and experience
// gauge, rank plate, favourite icon, gems and stamina; its buttons open the
// other-menu screen, the shop, the stamina recovery, the icon chooser and
// the hero rank dialog. Its values change only through the static refreshes.
class MenuHeader : public Pellorin::SingletonSceneBehaviour<MenuHeader> {
public:
    static constexpr char const* StaminaMaxMessage = "スタミナが最大です";

    platform::engine::Ref<platform::ui::Image> imageIconRank;
    platform::engine::Ref<platform::ui::Image> imageIconFavorite;
    platform::engine::Ref<platform::ui::Slider> sliderLevelGauge;
    platform::engine::Ref<platform::ui::Text> textLevel;
    platform::engine::Ref<platform::ui::Text> textExp;
    platform::engine::Ref<platform::ui::Text> textGemCount;
    platform::engine::Ref<MenuHeaderStamina> menuHeaderStamina;
    platform::engine::Ref<platform::ui::Canvas> canvas;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;

    static void Show();
    static void Hide();
    static void UpdateUIHeader();
    static void UpdateLevelInfo();
    static void UpdateFavoriteIcon(std::shared_ptr<platform::ui::Sprite const> sprite);
    static void UpdateFavoriteIcon();
    static void UpdateRankPlateIcon(std::shared_ptr<platform::ui::Sprite const> sprite);
    static void UpdateGemCount();
    static void OpenEnhanceLevelCapDialog(bool isRankup = false, std::function<void()> onClosed = {});
    void OnMenuButtonTapped(std::string_view label);

    static std::string ExpText(std::int32_t needExp);
    static std::string RankPlateId(std::int32_t rank);

    bool IsShown() const;

protected:
    void OnCreate() override;
};

}
