#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Brenmar::Menu {

enum class FooterMenuType : std::int32_t {
    None = 0,
    Home = 1,
    EditParty = 2,
    EditWardane = 3,
    Shop = 4,
    TreasureBox = 5,
};

// A member's exact name (letter case included) gives the member; anything
// else gives None.
FooterMenuType ParseFooterMenuType(std::string_view label);

}
