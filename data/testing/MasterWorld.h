#pragma once

// A fresh engine with the store, a log and the load-error flag for one test,
// with rows added from JSON texts as the master parse reads them (Setup run,
// link pass left to the test).

#include "data/DB.h"
#include "data/master/RewardData.h"
#include "foundation/DataLoadCheck.h"
#include "foundation/RecordJson.h"
#include "data/testing/StoreEngine.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Data::Testing {

class MasterWorld {
public:
    MasterWorld() { sink.SetEcho(false); }
    MasterWorld(MasterWorld const&) = delete;
    MasterWorld& operator=(MasterWorld const&) = delete;

    template<typename T>
    std::shared_ptr<T> Add(Table<T>& table, std::string_view json)
    {
        auto row = std::make_shared<T>(Json::Read<T>(Json::Parse(json)));
        row->Setup();
        table.push_back(row);
        return row;
    }

    // The link step of every row of these tables, in the order given.
    template<typename... T>
    void Link(Table<T>&... tables)
    {
        auto linkRows = [](auto& table) {
            for (auto const& row : table)
                row->LazySetup();
        };
        (linkRows(tables), ...);
    }

    // A reward row of the type and target, linked.
    std::shared_ptr<RewardData> AddReward(std::int32_t id, std::int32_t type, std::int32_t target)
    {
        auto reward = Add(Tables().RewardDatas,
            "{\"reward_id\":" + std::to_string(id) + ",\"reward_type\":" + std::to_string(type) + ",\"reward_target_id\":" + std::to_string(target) + "}");
        reward->LazySetup();
        return reward;
    }

    MasterTables& Tables() { return db.tables; }
    bool LoadFailed() const { return DataLoadCheck::IsLoadDataError(); }
    void ClearLoadError() { DataLoadCheck::ClearLoadDataError(); }

private:
    StoreEngine m_store;

public:
    platform::engine::Engine& engine { m_store.engine };
    DB& db { m_store.db };
    platform::LogSink& sink { engine.Log() };
};

}
