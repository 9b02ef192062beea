#pragma once

#include "platform/engine/Forward.h"

#include <array>
#include <string_view>

namespace Brenmar::Menu {

class MenuHeader;
class MenuFooter;

// The header and footer of the first scene, laid out by the package's
// templates "Menu/Bars/MenuHeader" and "Menu/Bars/MenuFooter" and bound to
// them by name, placed above the screens under the overlay root (so the
// battle's hand-off hides them with the menus). Both start hidden; each
// screen's show order shows them or not. A bar whose template is missing is
// null, logged. Install puts the real bars behind the framework's and the
// player records' seams.
class MenuBarsLayout {
public:
    static constexpr char const* HeaderPath = "Menu/Bars/MenuHeader";
    // The parts bound by name path in a copy of the header.
    struct HeaderBind {
        static constexpr std::string_view ButtonRank = "ButtonRank";
        static constexpr std::string_view ButtonFavoriteIcon = "ButtonFavoriteIcon";
        static constexpr std::string_view TextLevel = "TextLevel";
        static constexpr std::string_view SliderLevelGauge = "SliderLevelGauge";
        static constexpr std::string_view TextExp = "TextExp";
        static constexpr std::string_view TextGemCount = "TextGemCount";
        static constexpr std::string_view Stamina = "Stamina";
        static constexpr std::string_view SliderStamina = "Stamina/SliderStamina";
        static constexpr std::string_view TextStaminaCount = "Stamina/TextStaminaCount";
        static constexpr std::string_view TextStaminaTime = "Stamina/TextStaminaTime";
        static constexpr std::string_view ButtonStamina = "Stamina/ButtonStamina";
        static constexpr std::string_view ButtonGem = "ButtonGem";
        static constexpr std::string_view ButtonOther = "ButtonOther";
        static constexpr std::array All { ButtonRank, ButtonFavoriteIcon, TextLevel, SliderLevelGauge, TextExp, TextGemCount, Stamina,
            SliderStamina, TextStaminaCount, TextStaminaTime, ButtonStamina, ButtonGem, ButtonOther };
    };
    static constexpr char const* FooterPath = "Menu/Bars/MenuFooter";
    // The parts bound by name path in a copy of the footer.
    struct FooterBind {
        static constexpr std::string_view ButtonHome = "ButtonHome";
        static constexpr std::string_view HomeSelect = "ButtonHome/HomeSelect";
        static constexpr std::string_view ButtonEditParty = "ButtonEditParty";
        static constexpr std::string_view EditPartySelect = "ButtonEditParty/EditPartySelect";
        static constexpr std::string_view ButtonEditWardane = "ButtonEditWardane";
        static constexpr std::string_view EditWardaneSelect = "ButtonEditWardane/EditWardaneSelect";
        static constexpr std::string_view ButtonShop = "ButtonShop";
        static constexpr std::string_view ShopSelect = "ButtonShop/ShopSelect";
        static constexpr std::string_view BadgeFreeItem = "ButtonShop/BadgeFreeItem";
        static constexpr std::string_view ButtonTreasureBox = "ButtonTreasureBox";
        static constexpr std::string_view TreasureBoxSelect = "ButtonTreasureBox/TreasureBoxSelect";
        static constexpr std::string_view BadgeCanOpenBox = "ButtonTreasureBox/BadgeCanOpenBox";
        static constexpr std::string_view BadgeAllBoxLocked = "ButtonTreasureBox/BadgeAllBoxLocked";
        static constexpr std::string_view OpenBoxTime = "ButtonTreasureBox/OpenBoxTime";
        static constexpr std::string_view TextOpenBoxTime = "ButtonTreasureBox/OpenBoxTime/TextOpenBoxTime";
        static constexpr std::array All { ButtonHome, HomeSelect, ButtonEditParty, EditPartySelect, ButtonEditWardane, EditWardaneSelect,
            ButtonShop, ShopSelect, BadgeFreeItem, ButtonTreasureBox, TreasureBoxSelect, BadgeCanOpenBox, BadgeAllBoxLocked, OpenBoxTime,
            TextOpenBoxTime };
    };

    struct Bars {
        MenuHeader* header;
        MenuFooter* footer;
    };

    static Bars Build(platform::engine::Engine& engine, platform::engine::SceneObject& parent);
    static void Install(platform::engine::Engine& engine);
};

}
