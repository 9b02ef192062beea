/*
 * Cuts a signed request body into its data bytes and its hash text by matching fixed markers at
 * both ends, without parsing the JSON between them. Split is the way to get an object, and each
 * refusal sets the optional error text and returns nothing. Checking the signature is left to the
 * caller.
 */
#include "server/SignedBody.h"

namespace Brenmar::Server {

namespace {

constexpr std::string_view DataPrefix = "{\"data\":";
constexpr std::string_view HashPrefix = ",\"hash_key\":\"";
constexpr std::string_view Closing = "\"}";

bool Fail(std::string* error, char const* why)
{
    if (error)
        *error = why;
    return false;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}

SignedBody::SignedBody(std::string_view data, std::string_view hashKey)
    : m_data(data)
    , m_hashKey(hashKey)
{
}

std::optional<SignedBody> SignedBody::Split(std::string_view body, std::string* error)
{
    // Whitespace after the body, such as a final newline, is dropped; whitespace before it makes
    // the prefix check fail.
    while (!body.empty() && IsSpace(body.back()))
        body.remove_suffix(1);
    if (body.substr(0, DataPrefix.size()) != DataPrefix) {
        Fail(error, "body does not start with {\"data\":");
        return std::nullopt;
    }
    if (body.size() < DataPrefix.size() + HashPrefix.size() + Closing.size()
        || body.substr(body.size() - Closing.size()) != Closing) {
        Fail(error, "body does not end with the hash_key");
        return std::nullopt;
    }
    // hash_key is the last key, so its marker is the last one in the body
    // even when a text inside X happens to contain the same characters.
    std::size_t hashAt = body.rfind(HashPrefix);
    if (hashAt == std::string_view::npos || hashAt < DataPrefix.size()) {
        Fail(error, "body has no hash_key");
        return std::nullopt;
    }
    // For {"data":{},"hash_key":"ab"} the marker is at 10, so data is the 2 bytes from 8, and the
    // hash starts at 10 + 13 = 23.
    std::string_view data = body.substr(DataPrefix.size(), hashAt - DataPrefix.size());
    std::size_t hexAt = hashAt + HashPrefix.size();
    std::string_view hex = body.substr(hexAt, body.size() - Closing.size() - hexAt);
    if (data.empty()) {
        Fail(error, "body has an empty data");
        return std::nullopt;
    }
    // Only quotes are refused here; the hash's length and digits are not checked.
    if (hex.find('"') != std::string_view::npos) {
        Fail(error, "hash_key is not a plain text");
        return std::nullopt;
    }
    return SignedBody(data, hex);
}

}
