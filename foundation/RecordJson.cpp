#include "foundation/RecordJson.h"

#include "foundation/Utf8.h"

#include <boost/json/parser.hpp>

#include <cstdio>

namespace Brenmar::Json {

boost::json::value Parse(std::string_view text)
{
    boost::json::error_code error;
    boost::json::parse_options options;
    options.max_depth = 64;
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

char const* KindName(boost::json::value const& value)
{
    switch (value.kind()) {
    case boost::json::kind::null: return "null";
    case boost::json::kind::bool_: return "bool";
    case boost::json::kind::int64:
    case boost::json::kind::uint64: return "integer";
    case boost::json::kind::double_: return "number";
    case boost::json::kind::string: return "string";
    case boost::json::kind::array: return "array";
    case boost::json::kind::object: return "object";
    }
    return "unknown";
}

void ReadBool(boost::json::value const& value, bool& out, PathFrame const* path)
{
    if (!value.is_bool())
        Fail(path, std::string("expected bool, got ") + KindName(value));
    out = value.get_bool();
}

void ReadString(boost::json::value const& value, std::string& out, PathFrame const* path)
{
    if (!value.is_string())
        Fail(path, std::string("expected string, got ") + KindName(value));
    auto const& text = value.get_string();
    out.assign(text.data(), text.size());
}

std::int64_t ReadSigned(boost::json::value const& value, std::int64_t min, std::int64_t max, PathFrame const* path)
{
    if (value.is_int64()) {
        auto v = value.get_int64();
        if (v < min || v > max)
            Fail(path, "integer " + std::to_string(v) + " out of range");
        return v;
    }
    if (value.is_uint64()) {
        auto v = value.get_uint64();
        if (v > static_cast<std::uint64_t>(max))
            Fail(path, "integer " + std::to_string(v) + " out of range");
        return static_cast<std::int64_t>(v);
    }
    Fail(path, std::string("expected integer, got ") + KindName(value));
}

std::uint64_t ReadUnsigned(boost::json::value const& value, std::uint64_t max, PathFrame const* path)
{
    if (value.is_uint64()) {
        auto v = value.get_uint64();
        if (v > max)
            Fail(path, "integer " + std::to_string(v) + " out of range");
        return v;
    }
    if (value.is_int64()) {
        auto v = value.get_int64();
        if (v < 0 || static_cast<std::uint64_t>(v) > max)
            Fail(path, "integer " + std::to_string(v) + " out of range");
        return static_cast<std::uint64_t>(v);
    }
    Fail(path, std::string("expected integer, got ") + KindName(value));
}

double ReadNumber(boost::json::value const& value, PathFrame const* path)
{
    switch (value.kind()) {
    case boost::json::kind::double_:
        if (!std::isfinite(value.get_double()))
            Fail(path, "number out of range");
        return value.get_double();
    case boost::json::kind::int64: return static_cast<double>(value.get_int64());
    case boost::json::kind::uint64: return static_cast<double>(value.get_uint64());
    default: Fail(path, std::string("expected number, got ") + KindName(value));
    }
}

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

float ReadFloat(boost::json::value const& value, PathFrame const* path)
{
    double const number = ReadNumber(value, path);
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max()))
        Fail(path, "number out of range for float");
    return static_cast<float>(number);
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
