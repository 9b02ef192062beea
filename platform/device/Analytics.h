#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

// The install-attribution analytics SDK. Nothing is sent anywhere: it
// records what it was asked, for tests and the driver. The developer key is
// kept in memory only, never logged.
// Reach it with platform::Current<Analytics>::Get(); tests install a fresh one.
class Analytics {
public:
    struct Call {
        enum class Kind {
            SetDeveloperKey,
            SetAppId,
            Start,
        };
        Kind kind;
        std::string first;  // the key, or the app id
        std::string second; // Start: the callback object's name
        bool operator==(Call const&) const = default;
    };

    void SetDeveloperKey(std::string_view key);
    void SetAppId(std::string_view appId);
    void Start(std::string_view key, std::string_view callbackObjectName);

    bool IsStarted() const { return m_started; }
    std::vector<Call> const& Calls() const { return m_calls; }

private:
    std::vector<Call> m_calls;
    bool m_started { false };
};

}
