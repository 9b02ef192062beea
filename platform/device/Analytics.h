#pragma once

#include "platform/device/CallRecorder.h"

#include <string>
#include <string_view>

namespace platform::device {

// The install-attribution analytics SDK. Nothing leaves the machine: each call
// is recorded ("SetDeveloperKey", "SetAppId", "Start" with their arguments).
// The developer key is a secret: it is recorded but never logged.
class Analytics {
public:
    void SetDeveloperKey(std::string_view developerKey);
    void SetAppId(std::string_view appId);
    void Start(std::string_view developerKey, std::string_view callbackObjectName);

    bool IsStarted() const { return m_started; }
    CallRecorder const& Recorder() const { return m_recorder; }
    void Clear();

private:
    CallRecorder m_recorder;
    bool m_started { false };
};

}
