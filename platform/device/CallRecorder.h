#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

// One request made of a device service: its name and its arguments as text.
struct DeviceCall {
    std::string name;
    std::vector<std::string> arguments;

    bool operator==(DeviceCall const&) const = default;
};

// The ordered list of what a device service was asked, for tests and the
// terminal driver. Recorders keep what they are given (keys included) in
// memory only; whatever they log is their own choice. A running client asks
// these services for the whole session (a buzz per hit), so a recorder keeps
// only the newest calls.
class CallRecorder {
public:
    // At least this many of the newest calls are kept, in order.
    static constexpr std::size_t Kept = 1000;

    void Record(std::string name, std::vector<std::string> arguments = {});

    std::vector<DeviceCall> const& Calls() const { return m_calls; }
    std::size_t Count(std::string_view name) const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<DeviceCall> m_calls;
};

// Drops the oldest entries once a list holds twice `CallRecorder::Kept`, so
// a call costs the same whatever came before it.
template <typename T>
void KeepNewest(std::vector<T>& list)
{
    if (list.size() >= 2 * CallRecorder::Kept)
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(CallRecorder::Kept));
}

}
