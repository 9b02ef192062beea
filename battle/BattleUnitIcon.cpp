/*
 * Builds and runs a party member's skill button. The maker creates the icon from a template, hands
 * it the skill hook and then calls Setup, which takes over the member's data and fills the count.
 * A tap spends a use, pauses the battle and plays the cut-in; when that ends, the battle goes on
 * and the skill starts as a routine of the icon. The count passes through SetSkillCountRemain,
 * which keeps number and grey cover in step.
 */
#include "battle/BattleUnitIcon.h"

#include "battle/BattleManager.h"
#include "battle/BattleResource.h"
#include "battle/BattleTimer.h"
#include "battle/SkillButtonFlow.h"
#include "data/DB.h"
#include "data/master/SkillData.h"
#include "data/master/UnitData.h"
#include "data/master/UnitRankData.h"
#include "foundation/TextFormat.h"
#include "foundation/audio/AudioManager.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/parts/ImageExtensions.h"

#include <algorithm>

namespace Brenmar::Battle {

using platform::assets::TemplateBinding;
using platform::engine::Ref;

BattleUnitIcon* BattleUnitIcon::Create(std::shared_ptr<platform::assets::ObjectTemplate const> const& prefab, platform::engine::SceneObject* parent)
{
    if (!prefab || !parent) {
        platform::Log::Error("BattleUnitIcon: no icon template or root; the party shows no skill buttons");
        return nullptr;
    }
    // Counted before the copy is made, since the copy becomes a child too. With two children
    // already there the icon stands at -400 + 180 * 2 = -40.
    auto const place = parent->Children().size();
    auto* root = prefab->Instantiate(parent->GetEngine(), parent);
    if (!root)
        return nullptr;
    if (auto* rect = root->GetComponent<platform::ui::RectTransform>())
        rect->SetAnchoredPosition({ RowStart + RowStep * static_cast<float>(place), 0.0f });
    auto& icon = root->AddComponent<BattleUnitIcon>();
    Ref<BattleUnitIcon> self(&icon);
    // The click holds a Ref, so a tap after the icon is destroyed does nothing.
    icon.buttonIcon = TemplateBinding::OnClick(root, "", [self] {
        if (self)
            self->OnUnitIconTapped();
    });
    icon.imageIcon = TemplateBinding::Find<platform::ui::Image>(root, Bind::Icon);
    icon.imageGrayOut = TemplateBinding::Find<platform::ui::Image>(root, Bind::GrayOut);
    icon.textSkillCount = TemplateBinding::Find<platform::ui::Text>(root, Bind::TextSkillCount);
    return &icon;
}

BattleUnitIcon* BattleUnitIcon::Setup(BattlePartyInfo const& info, std::function<void(BattleUnitIcon&)>)
{
    unitRankData = info.UnitRankData;
    skillData = info.SkillData;
    skillRate = info.SkillRate;
    skillCombineTarget = info.SkillCombineTarget;
    auto const& unit = unitRankData ? unitRankData->UnitData() : nullptr;
    if (!unitRankData || !skillData)
        platform::Log::Warning("BattleUnitIcon: a party member without a rank row or skill; its button stays grey");
    Menu::ImageExtensions::SetSprite(imageIcon.Get(), unit ? BattleResource::GetUnitIconSprite(unit->AssetIconId()) : Data::DB::GetEmptySprite());
    // Needs the rank row and skill set above, because the full count is worked out from them.
    SetSkillCountRemain(SkillCount());
    return this;
}

std::int32_t BattleUnitIcon::SkillCount() const { return unitRankData && skillData ? std::max(unitRankData->SkillCount(), 0) : 0; }

void BattleUnitIcon::SetSkillCountRemain(std::int32_t count)
{
    // Caps the count at the rank row's own number: with 3 uses, 9 becomes 3 and -4 becomes 0.
    // Without a rank row or skill the cap is 0, so the button is grey whatever is asked for.
    skillRemainCount = std::clamp(count, 0, SkillCount());
    if (auto* text = textSkillCount.Get())
        text->SetText(Format("{0:#,0}", skillRemainCount));
    if (auto* grey = imageGrayOut.Get())
        grey->Object().SetActive(skillRemainCount <= 0);
}

void BattleUnitIcon::OnUnitIconTapped()
{
    // The cap of 0 for a missing rank row means a count above 0 also vouches for unitRankData,
    // which is used below without a check.
    if (!BattleManager::IsStateInBattle() || BattleTimer::IsPause() || skillRemainCount <= 0 || !skillData)
        return;
    // Spent before the cut-in starts, while the number on screen changes only after it.
    --skillRemainCount;
    BattleTimer::Pause(false);
    auto const& unit = unitRankData->UnitData();
    Audio::AudioManager::OnPlayVoice(BattleResource::GetAudioClipUnitSkillVoice(unit.get()));
    std::optional<std::string> partner;
    if (skillCombineTarget)
        partner = skillCombineTarget->AssetStandingId();
    Ref<BattleUnitIcon> self(this);
    // The run copies what the skill needs, so the end of the cut-in can use it without reading the
    // icon.
    SkillButtonFlow::Run run { skillData, skillRate, unit ? unit->AssetStandingId() : std::string(), true, onUnitSkillExecuted };
    SkillButtonFlow::PlayCutin(run.cutinImgId, partner, [self, run] {
        // Comes before the check of self: the battle must go on even if the icon vanished during
        // the cut-in.
        BattleTimer::Unpause();
        if (!self)
            return;
        self->StartRoutine(SkillButtonFlow::ExecuteAtEffectMoment(run));
        // Reads the count again instead of one saved at the tap, so uses given back during the
        // cut-in are kept.
        self->SetSkillCountRemain(self->skillRemainCount);
    });
}

namespace {

class SceneUnitIcon final : public BattleUnitIconFlow::Icon {
public:
    explicit SceneUnitIcon(BattleUnitIcon& icon)
        : m_icon(&icon)
    {
    }
    void OnRecoverySkillCount(int count) override
    {
        if (m_icon)
            m_icon->OnRecoverySkillCount(count);
    }

private:
    // The manager may hold this wrapper longer than the scene holds the icon; a recovery then does
    // nothing.
    Ref<BattleUnitIcon> m_icon;
};

}

std::shared_ptr<BattleUnitIconFlow::Icon> BattleUnitIconMaker::CreateIcon(platform::engine::SceneObject* root, BattlePartyInfo const& info)
{
    auto* icon = BattleUnitIcon::Create(iconPrefab, root);
    if (!icon)
        return nullptr;
    icon->onUnitSkillExecuted = onUnitSkillExecuted;
    icon->Setup(info);
    return std::make_shared<SceneUnitIcon>(*icon);
}

}
