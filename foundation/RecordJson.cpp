#include "foundation/RecordJson.h"

#include "foundation/Utf8.h"

#include <boost/json/parser.hpp>

#include <cstdio>

namespace Brenmar::Json {

boost::json::value Parse(std::string_view text)
{
    boost::json::error_code error;
    boost::json::parse_options options;
    options.max_depth = MaxDepth;
    auto value = boost::json::parse(boost::json::string_view(text.data(), text.size()), error, {}, options);
    if (error)
        throw ReadError("$", "not JSON (" + error.message() + ")");
    return value;
}

namespace Detail {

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
void FailRange(std::uint64_t value, PathFrame const* path) { Fail(path, "integer " + std::to_string(value) + " out of range"); }
void FailNumberRange(PathFrame const* path) { Fail(path, "number out of range"); }
void FailFloatRange(PathFrame const* path) { Fail(path, "number out of range for float"); }

void WriteString(std::string& out, std::string_view text)
{
    out.push_back('"');
    for (std::size_t i = 0; i < text.size();) {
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
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        throw WriteError("RecordWriter: number does not fit");
    out.append(buffer, end);
}
}

void WriteSigned(std::string& out, std::int64_t value) { AppendNumber(out, value); }
void WriteUnsigned(std::string& out, std::uint64_t value) { AppendNumber(out, value); }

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
