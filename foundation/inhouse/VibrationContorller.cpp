#include "foundation/inhouse/VibrationContorller.h"

#include "foundation/inhouse/AndroidUtil.h"
#include "platform/core/Current.h"
#include "platform/storage/PreferenceStore.h"

namespace Pellorin {

bool VibrationContorller::IsEnabled()
{
    return platform::Current<platform::storage::PreferenceStore>::Get().GetInt(PreferenceKey, 1) == 1;
}

void VibrationContorller::SetEnabled(bool enabled)
{
    platform::Current<platform::storage::PreferenceStore>::Get().SetInt(PreferenceKey, enabled ? 1 : 0);
}

void VibrationContorller::OnPlaySingle()
{
    if (IsEnabled())
        NativeUtil::AndroidUtil::Vibrate(SingleMilliseconds);
}

}
