#include "screens/parts/ScreenParts.h"

#include "data/BattleSceneExit.h"
#include "data/master/RewardContentScreens.h"
#include "foundation/TemplateComponents.h"
#include "platform/assets/LocalStore.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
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

namespace Brenmar::Menu {

namespace {

// A reward's detail: the player's own card or a preview, as the icons open it.
class IconRewardScreens final : public Data::RewardContentScreens {
public:
    void OpenUnitInfo(Data::UnitData const& data) override
    {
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
    void UnloadForceBattleScene(std::function<void()> onUnloaded) override { BattleSceneHandOff::UnloadForceBattleScene(std::move(onUnloaded)); }
};

// The opening effect is a data template of the package.
platform::engine::SceneObject* BuildOpeningEffect(platform::engine::Engine& engine, platform::engine::SceneObject* parent)
{
    auto found = ScreenParts::PackageTemplate(engine, ScreenParts::OpeningEffectPath);
    return found ? found->Instantiate(engine, parent) : nullptr;
}

}

std::shared_ptr<platform::assets::ObjectTemplate const> ScreenParts::PackageTemplate(platform::engine::Engine& engine, std::string_view path)
{
    TemplateComponents::Register(engine);
    auto asset = platform::assets::LocalStore::Of(engine).Load(path);
    auto found = asset ? asset->As<platform::assets::ObjectTemplate>() : nullptr;
    if (!found)
        platform::Log::Error("ScreenParts: no template '" + std::string(path) + "' in the package");
    return found;
}

void ScreenParts::Register(platform::engine::Engine& engine)
{
    CardIconTemplates::Register(engine);
    engine.RegisterTemplate(BattleSceneHandOff::OpeningEffect, BuildOpeningEffect);
    MenuBarsLayout::Install(engine);
    engine.Services().Emplace<Data::RewardContentScreens, IconRewardScreens>();
    engine.Services().Emplace<Data::BattleSceneExit, HandOffExit>();
    engine.Services().Emplace<FooterBadgeSource, PlayerBadges>();
}

}
