/*
 * Keeps one tab bar for the hero's status, equipment and skill screens and moves it from screen to
 * screen. Setup takes the existing bar or makes one from its template, places it for the screen
 * and marks that screen's tab. A tap runs from the button's callback to OnTabButtonTapped, which
 * marks the tab and opens the matching menu. RegisterTemplate has to run before the first Setup,
 * because its factory gives the buttons their types and callbacks.
 */
#include "screens/edit/EditWardaneController.h"

#include "data/DB.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/edit/EditEquipMenu.h"
#include "screens/edit/EditSkillMenu.h"
#include "screens/edit/EditWardaneMenu.h"
#include "ui/MenuAudio.h"
#include "ui/PartTemplate.h"

#include <algorithm>

namespace Brenmar::Menu {

namespace {

using TabType = EditWardaneController::TabType;

// Ties a button's label to its tab type. Registration and taps both look labels up here, so a new
// tab needs a row; without one its button gets None and opens nothing.
struct TabName {
    std::string_view name;
    TabType type;
};
constexpr TabName TabNames[] = { { "None", TabType::None }, { "Wardane", TabType::Wardane }, { "Equipment", TabType::Equipment },
    { "Skill", TabType::Skill } };

}

// The selected tab stops taking taps and is sent to the end of its parent's children, while the
// others use their type number as sibling index. Each move can shift the siblings, so the outcome
// depends on the order of calls that UpdateSelectTab sets.
void EditWardaneController::TabButton::UpdateTab(TabType selected) const
{
    auto* shown = button.Get();
    if (!shown)
        return;
    bool const interactable = type != selected;
    shown->SetInteractable(interactable);
    auto& object = shown->Object();
    object.SetSiblingIndex(interactable ? static_cast<std::size_t>(type) : object.Parent() ? object.Parent()->Children().size() : 0);
}

EditWardaneController* EditWardaneController::Setup(platform::engine::SceneObject* parent, TabType type)
{
    auto* bar = Instance();
    if (!bar) {
        bar = Data::DB::CreateFromTemplate<EditWardaneController>(parent);
        if (!bar) {
            platform::Log::Error("EditWardaneController: the tab bar's template is missing");
            return nullptr;
        }
        // Read once, before the first move below. Read any later it could be the moved place, and
        // the status screen would lose the template's placement.
        if (auto* rect = bar->Object().GetComponent<platform::ui::RectTransform>())
            bar->m_templatePosition = rect->AnchoredPosition();
    } else {
        bar->Object().SetParent(parent, platform::engine::KeepWorld::No);
    }
    // Where the bar sits depends on the screen, not on whether it was just
    // made: the status screen's top has it at the template's placement, the
    // equipment and skill screens' tops at the moved one. (Moved back to the
    // status screen at the moved place it would cover the statuses; made
    // first on another screen at the template's, it would be off the screen.)
    if (auto* rect = bar->Object().GetComponent<platform::ui::RectTransform>())
        rect->SetAnchoredPosition(type == TabType::Wardane ? bar->m_templatePosition : platform::engine::Vector2 { MovedX, MovedY });
    bar->UpdateSelectTab(type);
    return bar;
}

// The match is exact and case-sensitive; an unknown label gives None.
TabType EditWardaneController::ParseTabType(std::string_view label)
{
    for (auto const& tab : TabNames) {
        if (tab.name == label)
            return tab.type;
    }
    return TabType::None;
}

void EditWardaneController::OpenTab(TabType type)
{
    switch (type) {
    case TabType::Wardane: EditWardaneMenu::StartMenu(); break;
    case TabType::Equipment: EditEquipMenu::StartMenu(); break;
    case TabType::Skill: EditSkillMenu::StartMenu(); break;
    case TabType::None: break;
    }
}

void EditWardaneController::UpdateSelectTab(TabType type)
{
    // Others first, the selected last; each group by type number descending.
    auto ordered = tabButtons;
    // With types numbered 1, 2 and 3 and 2 selected, the update order is 3, 1, 2. Sorting a copy
    // leaves `tabButtons` in the order of registration.
    std::stable_sort(ordered.begin(), ordered.end(), [type](TabButton const& a, TabButton const& b) {
        bool const aSelected = a.type == type;
        bool const bSelected = b.type == type;
        if (aSelected != bSelected)
            return bSelected;
        return static_cast<std::int32_t>(a.type) > static_cast<std::int32_t>(b.type);
    });
    for (auto const& tab : ordered)
        tab.UpdateTab(type);
}

// A label that parses to None matches no screen: tabs of the other types all take taps again and
// no menu opens.
void EditWardaneController::OnTabButtonTapped(std::string const& label)
{
    MenuAudio::Tap();
    auto const type = ParseTabType(label);
    UpdateSelectTab(type);
    OpenTab(type);
}

void EditWardaneController::RegisterTemplate(platform::engine::Engine& engine)
{
    engine.RegisterTemplate(ClassName, [](platform::engine::Engine& e, platform::engine::SceneObject* parent) -> platform::engine::SceneObject* {
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parent);
        if (!root)
            return nullptr;
        auto& bar = root->AddComponent<EditWardaneController>();
        platform::engine::Ref<EditWardaneController> self(&bar);
        for (auto path : Bind::All) {
            // Each path in Bind::All must begin with ButtonPrefix, as what follows it becomes the
            // label that ParseTabType looks up.
            auto label = std::string(path.substr(ButtonPrefix.size()));
            // The callback holds a Ref and checks it at tap time, so a tap that finds the bar gone
            // does nothing.
            auto* button = platform::assets::TemplateBinding::OnClick(root, path, [self, label] {
                if (auto* tapped = self.Get())
                    tapped->OnTabButtonTapped(label);
            });
            bar.tabButtons.push_back({ button, ParseTabType(label) });
        }
        return root;
    });
}

}
