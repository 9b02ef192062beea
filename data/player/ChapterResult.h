#pragma once

#include <cstdint>

namespace Brenmar::Data {

// How the player last came out of a chapter.
enum class ChapterResult : std::int32_t {
    NotChallenged = 0,
    Clear = 1,
    Annihilation = 2,
    Retire = 3,
};

}
