/*
 * Decides whether a control request may pass, by three checks in turn: host, token, then the body
 * type of a POST. The first that fails gives the HTTP status and reason; no refusal means the
 * request may go on. The token is drawn once at construction, but the host text exists only after
 * SetPort, so that must run before requests are checked.
 */
#include "server/ControlDoor.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace Brenmar::Server {

namespace {

std::string RandomToken()
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the control token");
    static constexpr char Hex[] = "0123456789abcdef";
    std::string token;
    // Two digits per byte, high half first: 0x3f becomes "3f", and 16 bytes make 32 characters.
    for (unsigned char byte : bytes) {
        token += Hex[byte >> 4];
        token += Hex[byte & 0xf];
    }
    return token;
}

// "application/json" with any parameters, in any letter case.
bool IsJson(std::string_view type)
{
    type = type.substr(0, type.find(';'));
    while (!type.empty() && type.back() == ' ')
        type.remove_suffix(1);
    constexpr std::string_view Json = "application/json";
    return type.size() == Json.size()
        && std::equal(type.begin(), type.end(), Json.begin(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}

ControlDoor::ControlDoor()
    : m_token(RandomToken())
{
}

std::optional<ControlDoor::Refusal> ControlDoor::Check(HttpRequest const& request) const
{
    if (request.Header("Host") != m_host)
        return Refusal { 403, "control: Host must be " + m_host };
    std::string_view const given = request.Header(TokenHeader);
    // CRYPTO_memcmp takes the same time wherever the first difference lies. It needs equal
    // lengths, so the sizes are compared first.
    if (given.size() != m_token.size() || CRYPTO_memcmp(given.data(), m_token.data(), m_token.size()) != 0)
        return Refusal { 403, std::string("control: the run's token is required in ") + TokenHeader };
    if (request.method == "POST" && !IsJson(request.Header("Content-Type")))
        return Refusal { 415, "control: the body must be application/json" };
    return std::nullopt;
}

}
