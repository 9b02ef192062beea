#pragma once

// The detail views a reward opens. They belong to the screens, which register
// their implementation at start-up; the plain instance plays the tap sound
// through the audio manager and opens nothing.

#include "foundation/audio/AudioManager.h"

namespace Brenmar::Data {

class UnitData;
class SkillData;
class EquipData;
class ItemData;

class RewardContentScreens {
public:
    virtual ~RewardContentScreens() = default;

    virtual void PlayTapSound() { Audio::AudioManager::OnPlayTapSE(); }
    // Each opens the player's own record of the card, or a template record
    // when the player has none (transaction id -1, rank 1, count 1; an item
    // template has count 0): the unit detail screen for a unit, the card
    // detail dialog (a normal dialog without callbacks) for the others.
    virtual void OpenUnitInfo(UnitData const&) { }
    virtual void OpenSkillInfo(SkillData const&) { }
    virtual void OpenEquipInfo(EquipData const&) { }
    virtual void OpenItemInfo(ItemData const&) { }
};

}
