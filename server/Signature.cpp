#include "server/Signature.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>

namespace Brenmar::Server {

Signature::Signature(std::string key)
    : m_key(std::move(key))
{
}

std::string Signature::Sign(std::string_view text) const
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
        reinterpret_cast<unsigned char const*>(text.data()), text.size(), digest.data(), &length);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0x0f]);
    }
    return hex;
}

bool Signature::Matches(std::string_view text, std::string_view hexSignature) const
{
    std::string expected = Sign(text);
    if (hexSignature.size() != expected.size())
        return false;
    return CRYPTO_memcmp(expected.data(), hexSignature.data(), expected.size()) == 0;
}

}
