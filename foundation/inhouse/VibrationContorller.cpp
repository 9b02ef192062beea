#include "foundation/inhouse/VibrationContorller.h"

#include "foundation/inhouse/AndroidUtil.h"
#include "platform/engine/GameService.h"
#include "platform/storage/PreferenceStore.h"

#include <cstdint>

namespace Pellorin {

namespace {
// The switch as last read, with the store and its change stamp at that read:
// every hit asks, and the store is read again only after it changed.
struct VibrationSetting {
    platform::storage::PreferenceStore const* store { nullptr };
    std::uint64_t stamp { 0 };
    bool enabled { true };
};
}

bool VibrationContorller::IsEnabled()
{
    // Without a running game nothing was turned off.
    auto* engine = platform::engine::GameEngine();
    if (!engine)
        return true;
    auto const& preferences = platform::engine::GameService<platform::storage::PreferenceStore>(*engine);
    auto& kept = platform::engine::GameService<VibrationSetting>(*engine);
    if (kept.store != &preferences || kept.stamp != preferences.ChangeStamp())
        kept = { &preferences, preferences.ChangeStamp(), preferences.GetInt(PreferenceKey, 1) == 1 };
    return kept.enabled;
}

void VibrationContorller::SetEnabled(bool enabled)
{
    if (auto* preferences = platform::engine::GameService<platform::storage::PreferenceStore>())
        preferences->SetInt(PreferenceKey, enabled ? 1 : 0);
}

void VibrationContorller::OnPlaySingle()
{
    if (IsEnabled())
        NativeUtil::AndroidUtil::Vibrate(SingleMilliseconds);
}

}
