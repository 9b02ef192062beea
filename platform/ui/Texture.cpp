/*
 * Walks the chunks of a PNG file from the signature to IEND and takes the picture's size from the
 * IHDR chunk. Each chunk's length is checked against the bytes left, and then its checksum, before
 * its content is read. Image data is not unpacked: an IDAT chunk only has to be there and match
 * its checksum. The size is gathered in locals and stored at the very end, so a failure on the way
 * leaves the texture untouched.
 */
#include "platform/ui/Texture.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::ui {

namespace {

// Most significant byte first: 00 00 01 00 gives 256. The caller makes sure that four bytes are
// left at `at`.
std::uint32_t BigEndian(std::span<std::uint8_t const> bytes, std::size_t at)
{
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) | (std::uint32_t(bytes[at + 2]) << 8)
        | std::uint32_t(bytes[at + 3]);
}

// The checksum every PNG chunk carries over its type and data.
std::uint32_t Crc32(std::span<std::uint8_t const> bytes)
{
    // Built once, on the first call: the eight bit steps worked out for each byte value, so the
    // loop below needs one lookup per byte.
    static auto const table = [] {
        std::array<std::uint32_t, 256> entries {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (auto byte : bytes)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

bool ValidDepth(std::uint8_t colourType, std::uint8_t depth)
{
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

}

bool Texture::LoadImage(std::span<std::uint8_t const> bytes)
{
    static constexpr std::array<std::uint8_t, 8> Signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), bytes.begin()))
        return false;
    std::size_t at = Signature.size();
    std::int32_t imageWidth = 0;
    std::int32_t imageHeight = 0;
    bool hasData = false;
    for (bool first = true;; first = false) {
        // Length, type, data, checksum.
        if (bytes.size() - at < 12)
            return false;
        std::uint32_t const length = BigEndian(bytes, at);
        // Cannot wrap, because the check above left at least 12 bytes for the length, type and
        // checksum.
        if (length > bytes.size() - at - 12)
            return false;
        auto const typed = bytes.subspan(at + 4, 4 + length);
        if (Crc32(typed) != BigEndian(bytes, at + 8 + length))
            return false;
        std::string_view const type(reinterpret_cast<char const*>(typed.data()), 4);
        auto const data = typed.subspan(4);
        // One comparison keeps two rules: the first chunk must be IHDR, and no later one may be.
        if (first != (type == "IHDR"))
            return false;
        if (type == "IHDR") {
            if (length != 13)
                return false;
            std::uint32_t const w = BigEndian(data, 0);
            std::uint32_t const h = BigEndian(data, 4);
            // A size above 0x7FFFFFFF would not fit the signed fields.
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu || !ValidDepth(data[9], data[8]))
                return false;
            imageWidth = static_cast<std::int32_t>(w);
            imageHeight = static_cast<std::int32_t>(h);
        } else if (type == "IDAT") {
            hasData = true;
        } else if (type == "IEND") {
            if (!hasData)
                return false;
            break;
        }
        // An IHDR at offset 8 with 13 bytes of data ends at 8 + 12 + 13, so the next chunk starts
        // at 33.
        at += 12 + length;
    }
    width = imageWidth;
    height = imageHeight;
    return true;
}

}
