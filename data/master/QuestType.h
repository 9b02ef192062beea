/*
 * Names the chapter type numbers that master rows carry.
 */
#pragma once

#include <cstdint>

namespace Brenmar::Data {

enum class QuestType : std::int32_t {
    Main = 1,
    Event = 2,
    Hard = 3,
    RankUp = 4,
    Raid = 5,
};

}
