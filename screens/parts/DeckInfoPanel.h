#pragma once

#include "data/Forward.h"
#include "screens/parts/Forward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class CardUnitIcon;

// One preview row of a party deck: its units' card icons (rank shown, the
// detail screen on a long press) and a detail button that runs the row's
// action, when it has one.
class DeckInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/DeckInfoPanel";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view Root = "Root";
        static constexpr std::string_view ButtonDetail = "ButtonDetail";
        static constexpr std::array All { Root, ButtonDetail };
    };

    platform::engine::Ref<platform::engine::SceneObject> root;
    std::vector<platform::engine::Ref<CardUnitIcon>> cardUnitIcons;
    std::function<void()> onSelected;

    // A row from its template under `parent`; null (logged) when the package lacks it.
    static DeckInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent);

    // One icon per unit of the deck, in slot order (empty slots skipped).
    DeckInfoPanel* Setup(std::shared_ptr<Data::DeckInfo> const& deck, std::function<void()> selected);
    void OnDetailButtonTapped();
};

}
