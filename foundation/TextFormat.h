#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Brenmar {

// One argument of a composite format: a number or a text, kept by value
// (texts by view: the argument lives only for the Format call).
class FormatArgument {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Text, Bool };

    template<std::signed_integral T>
        requires(!std::same_as<T, char>)
    FormatArgument(T value)
        : m_kind(Kind::Signed)
        , m_signed(value)
        , m_bytes(sizeof(T))
    {
    }
    template<std::unsigned_integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArgument(T value)
        : m_kind(Kind::Unsigned)
        , m_unsigned(value)
        , m_bytes(sizeof(T))
    {
    }
    FormatArgument(bool value)
        : m_kind(Kind::Bool)
        , m_unsigned(value)
    {
    }
    FormatArgument(float value)
        : m_kind(Kind::Float)
        , m_double(static_cast<double>(value))
    {
    }
    FormatArgument(double value)
        : m_kind(Kind::Double)
        , m_double(value)
    {
    }
    FormatArgument(std::string_view value)
        : m_kind(Kind::Text)
        , m_text(value)
    {
    }
    FormatArgument(std::string const& value)
        : FormatArgument(std::string_view(value))
    {
    }
    FormatArgument(char const* value)
        : FormatArgument(std::string_view(value ? value : ""))
    {
    }

    // Appends the argument written with `format` (the part after ':' of an item).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    Kind m_kind;
    std::int64_t m_signed { 0 };
    std::uint64_t m_unsigned { 0 };
    double m_double { 0 };
    std::string_view m_text;
    std::size_t m_bytes { 8 };
};

// The game's composite format texts, written as the game's own texts
// are: items "{index[,alignment][:format]}", "{{" and "}}" for braces.
// Formats: none (integers in decimal, floats in their shortest round-trip
// form, "True"/"False"), "#,0" (grouped with ',' and rounded half away from
// zero), "Dn" (at least n digits), "Fn" (n decimals, halves away from zero;
// "F" alone is 2), "xn"/"Xn" (hexadecimal, at least n digits). The
// separators are fixed: ',' and '.', whatever the locale.
//
// An index without an argument, a broken item or an unknown format throws
// FormatError: master texts fall back to other forms on that failure.
class TextFormat {
public:
    static std::string Apply(std::string_view format, std::span<FormatArgument const> arguments);

    // Number forms shared with the text helpers.
    static std::string Grouped(std::int64_t value);
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    // `decimals` places, halves of the exact binary value rounded away from zero.
    static std::string Fixed(double value, std::int32_t decimals);
};

template<typename... Args>
std::string Format(std::string_view format, Args const&... args)
{
    std::array<FormatArgument, sizeof...(Args)> const arguments { FormatArgument(args)... };
    return TextFormat::Apply(format, arguments);
}

}
