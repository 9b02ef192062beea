#pragma once

#include <boost/json/value.hpp>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenmar::Server {

enum class FaultKind {
    Delay,       // hold the answer `value` milliseconds
    Drop,        // close the connection without a complete answer
    Status,      // answer HTTP status `value`
    Broken,      // answer 200 with a body that is no JSON
    Result,      // answer result code `value`
    Maintenance, // answer result 99 with maintenance information; `value` is the message
};

struct Fault {
    // An hour: longer than any test waits, far from overflowing a deadline.
    static constexpr int64_t MaxDelayMilliseconds = 3'600'000;

    std::string api;
    FaultKind kind { FaultKind::Delay };
    int64_t number { 0 };     // delay, status or result code
    std::string message;      // maintenance message; empty for the default one
    int32_t times { 1 };      // attempts left that see the fault; negative: until reset

    // Reads {"api":…,"kind":…,"value":…,"times":N}; none with `error` set
    // when the object is not a valid fault.
    static std::optional<Fault> FromJson(boost::json::value const& json, std::string& error);
    static std::string_view KindName(FaultKind kind);
};

// The faults waiting per API. Each attempt of an API takes the first fault
// listed for it and spends one of its times; a spent fault is gone, so the
// next attempt sees the next fault or a healthy answer.
class FaultPlan {
public:
    void Add(Fault fault);
    // Reads one fault object or an array of them (the control endpoint and
    // the --script file take the same form). Adds nothing when any is invalid.
    bool AddJson(boost::json::value const& json, std::string& error);
    std::optional<Fault> Take(std::string_view api);
    void Clear();
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<Fault> m_faults;
    // The size of m_faults, so an attempt with no fault waiting takes no lock.
    std::atomic<std::size_t> m_count { 0 };
};

}
