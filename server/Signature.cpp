#include "server/Signature.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>

#include <array>

namespace Brenmar::Server {

namespace {

// Fetching the algorithm and keying it cost several times the hashing of a
// request's data, so it is done once per key.
std::shared_ptr<EVP_MAC_CTX const> Keyed(std::string const& key)
{
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    EVP_MAC_CTX* context = mac ? EVP_MAC_CTX_new(mac) : nullptr;
    EVP_MAC_free(mac); // the context keeps its own reference
    char digest[] = "SHA256";
    OSSL_PARAM const parameters[] = { OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end() };
    if (!context || !EVP_MAC_init(context, reinterpret_cast<unsigned char const*>(key.data()), key.size(), parameters)) {
        EVP_MAC_CTX_free(context);
        return nullptr;
    }
    return { context, [](EVP_MAC_CTX const* keyed) { EVP_MAC_CTX_free(const_cast<EVP_MAC_CTX*>(keyed)); } };
}

// Each thread keeps its own copy of one keyed context and starts it over
// for every text: copying it per signature cost as much as the hashing.
// The weak reference says whose copy it is; it stays valid (expired) after
// that signature is gone, so a new key at the same address is never mistaken
// for the old one.
EVP_MAC_CTX* ThreadCopyOf(std::shared_ptr<EVP_MAC_CTX const> const& keyed)
{
    struct Copy {
        std::weak_ptr<EVP_MAC_CTX const> of;
        EVP_MAC_CTX* context { nullptr };
        ~Copy() { EVP_MAC_CTX_free(context); }
    };
    thread_local Copy copy;
    bool const same = !copy.of.expired() && !copy.of.owner_before(keyed) && !keyed.owner_before(copy.of);
    if (same && copy.context && EVP_MAC_init(copy.context, nullptr, 0, nullptr))
        return copy.context;
    EVP_MAC_CTX_free(copy.context);
    copy.context = EVP_MAC_CTX_dup(keyed.get());
    copy.of = keyed;
    return copy.context;
}

}

Signature::Signature(std::string key)
    : m_key(std::move(key))
    , m_keyed(Keyed(m_key))
{
}

std::string Signature::Sign(std::string_view text) const
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    std::size_t length = 0;
    EVP_MAC_CTX* context = m_keyed ? ThreadCopyOf(m_keyed) : nullptr;
    bool const done = context && EVP_MAC_update(context, reinterpret_cast<unsigned char const*>(text.data()), text.size())
        && EVP_MAC_final(context, digest.data(), &length, digest.size());
    if (!done) {
        unsigned int oneShot = 0;
        HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
            reinterpret_cast<unsigned char const*>(text.data()), text.size(), digest.data(), &oneShot);
        length = oneShot;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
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
