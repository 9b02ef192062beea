#include "screens/edit/EnhanceUnitIcon.h"

namespace Brenmar::Menu {

void EnhanceUnitIcon::Enhance(Data::UnitInfo& record, std::function<void(Data::UnitMixResponse const&)> onCompleted)
{
    // A failed request is reported by the road's error dialog; the entry keeps its card.
    record.OnEnhanceUnit(std::move(onCompleted), {});
}

}
