#include "foundation/inhouse/VibrationContorller.h"

#include "foundation/inhouse/AndroidUtil.h"
#include "platform/engine/GameService.h"
#include "platform/storage/PreferenceStore.h"

namespace Pellorin {

bool VibrationContorller::IsEnabled()
{
    // Without a running game nothing was turned off.
    auto const* preferences = platform::engine::GameService<platform::storage::PreferenceStore>();
    return !preferences || preferences->GetInt(PreferenceKey, 1) == 1;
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
