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
// Texts are read with no document in between (ReadText, ReadTextInto): the
// fast parser leaves a flat tape that one walk reads into the members,
// decimals correctly rounded. Whatever it does not take goes to
// the document parser, so broken JSON, depth past 64 and numbers past 64 bits
// give the same errors and values as reading a parsed document does.
//
// Writing: compact, keys in declaration order, UTF-8 kept raw with '"', '\\'
// and control characters escaped, integers exact, floats and doubles in their
// shortest round-trip form. A value JSON cannot hold (NaN, infinity, broken
// UTF-8) throws WriteError: a request is then not sent rather than sent empty.

#include "foundation/JsonTape.h"

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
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

// Parses a JSON text into a document; throws ReadError (path "$") when it
// is not JSON. Records are read faster from the text itself (ReadText).
boost::json::value Parse(std::string_view text);

// A text to read, and whether its buffer has ReadPadding bytes of room after
// it (a std::string with that much spare capacity is read where it lies).
class Text {
public:
    Text(std::string const& text)
        : m_view(text)
        , m_padded(text.capacity() - text.size() >= ReadPadding)
    {
    }
    Text(std::string_view text)
        : m_view(text)
    {
    }
    Text(char const* text)
        : m_view(text)
    {
    }
    std::string_view View() const { return m_view; }
    bool IsPadded() const { return m_padded; }

private:
    std::string_view m_view;
    bool m_padded = false;
};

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
char const* KindName(ValueKind kind);

// A document value seen through the same calls as a TapeValue, for records
// read from a parsed document and for texts only the full parser takes.
class DocumentValue {
public:
    DocumentValue() = default;
    explicit DocumentValue(boost::json::value const& value)
        : m_value(&value)
    {
    }
    ValueKind Kind() const
    {
        switch (m_value->kind()) {
        case boost::json::kind::bool_: return ValueKind::Bool;
        case boost::json::kind::int64: return ValueKind::Int64;
        case boost::json::kind::uint64: return ValueKind::Uint64;
        case boost::json::kind::double_: return ValueKind::Double;
        case boost::json::kind::string: return ValueKind::String;
        case boost::json::kind::array: return ValueKind::Array;
        case boost::json::kind::object: return ValueKind::Object;
        default: return ValueKind::Null;
        }
    }
    bool IsNull() const { return m_value->is_null(); }
    using Slot = boost::json::value const*;
    Slot ToSlot() const { return m_value; }
    DocumentValue FromSlot(Slot slot) const { return DocumentValue(*slot); }
    bool GetBool() const { return m_value->get_bool(); }
    std::int64_t GetInt64() const { return m_value->get_int64(); }
    std::uint64_t GetUint64() const { return m_value->get_uint64(); }
    double GetDouble() const { return m_value->get_double(); }
    std::string_view GetString() const { return { m_value->get_string().data(), m_value->get_string().size() }; }
    std::size_t Size() const { return m_value->is_array() ? m_value->get_array().size() : m_value->get_object().size(); }
    template<typename F>
    void ForEachElement(F&& f) const
    {
        for (auto const& element : m_value->get_array())
            f(DocumentValue(element));
    }
    template<typename F>
    void ForEachField(F&& f) const
    {
        for (auto const& field : m_value->get_object())
            f(std::string_view(field.key().data(), field.key().size()), DocumentValue(field.value()));
    }

private:
    boost::json::value const* m_value = nullptr;
};

// Number and scalar rules, out of line; the common cases are decided inline.
[[noreturn]] void FailKind(ValueKind kind, char const* expected, PathFrame const* path);
[[noreturn]] void FailRange(std::int64_t value, PathFrame const* path);
[[noreturn]] void FailRange(std::uint64_t value, PathFrame const* path);
[[noreturn]] void FailNumberRange(PathFrame const* path);
[[noreturn]] void FailFloatRange(PathFrame const* path);

template<typename V>
std::int64_t ReadSigned(V const& value, std::int64_t min, std::int64_t max, PathFrame const* path)
{
    switch (value.Kind()) {
    case ValueKind::Int64: {
        auto v = value.GetInt64();
        if (v < min || v > max)
            FailRange(v, path);
        return v;
    }
    case ValueKind::Uint64: {
        auto v = value.GetUint64();
        if (v > static_cast<std::uint64_t>(max))
            FailRange(v, path);
        return static_cast<std::int64_t>(v);
    }
    default: FailKind(value.Kind(), "integer", path);
    }
}

