#include "screens/result/BattleOptionDialog.h"

#include "platform/engine/Engine.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

void BattleOptionDialog::OnOpen() { }

void BattleOptionDialog::OnOpened() { }

void BattleOptionDialog::OnQuestRetireButtonTapped() { }

void BattleOptionDialog::OnHelpButtonTapped() { }

void BattleOptionDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        DialogLayout::Build<BattleOptionDialog>(e, frame);
    });
}

}
