/*
 * Builds the header and footer from their templates, binds the named parts to component fields,
 * and connects button taps to the owning component's handler. Each builder adds the bar component
 * to the template's root and then looks up the parts, all inside one lifecycle build. Installing
 * is separate: it registers two adapters that pass framework and player-record calls to the bars'
 * static functions, so the adapters hold no bar pointer themselves.
 */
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
#include "ui/MenuHeaderFooter.h"
#include "ui/PartTemplate.h"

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

// The handler keeps the raw owner and label pointers for as long as the button can be tapped. That
// holds here because the owner sits on the root above the button and the labels are string
// literals; a label from a temporary string would dangle.
template<typename TOwner>
void OnTap(SceneObject* root, std::string_view path, TOwner* owner, void (TOwner::*tapped)(std::string_view), char const* label)
{
    TemplateBinding::OnClick(root, path, [owner, tapped, label] { (owner->*tapped)(label); });
}

MenuHeader* BuildHeader(Engine& engine, SceneObject& parent)
{
    using Bind = MenuBarsLayout::HeaderBind;
    auto* root = PartTemplate::Instantiate(engine, MenuBarsLayout::HeaderPath, &parent);
    if (!root)
        return nullptr;
    auto& header = root->AddComponent<MenuHeader>();
    header.imageIconRank = TemplateBinding::Find<platform::ui::Image>(root, Bind::ButtonRank);
    header.imageIconFavorite = TemplateBinding::Find<platform::ui::Image>(root, Bind::ButtonFavoriteIcon);
    header.textLevel = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextLevel);
    header.sliderLevelGauge = TemplateBinding::Find<platform::ui::Slider>(root, Bind::SliderLevelGauge);
    header.textExp = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextExp);
    header.textGemCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextGemCount);
    // The gauge and both texts are looked up from the header's root, since their bound paths
    // already begin with "Stamina/". Without a stamina object the whole block is skipped and the
    // header's stamina reference is left unset.
    if (auto* stamina = TemplateBinding::Find(root, Bind::Stamina)) {
        auto& staminaPart = stamina->AddComponent<MenuHeaderStamina>();
        staminaPart.sliderGauge = TemplateBinding::Find<platform::ui::Slider>(root, Bind::SliderStamina);
        staminaPart.textStaminaCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextStaminaCount);
        staminaPart.textStaminaTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextStaminaTime);
        header.menuHeaderStamina = &staminaPart;
    }
    struct Tap {
        std::string_view path;
        char const* label;
    };
    // The label is all the handler learns about which button was tapped, so it must differ for
    // each row.
    for (auto const& tap : { Tap { Bind::ButtonRank, "Rank" }, Tap { Bind::ButtonFavoriteIcon, "FavoriteIcon" }, Tap { Bind::ButtonStamina, "Stamina" },
             Tap { Bind::ButtonGem, "Gem" }, Tap { Bind::ButtonOther, "Other" } })
        OnTap(root, tap.path, &header, &MenuHeader::OnMenuButtonTapped, tap.label);
    return &header;
}

// A badge's animator, on its object of the template.
platform::anim::Animator* Badge(SceneObject* root, std::string_view path)
{
    // The animator component is added here rather than looked up. A missing object gives null,
    // which the footer's SetActive helper skips.
    auto* object = TemplateBinding::Find(root, path);
    return object ? &object->AddComponent<platform::anim::Animator>() : nullptr;
}

MenuFooter* BuildFooter(Engine& engine, SceneObject& parent)
{
    using Bind = MenuBarsLayout::FooterBind;
    auto* root = PartTemplate::Instantiate(engine, MenuBarsLayout::FooterPath, &parent);
    if (!root)
        return nullptr;
    // MenuFooter::OnCreate takes its Canvas and CanvasGroup from this same root, so the template's
    // root has to carry them for showing and hiding to work.
    auto& footer = root->AddComponent<MenuFooter>();
    struct Tab {
        std::string_view button;
        char const* label;
        std::string_view mark;
        platform::engine::Ref<SceneObject>* field;
    };
    // Each label must match a name known to ParseFooterMenuType letter for letter: "shop" would
    // give None and the tap would open nothing. The last column points at the footer's own fields,
    // so the loop below can fill each select mark.
    std::array<Tab, 5> const tabs { {
        { Bind::ButtonHome, "Home", Bind::HomeSelect, &footer.buttonHomeSelect },
        { Bind::ButtonEditParty, "EditParty", Bind::EditPartySelect, &footer.buttonEditPartySelect },
        { Bind::ButtonEditWardane, "EditWardane", Bind::EditWardaneSelect, &footer.buttonEditWardaneSelect },
        { Bind::ButtonShop, "Shop", Bind::ShopSelect, &footer.buttonShopSelect },
        { Bind::ButtonTreasureBox, "TreasureBox", Bind::TreasureBoxSelect, &footer.buttonTreasureBoxSelect },
    } };
    for (auto const& tab : tabs) {
        OnTap(root, tab.button, &footer, &MenuFooter::OnFooterButtonTapped, tab.label);
        *tab.field = TemplateBinding::Find(root, tab.mark);
    }
    footer.animCanOpenBox = Badge(root, Bind::BadgeCanOpenBox);
    footer.animAllBoxLocked = Badge(root, Bind::BadgeAllBoxLocked);
    footer.objOpenBoxTime = TemplateBinding::Find(root, Bind::OpenBoxTime);
    footer.textOpenBoxTime = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextOpenBoxTime);
    footer.animHasFreeItem = Badge(root, Bind::BadgeFreeItem);
    return &footer;
}

}

MenuBarsLayout::Bars MenuBarsLayout::Build(Engine& engine, SceneObject& parent)
{
    // As one build, so each bar's creation steps see every part bound.
    auto& lifecycle = engine.Lifecycle();
    // BeginBuild and EndBuild must stay paired. A builder whose template is missing returns null
    // to this function, so EndBuild is still reached.
    lifecycle.BeginBuild();
    // Braced initialisers run left to right, so the header is created before the footer.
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
