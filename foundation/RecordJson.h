#pragma once

// The one JSON binding of the client: every record (master rows, player
// records, request and answer records, fixture files) is read and written
// through these templates.
//
// A record is a struct whose wire fields are listed once, in declaration
// order and base record first, with BOOST_DESCRIBE_STRUCT(Name, (Bases...),
// (fields...)). Members that are not listed (links, parsed forms) are not on
// the wire.
//
// Supported field types: bool, the integer types, float, double, std::string
// (UTF-8), enums (as their integer), nested records, std::optional and
// std::shared_ptr of those (absent or null reads as none), and std::vector of
// all of these.
//
// Reading: an absent key, or null, keeps the member's default; unknown keys
// are ignored; a value of the wrong type, an integer out of the field's range
// or a number with a fraction for an integer field throws ReadError with the
// key path. Integers read into float fields; a number too large for its field
// (the parser reads 1e400 as infinity) is an error too.
//
// Writing: compact, keys in declaration order, UTF-8 kept raw with '"', '\\'
// and control characters escaped, integers exact, floats and doubles in their
// shortest round-trip form. A value JSON cannot hold (NaN, infinity, broken
// UTF-8) throws WriteError: a request is then not sent rather than sent empty.

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Brenmar::Json {

class ReadError : public std::runtime_error {
public:
    ReadError(std::string path, std::string const& what)
        : std::runtime_error("RecordReader: key '" + path + "': " + what)
        , m_path(std::move(path))
    {
    }
    std::string const& Path() const { return m_path; }

private:
    std::string m_path;
};

class WriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses a JSON text; throws ReadError (path "$") when it is not JSON.
boost::json::value Parse(std::string_view text);

namespace Detail {

template<typename T>
constexpr bool IsRecord = boost::describe::has_describe_members<T>::value;

template<typename T>
struct IsVector : std::false_type { };
template<typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type { };

template<typename T>
struct IsOptional : std::false_type { };
template<typename T>
struct IsOptional<std::optional<T>> : std::true_type { };

template<typename T>
struct IsSharedPtr : std::false_type { };
template<typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type { };

// The key path is built only when an error is thrown: a chain of frames on the stack.
struct PathFrame {
    PathFrame const* parent;
    std::string_view key;
    std::size_t index;
    bool isIndex;
};

std::string PathText(PathFrame const* frame);
[[noreturn]] void Fail(PathFrame const* frame, std::string const& what);
char const* KindName(boost::json::value const& value);

void ReadBool(boost::json::value const& value, bool& out, PathFrame const* path);
void ReadString(boost::json::value const& value, std::string& out, PathFrame const* path);
std::int64_t ReadSigned(boost::json::value const& value, std::int64_t min, std::int64_t max, PathFrame const* path);
std::uint64_t ReadUnsigned(boost::json::value const& value, std::uint64_t max, PathFrame const* path);
double ReadNumber(boost::json::value const& value, PathFrame const* path);
float ReadFloat(boost::json::value const& value, PathFrame const* path);

template<typename T>
void ReadValue(boost::json::value const& value, T& out, PathFrame const* path);

template<typename T>
void ReadFields(boost::json::object const& object, T& out, PathFrame const* path)
{
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        using Base = typename decltype(base)::type;
        ReadFields<Base>(object, static_cast<Base&>(out), path);
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        auto it = object.find(member.name);
        if (it == object.end() || it->value().is_null())
            return;
        PathFrame frame { path, member.name, 0, false };
        ReadValue(it->value(), out.*member.pointer, &frame);
    });
}

