#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_mac_ctx_st;

namespace Brenmar::Server {

// The request signature shared with the client: HMAC-SHA256 of the exact
// bytes of `data` under the signing key, as 64 lower-case hex digits.
class Signature {
public:
    explicit Signature(std::string key);

    std::string Sign(std::string_view text) const;
    // Compares in constant time, so the answer's timing tells nothing about
    // how much of a forged signature was right.
    bool Matches(std::string_view text, std::string_view hexSignature) const;

private:
    std::string m_key;
    // The key set up once and only read from then on; each thread signs on
    // its own copy of it (none when it could not be set up: then the key is
    // set up per signature).
    std::shared_ptr<evp_mac_ctx_st const> m_keyed;
};

}
