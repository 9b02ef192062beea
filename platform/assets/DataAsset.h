#pragma once

#include <boost/json/value.hpp>

#include <string>

namespace platform::assets {

// An asset that stays data until its area reads it (animator controllers:
// the animation stand-in builds them from this JSON).
struct DataAsset {
    std::string type;
    boost::json::value json;
};

}
