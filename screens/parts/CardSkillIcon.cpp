#include "screens/parts/CardSkillIcon.h"

#include "data/player/User.h"
#include "screens/parts/CardIconCommonInfoDialog.h"

namespace Brenmar::Menu {

std::shared_ptr<Data::SkillInfo> CardSkillIcon::OwnOrPreview(std::shared_ptr<Data::SkillData> const& data)
{
    auto const& user = Data::DB::User();
    if (auto own = user ? user->GetSkillInfo(*data) : nullptr)
        return own;
    auto preview = std::make_shared<Data::SkillInfo>();
    preview->CreateTemplate(data);
    return preview;
}

void CardSkillIcon::OpenDetail(std::shared_ptr<Data::SkillInfo> info)
{
    CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(std::move(info)));
}

}
