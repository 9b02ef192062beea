#include "foundation/inhouse/AndroidUtil.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/device/Vibrator.h"

#include <chrono>

namespace NativeUtil {

void AndroidUtil::Vibrate(std::int64_t milliseconds)
{
    if (milliseconds < 0) {
        platform::Log::Warning("AndroidUtil: a negative vibration time was asked for; ignored");
        return;
    }
    // The device's vibrator service, looked up on each use: the installed one
    // (a test's recorder) or the process default.
    platform::Current<platform::device::Vibrator>::Get().Vibrate(std::chrono::milliseconds(milliseconds));
}

}
