#pragma once

#include <string_view>

namespace platform::assets {

// Checks on asset ids and paths that come from outside (master data, the
// server, a catalogue). They are only ever looked up in the package index or
// a catalogue, never joined into a file-system path; still, an id that tries
// to climb out of its folder is refused loudly rather than looked up.
class AssetKey {
public:
    // A bare id: not empty, no '/', no '\\', no "..", no NUL or control character.
    static bool IsSafeId(std::string_view id);
    // A relative path of safe ids joined by '/' (no leading '/', no empty part).
    static bool IsSafePath(std::string_view path);
};

}
