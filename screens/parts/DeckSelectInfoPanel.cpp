/*
 * Lists the player's decks as rows. Create binds the parent object for the rows, and the first
 * Setup fills it from the user's DeckInfos.
 */
#include "screens/parts/DeckSelectInfoPanel.h"

#include "data/DB.h"
#include "data/player/DeckInfo.h"
#include "data/player/User.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "screens/parts/DeckInfoPanel.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

DeckSelectInfoPanel* DeckSelectInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* made = PartTemplate::Instantiate(engine, TemplatePath, parent);
    if (!made)
        return nullptr;
    auto& panel = made->AddComponent<DeckSelectInfoPanel>();
    panel.deckRoot = platform::assets::TemplateBinding::Find(made, Bind::DeckRoot);
    return &panel;
}

void DeckSelectInfoPanel::Setup()
{
    if (m_isSetup)
        return;
    // Set before the user check, so a first call without a user also counts as the set-up.
    m_isSetup = true;
    auto const& user = Data::DB::User();
    if (!user)
        return;
    for (auto const& deck : user->DeckInfos) {
        // A row that can't be created is left out, so decks may be shorter than DeckInfos.
        if (auto* row = DeckInfoPanel::Create(GetEngine(), deckRoot.Get()))
            decks.emplace_back(row->Setup(deck, {}));
    }
}

}
