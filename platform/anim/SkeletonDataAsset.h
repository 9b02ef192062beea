#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::anim {

struct AtlasAsset;
struct SkeletonData;

// What a skeletal model is made from: its skeleton description and its
// atlases. Shared by the components that show the model; Clone makes a new
// asset that shares the same description and atlas records, so one
// component can be given other atlases without touching the others.
class SkeletonDataAsset {
public:
    std::string name;
    std::shared_ptr<SkeletonData const> skeletonData;
    std::vector<std::shared_ptr<AtlasAsset>> atlasAssets;

    // The skeleton description, or null when the asset has none.
    SkeletonData const* GetSkeletonData() const { return skeletonData.get(); }
    std::shared_ptr<SkeletonDataAsset> Clone() const { return std::make_shared<SkeletonDataAsset>(*this); }
};

}
