#pragma once

// A process-wide service that the game reaches without a handle (the game's
// code calls its managers statically), but that each test can replace with a
// fresh one. Whoever owns a service installs it with a Scope for as long as it
// lives; without one, a default instance serves.
namespace platform {

template<typename T>
class Current {
public:
    static T& Get()
    {
        if (auto* installed = Installed())
            return *installed;
        static T fallback;
        return fallback;
    }

    // Installs `service` until the scope ends, then restores the previous one.
    class Scope {
    public:
        explicit Scope(T& service)
            : m_previous(Installed())
        {
            Installed() = &service;
        }
        ~Scope() { Installed() = m_previous; }
        Scope(Scope const&) = delete;
        Scope& operator=(Scope const&) = delete;

    private:
        T* m_previous;
    };

private:
    static T*& Installed()
    {
        static T* installed = nullptr;
        return installed;
    }
};

}
