#include "screens/result/BattleScoreResultDialog.h"

#include "platform/engine/Engine.h"
#include "ui/DialogLayout.h"

namespace Brenmar::Menu {

struct BattleScoreResultDialog::Parts { };

BattleScoreResultDialog::BattleScoreResultDialog() = default;
BattleScoreResultDialog::~BattleScoreResultDialog() = default;

void BattleScoreResultDialog::OnSetup() { DialogCore::OnSetup(); }

void BattleScoreResultDialog::OnOpen() { }

void BattleScoreResultDialog::OnOpened() { }

std::vector<ResultUIParts*> BattleScoreResultDialog::AnimatedParts() const { return {}; }

void BattleScoreResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        DialogLayout::Build<BattleScoreResultDialog>(e, frame);
    });
}

}
