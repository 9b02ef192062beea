#include "screens/parts/MenuBarsLayout.h"

#include "data/HeaderRefresh.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/MenuFooter.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/MenuHeaderStamina.h"
#include "ui/MenuHeaderFooter.h"
#include "ui/UiBuilder.h"

#include <array>
#include <string>

namespace Brenmar::Menu {

using platform::engine::Engine;
using platform::engine::SceneObject;

namespace {

// The framework's show order reaches the real bars through this.
class ShownBars final : public MenuHeaderFooter {
public:
    void ShowHeader() override { MenuHeader::Show(); }
    void HideHeader() override { MenuHeader::Hide(); }
    void ShowFooter() override { MenuFooter::Show(); }
    void HideFooter() override { MenuFooter::Hide(); }
};

// The player records' redraws reach the real header through this.
class HeaderRedraws final : public Data::HeaderRefresh {
public:
    void UpdateGemCount() override { MenuHeader::UpdateGemCount(); }
    void UpdateUIHeader() override { MenuHeader::UpdateUIHeader(); }
    void OpenEnhanceLevelCapDialog(bool isRankup, std::function<void()> onClosed) override
    {
        MenuHeader::OpenEnhanceLevelCapDialog(isRankup, std::move(onClosed));
    }
};

// A bar with its own canvas and group, hidden until a screen shows it.
SceneObject& Bar(Engine& engine, char const* name, SceneObject& parent, platform::engine::Vector2 size, platform::engine::Vector2 offset)
{
    auto& object = UiBuilder::Centered(engine, name, &parent, size, offset).Object();
    object.AddComponent<platform::ui::Canvas>().SetEnabled(false);
    object.AddComponent<platform::ui::CanvasGroup>().SetAlpha(0.0f);
    return object;
}

platform::ui::Image* ImageOf(platform::ui::Button& button)
{
    return button.Object().GetComponent<platform::ui::Image>();
}

platform::ui::Slider& AddSlider(Engine& engine, char const* name, SceneObject* parent, platform::engine::Vector2 size, platform::engine::Vector2 offset)
{
    auto& slider = UiBuilder::Centered(engine, name, parent, size, offset).Object().AddComponent<platform::ui::Slider>();
    // The gauges only show values; a finger must not move them.
    slider.SetInteractable(false);
    return slider;
}

MenuHeader& BuildHeader(Engine& engine, SceneObject& parent)
{
    auto& root = Bar(engine, "MenuHeader", parent, { 1080.0f, 160.0f }, { 0.0f, 880.0f });
    auto& header = root.AddComponent<MenuHeader>();
    auto* self = &header;
    auto button = [&](char const* name, char const* label, platform::engine::Vector2 size, platform::engine::Vector2 offset) -> platform::ui::Button& {
        return UiBuilder::AddButton(engine, name, &root, size, offset, [self, label] { self->OnMenuButtonTapped(label); });
    };
    header.imageIconRank = ImageOf(button("ButtonRank", "Rank", { 140.0f, 140.0f }, { -460.0f, 0.0f }));
    header.imageIconFavorite = ImageOf(button("ButtonFavoriteIcon", "FavoriteIcon", { 140.0f, 140.0f }, { -310.0f, 0.0f }));
    header.textLevel = &UiBuilder::AddText(engine, "TextLevel", &root, { 100.0f, 60.0f }, { -180.0f, 30.0f });
    header.sliderLevelGauge = &AddSlider(engine, "SliderLevelGauge", &root, { 220.0f, 20.0f }, { -120.0f, -10.0f });
    header.textExp = &UiBuilder::AddText(engine, "TextExp", &root, { 240.0f, 40.0f }, { -120.0f, -50.0f });

    auto& stamina = UiBuilder::Centered(engine, "Stamina", &root, { 260.0f, 140.0f }, { 130.0f, 0.0f }).Object();
    auto& staminaPart = stamina.AddComponent<MenuHeaderStamina>();
    UiBuilder::AddButton(engine, "ButtonStamina", &stamina, { 260.0f, 140.0f }, {}, [self] { self->OnMenuButtonTapped("Stamina"); });
    staminaPart.sliderGauge = &AddSlider(engine, "SliderStamina", &stamina, { 220.0f, 20.0f }, { 0.0f, -40.0f });
    staminaPart.textStaminaCount = &UiBuilder::AddText(engine, "TextStaminaCount", &stamina, { 240.0f, 60.0f }, { 0.0f, 20.0f });
    staminaPart.textStaminaTime = &UiBuilder::AddText(engine, "TextStaminaTime", &stamina, { 240.0f, 60.0f }, { 0.0f, 20.0f });
    header.menuHeaderStamina = &staminaPart;

    button("ButtonGem", "Gem", { 200.0f, 100.0f }, { 360.0f, 0.0f });
    header.textGemCount = &UiBuilder::AddText(engine, "TextGemCount", &root, { 160.0f, 50.0f }, { 360.0f, -60.0f });
    button("ButtonOther", "Other", { 80.0f, 100.0f }, { 500.0f, 0.0f });
    return header;
}

MenuFooter& BuildFooter(Engine& engine, SceneObject& parent)
{
    auto& root = Bar(engine, "MenuFooter", parent, { 1080.0f, 200.0f }, { 0.0f, -860.0f });
    auto& footer = root.AddComponent<MenuFooter>();
    auto* self = &footer;
    struct Tab {
        char const* name;
        char const* label;
        platform::engine::Ref<SceneObject>* mark;
    };
    std::array<Tab, 5> const tabs { {
        { "ButtonHome", "Home", &footer.buttonHomeSelect },
        { "ButtonEditParty", "EditParty", &footer.buttonEditPartySelect },
        { "ButtonEditWardane", "EditWardane", &footer.buttonEditWardaneSelect },
        { "ButtonShop", "Shop", &footer.buttonShopSelect },
        { "ButtonTreasureBox", "TreasureBox", &footer.buttonTreasureBoxSelect },
    } };
    std::array<SceneObject*, 5> buttons {};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto const& tab = tabs[i];
        float const x = -432.0f + 216.0f * static_cast<float>(i);
        auto& button = UiBuilder::AddButton(engine, tab.name, &root, { 200.0f, 180.0f }, { x, 0.0f },
            [self, label = tab.label] { self->OnFooterButtonTapped(label); });
        buttons[i] = &button.Object();
        auto& mark = UiBuilder::Centered(engine, std::string(tab.label) + "Select", &button.Object(), { 200.0f, 20.0f }, { 0.0f, -80.0f }).Object();
        mark.SetActive(false);
        *tab.mark = &mark;
    }
    auto badge = [&](char const* name, SceneObject* on) -> platform::anim::Animator& {
        auto& object = UiBuilder::Centered(engine, name, on, { 60.0f, 60.0f }, { 70.0f, 70.0f }).Object();
        object.SetActive(false);
        return object.AddComponent<platform::anim::Animator>();
    };
    auto* box = buttons[4];
    footer.animCanOpenBox = &badge("BadgeCanOpenBox", box);
    footer.animAllBoxLocked = &badge("BadgeAllBoxLocked", box);
    auto& time = UiBuilder::Centered(engine, "OpenBoxTime", box, { 200.0f, 40.0f }, { 0.0f, 70.0f }).Object();
    time.SetActive(false);
    footer.objOpenBoxTime = &time;
    footer.textOpenBoxTime = &UiBuilder::AddText(engine, "TextOpenBoxTime", &time, { 200.0f, 40.0f }, {});
    footer.animHasFreeItem = &badge("BadgeFreeItem", buttons[3]);
    return footer;
}

}

MenuBarsLayout::Bars MenuBarsLayout::Build(Engine& engine, SceneObject& parent)
{
    auto& header = BuildHeader(engine, parent);
    auto& footer = BuildFooter(engine, parent);
    return { &header, &footer };
}

void MenuBarsLayout::Install(Engine& engine)
{
    auto& services = engine.Services();
    services.Emplace<MenuHeaderFooter, ShownBars>();
    services.Emplace<Data::HeaderRefresh, HeaderRedraws>();
}

}
