#pragma once

#include <string>

namespace Brenmar::Data {

// A sprite or sound clip assigned to the store in the editor, known by its
// asset name. Stands in for the engine's asset handles until those land.
class EditorAsset {
public:
    std::string name;
};

using Sprite = EditorAsset;
using AudioClip = EditorAsset;

}
