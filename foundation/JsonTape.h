#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace Brenmar::Json {

// Bytes the fast parser may read past the end of a text. A text whose buffer
// has this much room after it is parsed where it lies; any other is copied.
inline constexpr std::size_t ReadPadding = 64;

// The same nesting bound as the full parser, so both refuse the same texts.
inline constexpr std::size_t MaxDepth = 64;

enum class ValueKind : std::uint8_t { Null, Bool, Int64, Uint64, Double, String, Array, Object };

// One value of a parsed text, read from the parser's flat tape: 64-bit words
// with the kind in the top byte; a container's word points past its end; a
// string's word points to a 32-bit length and the bytes in the string buffer.
// Valid while the JsonTape that made it lives.
class TapeValue {
public:
    TapeValue() = default;
    TapeValue(std::uint64_t const* words, std::uint8_t const* strings, std::size_t at)
        : m_words(words)
        , m_strings(strings)
        , m_at(at)
    {
    }

    // One load from a table, small enough to be inlined wherever a value is read.
    ValueKind Kind() const { return KindOfType[static_cast<unsigned char>(Type(m_at))]; }
    bool IsNull() const { return Type(m_at) == 'n'; }
    bool GetBool() const { return Type(m_at) == 't'; }
    std::int64_t GetInt64() const { return static_cast<std::int64_t>(m_words[m_at + 1]); }
    std::uint64_t GetUint64() const { return m_words[m_at + 1]; }
    double GetDouble() const
    {
        double value;
        std::memcpy(&value, &m_words[m_at + 1], sizeof value);
        return value;
    }
    std::string_view GetString() const
    {
        auto const* at = m_strings + (m_words[m_at] & PayloadMask);
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return { reinterpret_cast<char const*>(at + sizeof length), length };
    }

    // A value's place, kept by a record read while it walks an object; 0 is
    // never a value's place (the tape starts with the root word).
    using Slot = std::size_t;
    Slot ToSlot() const { return m_at; }
    TapeValue FromSlot(Slot slot) const { return TapeValue(m_words, m_strings, slot); }

    // Elements of an array, fields of an object.
    std::size_t Size() const
    {
        auto const count = static_cast<std::size_t>((m_words[m_at] >> 32) & CountMask);
        if (count < CountMask)
            return count;
        // The tape's count saturates; a container that large is counted.
        std::size_t counted = 0;
        for (auto i = m_at + 1; !IsEnd(i); i = After(Type(m_at) == '{' ? i + 1 : i))
            ++counted;
        return counted;
    }

    template<typename F>
    void ForEachElement(F&& f) const
    {
        for (auto i = m_at + 1; !IsEnd(i); i = After(i))
            f(TapeValue(m_words, m_strings, i));
    }

    // f(key, value) in the text's order.
    template<typename F>
    void ForEachField(F&& f) const
    {
        for (auto i = m_at + 1; !IsEnd(i); i = After(i + 1))
            f(TapeValue(m_words, m_strings, i).GetString(), TapeValue(m_words, m_strings, i + 1));
    }

private:
    static constexpr std::array<ValueKind, 256> KindOfType = [] {
        std::array<ValueKind, 256> kinds {};
        kinds.fill(ValueKind::Null);
        kinds['t'] = kinds['f'] = ValueKind::Bool;
        kinds['l'] = ValueKind::Int64;
        kinds['u'] = ValueKind::Uint64;
        kinds['d'] = ValueKind::Double;
        kinds['"'] = ValueKind::String;
        kinds['['] = ValueKind::Array;
        kinds['{'] = ValueKind::Object;
        return kinds;
    }();
    static constexpr std::uint64_t PayloadMask = (std::uint64_t { 1 } << 56) - 1;
    static constexpr std::uint64_t CountMask = 0xFFFFFF;

    char Type(std::size_t i) const { return static_cast<char>(m_words[i] >> 56); }
    bool IsEnd(std::size_t i) const { return Type(i) == ']' || Type(i) == '}'; }
    // The index of the value after the one at `i`.
    std::size_t After(std::size_t i) const
    {
        switch (Type(i)) {
        case '[':
        case '{': return static_cast<std::size_t>(m_words[i] & 0xFFFFFFFF);
        case 'l':
        case 'u':
        case 'd': return i + 2;
        default: return i + 1;
        }
    }

    std::uint64_t const* m_words = nullptr;
    std::uint8_t const* m_strings = nullptr;
    std::size_t m_at = 0;
};

// A text parsed by the fast parser. Fails (Ok() false) on anything it does
// not take, including numbers beyond 64-bit integers and doubles; the record
// reader then asks the full parser, which gives the exact error or value.
// The thread's parser is reused for texts up to a few megabytes; a larger
// text gets a parser of its own, freed with the tape, so its memory is not
// kept for the rest of the run.
class JsonTape {
public:
    // `padded`: the text's buffer has ReadPadding readable bytes after it.
    JsonTape(std::string_view text, bool padded);
    ~JsonTape();
    JsonTape(JsonTape const&) = delete;
    JsonTape& operator=(JsonTape const&) = delete;

    bool Ok() const { return m_ok; }
    TapeValue Root() const { return m_root; }

private:
    struct Parser;
    Parser* m_shared = nullptr;
    std::unique_ptr<Parser> m_owned;
    TapeValue m_root;
    bool m_ok = false;
};

}
