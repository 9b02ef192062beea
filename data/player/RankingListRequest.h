#pragma once

#include "platform/engine/Component.h"

// A component the ranking scene carries; it does nothing when created or on
// any frame, and nothing refers to it.
class RankingListRequest : public platform::engine::Component {
public:
    void OnCreate() override { }
    void OnFrame() override { }
};
