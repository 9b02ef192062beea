#include "platform/device/Analytics.h"

namespace platform::device {

void Analytics::SetDeveloperKey(std::string_view key)
{
    m_calls.push_back({ Call::Kind::SetDeveloperKey, std::string(key), {} });
}

void Analytics::SetAppId(std::string_view appId)
{
    m_calls.push_back({ Call::Kind::SetAppId, std::string(appId), {} });
}

void Analytics::Start(std::string_view key, std::string_view callbackObjectName)
{
    m_calls.push_back({ Call::Kind::Start, std::string(key), std::string(callbackObjectName) });
    m_started = true;
}

}
