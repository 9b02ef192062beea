#pragma once

#include <memory>

namespace platform::engine {

// Base of everything a Ref can point at (scene objects, components, scenes).
// It holds the life token that Refs watch: the token dies with the object,
// so a Ref to it reads empty from then on instead of dangling.
class Tracked {
public:
    Tracked() = default;
    Tracked(Tracked const&) = delete;
    Tracked& operator=(Tracked const&) = delete;
    virtual ~Tracked() = default;

    // Made on the first Ref: most objects are never watched, and a token is
    // an allocation of its own.
    std::weak_ptr<void const> LifeToken() const
    {
        if (!m_life)
            m_life = std::make_shared<char>(0);
        return m_life;
    }

    // Every Ref taken so far reads empty from now on, as if this had died;
    // later Refs watch a fresh token. A retired object's memory takes a new
    // identity this way (Engine::Retire).
    void ForgetWatchers() { m_life.reset(); }

private:
    mutable std::shared_ptr<void const> m_life;
};

}
