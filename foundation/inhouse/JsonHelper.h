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
    static std::optional<std::vector<T>> ArrayFromJson(Brenmar::Json::Text json, std::string_view lsKey = {})
    {
        if (json.View().empty())
            return std::nullopt;
        std::vector<T> rows;
        Brenmar::Json::Detail::WithParsedText(json, [&](auto const& root) {
            if (root.Kind() == Brenmar::Json::ValueKind::Object) {
                // Only the list is kept; the envelope's other keys are checked for type, as the wrapper reads them.
                WrapperList<T> list;
                Brenmar::Json::Detail::ReadFields<WrapperList<T>>(root, list, nullptr);
                rows = std::move(list.ls);
                return;
            }
            if (!lsKey.empty() && lsKey != "array") {
                platform::Log::Warning("JsonHelper: a bare array asked for under key '" + std::string(lsKey) + "' reads as empty");
                return;
            }
            // The same as reading {"array": value} into Wrapper<T>, without copying the rows.
            Brenmar::Json::Detail::ReadValue(root, rows, nullptr);
        });
        return rows;
    }
};

}
