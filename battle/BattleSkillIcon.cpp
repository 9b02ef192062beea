/*
 * Builds a tappable skill button on a scene object and links it to an action. Attach adds the
 * component, wires the click and finds the image; Setup then supplies the skill and action, and
 * may be called again to replace both.
 */
#include "battle/BattleSkillIcon.h"

#include "battle/BattleResource.h"
#include "data/DB.h"
#include "data/master/SkillData.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/parts/ImageExtensions.h"

namespace Brenmar::Battle {

BattleSkillIcon* BattleSkillIcon::Attach(platform::engine::SceneObject& object)
{
    auto& icon = object.AddComponent<BattleSkillIcon>();
    // The click handler holds this reference and tests it, so a tap after the icon is gone does
    // nothing.
    platform::engine::Ref<BattleSkillIcon> self(&icon);
    platform::assets::TemplateBinding::OnClick(&object, "", [self] {
        if (self)
            self->OnIconButtonTapped();
    });
    icon.skillIcon = platform::assets::TemplateBinding::Find<platform::ui::Image>(&object, Bind::SkillIcon);
    return &icon;
}

BattleSkillIcon* BattleSkillIcon::Setup(std::shared_ptr<Data::SkillData const> skill, std::function<void()> action)
{
    skillData = std::move(skill);
    onSkillExecute = std::move(action);
    // A null skill clears the picture to the empty sprite.
    Menu::ImageExtensions::SetSprite(skillIcon.Get(), skillData ? BattleResource::GetSkillIconSprite(skillData->AssetIconId()) : Data::DB::GetEmptySprite());
    return this;
}

void BattleSkillIcon::OnIconButtonTapped()
{
    // A tap before Setup, or with an empty action, is ignored.
    if (onSkillExecute)
        onSkillExecute();
}

}
