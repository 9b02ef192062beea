/*
 * Keeps each delayed answer as a timer in a map and makes it when the timer ends, whether by time
 * or by cancellation. The mutex guards the map and the context pointer but is not held while an
 * answer is made. The timer's handler removes its entry only after the answer has run, then wakes
 * whoever waits for the map to empty.
 */
#include "server/DelayGate.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

namespace Brenmar::Server {

struct DelayGate::Timer {
    explicit Timer(boost::asio::io_context& context)
        : timer(context)
    {
    }
    boost::asio::steady_timer timer;
};

DelayGate::DelayGate() = default;
DelayGate::~DelayGate() = default;

void DelayGate::Attach(boost::asio::io_context* context)
{
    std::lock_guard lock(m_mutex);
    m_context = context;
    // Timers of a context that goes away go with it, never run.
    if (!context)
        m_held.clear();
}

void DelayGate::Hold(std::chrono::milliseconds duration, std::function<void()> then)
{
    std::unique_lock lock(m_mutex);
    if (!m_context) {
        lock.unlock();
        return then();
    }
    uint64_t const id = m_next++;
    auto held = std::make_shared<Timer>(*m_context);
    held->timer.expires_after(duration);
    // Cancelled or elapsed, the answer goes on; it counts as held until
    // it is made.
    held->timer.async_wait([this, id, then = std::move(then)](boost::system::error_code) {
        then();
        std::lock_guard done(m_mutex);
        m_held.erase(id);
        m_finished.notify_all();
    });
    // Still under the lock taken above, so a timer that ends at once cannot erase its entry before
    // it is stored.
    m_held.emplace(id, std::move(held));
}

std::size_t DelayGate::Held() const
{
    std::lock_guard lock(m_mutex);
    return m_held.size();
}

void DelayGate::Open()
{
    std::lock_guard lock(m_mutex);
    // Cancelling only queues the handlers; the entries go as those run on the context.
    for (auto& [id, held] : m_held)
        held->timer.cancel();
}

}

namespace Brenmar::Server {

bool DelayGate::OpenAndFinish(std::chrono::milliseconds limit)
{
    Open();
    std::unique_lock lock(m_mutex);
    return m_finished.wait_for(lock, limit, [this] { return m_held.empty(); });
}

}
