/*
 * Judges ids and slash-separated paths by their characters alone. A path passes when each part
 * between slashes passes as an id, so a leading, trailing or doubled slash fails as an empty part.
 */
#include "platform/assets/AssetKey.h"

namespace platform::assets {

bool AssetKey::IsSafeId(std::string_view id)
{
    if (id.empty() || id.find("..") != std::string_view::npos)
        return false;
    for (char c : id) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters; the cast lets UTF-8 names through.
        auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

bool AssetKey::IsSafePath(std::string_view path)
{
    if (path.empty())
        return false;
    std::size_t begin = 0;
    while (true) {
        std::size_t end = path.find('/', begin);
        if (!IsSafeId(path.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin)))
            return false;
        if (end == std::string_view::npos)
            return true;
        begin = end + 1;
    }
}

}
