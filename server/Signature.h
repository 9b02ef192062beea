#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Brenmar::Server {

// The request signature shared with the client: HMAC-SHA256 of the exact
// bytes of `data` under the signing key, as 64 lower-case hex digits.
class Signature {
public:
    explicit Signature(std::string const& key);

    std::string Sign(std::string_view text) const;
    // Compares in constant time, so the answer's timing tells nothing about
    // how much of a forged signature was right.
    bool Matches(std::string_view text, std::string_view hexSignature) const;

private:
    using Hex = std::array<char, 64>;
    Hex HexOf(std::string_view text) const;

    // The key worked into the hash's inner and outer starting states once;
    // only read from then on, so copies and threads share it.
    struct Keyed;
    std::shared_ptr<Keyed const> m_keyed;
};

}
