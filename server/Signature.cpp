/*
 * Computes HMAC-SHA256 over a text and checks hex signatures against it. The constructor runs the
 * padded key through two hash states; each signature then continues from copies of them, so the
 * key is not processed again per call. Sign and Matches both go through HexOf, which changes no
 * member.
 */
#include "server/Signature.h"

// The plain SHA-256 calls: the library's generic MAC interface cost each
// signature several times the hashing of a request's few bytes.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>

namespace Brenmar::Server {

struct Signature::Keyed {
    SHA256_CTX inner;
    SHA256_CTX outer;
};

Signature::Signature(std::string const& key)
{
    // The key as one block of the hash: hashed first when longer, padded
    // with zeros when shorter.
    std::array<unsigned char, SHA256_CBLOCK> block {};
    // A key of exactly 64 bytes fits the block and is used unhashed; 65 bytes or more become a
    // 32-byte digest followed by zeros.
    if (key.size() > block.size())
        SHA256(reinterpret_cast<unsigned char const*>(key.data()), key.size(), block.data());
    else
        std::memcpy(block.data(), key.data(), key.size());
    auto keyed = std::make_shared<Keyed>();
    std::array<unsigned char, SHA256_CBLOCK> pad {};
    for (std::size_t i = 0; i < block.size(); ++i)
        pad[i] = block[i] ^ 0x36;
    SHA256_Init(&keyed->inner);
    SHA256_Update(&keyed->inner, pad.data(), pad.size());
    for (std::size_t i = 0; i < block.size(); ++i)
        pad[i] = block[i] ^ 0x5c;
    SHA256_Init(&keyed->outer);
    SHA256_Update(&keyed->outer, pad.data(), pad.size());
    // A plain memset before the arrays go out of scope could be optimised away; this wipe is not.
    OPENSSL_cleanse(block.data(), block.size());
    OPENSSL_cleanse(pad.data(), pad.size());
    m_keyed = std::move(keyed);
}

Signature::Hex Signature::HexOf(std::string_view text) const
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest {};
    // Work on a copy: updating the kept state would mix this text into every later signature.
    SHA256_CTX context = m_keyed->inner;
    SHA256_Update(&context, text.data(), text.size());
    SHA256_Final(digest.data(), &context);
    context = m_keyed->outer;
    SHA256_Update(&context, digest.data(), digest.size());
    SHA256_Final(digest.data(), &context);

    static constexpr char digits[] = "0123456789abcdef";
    Hex hex {};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        // The high half of the byte comes first, so 0x5b becomes "5b".
        hex[2 * i] = digits[digest[i] >> 4];
        hex[2 * i + 1] = digits[digest[i] & 0x0f];
    }
    return hex;
}

std::string Signature::Sign(std::string_view text) const
{
    Hex hex = HexOf(text);
    return { hex.data(), hex.size() };
}

bool Signature::Matches(std::string_view text, std::string_view hexSignature) const
{
    Hex expected = HexOf(text);
    // The lengths must agree first, because the comparison reads 64 bytes from both sides.
    if (hexSignature.size() != expected.size())
        return false;
    return CRYPTO_memcmp(expected.data(), hexSignature.data(), expected.size()) == 0;
}

}
