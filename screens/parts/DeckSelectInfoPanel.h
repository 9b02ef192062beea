#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

#include <array>
#include <string_view>
#include <vector>

namespace Brenmar::Menu {

class DeckInfoPanel;

// The player's party decks as preview rows, one per deck, laid out once.
class DeckSelectInfoPanel : public platform::engine::Component {
public:
    static constexpr char const* TemplatePath = "Menu/DeckSelectInfoPanel";
    // The parts bound by name path in a copy of the template.
    struct Bind {
        static constexpr std::string_view DeckRoot = "DeckRoot";
        static constexpr std::array All { DeckRoot };
    };

    platform::engine::Ref<platform::engine::SceneObject> deckRoot;
    std::vector<platform::engine::Ref<DeckInfoPanel>> decks;

    // The panel from its template under `parent`; null (logged) when the package lacks it.
    static DeckSelectInfoPanel* Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent);

    // A row per deck of the player, in deck order, without an action; only
    // the first time (the rows stay as they were, even when the decks changed).
    void Setup();

private:
    bool m_isSetup { false };
};

}
