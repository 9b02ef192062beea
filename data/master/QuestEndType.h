#pragma once

#include <cstdint>

// How a quest ended. A wire code of the quest records, declared here, below
// the request road, because the receptionist's voice keeps the last one too.
namespace Brenmar::Net {

enum class QuestEndType : std::int32_t {
    Clear = 1,
    Dead = 2,
    Retire = 3,
    TimeUp = 4,
};

}
