/*
 * Turns the text of clip events into numbers, index lists, defence settings and warning zones.
 * ReadInt and ReadFloat accept a trimmed piece only if the whole of it is a number, and the index
 * and defence readers build on them. ReadIndexes drops just the bad entry, while ReadDefenceText
 * refuses the whole text. Zones come back as text, not yet split into indexes.
 */
#include "battle/EnemyAttackText.h"

#include "data/MasterText.h"
#include "platform/core/Log.h"

#include <charconv>

namespace Brenmar::Battle::EnemyAttackText {

using Data::MasterText::Split;
using Data::MasterText::Trim;

std::optional<std::int32_t> ReadInt(std::string_view text, int base)
{
    text = Trim(text);
    std::int32_t value = 0;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // "12x" stops at the x and a number too large for 32 bits reports an error; both give nothing.
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> ReadFloat(std::string_view text)
{
    text = Trim(text);
    float value = 0.0f;
    auto const [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::vector<std::size_t> ReadIndexes(std::string_view text, std::string_view what)
{
    std::vector<std::size_t> indexes;
    for (auto const entry : Split(Trim(text), ',')) {
        auto const index = ReadInt(entry);
        if (!index) {
            platform::Log::Warning("EnemyController: the " + std::string(what) + " index '" + std::string(entry) + "' does not read; skipped");
            continue;
        }
        // "-1" means none in the clips' texts.
        if (*index >= 0)
            indexes.push_back(static_cast<std::size_t>(*index));
    }
    return indexes;
}

std::optional<DefenceText> ReadDefenceText(std::string_view text, bool takesDelay)
{
    DefenceText read;
    if (text.empty())
        return read;
    bool const hasColon = text.find(':') != std::string_view::npos;
    text = Trim(text);
    std::string_view zones = text;
    if (hasColon) {
        auto const parts = Split(text, ':');
        if (parts.size() != 2)
            return std::nullopt;
        // The directions are binary digits: "11" is 3, the two lowest flags. "12" is refused,
        // since 2 is no binary digit.
        auto const bits = ReadInt(parts[0], 2);
        if (!bits || *bits < 0 || *bits > static_cast<std::int32_t>(Pellorin::TouchDirectionFlags::All))
            return std::nullopt;
        read.direction = static_cast<Pellorin::TouchDirectionFlags>(*bits);
        zones = parts[1];
    }
    // The gauge index is cut off first because it stands last: "0,1#0.4d2" leaves "0,1#0.4" for
    // the delay step. In "0d2#0.4" the index would be "2#0.4", which does not read.
    if (zones.find('d') != std::string_view::npos) {
        auto const parts = Split(zones, 'd');
        auto const index = parts.size() == 2 ? ReadInt(parts[1]) : std::nullopt;
        if (!index)
            return std::nullopt;
        read.durableIndex = *index;
        zones = parts[0];
    }
    if (zones.find('#') != std::string_view::npos) {
        auto const parts = Split(zones, '#');
        zones = parts[0];
        // Without `takesDelay` the delay is not even read, so "0#x" is then accepted with zone
        // "0".
        if (parts.size() == 2 && takesDelay && !Trim(parts[1]).empty()) {
            auto const delay = ReadFloat(parts[1]);
            if (!delay)
                return std::nullopt;
            read.delay = *delay;
        }
    }
    read.zones = std::string(Trim(zones));
    return read;
}

std::optional<std::string> WarningZones(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.find(':') == std::string_view::npos)
        return Trim(text).empty() ? std::nullopt : std::optional<std::string>(Trim(text));
    auto const parts = Split(text, ':');
    if (parts.size() != 2)
        return std::nullopt;
    // The directions before the colon are not checked here: "12:0" still gives "0".
    auto const zones = Trim(parts[1]);
    return zones.empty() ? std::nullopt : std::optional<std::string>(zones);
}

}
