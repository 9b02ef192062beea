/*
 * Shows one line of the bonus page, with a label, the values before and after and the rise, and
 * makes such a line out of a template row.
 */
#include "screens/edit/EnhanceLevelCapStatus.h"

#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace Brenmar::Menu {

void EnhanceLevelCapStatus::Setup(std::string const& label, std::int32_t afterValue, std::int32_t addValue, std::int32_t beforeValue)
{
    if (auto* text = textLabel.Get())
        text->SetText(label);
    // A before value of 0 means there is none, which is what FillBonus passes after a rank-up; the
    // space is switched along with the text.
    bool const hasBefore = beforeValue != 0;
    if (auto* text = textBefore.Get()) {
        text->Object().SetActive(hasBefore);
        text->SetText(std::to_string(beforeValue));
    }
    if (auto* space = objSpace.Get())
        space->SetActive(hasBefore);
    if (auto* text = textAfter.Get())
        text->SetText(std::to_string(afterValue));
    if (auto* text = textAddValue.Get())
        text->SetText("(+" + std::to_string(addValue) + ")");
}

// A null row gives null, so the result of a lookup can be passed in directly. The component is
// added to the row, and the caller only borrows the pointer.
EnhanceLevelCapStatus* EnhanceLevelCapStatus::Bound(platform::engine::SceneObject* row)
{
    using platform::assets::TemplateBinding;
    if (!row)
        return nullptr;
    auto& status = row->AddComponent<EnhanceLevelCapStatus>();
    status.textLabel = TemplateBinding::Find<platform::ui::Text>(row, Bind::TextLabel);
    status.textBefore = TemplateBinding::Find<platform::ui::Text>(row, Bind::TextBefore);
    status.objSpace = TemplateBinding::Find(row, Bind::ObjSpace);
    status.textAfter = TemplateBinding::Find<platform::ui::Text>(row, Bind::TextAfter);
    status.textAddValue = TemplateBinding::Find<platform::ui::Text>(row, Bind::TextAddValue);
    return &status;
}

}
