/*
 * Turns a raid result into the dialog's data and plays that data out part by part. FromRaidResult
 * gathers the numbers; OnOpen locks the close, picks and hides the parts for this battle and hands
 * them their values; OnOpened then plays them in the order uiPartses holds. Setup stores or
 * applies values, while PlaceShow adds the counts to the part's sequence, so Setup has to come
 * first. RegisterScene binds the template's nodes to the fields, and OnOpen reads those bindings
 * to tell which parts exist.
 */
#include "screens/result/BattleRaidResultDialog.h"

#include "data/player/RaidBattleResultInfo.h"
#include "foundation/GaugeFraction.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/NullExtensions.h"
#include "platform/assets/TemplateBinding.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/DialogLayout.h"

#include <algorithm>
#include <cmath>

namespace Brenmar::Menu {

using platform::assets::TemplateBinding;
using platform::engine::Ref;
using platform::engine::SceneObject;

// ---- the data

BattleRaidResultDialogData::BattleRaidResultDialogData(Net::QuestEndType questEndType, std::int32_t damage, std::int32_t damageScore,
    std::int32_t bonus, std::int32_t bonusScore, std::int32_t earnScore, std::int32_t earnPoint, float hpGaugeValue, bool isEnableBattle)
    : m_questEndType(questEndType)
    , m_damage(damage)
    , m_damageScore(damageScore)
    , m_bonus(bonus)
    , m_bonusScore(bonusScore)
    , m_earnScore(earnScore)
    , m_earnPoint(earnPoint)
    , m_hpGaugeValue(hpGaugeValue)
    , m_isEnableBattle(isEnableBattle)
{
}

std::shared_ptr<BattleRaidResultDialogData> BattleRaidResultDialogData::FromRaidResult(
    Net::QuestEndType questEndType, Data::RaidBattleResultInfo const& result, std::int32_t bossHp, std::int32_t bossMaxHp)
{
    // 300 HP of 1000 gives 0.3; 1700 of 1000 gives a full 1.0.
    return FromRaidResult(questEndType, result, GaugeFraction::Of(static_cast<float>(bossHp), static_cast<float>(bossMaxHp)));
}

std::shared_ptr<BattleRaidResultDialogData> BattleRaidResultDialogData::FromRaidResult(
    Net::QuestEndType questEndType, Data::RaidBattleResultInfo const& result, float hpGaugeValue)
{
    // The three bonus percentages are added into one figure, so 5, 0 and 15 show as 20%. The bonus
    // score and the total are taken from the result as they stand, not worked out from that sum.
    return std::make_shared<BattleRaidResultDialogData>(questEndType, result.Damage(), result.Score(),
        result.GroupScoreBonus() + result.PartyScoreBonus() + result.AbilityScoreBonus(), result.BonusScore(), result.GetScore(), result.GetPoint(),
        hpGaugeValue, result.EnableBattle());
}

// ---- the parts

void BattleRaidResultDialog::QuestStateUIParts::Setup(Net::QuestEndType endType)
{
    // Each stamp is set on or off explicitly, so one of the three shows whatever the template had
    // active. Ends other than Clear and TimeUp, such as Dead and Retire, share the failed stamp.
    NullExtensions::UpdateActive(goClearStamp.Get(), endType == Net::QuestEndType::Clear);
    NullExtensions::UpdateActive(goTimeupStamp.Get(), endType == Net::QuestEndType::TimeUp);
    NullExtensions::UpdateActive(goFailedStamp.Get(), endType != Net::QuestEndType::Clear && endType != Net::QuestEndType::TimeUp);
}

void BattleRaidResultDialog::DamageUIParts::Setup(std::int32_t damage, float hpGaugeValue)
{
    // The count is only stored here and runs in PlaceShow, while the gauge takes its final value
    // at once. The gauge needs the finite test before the clamp, because clamping NaN gives NaN
    // back; an infinite value therefore reads as empty, not full.
    damageCount = damage;
    // Whatever the data says, the gauge reads within empty and full.
    NullExtensions::UpdateValue(sliderHp.Get(), std::isfinite(hpGaugeValue) ? std::clamp(hpGaugeValue, 0.0f, 1.0f) : 0.0f);
}

void BattleRaidResultDialog::DamageUIParts::PlaceShow()
{
    // The callback keeps its own copy of the text reference, so it does not need the part itself
    // while the count runs.
    auto text = textDamageCount;
    sequence.Join(CountUp(0, damageCount, CountSeconds, [text](std::int32_t value) { NullExtensions::UpdateText(text.Get(), IntegerExtensions::ToNumString(value)); }));
}

void BattleRaidResultDialog::EarnScoreUIParts::Setup(std::int32_t damageScore_, std::int32_t bonusCount_, std::int32_t bonusScore_, std::int32_t earnScore_)
{
    damageScore = damageScore_;
    bonusCount = bonusCount_;
    bonusScore = bonusScore_;
    earnScore = earnScore_;
}

void BattleRaidResultDialog::EarnScoreUIParts::PlaceShow()
{
    // Everything is captured by value because the counts call back long after PlaceShow has
    // returned. With the prefix "+", 9135 is written as "+9,135".
    auto const count = [](Ref<platform::ui::Text> text, std::string prefix, std::string suffix) {
        return [text, prefix, suffix](std::int32_t value) { NullExtensions::UpdateText(text.Get(), prefix + IntegerExtensions::ToNumString(value) + suffix); };
    };
    // The damage score beside the fade, then the bonus, its score and the total one after another.
    sequence.Join(CountUp(0, damageScore, CountSeconds, count(textDamageScore, "+", "")));
    // Append starts a count when the one before it ends. With 0.5 seconds each, the bonus runs
    // from 0.5 to 1.0, its score to 1.5 and the total to 2.0.
    sequence.Append(CountUp(0, bonusCount, CountSeconds, count(textBonusCount, "", "%")));
    sequence.Append(CountUp(0, bonusScore, CountSeconds, count(textBonusScore, "+", "")));
    sequence.Append(CountUp(0, earnScore, CountSeconds, count(textEarnScore, "", "")));
}

void BattleRaidResultDialog::EarnPointUIParts::Setup(std::int32_t earn) { earnCount = earn; }

void BattleRaidResultDialog::EarnPointUIParts::PlaceShow()
{
    auto text = textCount;
    sequence.Join(CountUp(0, earnCount, CountSeconds, [text](std::int32_t value) { NullExtensions::UpdateText(text.Get(), IntegerExtensions::ToNumString(value)); }));
}

// ---- the dialog

void BattleRaidResultDialog::OnOpen()
{
    // The lock holds until the completion callback in OnOpened lifts it, so a path out of this
    // method must not skip that run.
    SetIsEnableClose(false);
    NullExtensions::UpdateActive(goCloseButton.Get(), false);
    // Starting from an empty list keeps a second opening from adding the same parts twice.
    uiPartses.clear();
    if (!dialogData) {
        // Nothing to show: the player must still be able to leave.
        NullExtensions::UpdateActive(goInvalidBattle.Get(), false);
        // The list stays empty, so OnOpened has no parts to play, and its callback is still what
        // brings the close button back.
        return;
    }
    auto const& data = *dialogData;
    NullExtensions::UpdateActive(goInvalidBattle.Get(), !data.IsEnableBattle());
    // The order here is the order on screen.
    std::vector<UIPartsBase*> parts { &questStateUIParts, &damageUIParts, &earnScoreUIParts, &earnPointUIParts };
    // The invalid part comes last, making five parts for such a battle instead of four. It is
    // separate from the marker above, which shows from the start.
    if (!data.IsEnableBattle())
        parts.push_back(&invalidBattle);
    // A part the layout lacks is left out.
    for (auto* part : parts) {
        // Without a canvas group there is nothing to fade, so the part never enters the run.
        if (!part->canvasGroup)
            continue;
        part->Hide();
        uiPartses.push_back(part);
    }
    // Setup is called for the four regular parts even if one was left out above; the values it
    // stores then simply go unplayed.
    questStateUIParts.Setup(data.QuestEndType());
    damageUIParts.Setup(data.Damage(), data.HpGaugeValue());
    earnScoreUIParts.Setup(data.DamageScore(), data.Bonus(), data.BonusScore(), data.EarnScore());
    earnPointUIParts.Setup(data.EarnPoint());
}

void BattleRaidResultDialog::OnOpened()
{
    // A run left from an earlier opening would otherwise drive the same parts at the same time.
    StopRoutine(m_run);
    // The callback looks the dialog up again when the run ends and does nothing if it is gone by
    // then.
    Ref<BattleRaidResultDialog> self(this);
    m_run = StartRoutine(PlayUIpartsAnimation([self] {
        if (auto* dialog = self.Get()) {
            dialog->SetIsEnableClose(true);
            NullExtensions::UpdateActive(dialog->goCloseButton.Get(), true);
        }
    }));
}

platform::engine::Routine BattleRaidResultDialog::PlayUIpartsAnimation(std::function<void()> onCompleted)
{
    // A vector of UIPartsBase pointers does not convert to one of ResultUIParts pointers, so the
    // pointers are converted one by one. The routine gets this copy, and a later clear of
    // uiPartses does not reach it.
    std::vector<ResultUIParts*> parts(uiPartses.begin(), uiPartses.end());
    // One frame after a part is done (or tapped to its end) the next starts.
    return ResultUIParts::Run(std::move(parts), std::move(onCompleted), 1);
}

void BattleRaidResultDialog::RegisterScene(platform::engine::Engine& engine)
{
    engine.RegisterScene(ClassName, [](platform::engine::Engine& e, platform::engine::Scene&) {
        DialogLayout::Frame frame;
        auto& dialog = DialogLayout::Build<BattleRaidResultDialog>(e, frame);
        auto* root = frame.panel;
        // Without a panel there is nothing to search, and the dialog keeps its empty references.
        if (!root)
            return;
        auto object = [root](std::string_view path) { return Ref<SceneObject>(TemplateBinding::Find(root, path)); };
        auto text = [root](std::string_view path) { return Ref<platform::ui::Text>(TemplateBinding::Find<platform::ui::Text>(root, path)); };
        auto group = [root](std::string_view path) { return Ref<platform::ui::CanvasGroup>(TemplateBinding::Find<platform::ui::CanvasGroup>(root, path)); };
        dialog.goStateRoot = object(Bind::StateRoot);
        dialog.goInvalidBattle = object(Bind::InvalidMarker);
        dialog.goCloseButton = object(Bind::CloseButton);
        dialog.questStateUIParts.canvasGroup = group(Bind::QuestState);
        dialog.questStateUIParts.goClearStamp = object(Bind::ClearStamp);
        dialog.questStateUIParts.goFailedStamp = object(Bind::FailedStamp);
        dialog.questStateUIParts.goTimeupStamp = object(Bind::TimeupStamp);
        dialog.damageUIParts.canvasGroup = group(Bind::Damage);
        dialog.damageUIParts.textDamageCount = text(Bind::DamageCount);
        dialog.damageUIParts.sliderHp = TemplateBinding::Find<platform::ui::Slider>(root, Bind::HpSlider);
        dialog.earnScoreUIParts.canvasGroup = group(Bind::EarnScore);
        dialog.earnScoreUIParts.textDamageScore = text(Bind::DamageScore);
        dialog.earnScoreUIParts.textBonusCount = text(Bind::BonusCount);
        dialog.earnScoreUIParts.textBonusScore = text(Bind::BonusScore);
        dialog.earnScoreUIParts.textEarnScore = text(Bind::EarnScoreText);
        dialog.earnPointUIParts.canvasGroup = group(Bind::EarnPoint);
        dialog.earnPointUIParts.textCount = text(Bind::EarnPointCount);
        // This group fades in as the last part; goInvalidBattle above is bound to a different node
        // and is switched on or off outright.
        dialog.invalidBattle.canvasGroup = group(Bind::InvalidBattle);
        auto* self = &dialog;
        TemplateBinding::OnClick(root, Bind::CloseButton, [self] { self->OnOKButtonTapped(); });
    });
}

}
