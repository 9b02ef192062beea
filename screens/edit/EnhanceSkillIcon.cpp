/*
 * Fills a skill card's entry with its name, description and charge time and sends its enhancement
 * request; the texts must be bound before they are set, and a missing record or row gives empty
 * text.
 */
#include "screens/edit/EnhanceSkillIcon.h"

#include "data/master/SkillData.h"
#include "data/master/SkillRankData.h"
#include "platform/assets/TemplateBinding.h"

namespace Brenmar::Menu {

void EnhanceSkillIcon::Enhance(Data::SkillInfo& record, std::function<void(Data::SkillMixResponse const&)> onCompleted)
{
    // A failed request is reported by the road's error dialog; the entry keeps its card.
    record.OnEnhanceSkill(std::move(onCompleted), {});
}

// A part that is not found leaves its Ref empty, and the two methods below then skip that text.
void EnhanceSkillIcon::BindTexts(platform::engine::SceneObject& root)
{
    using platform::assets::TemplateBinding;
    textSkillName = TemplateBinding::Find<platform::ui::Text>(&root, Bind::TextSkillName);
    textSkillDetail = TemplateBinding::Find<platform::ui::Text>(&root, Bind::TextSkillDetail);
    textSkillActiveTime = TemplateBinding::Find<platform::ui::Text>(&root, Bind::TextSkillActiveTime);
}

void EnhanceSkillIcon::SetupTexts()
{
    if (auto* text = textSkillName.Get())
        text->SetText(SkillInfo && SkillInfo->SkillData() ? SkillInfo->SkillData()->Name() : std::string());
}

// Reads the rank row anew at each call, so a changed rank shows after the next draw.
void EnhanceSkillIcon::UpdateTexts()
{
    auto const row = SkillInfo ? SkillInfo->GetSkillRankData() : nullptr;
    if (auto* text = textSkillDetail.Get())
        text->SetText(SkillInfo ? SkillInfo->GetDescription() : std::string());
    if (auto* text = textSkillActiveTime.Get())
        text->SetText(row ? row->ActiveTimeText() + "秒" : std::string());
}

}