template<typename V>
std::uint64_t ReadUnsigned(V const& value, std::uint64_t max, PathFrame const* path)
{
    switch (value.Kind()) {
    case ValueKind::Uint64: {
        auto v = value.GetUint64();
        if (v > max)
            FailRange(v, path);
        return v;
    }
    case ValueKind::Int64: {
        auto v = value.GetInt64();
        if (v < 0 || static_cast<std::uint64_t>(v) > max)
            FailRange(v, path);
        return static_cast<std::uint64_t>(v);
    }
    default: FailKind(value.Kind(), "integer", path);
    }
}

template<typename V>
double ReadNumber(V const& value, PathFrame const* path)
{
    switch (value.Kind()) {
    case ValueKind::Double: {
        double const v = value.GetDouble();
        if (!std::isfinite(v))
            FailNumberRange(path);
        return v;
    }
    case ValueKind::Int64: return static_cast<double>(value.GetInt64());
    case ValueKind::Uint64: return static_cast<double>(value.GetUint64());
    default: FailKind(value.Kind(), "number", path);
    }
}

// Rounded once to double by the parser, then to float, as the runtime reads a float.
template<typename V>
float ReadFloat(V const& value, PathFrame const* path)
{
    double const number = ReadNumber(value, path);
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        FailFloatRange(path);
    return static_cast<float>(number);
}

// The wire fields of a record, bases first, as one flat list of keys.
template<typename T>
constexpr std::size_t FieldCount()
{
    std::size_t count = 0;
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        count += FieldCount<typename decltype(base)::type>();
    });
    return count + boost::mp11::mp_size<boost::describe::describe_members<T, boost::describe::mod_public>>::value;
}

template<typename T, std::size_t N>
constexpr void CollectFieldNames(std::array<std::string_view, N>& names, std::size_t& index)
{
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        CollectFieldNames<typename decltype(base)::type>(names, index);
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        names[index++] = member.name;
    });
}

template<typename T>
constexpr auto FieldNames()
{
    std::array<std::string_view, FieldCount<T>()> names {};
    std::size_t index = 0;
    CollectFieldNames<T>(names, index);
    return names;
}

template<typename T>
inline constexpr auto FieldNamesOf = FieldNames<T>();

template<typename T, typename V>
void ReadValue(V const& value, T& out, PathFrame const* path);

// Reads the values found for each field, in declaration order (bases first),
// so the first error reported is the first field that fails, whatever the
// text's order.
template<typename T, typename V, std::size_t N>
void ReadFoundFields(V const& object, std::array<typename V::Slot, N> const& found, T& out, std::size_t& index,
    PathFrame const* path)
{
    boost::mp11::mp_for_each<boost::describe::describe_bases<T, boost::describe::mod_public>>([&](auto base) {
        using Base = typename decltype(base)::type;
        ReadFoundFields<Base>(object, found, static_cast<Base&>(out), index, path);
    });
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>([&](auto member) {
        auto const slot = found[index++];
        if (!slot)
            return;
        auto const value = object.FromSlot(slot);
        if (value.IsNull())
            return;
        PathFrame frame { path, member.name, 0, false };
        ReadValue(value, out.*member.pointer, &frame);
    });
}

// Keys are short: compared in place rather than through a library call.
inline bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// One walk over the object's fields. A key is tried first against the field
// after the last one matched (the writer's order), then against the rest; a
// key met twice keeps its last value, an unknown key is passed over.
template<typename T, typename V>
void ReadFields(V const& object, T& out, PathFrame const* path)
{
    constexpr auto const& names = FieldNamesOf<T>;
    constexpr std::size_t count = names.size();
    if constexpr (count > 0) {
        std::array<typename V::Slot, count> found {};
        std::size_t next = 0;
        object.ForEachField([&](std::string_view key, V const& value) {
            for (std::size_t tried = 0, i = next; tried < count; ++tried, i = (i + 1 == count ? 0 : i + 1)) {
                if (SameKey(names[i], key)) {
                    found[i] = value.ToSlot();
                    next = i + 1 == count ? 0 : i + 1;
                    return;
                }
            }
        });
        std::size_t index = 0;
        ReadFoundFields<T>(object, found, out, index, path);
    }
}

