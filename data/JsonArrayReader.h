#pragma once

// The array read of the record factory: the rows of an answer under `ls`, or a
// bare JSON array. Kept here until the in-house JSON helper of the foundation
// room offers the same read; the factory is its only caller.

#include "foundation/RecordJson.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Brenmar::Data::JsonArrayReader {

template<typename T>
void ReadRows(boost::json::array const& rows, std::vector<std::shared_ptr<T>>& out)
{
    out.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Json::Detail::PathFrame frame { nullptr, {}, i, true };
        if (!rows[i].is_object())
            Json::Detail::Fail(&frame, std::string("expected object, got ") + Json::Detail::KindName(rows[i]));
        auto record = std::make_shared<T>();
        Json::Detail::ReadFields<T>(rows[i].get_object(), *record, &frame);
        out.push_back(std::move(record));
    }
}

// None for a null or empty text. An object gives its `ls` rows (none when it
// has no `ls`); only the rows are read, so the answer's other keys (whose types
// differ between answers) never fail the table. A bare array is read when
// `lsKey` is empty or "array", and gives no rows for any other key. A row that
// does not read throws Json::ReadError, as does a text that is not JSON.
template<typename T>
std::optional<std::vector<std::shared_ptr<T>>> ArrayFromJson(std::optional<std::string_view> json, std::string_view lsKey = {})
{
    if (!json || json->empty())
        return std::nullopt;
    auto const value = Json::Parse(*json);
    bool const arrayKey = lsKey.empty() || lsKey == "array";
    std::vector<std::shared_ptr<T>> rows;
    if (value.is_object()) {
        auto const& object = value.get_object();
        auto it = object.find("ls");
        if (it == object.end() || it->value().is_null())
            return rows;
        if (it->value().is_array()) {
            try {
                ReadRows(it->value().get_array(), rows);
                return rows;
            } catch (Json::ReadError const&) {
                // The wrapped second read can only fill "array"; it then fails on the object.
                if (arrayKey)
                    throw;
                return std::vector<std::shared_ptr<T>> {};
            }
        }
        if (arrayKey)
            Json::Detail::Fail(nullptr, "ls: expected array");
        return rows;
    }
    if (!arrayKey)
        return rows;
    if (!value.is_array())
        Json::Detail::Fail(nullptr, std::string("expected array, got ") + Json::Detail::KindName(value));
    ReadRows(value.get_array(), rows);
    return rows;
}

}
