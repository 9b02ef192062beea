#pragma once

#include "foundation/inhouse/SingletonSceneBehaviourDontDestory.h"

#include <string>

namespace Brenmar {

// The start-up component of the first scene.
// Creation: sets the target frame rate to 30. It replaces the base's creation
// step: App neither removes a second copy nor survives scene loads.
// Start: starts the install-attribution analytics SDK (developer key, app id,
// then start with the key and the callback object's name, in that order) and,
// when the screen stack is valid, opens the title screen with no transition.
class App : public Pellorin::SingletonSceneBehaviourDontDestory<App> {
public:
    static constexpr int TargetFrameRate = 30;

    // Settings keys and shipped values (values are never logged).
    static constexpr char const* DevKeySetting = "analytics_dev_key";
    static constexpr char const* DefaultDevKey = "Kq7Tz2mVbN4xLc8RdW1pHs";
    static constexpr char const* StoreAppIdSetting = "store_app_id";
    static constexpr char const* DefaultStoreAppId = "com.brenmar.cardbattle";
    static constexpr char const* CallbackObjectSetting = "analytics_callback_object";
    static constexpr char const* DefaultCallbackObject = "AnalyticsCallbackReceiver";

protected:
    void OnCreate() override;
    void OnStart() override;
};

}
