/*
 * Looks up headers and query parameters in a request already read, decodes percent escapes, and
 * builds answers with a text body. The lookups return views into the request's own strings, so a
 * result must not outlive the request or a change to it.
 */
#include "server/HttpMessage.h"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Brenmar::Server {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from `b` as `a`
    // has. The casts matter since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}

std::string_view HttpRequest::Header(std::string_view name) const
{
    for (auto const& [field, value] : headers) {
        if (SameName(field, name))
            return value;
    }
    return {};
}

// Names match exactly and undecoded, and the first match wins: "a=1&a=2" gives "1" for "a". A bare
// "a" and "a=" both give an empty view, just like an absent name.
std::string_view HttpRequest::Param(std::string_view name) const
{
    std::string_view rest = query;
    while (!rest.empty()) {
        auto end = rest.find('&');
        auto pair = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        auto equals = pair.find('=');
        if (pair.substr(0, equals) == name)
            return equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
    }
    return {};
}

std::string HttpRequest::PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        int high = 0;
        int low = 0;
        // The length test comes first, so a cut-off "%4" at the end is copied as it stands.
        // Decoded bytes are not scanned again: "%2541" becomes "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size() && (high = HexDigit(text[i + 1])) >= 0 && (low = HexDigit(text[i + 2])) >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

HttpAnswer HttpAnswer::Text(int status, std::string text, std::string type)
{
    HttpAnswer answer;
    answer.status = status;
    answer.contentType = std::move(type);
    answer.body.text = std::make_shared<std::string const>(std::move(text));
    return answer;
}

HttpAnswer HttpAnswer::Error(int status, std::string const& message)
{
    // Going through the serializer escapes quotes and control characters in the message, so the
    // body stays valid JSON.
    return Text(status, boost::json::serialize(boost::json::object { { "error", message } }));
}

}
