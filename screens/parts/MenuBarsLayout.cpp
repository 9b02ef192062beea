#include "screens/parts/MenuBarsLayout.h"

#include "data/HeaderRefresh.h"
#include "platform/anim/Animator.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/parts/MenuFooter.h"
#include "screens/parts/MenuHeader.h"
#include "screens/parts/MenuHeaderStamina.h"
#include "screens/parts/PartTemplate.h"
#include "ui/MenuHeaderFooter.h"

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

using platform::assets::TemplateBinding;

// A bar laid out by the package's template; null when it cannot be built.
SceneObject* Bar(Engine& engine, char const* name, SceneObject& parent)
{
    return PartTemplate::Instantiate(engine, std::string("Menu/Bars/") + name, &parent);
}

template<typename TOwner>
void OnTap(SceneObject* root, char const* path, TOwner* owner, void (TOwner::*tapped)(std::string_view), char const* label)
{
    if (auto* button = TemplateBinding::Find<platform::ui::Button>(root, path))
        button->onClick.AddPersistentListener([owner, tapped, label] { (owner->*tapped)(label); });
}

MenuHeader* BuildHeader(Engine& engine, SceneObject& parent)
{
    auto* root = Bar(engine, "MenuHeader", parent);
    if (!root)
        return nullptr;
    auto& header = root->AddComponent<MenuHeader>();
    header.imageIconRank = TemplateBinding::Find<platform::ui::Image>(root, "ButtonRank");
    header.imageIconFavorite = TemplateBinding::Find<platform::ui::Image>(root, "ButtonFavoriteIcon");
    header.textLevel = TemplateBinding::Find<platform::ui::Text>(root, "TextLevel");
    header.sliderLevelGauge = TemplateBinding::Find<platform::ui::Slider>(root, "SliderLevelGauge");
    header.textExp = TemplateBinding::Find<platform::ui::Text>(root, "TextExp");
    header.textGemCount = TemplateBinding::Find<platform::ui::Text>(root, "TextGemCount");
    if (auto* stamina = TemplateBinding::Find(root, "Stamina")) {
        auto& staminaPart = stamina->AddComponent<MenuHeaderStamina>();
        staminaPart.sliderGauge = TemplateBinding::Find<platform::ui::Slider>(stamina, "SliderStamina");
        staminaPart.textStaminaCount = TemplateBinding::Find<platform::ui::Text>(stamina, "TextStaminaCount");
        staminaPart.textStaminaTime = TemplateBinding::Find<platform::ui::Text>(stamina, "TextStaminaTime");
        header.menuHeaderStamina = &staminaPart;
    }
    struct Tap {
        char const* path;
        char const* label;
    };
    for (auto const& tap : { Tap { "ButtonRank", "Rank" }, Tap { "ButtonFavoriteIcon", "FavoriteIcon" }, Tap { "Stamina/ButtonStamina", "Stamina" },
             Tap { "ButtonGem", "Gem" }, Tap { "ButtonOther", "Other" } })
        OnTap(root, tap.path, &header, &MenuHeader::OnMenuButtonTapped, tap.label);
    return &header;
}

// A badge's animator, on its object of the template.
platform::anim::Animator* Badge(SceneObject* root, char const* path)
{
    auto* object = TemplateBinding::Find(root, path);
    return object ? &object->AddComponent<platform::anim::Animator>() : nullptr;
}

MenuFooter* BuildFooter(Engine& engine, SceneObject& parent)
{
    auto* root = Bar(engine, "MenuFooter", parent);
    if (!root)
        return nullptr;
    auto& footer = root->AddComponent<MenuFooter>();
    struct Tab {
        char const* button;
        char const* label;
        char const* mark;
        platform::engine::Ref<SceneObject>* field;
    };
    std::array<Tab, 5> const tabs { {
        { "ButtonHome", "Home", "ButtonHome/HomeSelect", &footer.buttonHomeSelect },
        { "ButtonEditParty", "EditParty", "ButtonEditParty/EditPartySelect", &footer.buttonEditPartySelect },
        { "ButtonEditWardane", "EditWardane", "ButtonEditWardane/EditWardaneSelect", &footer.buttonEditWardaneSelect },
        { "ButtonShop", "Shop", "ButtonShop/ShopSelect", &footer.buttonShopSelect },
        { "ButtonTreasureBox", "TreasureBox", "ButtonTreasureBox/TreasureBoxSelect", &footer.buttonTreasureBoxSelect },
    } };
    for (auto const& tab : tabs) {
        OnTap(root, tab.button, &footer, &MenuFooter::OnFooterButtonTapped, tab.label);
        *tab.field = TemplateBinding::Find(root, tab.mark);
    }
    footer.animCanOpenBox = Badge(root, "ButtonTreasureBox/BadgeCanOpenBox");
    footer.animAllBoxLocked = Badge(root, "ButtonTreasureBox/BadgeAllBoxLocked");
    footer.objOpenBoxTime = TemplateBinding::Find(root, "ButtonTreasureBox/OpenBoxTime");
    footer.textOpenBoxTime = TemplateBinding::Find<platform::ui::Text>(root, "ButtonTreasureBox/OpenBoxTime/TextOpenBoxTime");
    footer.animHasFreeItem = Badge(root, "ButtonShop/BadgeFreeItem");
    return &footer;
}

}

MenuBarsLayout::Bars MenuBarsLayout::Build(Engine& engine, SceneObject& parent)
{
    // As one build, so each bar's creation steps see every part bound.
    auto& lifecycle = engine.Lifecycle();
    lifecycle.BeginBuild();
    Bars bars { BuildHeader(engine, parent), BuildFooter(engine, parent) };
    lifecycle.EndBuild();
    return bars;
}

void MenuBarsLayout::Install(Engine& engine)
{
    auto& services = engine.Services();
    services.Emplace<MenuHeaderFooter, ShownBars>();
    services.Emplace<Data::HeaderRefresh, HeaderRedraws>();
}

}
