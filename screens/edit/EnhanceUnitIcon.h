#pragma once

#include "data/player/UnitInfo.h"
#include "data/player/UnitMixResponse.h"
#include "screens/edit/EnhanceIconBase.h"
#include "screens/parts/CardUnitIcon.h"

namespace Brenmar::Menu {

// A unit card's enhancement entry in the editing lists: make one with
// Create(engine, parent), then Setup(record, onEnhanced, onIconTapped, onIconPressed).
class EnhanceUnitIcon : public EnhanceIconBase<EnhanceUnitIcon, Data::UnitInfo, CardUnitIcon, Data::UnitMixResponse> {
public:
    static constexpr char const* ClassName = "EnhanceUnitIcon";
    static constexpr char const* TemplatePath = "Menu/EnhanceUnitIcon";
    struct Bind : EnhanceIconPaths { };

    std::shared_ptr<Data::UnitInfo> UnitInfo;
    platform::engine::Ref<CardUnitIcon> unitIcon;
    platform::engine::Ref<platform::ui::Button> enhanceButton;
    EnhancedCallback onEnhaced;

    // The names the shared entry shape reads.
    std::shared_ptr<Data::UnitInfo>& Record() { return UnitInfo; }
    platform::engine::Ref<CardUnitIcon>& CardIcon() { return unitIcon; }
    platform::engine::Ref<platform::ui::Button>& EnhanceButton() { return enhanceButton; }
    EnhancedCallback& ScreenCallback() { return onEnhaced; }
    static void Enhance(Data::UnitInfo& record, std::function<void(Data::UnitMixResponse const&)> onCompleted);
    static std::shared_ptr<Data::UnitInfo> AnsweredRecord(Data::UnitMixResponse const& res) { return res.unt; }
};

}
