/*
 * Supplies the equipment steps of the rank icon: finding the player's own record of a master, or a
 * preview made from it, and opening the info dialog on such a record.
 */
#include "screens/parts/CardEquipIcon.h"

#include "data/player/User.h"
#include "screens/parts/CardIconCommonInfoDialog.h"

namespace Brenmar::Menu {

std::shared_ptr<Data::EquipInfo> CardEquipIcon::OwnOrPreview(std::shared_ptr<Data::EquipData> const& data)
{
    return OwnOrPreviewOf<Data::EquipInfo>(data, [](Data::User const& user, Data::EquipData const& master) { return user.GetEquipInfo(master); });
}

void CardEquipIcon::OpenDetail(std::shared_ptr<Data::EquipInfo> info)
{
    CardIconCommonInfoDialog::Open(std::make_shared<CardIconCommonInfoDialogData>(std::move(info)));
}

}
