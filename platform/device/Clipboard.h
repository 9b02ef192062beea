/*
 * Keeps a clipboard in memory: SetText replaces the text and records the call, while GetText reads
 * it without leaving a record.
 */
#pragma once

#include "platform/device/CallRecorder.h"

#include <string>
#include <string_view>

namespace platform::device {

// The system clipboard: one text. Records "SetText" calls.
class Clipboard {
public:
    void SetText(std::string_view text);
    std::string const& GetText() const { return m_text; }

    CallRecorder const& Recorder() const { return m_recorder; }
    void Clear();

private:
    CallRecorder m_recorder;
    std::string m_text;
};

}
