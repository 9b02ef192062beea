#pragma once

#include <string_view>

namespace Brenmar {

// The older asset ids that the package still carries, served from the local
// store whatever type they are asked for with: 144 sprites, the home
// receptionist's skeletal animation, and 89 voices (unit 36 has none).
class OlderAssetIds {
public:
    static bool IsSprite(std::string_view assetId);
    static bool IsRigform(std::string_view assetId);
    static bool IsVoice(std::string_view assetId);
    static std::size_t SpriteCount();
    static std::size_t VoiceCount();
};

}
