#pragma once

// For tests and benchmarks: a fresh engine whose scene holds the store on
// its own object, as the first scene does, and whose master records read the
// store's player, as the first scene installs. The engine owns the link
// registry, so nothing of an earlier test is left.

#include "data/DB.h"
#include "data/player/DBPlayerHoldings.h"
#include "platform/engine/Engine.h"

namespace Brenmar::Data::Testing {

class StoreEngine {
public:
    StoreEngine()
        : db(engine.CreateObject("DB").AddComponent<DB>())
    {
        engine.Log().SetEcho(false);
        engine.Services().Emplace<PlayerHoldings, DBPlayerHoldings>();
    }
    StoreEngine(StoreEngine const&) = delete;
    StoreEngine& operator=(StoreEngine const&) = delete;

    platform::engine::Engine engine;
    DB& db;
};

}
