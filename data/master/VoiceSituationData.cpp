#include "data/master/VoiceSituationData.h"

#include "foundation/DateTime.h"
#include "foundation/DeviceClock.h"
#include "platform/engine/GameService.h"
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
    // Without a running game nothing was kept, so nothing was played.
    auto const* store = platform::engine::GameService<platform::storage::PreferenceStore>();
    auto key = SaveKey();
    if (!store || !store->HasKey(key))
        return false;
    // A text that no longer reads (another device locale wrote it) counts as not played today.
    auto played = Brenmar::DateTime::Parse(store->GetString(key));
    if (!played)
        return false;
    return played->Date() == DeviceClock::GameNow().Date();
}

void VoiceSituationData::VoicePlayed() const
{
    if (playtp != 1 && playtp != PlayOncePerDay)
        return;
    auto* store = platform::engine::GameService<platform::storage::PreferenceStore>();
    if (!store)
        return;
    store->SetString(SaveKey(), DeviceClock::GameNow().ToString());
    store->Save();
}

}
