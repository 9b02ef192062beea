#pragma once

#include "data/player/EquipInfo.h"
#include "data/player/EquipMixResponse.h"
#include "screens/edit/EnhanceIconBase.h"
#include "screens/parts/CardEquipIcon.h"

namespace Brenmar::Menu {

// A equipment card's enhancement entry in the editing lists: make one with
// Create(engine, parent), then Setup(record, onEnhanced, onIconTapped, onIconPressed).
class EnhanceEquipIcon : public EnhanceIconBase<EnhanceEquipIcon, Data::EquipInfo, CardEquipIcon, Data::EquipMixResponse> {
public:
    static constexpr char const* ClassName = "EnhanceEquipIcon";
    static constexpr char const* TemplatePath = "Menu/EnhanceEquipIcon";
    struct Bind : EnhanceIconPaths { };

    std::shared_ptr<Data::EquipInfo> EquipInfo;
    platform::engine::Ref<CardEquipIcon> EquipIcon;
    platform::engine::Ref<platform::ui::Button> buttonEnhance;
    EnhancedCallback onEnhahced;

    // The names the shared entry shape reads.
    std::shared_ptr<Data::EquipInfo>& Record() { return EquipInfo; }
    platform::engine::Ref<CardEquipIcon>& CardIcon() { return EquipIcon; }
    platform::engine::Ref<platform::ui::Button>& EnhanceButton() { return buttonEnhance; }
    EnhancedCallback& ScreenCallback() { return onEnhahced; }
    static void Enhance(Data::EquipInfo& record, std::function<void(Data::EquipMixResponse const&)> onCompleted);
    static std::shared_ptr<Data::EquipInfo> AnsweredRecord(Data::EquipMixResponse const& res) { return res.eqp; }
};

}
