/*
 * Gives each asset kind its name as fixed text, and "?" for a value outside the listed kinds.
 */
#include "platform/assets/Asset.h"

namespace platform::assets {

char const* ToString(AssetKind kind)
{
    switch (kind) {
    case AssetKind::Sprite:
        return "Sprite";
    case AssetKind::AudioClip:
        return "AudioClip";
    case AssetKind::ObjectTemplate:
        return "ObjectTemplate";
    case AssetKind::AnimatorController:
        return "AnimatorController";
    }
    return "?";
}

}
