#pragma once

#include <functional>
#include <memory>

namespace platform::rx {

// What subscribing returns: Dispose stops the deliveries (at once, also in
// the middle of a delivery to other subscribers). Disposing twice, or after
// the source is gone, is harmless. Dropping a Subscription without Dispose
// keeps the subscription alive as long as the source.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose)
        : m_dispose(std::make_shared<std::function<void()>>(std::move(dispose)))
    {
    }

    void Dispose()
    {
        if (!m_dispose || !*m_dispose)
            return;
        auto const dispose = std::move(*m_dispose);
        *m_dispose = nullptr;
        dispose();
    }
    bool IsDisposed() const { return !m_dispose || !*m_dispose; }

private:
    std::shared_ptr<std::function<void()>> m_dispose;
};

}
