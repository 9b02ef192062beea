#pragma once

#include <cstdint>

// How a quest ended: a wire code of the quest records. The receptionist's
// voice keeps the last one too.
namespace Brenmar::Net {

enum class QuestEndType : std::int32_t {
    Clear = 1,
    Dead = 2,
    Retire = 3,
    TimeUp = 4,
};

}
