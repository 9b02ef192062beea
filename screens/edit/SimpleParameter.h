#pragma once

#include "data/Forward.h"
#include "data/master/EnhanceType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstdint>
#include <string_view>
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

    // The summary's part of a screen template, the same on every screen that shows it.
    struct Bind {
        static constexpr std::string_view Root = "SimpleParameter";
        static constexpr std::string_view TextLabelHP = "SimpleParameter/StatusHP/TextLabel";
        static constexpr std::string_view TextHP = "SimpleParameter/StatusHP/TextStatus";
        static constexpr std::string_view TextDiffHP = "SimpleParameter/StatusHP/TextDiff";
        static constexpr std::string_view TextLabelATK = "SimpleParameter/StatusATK/TextLabel";
        static constexpr std::string_view TextATK = "SimpleParameter/StatusATK/TextStatus";
        static constexpr std::string_view TextDiffATK = "SimpleParameter/StatusATK/TextDiff";
        static constexpr std::string_view TextLabelDEF = "SimpleParameter/StatusDEF/TextLabel";
        static constexpr std::string_view TextDEF = "SimpleParameter/StatusDEF/TextStatus";
        static constexpr std::string_view TextDiffDEF = "SimpleParameter/StatusDEF/TextDiff";
        static constexpr std::string_view TextLabelMDEF = "SimpleParameter/StatusMDEF/TextLabel";
        static constexpr std::string_view TextMDEF = "SimpleParameter/StatusMDEF/TextStatus";
        static constexpr std::string_view TextDiffMDEF = "SimpleParameter/StatusMDEF/TextDiff";
        static constexpr std::string_view TextLabelDEX = "SimpleParameter/StatusDEX/TextLabel";
        static constexpr std::string_view TextDEX = "SimpleParameter/StatusDEX/TextStatus";
        static constexpr std::string_view TextDiffDEX = "SimpleParameter/StatusDEX/TextDiff";
        static constexpr std::array All { Root, TextLabelHP, TextHP, TextDiffHP, TextLabelATK, TextATK, TextDiffATK, TextLabelDEF, TextDEF,
            TextDiffDEF, TextLabelMDEF, TextMDEF, TextDiffMDEF, TextLabelDEX, TextDEX, TextDiffDEX };
    };

    // Adds the summary to the screen's "SimpleParameter" part with its five
    // statuses bound; none when the screen has no such part.
    static SimpleParameter* AttachTo(platform::engine::SceneObject& screenRoot);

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
