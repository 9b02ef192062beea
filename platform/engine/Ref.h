#pragma once

#include "platform/core/Log.h"
#include "platform/engine/Tracked.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::engine {

// A weak handle to a scene object, component or scene. It reads empty once
// the target has been destroyed (at the end of the frame in which Destroy was
// asked for), never dangles, and may be copied and kept across frames freely.
// Two Refs compare equal when they name the same live target (empty ones are
// equal to each other).
template<typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* target)
    {
        if (target) {
            m_target = target;
            m_life = static_cast<Tracked const*>(target)->LifeToken();
        }
    }
    template<typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U> const& other)
        : Ref(static_cast<T*>(other.Get()))
    {
    }

    // The target, or null once it has been destroyed.
    T* Get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    // Only on a Ref known to be live (test it first).
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(Ref const& other) const { return Get() == other.Get(); }
    bool operator==(T const* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

    // Calls `use` with the target when it is alive and returns true;
    // otherwise logs that `what` found its target destroyed and does nothing.
    template<typename Use>
    bool With(std::string_view what, Use&& use) const
    {
        if (T* target = Get()) {
            use(*target);
            return true;
        }
        platform::Log::Warning(std::string(what) + ": the target was destroyed; nothing done");
        return false;
    }

private:
    T* m_target { nullptr };
    std::weak_ptr<void const> m_life;
};

}
