#include "data/master/VoiceSituationData.h"

#include "foundation/DateTime.h"
#include "foundation/DeviceClock.h"
#include "platform/core/Current.h"
#include "platform/storage/PreferenceStore.h"

#include <algorithm>

namespace Brenmar::Data {

void VoiceSituationData::Setup()
{
    situationType = sitp >= static_cast<std::int32_t>(SituationTypes::Undefined) && sitp <= static_cast<std::int32_t>(SituationTypes::StaminaDialogOpened)
        ? static_cast<SituationTypes>(sitp)
        : SituationTypes::Undefined;
}

bool VoiceSituationData::IsAvailable(std::int32_t costumeId) const
{
    if (asset_id.empty())
        return false;
    if (!cosls || cosls->empty())
        return true;
    return std::find(cosls->begin(), cosls->end(), costumeId) != cosls->end();
}

bool VoiceSituationData::IsPlayAvailable() const
{
    // Rule 1 has never been given a meaning: such lines are not spoken.
    if (playtp == 1)
        return false;
    if (playtp == PlayOncePerDay)
        return !IsPlayedToday();
    return true;
}

bool VoiceSituationData::IsPlayedToday() const
{
    auto const& store = platform::Current<platform::storage::PreferenceStore>::Get();
    auto key = SaveKey();
    if (!store.HasKey(key))
        return false;
    // A text that no longer reads (another device locale wrote it) counts as not played today.
    auto played = Brenmar::DateTime::Parse(store.GetString(key));
    if (!played)
        return false;
    return played->Date() == platform::Current<DeviceClock>::Get().Now().Date();
}

void VoiceSituationData::VoicePlayed() const
{
    if (playtp != 1 && playtp != PlayOncePerDay)
        return;
    auto& store = platform::Current<platform::storage::PreferenceStore>::Get();
    store.SetString(SaveKey(), platform::Current<DeviceClock>::Get().Now().ToString());
    store.Save();
}

}