template<typename T>
void ReadValue(boost::json::value const& value, T& out, PathFrame const* path)
{
    if constexpr (std::is_same_v<T, bool>) {
        ReadBool(value, out, path);
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw {};
        ReadValue(value, raw, path);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(ReadSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(ReadUnsigned(value, std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(value, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadNumber(value, path));
    } else if constexpr (std::is_same_v<T, std::string>) {
        ReadString(value, out, path);
    } else if constexpr (IsOptional<T>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type inner {};
        ReadValue(value, inner, path);
        out = std::move(inner);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value.is_null()) {
            out.reset();
            return;
        }
        auto inner = std::make_shared<typename T::element_type>();
        ReadValue(value, *inner, path);
        out = std::move(inner);
    } else if constexpr (IsVector<T>::value) {
        if (value.is_null()) {
            out.clear();
            return;
        }
        if (!value.is_array())
            Fail(path, std::string("expected array, got ") + KindName(value));
        auto const& array = value.get_array();
        out.clear();
        out.resize(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            PathFrame frame { path, {}, i, true };
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool element = false;
                ReadValue(array[i], element, &frame);
                out[i] = element;
            } else {
                ReadValue(array[i], out[i], &frame);
            }
        }
    } else if constexpr (IsRecord<T>) {
        if (!value.is_object())
            Fail(path, std::string("expected object, got ") + KindName(value));
        ReadFields<T>(value.get_object(), out, path);
    } else {
        static_assert(IsRecord<T>, "RecordJson: unsupported field type");
    }
}

// Writing appends to one text; numbers use std::to_chars, which ignores locales.
void WriteString(std::string& out, std::string_view text);
void WriteSigned(std::string& out, std::int64_t value);
void WriteUnsigned(std::string& out, std::uint64_t value);
void WriteFloat(std::string& out, float value);
void WriteDouble(std::string& out, double value);

template<typename T>
void WriteValue(std::string& out, T const& value);

template<typename T>
void WriteFields(std::string& out, T const& record, bool& first)
{
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        using Base = typename decltype(base)::type;
        WriteFields<Base>(out, static_cast<Base const&>(record), first);
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        if (!first)
            out.push_back(',');
        first = false;
        WriteString(out, member.name);
        out.push_back(':');
        WriteValue(out, record.*member.pointer);
    });
}

template<typename T>
void WriteValue(std::string& out, T const& value)
{
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        WriteSigned(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        WriteUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        WriteFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        WriteDouble(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(out, value);
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        if (!value)
            out += "null";
        else
            WriteValue(out, *value);
    } else if constexpr (IsVector<T>::value) {
        out.push_back('[');
        bool first = true;
        for (auto const& element : value) {
            if (!first)
                out.push_back(',');
            first = false;
            if constexpr (std::is_same_v<typename T::value_type, bool>)
                WriteValue(out, static_cast<bool>(element));
            else
                WriteValue(out, element);
        }
        out.push_back(']');
    } else if constexpr (IsRecord<T>) {
        out.push_back('{');
        bool first = true;
        WriteFields<T>(out, value, first);
        out.push_back('}');
    } else {
        static_assert(IsRecord<T>, "RecordJson: unsupported field type");
    }
}

}

// Fills `out` from a JSON object; members whose keys are absent keep their
// values. For a record that can be copied, a ReadError leaves `out` as it
// was, never half filled. A record that cannot be copied (one that owns its
// parsed parts, like a skill) is read in place: after a ReadError it may be
// half filled, and the caller must throw it away (the record readers only
// read into a fresh record they drop on failure).
template<typename T>
void ReadInto(boost::json::value const& value, T& out)
{
    static_assert(Detail::IsRecord<T>, "ReadInto needs a described record");
    if (!value.is_object())
        Detail::Fail(nullptr, std::string("expected object, got ") + Detail::KindName(value));
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T filled = out;
        Detail::ReadFields<T>(value.get_object(), filled, nullptr);
        out = std::move(filled);
    } else {
        Detail::ReadFields<T>(value.get_object(), out, nullptr);
    }
}

template<typename T>
T Read(boost::json::value const& value)
{
    static_assert(Detail::IsRecord<T>, "Read needs a described record");
    if (!value.is_object())
        Detail::Fail(nullptr, std::string("expected object, got ") + Detail::KindName(value));
    T out {};
    Detail::ReadFields<T>(value.get_object(), out, nullptr);
    return out;
}

// Parses and reads a record from a JSON text whose top level must be an object.
template<typename T>
T ReadText(std::string_view text)
{
    return Read<T>(Parse(text));
}

// Reads any supported value (e.g. a std::vector of records from a bare array).
template<typename T>
T ReadAny(boost::json::value const& value)
{
    T out {};
    Detail::ReadValue(value, out, nullptr);
    return out;
}

// Writes any supported value (a record, a vector of records, a number...).
template<typename T>
std::string Write(T const& value)
{
    std::string out;
    Detail::WriteValue(out, value);
    return out;
}

}
