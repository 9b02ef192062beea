/*
 * Connects the shared screen parts to the engine at start-up. Register adds the icon templates,
 * the battle opening effect and the menu bars, then puts three implementations into the engine's
 * services, each under the type its users ask for. Two of those are the small adapters here, which
 * hold no state and pass each call on to the icons, the menu destinations or the battle hand-off.
 */
#include "screens/parts/ScreenParts.h"

#include "data/BattleSceneExit.h"
#include "data/master/RewardContentScreens.h"
#include "platform/engine/Engine.h"
#include "screens/parts/BattleSceneHandOff.h"
#include "screens/parts/CardEquipIcon.h"
#include "screens/parts/CardIconCommonInfoDialog.h"
#include "screens/parts/CardIconTemplates.h"
#include "screens/parts/CardItemIcon.h"
#include "screens/parts/CardSkillIcon.h"
#include "screens/parts/CardUnitIcon.h"
#include "screens/parts/MenuBarsLayout.h"
#include "screens/parts/MenuDestinations.h"
#include "screens/parts/PlayerBadges.h"
#include "ui/PartTemplate.h"

namespace Brenmar::Menu {

namespace {

// A reward's detail: the player's own card or a preview, as the icons open it.
class IconRewardScreens final : public Data::RewardContentScreens {
public:
    void OpenUnitInfo(Data::UnitData const& data) override
    {
        // Only the id is taken from the reward; the master entry looked up with it decides what
        // opens. An id without an entry opens nothing, and the same holds for the three methods
        // below.
        if (auto master = Data::DB::GetUnitData(data.UnitId()))
            MenuDestinations::Current().OpenUnitInfoMenu(CardUnitIcon::OwnOrPreview(master));
    }
    void OpenSkillInfo(Data::SkillData const& data) override
    {
        if (auto master = Data::DB::GetSkillData(data.SkillId()))
            CardSkillIcon::OpenDetail(CardSkillIcon::OwnOrPreview(master));
    }
    void OpenEquipInfo(Data::EquipData const& data) override
    {
        if (auto master = Data::DB::GetEquipData(data.EquipId()))
            CardEquipIcon::OpenDetail(CardEquipIcon::OwnOrPreview(master));
    }
    void OpenItemInfo(Data::ItemData const& data) override
    {
        if (auto master = Data::DB::GetItemData(data.item_id))
            CardItemIcon::OpenDetail(CardItemIcon::OwnOrPreview(master));
    }
};

// The logout ends a running battle through the hand-off.
class HandOffExit final : public Data::BattleSceneExit {
public:
    // The callback is moved on to the hand-off, which from then on is responsible for it.
    void UnloadForceBattleScene(std::function<void()> onUnloaded) override { BattleSceneHandOff::UnloadForceBattleScene(std::move(onUnloaded)); }
};

// The opening effect is a data template of the package.
platform::engine::SceneObject* BuildOpeningEffect(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    return PartTemplate::Instantiate(engine, ScreenParts::OpeningEffectPath, parent);
}

}

void ScreenParts::Register(platform::engine::Engine& engine)
{
    CardIconTemplates::Register(engine);
    // Registers the function, not an object: the effect is instantiated from its path when the
    // builder is called.
    engine.RegisterTemplate(BattleSceneHandOff::OpeningEffect, BuildOpeningEffect);
    MenuBarsLayout::Install(engine);
    // Stored under the interface type, so code that knows only Data::RewardContentScreens can
    // reach the icons' detail views without depending on them.
    engine.Services().Emplace<Data::RewardContentScreens, IconRewardScreens>();
    engine.Services().Emplace<Data::BattleSceneExit, HandOffExit>();
    engine.Services().Emplace<FooterBadgeSource, PlayerBadges>();
}

}
