#pragma once

#include "data/DataElementBase.h"
#include "data/DataRegistry.h"
#include "foundation/inhouse/JsonHelper.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Data {

// Reads records from JSON, runs their Setup, and registers them for the login's
// link pass. A text that does not read throws Json::ReadError; callers that
// read downloaded data run it under the data check.
class DataElementUtil {
public:
    template<typename T>
    static std::shared_ptr<T> GetDataElement(std::optional<std::string_view> json, bool isRegistForList = true)
    {
        if (!json || json->empty())
            return nullptr;
        auto record = std::make_shared<T>();
        // A record that cannot be copied is read in place; on an error it is
        // dropped here with the exception, never handed out half read.
        Json::ReadTextInto(*json, *record);
        record->Setup();
        if (isRegistForList)
            Register(record);
        return record;
    }

    template<typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> GetDataElements(std::optional<std::string_view> json, std::string_view lsKey = {}, bool isRegistForList = true)
    {
        if (!json)
            return std::nullopt;
        auto values = Pellorin::JsonHelper::ArrayFromJson<T>(*json, lsKey);
        if (!values)
            return std::nullopt;
        // Rows are shared: tables, screens and the registry hold the same record.
        std::vector<std::shared_ptr<T>> rows;
        rows.reserve(values->size());
        for (auto& value : *values) {
            auto row = std::make_shared<T>(std::move(value));
            row->Setup();
            if (isRegistForList)
                Register(row);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // The same rows as GetDataElements; the game keeps the array and list forms apart.
    template<typename T>
    static std::optional<std::vector<std::shared_ptr<T>>> GetDataElementList(std::optional<std::string_view> json, std::string_view lsKey = {}, bool isRegistForList = true)
    {
        return GetDataElements<T>(json, lsKey, isRegistForList);
    }

    static void OnRegisteredAllDataLayzSetup();
    static void OnReleaseRegistered();
    static std::size_t RegisteredCount();

    // The registry of the current engine (made on first use, so a fresh
    // engine starts with none); null without an engine.
    static DataRegistry* Registry();

private:
    // Without an engine a record is read but not registered (with a warning).
    static void Register(std::shared_ptr<DataElementBase> record);
};

}
