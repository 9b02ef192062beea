#include "server/DelayGate.h"

namespace Brenmar::Server {

bool DelayGate::Wait(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    uint64_t generation = m_generation;
    return !m_opened.wait_for(lock, duration, [&] { return m_generation != generation; });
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
