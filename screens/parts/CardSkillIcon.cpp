/*
 * Supplies the long-press steps CardRankIcon asks of a skill icon: OwnOrPreview turns a master
 * record into a SkillInfo through the player's data, and OpenDetail wraps that for the info
 * dialog.
 */
#include "screens/parts/CardSkillIcon.h"

#include "data/player/User.h"
#include "screens/parts/CardIconCommonInfoDialog.h"

namespace Brenmar::Menu {

std::shared_ptr<Data::SkillInfo> CardSkillIcon::OwnOrPreview(std::shared_ptr<Data::SkillData> const& data)
{
    return OwnOrPreviewOf<Data::SkillInfo>(data, [](Data::User const& user, Data::SkillData const& master) { return user.GetSkillInfo(master); });
}

void CardSkillIcon::OpenDetail(std::shared_ptr<Data::SkillInfo> info)
{
    CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(std::move(info)));
}

}
