#include "server/DelayGate.h"

namespace Brenmar::Server {

DelayGate::DelayGate(std::size_t capacity)
    : m_capacity(capacity == 0 ? 1 : capacity)
{
}

DelayGate::Outcome DelayGate::Wait(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    if (m_waiting >= m_capacity)
        return Outcome::Refused;
    ++m_waiting;
    uint64_t generation = m_generation;
    bool opened = m_opened.wait_for(lock, duration, [&] { return m_generation != generation; });
    --m_waiting;
    return opened ? Outcome::Opened : Outcome::Elapsed;
}

std::size_t DelayGate::Held() const
{
    std::lock_guard lock(m_mutex);
    return m_waiting;
}

void DelayGate::Open()
{
    {
        std::lock_guard lock(m_mutex);
        ++m_generation;
    }
    m_opened.notify_all();
}

}
