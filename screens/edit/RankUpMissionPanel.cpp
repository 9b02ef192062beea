/*
 * Draws one mission's progress and registers the factory that builds its row from a template. The
 * mission overload of Setup only turns its records into a text and two counts; the other overload
 * derives everything shown from those. The factory binds the parts, and Setup skips a part that
 * did not bind.
 */
#include "screens/edit/RankUpMissionPanel.h"

#include "data/master/MissionData.h"
#include "data/player/MissionInfo.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

void RankUpMissionPanel::Setup(std::string const& description, std::int32_t progress, std::int32_t maxProgress)
{
    if (auto* text = textMission.Get())
        text->SetText(description);
    if (auto* text = textProgress.Get())
        text->SetText(std::to_string(progress) + "/" + std::to_string(maxProgress));
    // For 3 of 5 the text is "3/5", the fraction 0.6 and the mark hidden. For 7 of 5 the text
    // stays "7/5", the mark shows and the fraction handed to the slider is 1.4.
    m_isComplete = progress >= maxProgress;
    // No division by a target of 0: such a row is reached.
    float const fraction = maxProgress > 0 ? static_cast<float>(progress) / static_cast<float>(maxProgress) : 1.0f;
    if (auto* slider = sliderProgress.Get()) {
        // The range goes in before the value, so the fraction is measured against 0 to 1 whatever
        // range the template had.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(1.0f);
        slider->SetValueWithoutNotify(fraction);
    }
    if (auto* mark = objComplete.Get())
        mark->SetActive(m_isComplete);
}

void RankUpMissionPanel::Setup(Data::MissionData const& mission, Data::MissionInfo const* missionInfo)
{
    Setup("【" + mission.Description() + "】を達成", missionInfo ? missionInfo->prg : 0, mission.CountX());
}

void RankUpMissionPanel::RegisterTemplate(platform::engine::Engine& engine)
{
    engine.RegisterTemplate(ClassName, [](platform::engine::Engine& e, platform::engine::SceneObject* parent) -> platform::engine::SceneObject* {
        using platform::assets::TemplateBinding;
        auto* root = PartTemplate::Instantiate(e, TemplatePath, parent);
        if (!root)
            return nullptr;
        auto& panel = root->AddComponent<RankUpMissionPanel>();
        panel.textMission = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextMission);
        panel.textProgress = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextProgress);
        panel.sliderProgress = TemplateBinding::Find<platform::ui::Slider>(root, Bind::SliderProgress);
        panel.objComplete = TemplateBinding::Find(root, Bind::ObjComplete);
        return root;
    });
}

}
