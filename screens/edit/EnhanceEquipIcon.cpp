#include "screens/edit/EnhanceEquipIcon.h"

namespace Brenmar::Menu {

void EnhanceEquipIcon::Enhance(Data::EquipInfo& record, std::function<void(Data::EquipMixResponse const&)> onCompleted)
{
    // A failed request is reported by the road's error dialog; the entry keeps its card.
    record.OnEnhanceEquip(std::move(onCompleted), {});
}

}
