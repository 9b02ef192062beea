#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace Brenmar::Server {

// The raid phase the control door set (POST /_control/raid {"phase":N}),
// laid over the RaidInfo fixture's until /_control/reset, so one fixture
// folder serves every phase.
class RaidControl {
public:
    static constexpr std::int64_t MinPhase = 0;
    static constexpr std::int64_t MaxPhase = 4;

    std::optional<std::int64_t> Phase() const
    {
        auto const phase = m_phase.load();
        return phase < 0 ? std::nullopt : std::optional<std::int64_t>(phase);
    }
    void SetPhase(std::int64_t phase) { m_phase.store(phase); }
    void Reset() { m_phase.store(-1); }

private:
    std::atomic<std::int64_t> m_phase { -1 };
};

}
