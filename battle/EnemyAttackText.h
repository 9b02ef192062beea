#pragma once

// The small grammars of an enemy clip's event arguments: index lists
// ("0,2"), defence texts ("11:0,1#0.4d2") and the scripted special
// ("OgreSpStart,Magical,30"). Read with from_chars: a piece that does not
// read is skipped (logged), never guessed.

#include "foundation/inhouse/TouchDirectionFlags.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Battle::EnemyAttackText {

// The indexes of a comma list; entries below 0 or unreadable are skipped
// (an unreadable one with a log line naming `what`).
std::vector<std::size_t> ReadIndexes(std::string_view text, std::string_view what);

std::optional<std::int32_t> ReadInt(std::string_view text, int base = 10);
std::optional<float> ReadFloat(std::string_view text);

// An open event's text: directions, zones, delay and gauge size index.
struct DefenceText {
    Pellorin::TouchDirectionFlags direction { Pellorin::TouchDirectionFlags::All };
    // Empty: every defence zone.
    std::string zones;
    std::optional<float> delay;
    std::optional<std::int32_t> durableIndex;
};
// None when the text does not read (the window then opens nothing). The
// delay is kept only when `takesDelay` (parry and break windows).
std::optional<DefenceText> ReadDefenceText(std::string_view text, bool takesDelay);

// The zones a warning recolours: none (every zone) for an empty text.
std::optional<std::string> WarningZones(std::string_view text);

}
