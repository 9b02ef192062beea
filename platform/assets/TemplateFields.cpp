/*
 * Reads typed values out of a component's JSON fields without ever failing the caller. Each reader
 * looks the key up through Field and returns the fallback silently when it is absent. A value that
 * is present but does not fit is reported by WrongType, and the fallback is returned whole, never
 * mixed with the parts that did parse.
 */
#include "platform/assets/TemplateFields.h"

#include "platform/core/Log.h"

#include <boost/json/value.hpp>

namespace platform::assets {

namespace {

// The pointer reaches into `fields` and holds only while that object is unchanged. A key set to
// JSON null counts as present, so it leads to a warning, not to the silent fallback.
boost::json::value const* Field(boost::json::object const& fields, std::string_view key)
{
    auto found = fields.find(key);
    return found == fields.end() ? nullptr : &found->value();
}

void WrongType(std::string_view key, char const* expected)
{
    platform::Log::Warning("ObjectTemplate: field '" + std::string(key) + "': expected " + expected);
}

// Accepts all three ways Boost.JSON stores a number, since a template may write 1 or 1.0 for the
// same float field. Booleans and numbers in quotes are refused, and `out` is then left untouched.
bool Number(boost::json::value const& value, double& out)
{
    if (value.is_double())
        out = value.as_double();
    else if (value.is_int64())
        out = static_cast<double>(value.as_int64());
    else if (value.is_uint64())
        out = static_cast<double>(value.as_uint64());
    else
        return false;
    return true;
}

// `count` numbers in an array, or false.
template<std::size_t Count>
bool Numbers(boost::json::value const& value, float (&out)[Count])
{
    auto const* array = value.if_array();
    if (!array || array->size() != Count)
        return false;
    // A bad element stops the loop with the earlier ones already written to `out`, so callers must
    // not use the array after false.
    for (std::size_t i = 0; i < Count; ++i) {
        double number = 0.0;
        if (!Number((*array)[i], number))
            return false;
        out[i] = static_cast<float>(number);
    }
    return true;
}

}

float TemplateFields::Float(boost::json::object const& fields, std::string_view key, float fallback)
{
    auto const* value = Field(fields, key);
    double number = 0.0;
    if (!value)
        return fallback;
    if (!Number(*value, number)) {
        WrongType(key, "number");
        return fallback;
    }
    return static_cast<float>(number);
}

std::int32_t TemplateFields::Int(boost::json::object const& fields, std::string_view key, std::int32_t fallback)
{
    auto const* value = Field(fields, key);
    if (!value)
        return fallback;
    // Only whole numbers stored as int64 pass: 3.0 is a double and is refused. The range is
    // checked before the cast, so 2147483648, one above INT32_MAX, gives the fallback instead of a
    // wrapped value.
    if (!value->is_int64() || value->as_int64() < INT32_MIN || value->as_int64() > INT32_MAX) {
        WrongType(key, "32-bit integer");
        return fallback;
    }
    return static_cast<std::int32_t>(value->as_int64());
}

bool TemplateFields::Bool(boost::json::object const& fields, std::string_view key, bool fallback)
{
    auto const* value = Field(fields, key);
    if (!value)
        return fallback;
    if (!value->is_bool()) {
        WrongType(key, "true or false");
        return fallback;
    }
    return value->as_bool();
}

std::string TemplateFields::String(boost::json::object const& fields, std::string_view key, std::string_view fallback)
{
    auto const* value = Field(fields, key);
    if (!value)
        return std::string(fallback);
    if (!value->is_string()) {
        WrongType(key, "text");
        return std::string(fallback);
    }
    return std::string(value->as_string());
}

engine::Color TemplateFields::Color(boost::json::object const& fields, std::string_view key, engine::Color fallback)
{
    auto const* value = Field(fields, key);
    if (!value)
        return fallback;
    // Alpha starts at 1 because the loop below fills only the channels given: [1, 0.5, 0] becomes
    // (1, 0.5, 0, 1), while a fourth element replaces the 1.
    float channels[4] = { 0.0f, 0.0f, 0.0f, 1.0f };
    auto const* array = value->if_array();
    if (!array || array->size() < 3 || array->size() > 4) {
        WrongType(key, "[r, g, b] or [r, g, b, a]");
        return fallback;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        double number = 0.0;
        if (!Number((*array)[i], number)) {
            WrongType(key, "numbers");
            return fallback;
        }
        channels[i] = static_cast<float>(number);
    }
    return { channels[0], channels[1], channels[2], channels[3] };
}

anim::MinMaxValue TemplateFields::MinMax(boost::json::object const& fields, std::string_view key, anim::MinMaxValue fallback)
{
    auto const* value = Field(fields, key);
    if (!value)
        return fallback;
    double low = 0.0;
    double high = 0.0;
    // A lone number is tried first: 5 becomes Constant(5), and [2, 4] falls through to become
    // Between(2, 4).
    if (Number(*value, low))
        return anim::MinMaxValue::Constant(static_cast<float>(low));
    auto const* array = value->if_array();
    // The size test must stay ahead of the element reads, as it keeps the indexing within the
    // array.
    if (!array || array->size() != 2 || !Number((*array)[0], low) || !Number((*array)[1], high)) {
        WrongType(key, "a number or [min, max]");
        return fallback;
    }
    return anim::MinMaxValue::Between(static_cast<float>(low), static_cast<float>(high));
}

engine::Vector2 TemplateFields::Vector2(boost::json::object const& fields, std::string_view key, engine::Vector2 fallback)
{
    auto const* value = Field(fields, key);
    float xy[2] {};
    if (!value)
        return fallback;
    if (!Numbers(*value, xy)) {
        WrongType(key, "[x, y]");
        return fallback;
    }
    return { xy[0], xy[1] };
}

ui::Rect TemplateFields::Rect(boost::json::object const& fields, std::string_view key, ui::Rect fallback)
{
    auto const* value = Field(fields, key);
    float rect[4] {};
    if (!value)
        return fallback;
    if (!Numbers(*value, rect)) {
        WrongType(key, "[x, y, width, height]");
        return fallback;
    }
    return { rect[0], rect[1], rect[2], rect[3] };
}

// Matching is exact and case-sensitive, and the result is the position in `names`: "Elastic" in {
// "Unrestricted", "Elastic", "Clamped" } gives 1. The fallback is returned as it is, so it need
// not be a valid index.
int TemplateFields::Choice(boost::json::object const& fields, std::string_view key, std::initializer_list<std::string_view> names, int fallback)
{
    auto const* value = Field(fields, key);
    if (!value)
        return fallback;
    if (value->is_string()) {
        int index = 0;
        for (auto name : names) {
            if (value->as_string() == name)
                return index;
            ++index;
        }
    }
    // Reached by an unknown name and by a value that is not text alike; the warning lists the
    // accepted names.
    std::string expected = "one of";
    for (auto name : names)
        expected += " " + std::string(name);
    WrongType(key, expected.c_str());
    return fallback;
}

}
