#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::ui {

// A texture: a picture with its size in pixels, 32-bit ARGB without
// mipmaps. Nothing is drawn, so decoding an image keeps its size and checks
// that the bytes are a whole PNG file; the pixels themselves are not kept.
struct Texture {
    std::string name;
    std::int32_t width { 0 };
    std::int32_t height { 0 };

    // Takes the size of the PNG image in `bytes` and returns true; returns
    // false and keeps the texture as it was when they are not a whole PNG
    // file (wrong signature, a chunk cut short or failing its checksum, no
    // image data, no end).
    bool LoadImage(std::span<std::uint8_t const> bytes);

    bool operator==(Texture const&) const = default;
};

}
