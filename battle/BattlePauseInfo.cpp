/*
 * Answers the pause dialog's questions by asking BattleManager's static accessors, keeping no
 * state of its own, and fills the dialog's dice lines.
 */
#include "battle/BattlePauseInfo.h"

#include "battle/BattleManager.h"
#include "battle/DiceRollResultInfoPanel.h"
#include "data/master/DiceRollData.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/ui/Text.h"
#include "screens/result/BattleOptionDialog.h"

namespace Brenmar::Battle {

std::string BattlePauseInfo::CurrentChapterName() const
{
    return BattleManager::CurrentChapterName();
}

std::vector<std::shared_ptr<Data::DiceRollData>> BattlePauseInfo::DiceRollDataList() const
{
    return BattleManager::DiceRollDataList();
}

void BattlePauseInfo::SetupDiceRollResultLine(Data::DiceRollData const& dice, platform::engine::SceneObject& line) const
{
    // A temporary panel, bound to nothing but this line's label, so that Setup writes the face
    // there.
    DiceRollResultInfoPanel panel;
    panel.textLabel = platform::assets::TemplateBinding::Find<platform::ui::Text>(&line, Menu::BattleOptionDialog::LineBind::TextLabel);
    panel.Setup(dice);
}

}
