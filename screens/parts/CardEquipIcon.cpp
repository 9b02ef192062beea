#include "screens/parts/CardEquipIcon.h"

#include "data/player/User.h"
#include "screens/parts/CardIconCommonInfoDialog.h"

namespace Brenmar::Menu {

std::shared_ptr<Data::EquipInfo> CardEquipIcon::OwnOrPreview(std::shared_ptr<Data::EquipData> const& data)
{
    auto const& user = Data::DB::User();
    if (auto own = user ? user->GetEquipInfo(*data) : nullptr)
        return own;
    auto preview = std::make_shared<Data::EquipInfo>();
    preview->CreateTemplate(data);
    return preview;
}

void CardEquipIcon::OpenDetail(std::shared_ptr<Data::EquipInfo> info)
{
    CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(std::move(info)));
}

}
