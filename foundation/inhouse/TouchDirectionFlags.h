/*
 * Gives each swipe direction its own bit, so that several can be joined with | into one int-backed
 * set and tested with HasFlag.
 */
#pragma once

namespace Pellorin {

// The eight swipe directions as bit flags, so a guard can accept several.
enum class TouchDirectionFlags : int {
    None = 0,
    Right = 1,
    RightDown = 2,
    Down = 4,
    LeftDown = 8,
    Left = 16,
    LeftUp = 32,
    Up = 64,
    RightUp = 128,
    All = 255,
};

constexpr TouchDirectionFlags operator|(TouchDirectionFlags a, TouchDirectionFlags b)
{
    return static_cast<TouchDirectionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr TouchDirectionFlags operator&(TouchDirectionFlags a, TouchDirectionFlags b)
{
    return static_cast<TouchDirectionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
// Asks for all bits of flag, so None counts as contained in each set. Up | Down is 68, and 68 & 4
// gives 4, so Down is found.
constexpr bool HasFlag(TouchDirectionFlags set, TouchDirectionFlags flag)
{
    return (set & flag) == flag;
}

}
