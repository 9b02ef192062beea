/*
 * Makes a deck row from its template and fills it with unit icons. Create binds the root and the
 * detail button once; Setup then supplies the icons and the action that the button looks up on
 * each tap.
 */
#include "screens/parts/DeckInfoPanel.h"

#include "data/player/DeckInfo.h"
#include "data/player/UnitInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "screens/parts/CardUnitIcon.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

DeckInfoPanel* DeckInfoPanel::Create(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto* made = PartTemplate::Instantiate(engine, TemplatePath, parent);
    if (!made)
        return nullptr;
    auto& panel = made->AddComponent<DeckInfoPanel>();
    panel.root = platform::assets::TemplateBinding::Find(made, Bind::Root);
    // The click handler keeps a Ref and checks it, so a click that finds the panel gone does
    // nothing.
    platform::engine::Ref<DeckInfoPanel> self(&panel);
    platform::assets::TemplateBinding::OnClick(made, Bind::ButtonDetail, [self] {
        if (auto* row = self.Get())
            row->OnDetailButtonTapped();
    });
    return &panel;
}

DeckInfoPanel* DeckInfoPanel::Setup(std::shared_ptr<Data::DeckInfo> const& deck, std::function<void()> selected)
{
    cardUnitIcons.clear();
    if (deck) {
        for (auto const& unit : deck->GetUnitInfos()) {
            if (!unit)
                continue;
            // With both handlers empty and the info flag on, a long press falls through to the
            // unit's detail screen.
            if (auto* icon = CardUnitIcon::CreateIcon(root.Get(), unit, false, {}, {}, true, true))
                cardUnitIcons.emplace_back(icon);
        }
    }
    onSelected = std::move(selected);
    return this;
}

void DeckInfoPanel::OnDetailButtonTapped()
{
    // Runs a copy, so the action may replace onSelected, for instance through Setup, without
    // destroying itself midway.
    if (auto action = onSelected)
        action();
}

}
