#include "screens/edit/EditGearList.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Brenmar::Menu {

void EditGearList::NameIcon(platform::engine::SceneObject& icon, std::string const& name)
{
    icon.SetName(name);
    if (auto* button = icon.GetComponentInChildren<platform::ui::Selectable>(platform::engine::IncludeInactive::Yes))
        button->Object().SetName(name);
}

void EditGearList::Place(platform::engine::SceneObject& content, std::vector<platform::engine::SceneObject*> const& entries)
{
    float row = 0.0f;
    for (auto* entry : entries) {
        if (!entry)
            continue;
        entry->SetSiblingIndex(content.Children().size());
        if (auto* rect = entry->GetComponent<platform::ui::RectTransform>()) {
            rect->SetAnchorMin({ 0.5f, 1.0f });
            rect->SetAnchorMax({ 0.5f, 1.0f });
            rect->SetAnchoredPosition({ 0.0f, -RowHeight * (row + 0.5f) });
        }
        row += 1.0f;
    }
    if (auto* rect = content.GetComponent<platform::ui::RectTransform>())
        rect->SetSizeDelta({ rect->SizeDelta().x, RowHeight * row });
}

}
