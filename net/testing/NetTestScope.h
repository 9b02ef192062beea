#pragma once

#include "foundation/DateTime.h"
#include "foundation/DeviceClock.h"
#include "net/DataStoreLink.h"
#include "net/ErrorDialogHost.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/engine/Engine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brenmar::Net::Testing {

// 2026-12-26 10:00:00 on the device clock.
inline constexpr std::int64_t FixedTicks = 639338760000000000;
inline constexpr char const* SigningKey = "testkey12";

// A data store that answers from plain fields and counts logouts.
class FakeDataStore : public DataStoreLink {
public:
    bool IsRelogin(DateTime serverTime) const override { return reloginAt && serverTime > *reloginAt; }
    bool ValidationMasterVersion(std::string const& version) const override { return masterVersion.empty() || masterVersion == version; }
    bool ValidationAssetVersion(std::string const& version) const override { return assetVersion.empty() || assetVersion == version; }
    void OnUserLogout() override { ++logouts; }
    std::uint64_t LogoutCount() const override { return static_cast<std::uint64_t>(logouts); }
    void OnRequestAppInfo(std::function<void()> onSuccessed) override
    {
        ++appInfoChecks;
        if (appInfoPasses && onSuccessed)
            onSuccessed();
    }
    std::uint32_t PlayerId() const override { return playerId; }

    std::optional<DateTime> reloginAt;
    std::string masterVersion;
    std::string assetVersion;
    std::uint32_t playerId = 0;
    std::int32_t logouts = 0;
    std::int32_t appInfoChecks = 0;
    bool appInfoPasses = true;
};

// A dialog host that records what was opened, closes on demand, and keeps
// the connecting panel's state as the framework would (hiding obeys the
// enable flag; a forced hide turns it back on).
class FakeDialogHost : public ErrorDialogHost {
public:
    bool IsTitleMenuLoaded() const override { return titleLoaded; }
    void ShowConnectingPanel(int, bool) override
    {
        ++panelShows;
        panelShown = true;
    }
    void HideConnectingPanel() override
    {
        if (hideEnabled)
            panelShown = false;
    }
    void SetEnableHideConnectingPanel(bool enable) override { hideEnabled = enable; }
    void ForceHideConnectingPanel() override
    {
        ++panelHides;
        hideEnabled = true;
        panelShown = false;
    }
    void OpenMessageDialog(std::string const& text, std::function<void()> onClosed) override
    {
        texts.push_back(text);
        closers.push_back(std::move(onClosed));
    }
    void OpenStorePromptDialog(std::string const& text) override { storePrompts.push_back(text); }
    void Close(std::size_t index)
    {
        auto closer = std::move(closers.at(index));
        if (closer)
            closer();
    }

    bool titleLoaded = false;
    bool panelShown = false;
    bool hideEnabled = true;
    std::int32_t panelShows = 0;
    // Forced hides (the failure dialogs).
    std::int32_t panelHides = 0;
    std::vector<std::string> texts;
    std::vector<std::function<void()>> closers;
    std::vector<std::string> storePrompts;
};

// A fresh game for one test: settings with a known signing key and server
// address, and an engine with a quiet log, a fixed device clock and the two
// fakes installed. A fixture that makes its own engine hands it in.
struct NetTestScope {
    NetTestScope()
        : NetTestScope(nullptr)
    {
    }
    explicit NetTestScope(platform::engine::Engine& game)
        : NetTestScope(&game)
    {
    }

    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope { settings };

private:
    std::unique_ptr<platform::engine::Engine> m_owned;

    explicit NetTestScope(platform::engine::Engine* game)
        : m_owned(game ? nullptr : std::make_unique<platform::engine::Engine>())
        , engine(game ? *game : *m_owned)
    {
        log.SetEcho(false);
        settings.Set("signing_key", SigningKey);
        settings.Set("server_base_url", "http://127.0.0.1:4567");
        clock.SetSource([] { return DateTime::FromTicks(FixedTicks); });
        engine.Services().Set<DataStoreLink>(storePointer);
        engine.Services().Set<ErrorDialogHost>(dialogsPointer);
    }

public:
    platform::engine::Engine& engine;
    platform::LogSink& log = engine.Log();
    DeviceClock& clock = engine.Services().GetOrCreate<DeviceClock>();
    std::shared_ptr<FakeDataStore> storePointer = std::make_shared<FakeDataStore>();
    std::shared_ptr<FakeDialogHost> dialogsPointer = std::make_shared<FakeDialogHost>();
    FakeDataStore& store = *storePointer;
    FakeDialogHost& dialogs = *dialogsPointer;
};

}
