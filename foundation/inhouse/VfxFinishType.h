#pragma once

#include <cstdint>

namespace Pellorin {

// What an effect does when it is over.
enum class VfxFinishType : std::int32_t {
    Destory = 0,  // its object is destroyed
    Inacitve = 1, // its object is switched off, to be reused
    Stay = 2,     // its object is left as it is
};

}
