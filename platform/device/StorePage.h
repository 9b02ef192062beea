#pragma once

#include "platform/device/CallRecorder.h"

#include <string>
#include <string_view>

namespace platform::device {

// The platform's page opener for the application's store page (an app id or
// a full store address). Records each "Open" and remembers the last page.
class StorePage {
public:
    void Open(std::string_view appIdOrUrl);

    std::string const& LastOpened() const { return m_lastOpened; }
    CallRecorder const& Recorder() const { return m_recorder; }
    void Clear();

private:
    CallRecorder m_recorder;
    std::string m_lastOpened;
};

}
