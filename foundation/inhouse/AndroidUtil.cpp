#include "foundation/inhouse/AndroidUtil.h"

#include "platform/core/Log.h"
#include "platform/device/Vibrator.h"
#include "platform/engine/GameService.h"

#include <chrono>

namespace NativeUtil {

void AndroidUtil::Vibrate(std::int64_t milliseconds)
{
    if (milliseconds < 0) {
        platform::Log::Warning("AndroidUtil: a negative vibration time was asked for; ignored");
        return;
    }
    // The running game's vibrator; without a game there is no device to buzz.
    if (auto* vibrator = platform::engine::GameService<platform::device::Vibrator>())
        vibrator->Vibrate(std::chrono::milliseconds(milliseconds));
}

}
