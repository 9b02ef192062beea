/*
 * Turns JSON text into a boost::json value and supplies the pieces for reading and writing
 * records. Parse feeds the text to a parser whose DocumentBuilder handler collects finished values
 * on a stack, then releases the root value. The Detail functions turn a chain of path frames into
 * a readable place for a ReadError, and append strings and numbers to an output string, throwing
 * WriteError for what JSON cannot hold.
 */
#include "foundation/RecordJson.h"

#include "foundation/Utf8.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>

#include <charconv>
#include <cstdio>

namespace Brenmar::Json {

namespace {

// The document parser's own events, except that a decimal is read again from
// its text: the library's conversion is not correctly rounded, and a double
// must read the same whichever parser takes the text.
class DocumentBuilder {
public:
    // basic_parser requires these limits from its handler; taking them from the containers stops a
    // value before it outgrows what can store it.
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    // Children are pushed before their parent, and the closing event folds the top `n` entries
    // into one array or object.
    boost::json::value_stack stack;

    // Returning true lets parsing go on. A handler that returned false would have to set the error
    // code as well.
    bool on_document_begin(boost::json::error_code&) { return true; }
    bool on_document_end(boost::json::error_code&) { return true; }
    bool on_object_begin(boost::json::error_code&) { return true; }
    bool on_object_end(std::size_t n, boost::json::error_code&)
    {
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(boost::json::error_code&) { return true; }
    bool on_array_end(std::size_t n, boost::json::error_code&)
    {
        stack.push_array(n);
        return true;
    }
    // Text may arrive in pieces: push_chars gathers them, and the final push_key or push_string
    // joins its own piece to them.
    bool on_key_part(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_key(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_string(boost::json::string_view s, std::size_t, boost::json::error_code&)
    {
        stack.push_string(s);
        return true;
    }
    bool on_number_part(boost::json::string_view s, boost::json::error_code&)
    {
        m_number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, boost::json::string_view, boost::json::error_code&)
    {
        // A number handed over in parts may turn out to be an integer. Pieces left here would be
        // put in front of the next decimal.
        m_number.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, boost::json::string_view, boost::json::error_code&)
    {
        m_number.clear();
        stack.push_uint64(u);
        return true;
    }
    // `s` holds only the last piece if others came before: after a part "0.", a final "25" must be
    // read as "0.25".
    bool on_double(double d, boost::json::string_view s, boost::json::error_code&)
    {
        std::string_view digits(s.data(), s.size());
        if (!m_number.empty()) {
            m_number.append(s.data(), s.size());
            digits = m_number;
        }
        double exact = 0;
        // std::from_chars rounds correctly and ignores the locale. The result counts only if it
        // used the whole text.
        auto const [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), exact);
        // Past the double range the library's infinity or zero stands, so range errors stay as they were.
        if (error == std::errc() && end == digits.data() + digits.size())
            d = exact;
        // `digits` may point into this string, so it is cleared only after the conversion.
        m_number.clear();
        stack.push_double(d);
        return true;
    }
    bool on_bool(bool b, boost::json::error_code&)
    {
        stack.push_bool(b);
        return true;
    }
    bool on_null(boost::json::error_code&)
    {
        stack.push_null();
        return true;
    }
    // Comments stay off in the options Parse uses; these two only complete the set of events the
    // parser demands.
    bool on_comment_part(boost::json::string_view, boost::json::error_code&) { return true; }
    bool on_comment(boost::json::string_view, boost::json::error_code&) { return true; }

private:
    // A number's leading pieces, when the parser hands it over in parts.
    std::string m_number;
};

}

// Takes exactly one JSON value. Syntax errors, nesting beyond MaxDepth and trailing text all
// become a ReadError at "$", since no record path exists yet.
boost::json::value Parse(std::string_view text)
{
    boost::json::parse_options options;
    options.max_depth = MaxDepth;
    boost::json::basic_parser<DocumentBuilder> parser(options);
    // The stack has to be reset before the first push and again before any reuse.
    parser.handler().stack.reset();
    boost::json::error_code error;
    // `false` says that no more input follows, so a text that breaks off is an error instead of a
    // wait for the rest.
    auto const used = parser.write_some(false, text.data(), text.size(), error);
    // The parser stops after one complete value without complaint: for `{}x` it uses 2 of 3
    // characters, and this check rejects the rest.
    if (!error && used < text.size())
        error = boost::json::error::extra_data;
    if (error)
        throw ReadError("$", "not JSON (" + error.message() + ")");
    return parser.handler().stack.release();
}

namespace Detail {

// Frames link from the innermost place outwards, so they are gathered and then walked in reverse.
// Key items, index 2, key id gives "items[2].id"; without any frame the place is the root, "$".
std::string PathText(PathFrame const* frame)
{
    if (!frame)
        return "$";
    std::vector<PathFrame const*> frames;
    for (; frame; frame = frame->parent)
        frames.push_back(frame);
    std::string text;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if ((*it)->isIndex) {
            text += '[' + std::to_string((*it)->index) + ']';
        } else {
            if (!text.empty())
                text += '.';
            text += (*it)->key;
        }
    }
    return text;
}

void Fail(PathFrame const* frame, std::string const& what) { throw ReadError(PathText(frame), what); }

char const* KindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return "bool";
    case ValueKind::Int64:
    case ValueKind::Uint64: return "integer";
    case ValueKind::Double: return "number";
    case ValueKind::String: return "string";
    case ValueKind::Array: return "array";
    case ValueKind::Object: return "object";
    }
    return "unknown";
}

void FailKind(ValueKind kind, char const* expected, PathFrame const* path)
{
    Fail(path, std::string("expected ") + expected + ", got " + KindName(kind));
}

void FailRange(std::int64_t value, PathFrame const* path) { Fail(path, "integer " + std::to_string(value) + " out of range"); }
// The unsigned overload keeps large values readable: 18446744073709551615 would print as -1
// through the signed one.
void FailRange(std::uint64_t value, PathFrame const* path) { Fail(path, "integer " + std::to_string(value) + " out of range"); }
void FailNumberRange(PathFrame const* path) { Fail(path, "number out of range"); }
void FailFloatRange(PathFrame const* path) { Fail(path, "number out of range for float"); }

// Appends a quoted JSON string. Text outside ASCII is checked as UTF-8 but copied unescaped. If it
// throws, `out` keeps what was already appended.
void WriteString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
        // Where char is signed, bytes from 0x80 up would be negative and be taken for control
        // characters without this cast.
        auto const c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            char32_t code;
            auto const length = Utf8::Decode(text, i, code);
            if (length == 0)
                throw WriteError("RecordWriter: text is not valid UTF-8");
            out.append(text.data() + i, length);
            i += length;
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escape[7];
                std::snprintf(escape, sizeof escape, "\\u%04x", c);
                out += escape;
            } else {
                out.push_back(static_cast<char>(c));
            }
        }
        ++i;
    }
    out.push_back('"');
}

namespace {
template<typename T>
void AppendNumber(std::string& out, T value)
{
    // Integers need at most 20 characters and the shortest form of a double at most 24, so 32 is
    // enough.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        throw WriteError("RecordWriter: number does not fit");
    out.append(buffer, end);
}
}

void WriteSigned(std::string& out, std::int64_t value) { AppendNumber(out, value); }
void WriteUnsigned(std::string& out, std::uint64_t value) { AppendNumber(out, value); }

// Kept apart from WriteDouble so the shortest text for a float is written: 0.1f gives 0.1, whereas
// widened to double it would give 0.10000000149011612.
void WriteFloat(std::string& out, float value)
{
    if (!std::isfinite(value))
        throw WriteError("RecordWriter: a float is not finite");
    AppendNumber(out, value);
}

void WriteDouble(std::string& out, double value)
{
    if (!std::isfinite(value))
        throw WriteError("RecordWriter: a double is not finite");
    AppendNumber(out, value);
}

}

}
