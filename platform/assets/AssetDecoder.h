#pragma once

#include "platform/assets/Forward.h"

#include <boost/json/object.hpp>

#include <string>

namespace platform::assets {

// Turns one asset entry of an asset file or a catalogue into an asset:
//
//     {"name": "Icon_Unit_1", "type": "Sprite", "width": 128, "height": 128}
//     {"name": "Bgm_Home_Loop", "type": "AudioClip", "samples": 88200, "frequency": 44100}
//     {"name": "Hit", "type": "Template", "root": {...}}   (see ObjectTemplate.h)
//     {"name": "Door", "type": "AnimatorController", ...}  (kept as data)
//
// An entry that cannot be read gives null and says why in `error`.
class AssetDecoder {
public:
    static AssetPtr Decode(boost::json::object const& entry, std::string& error);
};

}
