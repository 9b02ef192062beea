#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "screens/parts/Forward.h"
#include "ui/DialogBase.h"
#include "ui/DialogDataBase.h"

#include <memory>
#include <string>

namespace Brenmar::Menu {

class CardIconCommonInfoDialogData;

// The small detail dialog of a skill, equipment or item: its name, its
// description and a fresh icon of it with its rank or count (an icon whose
// own long press does nothing).
class CardIconCommonInfoDialog : public DialogBase<CardIconCommonInfoDialog, CardIconCommonInfoDialogData> {
public:
    static constexpr char const* ClassName = "CardIconCommonInfoDialog";

    platform::engine::Ref<platform::engine::SceneObject> goIconRoot;
    platform::engine::Ref<platform::ui::Text> textName;
    platform::engine::Ref<platform::ui::Text> textDetail;

    void OnOpen() override;

    static void RegisterScene(platform::engine::Engine& engine);
};

// Each record passed must have its master linked (an owned record or a
// preview from CreateTemplate); at most one of the three is set.
class CardIconCommonInfoDialogData : public DialogDataBase {
public:
    explicit CardIconCommonInfoDialogData(std::shared_ptr<Data::EquipInfo> equipInfo);
    explicit CardIconCommonInfoDialogData(std::shared_ptr<Data::SkillInfo> skillInfo);
    explicit CardIconCommonInfoDialogData(std::shared_ptr<Data::ItemInfo> itemInfo);

    std::string Name;
    std::string Description;
    std::shared_ptr<Data::EquipInfo> EquipInfo;
    std::shared_ptr<Data::SkillInfo> SkillInfo;
    std::shared_ptr<Data::ItemInfo> ItemInfo;
};

}
