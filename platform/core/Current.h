#pragma once

// What exists before any engine and so cannot belong to one: the settings
// and the log sink, and nothing else (everything of a running game is the
// engine's; see platform/engine/GameService.h). Whoever owns the instance
// installs it with a Scope for as long as it lives (main, a test, the
// engine for its own log); without one, the built-in values and a default
// sink serve, so start-up can read settings and log before anything exists.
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
