#pragma once

// For tests and benchmarks: a fresh engine whose scene holds the store on
// its own object, as the first scene does. The engine owns the link
// registry, so nothing of an earlier test is left.

#include "data/DB.h"
#include "platform/engine/Engine.h"

namespace Brenmar::Data::Testing {

class StoreEngine {
public:
    StoreEngine()
        : db(engine.CreateObject("DB").AddComponent<DB>())
    {
        engine.Log().SetEcho(false);
    }
    StoreEngine(StoreEngine const&) = delete;
    StoreEngine& operator=(StoreEngine const&) = delete;

    platform::engine::Engine engine;
    DB& db;
};

}
