/*
 * Sets the frame rate at creation, then at start hands the configured values to the analytics
 * service and asks StartUpMenus for the title screen. The frame rate is therefore in place before
 * the title opens.
 */
#include "foundation/App.h"

#include "foundation/StartUpMenus.h"
#include "platform/core/Current.h"
#include "platform/core/Settings.h"
#include "platform/device/Analytics.h"

namespace Brenmar {

void App::OnCreate()
{
    // Set before any start step runs; this deliberately skips the base's step.
    GetEngine().GetTime().SetTargetFrameRate(TargetFrameRate);
}

void App::OnStart()
{
    auto const& settings = platform::Current<platform::Settings>::Get();
    std::string const devKey = settings.GetString(DevKeySetting, DefaultDevKey);
    std::string const appId = settings.GetString(StoreAppIdSetting, DefaultStoreAppId);
    std::string const callbackObject = settings.GetString(CallbackObjectSetting, DefaultCallbackObject);

    auto& analytics = GetEngine().Services().GetOrCreate<platform::device::Analytics>();
    analytics.SetDeveloperKey(devKey);
    analytics.SetAppId(appId);
    analytics.Start(devKey, callbackObject);

    // The menus service is optional: with none registered, or an invalid controller, start-up ends
    // after the analytics call.
    auto* menus = GetEngine().Services().Get<StartUpMenus>();
    if (menus && menus->IsMenuControllerValid())
        menus->StartTitleMenu();
}

}
