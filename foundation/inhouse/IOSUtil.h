#pragma once

namespace NativeUtil {

// The other phone platform's counterpart of AndroidUtil; the game calls it
// on no phone this client runs on, so it does nothing.
class IOSUtil {
public:
    static void PlaySystemSound(int) { }
};

}
