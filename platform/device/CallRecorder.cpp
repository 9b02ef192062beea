/*
 * Appends calls to a bounded list and counts the kept ones by name.
 */
#include "platform/device/CallRecorder.h"

#include <algorithm>

namespace platform::device {

void CallRecorder::Record(std::string name, std::vector<std::string> arguments)
{
    // Trimming first keeps the list at 2000 at most: a full one drops to 1000, then grows to 1001.
    KeepNewest(m_calls);
    m_calls.push_back({ std::move(name), std::move(arguments) });
}

std::size_t CallRecorder::Count(std::string_view name) const
{
    return static_cast<std::size_t>(std::count_if(m_calls.begin(), m_calls.end(),
        [name](DeviceCall const& call) { return call.name == name; }));
}

}