template<typename T, typename V>
void ReadValue(V const& value, T& out, PathFrame const* path)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (value.Kind() != ValueKind::Bool)
            FailKind(value.Kind(), "bool", path);
        out = value.GetBool();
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
        if (value.Kind() != ValueKind::String)
            FailKind(value.Kind(), "string", path);
        out.assign(value.GetString());
    } else if constexpr (IsOptional<T>::value) {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        typename T::value_type inner {};
        ReadValue(value, inner, path);
        out = std::move(inner);
    } else if constexpr (IsSharedPtr<T>::value) {
        if (value.IsNull()) {
            out.reset();
            return;
        }
        auto inner = std::make_shared<typename T::element_type>();
        ReadValue(value, *inner, path);
        out = std::move(inner);
    } else if constexpr (IsVector<T>::value) {
        if (value.IsNull()) {
            out.clear();
            return;
        }
        if (value.Kind() != ValueKind::Array)
            FailKind(value.Kind(), "array", path);
        // Sized once from the parser's count.
        out.clear();
        out.resize(value.Size());
        std::size_t i = 0;
        value.ForEachElement([&](V const& element) {
            PathFrame frame { path, {}, i, true };
            if constexpr (std::is_same_v<typename T::value_type, bool>) {
                bool flag = false;
                ReadValue(element, flag, &frame);
                out[i] = flag;
            } else {
                ReadValue(element, out[i], &frame);
            }
            ++i;
        });
    } else if constexpr (IsRecord<T>) {
        if (value.Kind() != ValueKind::Object)
            FailKind(value.Kind(), "object", path);
        ReadFields<T>(value, out, path);
    } else {
        static_assert(IsRecord<T>, "RecordJson: unsupported field type");
    }
}

// Runs `read` on the text's top value: from the fast parser's tape, or, for
// what it does not take, from the full parser, whose verdict is the old one
// (its errors, numbers past 64 bits read as doubles, 1e400 as infinity).
template<typename F>
void WithParsedText(Text text, F&& read)
{
    {
        JsonTape tape(text.View(), text.IsPadded());
        if (tape.Ok()) {
            read(tape.Root());
            return;
        }
    }
    auto const document = Parse(text.View());
    read(DocumentValue(document));
}

template<typename T, typename V>
void ReadRecordInto(V const& value, T& out)
{
    static_assert(IsRecord<T>, "a record read needs a described record");
    if (value.Kind() != ValueKind::Object)
        FailKind(value.Kind(), "object", nullptr);
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T filled = out;
        ReadFields<T>(value, filled, nullptr);
        out = std::move(filled);
    } else {
        ReadFields<T>(value, out, nullptr);
    }
}

template<typename T, typename V>
T ReadRecord(V const& value)
{
    static_assert(IsRecord<T>, "a record read needs a described record");
    if (value.Kind() != ValueKind::Object)
        FailKind(value.Kind(), "object", nullptr);
    T out {};
    ReadFields<T>(value, out, nullptr);
    return out;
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
    Detail::ReadRecordInto(Detail::DocumentValue(value), out);
}

template<typename T>
T Read(boost::json::value const& value)
{
    return Detail::ReadRecord<T>(Detail::DocumentValue(value));
}

// Reads any supported value (e.g. a std::vector of records from a bare array).
template<typename T>
T ReadAny(boost::json::value const& value)
{
    T out {};
    Detail::ReadValue(Detail::DocumentValue(value), out, nullptr);
    return out;
}

// The same reads straight from a JSON text, with no document in between.
// Broken JSON throws ReadError with path "$".
template<typename T>
T ReadText(Text text)
{
    static_assert(Detail::IsRecord<T>, "ReadText needs a described record");
    T out {};
    Detail::WithParsedText(text, [&](auto const& root) {
        if (root.Kind() != ValueKind::Object)
            Detail::FailKind(root.Kind(), "object", nullptr);
        Detail::ReadFields<T>(root, out, nullptr);
    });
    return out;
}

template<typename T>
void ReadTextInto(Text text, T& out)
{
    Detail::WithParsedText(text, [&](auto const& root) { Detail::ReadRecordInto(root, out); });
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
