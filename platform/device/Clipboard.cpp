/*
 * Keeps the latest text beside the call record; Clear empties both.
 */
#include "platform/device/Clipboard.h"

namespace platform::device {

void Clipboard::SetText(std::string_view text)
{
    m_recorder.Record("SetText", { std::string(text) });
    m_text = text;
}

void Clipboard::Clear()
{
    m_recorder.Clear();
    m_text.clear();
}

}
