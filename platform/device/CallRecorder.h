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
// memory only; whatever they log is their own choice.
class CallRecorder {
public:
    void Record(std::string name, std::vector<std::string> arguments = {});

    std::vector<DeviceCall> const& Calls() const { return m_calls; }
    std::size_t Count(std::string_view name) const;
    void Clear() { m_calls.clear(); }

private:
    std::vector<DeviceCall> m_calls;
};

}
