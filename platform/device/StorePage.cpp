/*
 * Records each request, keeps the latest text as the last opened, and logs it; Clear empties the
 * record and that text.
 */
#include "platform/device/StorePage.h"

#include "platform/core/Log.h"

namespace platform::device {

void StorePage::Open(std::string_view appIdOrUrl)
{
    m_recorder.Record("Open", { std::string(appIdOrUrl) });
    m_lastOpened = appIdOrUrl;
    Log::Info("StorePage: opening '" + m_lastOpened + "'");
}

void StorePage::Clear()
{
    m_recorder.Clear();
    m_lastOpened.clear();
}

}
