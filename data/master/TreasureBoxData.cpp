/*
 * Derives a box's effect id from its icon id.
 */
#include "data/master/TreasureBoxData.h"

namespace Brenmar::Data {

std::string TreasureBoxData::AssetVfxId() const
{
    static constexpr std::string_view from = "Icon";
    std::string out;
    out.reserve(asset_id.size());
    std::size_t pos = 0;
    while (true) {
        auto found = asset_id.find(from, pos);
        if (found == std::string::npos)
            break;
        out.append(asset_id, pos, found - pos);
        out += "Vfx";
        pos = found + from.size();
    }
    // Copies what follows the last match: "BoxIcon_2" gives "BoxVfx_2", and an id without "Icon"
    // comes back unchanged.
    out.append(asset_id, pos, std::string::npos);
    return out;
}

}
