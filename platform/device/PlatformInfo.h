#pragma once

namespace platform::device {

enum class OperatingSystem {
    // The machine the client runs on here: neither phone platform.
    Other,
    Android,
    IOS,
};

// Which phone platform the client runs on. Neither by default; tests and the
// driver inject one to reach the platform-specific paths.
class PlatformInfo {
public:
    explicit PlatformInfo(OperatingSystem system = OperatingSystem::Other)
        : m_system(system)
    {
    }

    void SetOperatingSystem(OperatingSystem system) { m_system = system; }
    OperatingSystem System() const { return m_system; }
    bool IsAndroid() const { return m_system == OperatingSystem::Android; }
    bool IsIOS() const { return m_system == OperatingSystem::IOS; }

private:
    OperatingSystem m_system;
};

}
