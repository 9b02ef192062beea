/*
 * Implements the MasterSprites interface as an adapter without state, so that callers name a kind
 * of asset and not a loader type. One request returns its sprite directly; the other two take an
 * owner component and deliver their result to a callback.
 */
#pragma once

#include "data/MasterSprites.h"

namespace app {

// The master records' sprite and rigform requests, answered by ResourceLoader.
class LoaderMasterSprites : public Brenmar::Data::MasterSprites {
public:
    Brenmar::Data::SpriteRef GetSprite(Brenmar::Data::MasterAssetKind kind, std::optional<std::string> const& assetId,
        Brenmar::Data::SpriteRef fallback, bool autoDefault) override;
    void GetSpriteAsync(Brenmar::Data::MasterAssetKind kind, std::optional<std::string> const& assetId, platform::engine::Component* owner,
        std::function<void(Brenmar::Data::SpriteRef)> done, Brenmar::Data::SpriteRef fallback, bool autoDefault) override;
    void GetRigformAsync(std::optional<std::string> const& assetId, platform::engine::Component* owner,
        std::function<void(Brenmar::Data::ModelRef)> done, Brenmar::Data::ModelRef fallback) override;
};

}
