/*
 * Records the SDK calls with their arguments and tracks whether Start has run; setting the key or
 * app id alone does not count as started.
 */
#include "platform/device/Analytics.h"

#include "platform/core/Log.h"

namespace platform::device {

void Analytics::SetDeveloperKey(std::string_view developerKey)
{
    m_recorder.Record("SetDeveloperKey", { std::string(developerKey) });
}

void Analytics::SetAppId(std::string_view appId)
{
    m_recorder.Record("SetAppId", { std::string(appId) });
}

void Analytics::Start(std::string_view developerKey, std::string_view callbackObjectName)
{
    m_recorder.Record("Start", { std::string(developerKey), std::string(callbackObjectName) });
    m_started = true;
    // Names only the callback object, because the key must stay out of the log.
    Log::Info("Analytics: started, callbacks to '" + std::string(callbackObjectName) + "'");
}

void Analytics::Clear()
{
    m_recorder.Clear();
    m_started = false;
}

}
