#pragma once

#include "foundation/RecordJson.h"
#include "platform/core/Log.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellorin {

// Reads the record arrays of the server's answers: a list answer's `ls`
// (master tables, player lists) or a bare JSON array.
class JsonHelper {
public:
    template<typename T>
    struct WrapperList {
        std::vector<T> ls;
        std::int32_t result = 0;
        // Every answer writes its server time as a date text; only `ls` is used here.
        std::string server_time;
        // Wide enough for any master table version (sent as unsigned 32 bits).
        std::int64_t version = 0;
        BOOST_DESCRIBE_CLASS(WrapperList, (), (ls, result, server_time, version), (), ())
    };

    template<typename T>
    struct Wrapper {
        std::vector<T> array;
        BOOST_DESCRIBE_CLASS(Wrapper, (), (array), (), ())
    };

    // None for an empty text. An object gives its `ls` list. A bare array is
    // read as the "array" wrapper would: with `lsKey` empty or "array" it gives
    // the elements, with any other key an empty result (the wrapper has no such
    // key). Broken JSON, a wrong-typed row or an object whose list does not read
    // throws Brenmar::Json::ReadError with the key path.
    template<typename T>
    static std::optional<std::vector<T>> ArrayFromJson(std::string_view json, std::string_view lsKey = {})
    {
        if (json.empty())
            return std::nullopt;
        auto const value = Brenmar::Json::Parse(json);
        if (value.is_object())
            return std::move(Brenmar::Json::Read<WrapperList<T>>(value).ls);
        if (!lsKey.empty() && lsKey != "array") {
            platform::Log::Warning("JsonHelper: a bare array asked for under key '" + std::string(lsKey) + "' reads as empty");
            return std::vector<T> {};
        }
        // The same as reading {"array": value} into Wrapper<T>, without copying the rows.
        return Brenmar::Json::ReadAny<std::vector<T>>(value);
    }
};

}
