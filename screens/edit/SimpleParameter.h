#pragma once

#include "data/Forward.h"
#include "data/master/EnhanceType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <vector>

namespace Brenmar::Data {
class DeckInfo;
class EquipInfo;
}

namespace Brenmar::Menu {

// The hero's status summary on the party and equipment screens: each part
// shows one status's total and, as its bonus, the part the edited deck or
// equipment adds. Later draws count from the numbers shown last.
class SimpleParameter : public platform::engine::Component {
public:
    static constexpr float CountSeconds = 0.25f;

    struct UIParts {
        Data::EnhanceType type {};
        platform::engine::Ref<platform::ui::Text> textLabel;
        platform::engine::Ref<platform::ui::Text> textStatus;
        platform::engine::Ref<platform::ui::Text> textDiffStatus;
        std::int32_t currentValue = 0;
        std::int32_t currentDiffValue = 0;

        Data::EnhanceType Type() const { return type; }
        // The short label of the status's first enhancement row and ":".
        void Setup() const;
        // The first draw (from 0) is written at once; later ones count over CountSeconds.
        void UpdateStatus(std::int32_t value, std::int32_t diffValue);

    private:
        platform::tween::TweenHandle m_statusTween;
        platform::tween::TweenHandle m_diffTween;
    };

    std::vector<UIParts> uiParts;

    // The party screen's: this deck with the hero's equipment, the deck's part as bonus.
    void UpdateUIParts(Data::DeckInfo const* deckInfo);
    // The equipment screen's: the current deck with these items, their part as bonus.
    void UpdateUIParts(Data::EquipInfo const* equipInfo1, Data::EquipInfo const* equipInfo2);
    void UpdateUIParts(Data::DeckInfo const* deckInfo, Data::EquipInfo const* equipInfo1, Data::EquipInfo const* equipInfo2, bool isDeck);

protected:
    void OnStart() override;
};

}
