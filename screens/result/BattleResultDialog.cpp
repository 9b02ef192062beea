#include "screens/result/BattleResultDialog.h"

#include "platform/engine/Engine.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

struct BattleResultDialog::Parts { };

BattleResultDialog::BattleResultDialog() = default;
BattleResultDialog::~BattleResultDialog() = default;

void BattleResultDialog::OnScoreButtonTapped()
{
    IsShowScoreDialog = true;
    OnOKButtonTapped();
}

void BattleResultDialog::OnSetup() { DialogCore::OnSetup(); }

void BattleResultDialog::OnOpen() { }

void BattleResultDialog::OnOpened() { }

std::vector<ResultUIParts*> BattleResultDialog::AnimatedParts() const { return {}; }

void BattleResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        DialogLayout::Build<BattleResultDialog>(e, frame);
    });
}

}
