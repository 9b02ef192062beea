/*
 * Keeps a battle's score in two stages with a combo count beside them, and shows them on the HUD.
 * AddStoreScore gathers points in a store; CheckStoreScore multiplies the store by the current
 * combo step's rate and banks it through AddScore, which also feeds the quest log. AddCombo raises
 * the count, reports a new highest combo and plays at most one voice. ReadSettings must come
 * before Setup, which derives the repeating voice and its threshold from the sorted steps. Labels,
 * panel and quest log may be missing: the numbers are kept all the same.
 */
#include "battle/BattleScore.h"

#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "foundation/IntegerExtensions.h"
#include "foundation/TweenerExtension.h"
#include "foundation/audio/AudioManager.h"
#include "net/QuestEndRequest.h"
#include "platform/assets/TemplateFields.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Brenmar::Battle {

using platform::assets::TemplateFields;
using platform::engine::TimeKind;

namespace {

// The store's first text and each step of its count-up go through here, so the plus sign does not
// come and go during the count.
std::string StoreText(std::int32_t value)
{
    return "+" + IntegerExtensions::ToNumString(value);
}

}

// Can be called again, since the old steps are cleared first. Bad input costs only itself: a value
// that is not a list gives no steps, and an entry that is not an object is skipped while the
// others are kept.
void BattleScore::ReadSettings(boost::json::object const& settings)
{
    checkVoiceCount = TemplateFields::Int(settings, "checkVoiceCount", 100);
    comboBonusInfos.clear();
    if (auto const* steps = settings.if_contains("comboBonusInfos")) {
        if (!steps->is_array()) {
            platform::Log::Warning("BattleScore: 'comboBonusInfos' is not a list; no combo steps");
        } else {
            for (auto const& step : steps->as_array()) {
                if (!step.is_object()) {
                    platform::Log::Warning("BattleScore: a combo step is not an object; left out");
                    continue;
                }
                auto const& fields = step.as_object();
                // Only a warning: the step is still added below.
                if (TemplateFields::Int(fields, "reachValue", 0) <= 0)
                    platform::Log::Warning("BattleScore: a combo step at 0 or below is reached from the first kill");
                comboBonusInfos.push_back({ TemplateFields::Int(fields, "reachValue", 0), TemplateFields::Float(fields, "bonusRate", 1.0f),
                    TemplateFields::String(fields, "voiceClip") });
            }
        }
    }
    // Setup relies on ascending order when it takes the last step's value as the highest. The
    // stable sort keeps steps of equal value in their listed order, and GetComboVoice uses the
    // first of them.
    auto const byReach = [](ComboBonusInfo const& a, ComboBonusInfo const& b) { return a.reachValue < b.reachValue; };
    if (!std::is_sorted(comboBonusInfos.begin(), comboBonusInfos.end(), byReach)) {
        platform::Log::Warning("BattleScore: the combo steps are out of order; sorted by their reach value");
        std::stable_sort(comboBonusInfos.begin(), comboBonusInfos.end(), byReach);
    }
    if (checkVoiceCount <= 0)
        platform::Log::Warning("BattleScore: a voice interval of " + std::to_string(checkVoiceCount) + " repeats no voice");
}

// Shows the present score and empties the store's text without changing the score, the store or
// the combo.
void BattleScore::Setup()
{
    SetComboPanelActive(false);
    if (auto* label = textScore.Get())
        label->SetText(IntegerExtensions::ToNumString(score));
    if (auto* label = textStoreScore.Get())
        label->SetText({});
    // Takes the last clip that is not empty, which need not be the last step's: with steps 10
    // (clip A), 30 (clip B) and 50 (no clip) the voice is B, while the threshold below is 50.
    lastComboVoice.clear();
    for (auto const& step : comboBonusInfos) {
        if (!step.voiceClip.empty())
            lastComboVoice = step.voiceClip;
    }
    lastComboReachValue = comboBonusInfos.empty() ? 0 : comboBonusInfos.back().reachValue;
}

void BattleScore::AddStoreScore(std::int32_t addScore, bool isCritical)
{
    std::int32_t const before = storeScore;
    // The critical rate applies to the points added now, not to what the store already holds.
    storeScore += BattleMath::Floor((isCritical ? CriticalBonusRate : 1.0f) * static_cast<float>(addScore));
    auto* label = textStoreScore.Get();
    if (!label)
        return;
    label->Object().SetActive(true);
    label->SetText(StoreText(before));
    m_storeTween.Kill();
    // The callback holds a Ref and asks it on each step, so a label that has gone in the meantime
    // is skipped.
    platform::engine::Ref<platform::ui::Text> target(label);
    m_storeTween = TweenerExtension::DOToNumber(before, storeScore, StoreCountSeconds, [target](std::int32_t value) {
        if (auto* text = target.Get())
            text->SetText(StoreText(value));
    }).SetLink(*label);
}

// With 300 stored and a step rate of 1.5, 450 is banked and the store falls to 0, so a second call
// straight after banks nothing. The combo count is left as it is.
void BattleScore::CheckStoreScore()
{
    if (storeScore <= 0)
        return;
    auto const* step = GetComboBonusInfo();
    float const rate = step ? step->bonusRate : 1.0f;
    std::int32_t const banked = BattleMath::Floor(rate * static_cast<float>(storeScore));
    // A bank stops the store's count-up, which would otherwise redraw it.
    m_storeTween.Kill();
    storeScore = 0;
    if (auto* label = textStoreScore.Get())
        label->Object().SetActive(false);
    AddScore(banked);
}

void BattleScore::AddScore(std::int32_t addScore)
{
    std::int32_t const before = score;
    score += addScore;
    if (auto* label = textScore.Get()) {
        // Ends the earlier count before a new one writes to the same text. A pulse cut short
        // leaves the label at some scale in between, hence the reset to 1.
        m_scoreTween.Kill(platform::tween::KillMode::Stop);
        label->GetTransform().SetLocalScale({ 1.0f, 1.0f, 1.0f });
        platform::engine::Ref<platform::ui::Text> target(label);
        auto sequence = platform::tween::Tweens::Sequence();
        sequence.Append(platform::tween::TransformTweens::DOScale(label->GetTransform(), ScoreScale, ScoreCountSeconds));
        sequence.Join(TweenerExtension::DOToNumber(before, score, ScoreCountSeconds, [target](std::int32_t value) {
            if (auto* text = target.Get())
                text->SetText(IntegerExtensions::ToNumString(value));
        }));
        // Unscaled time lets the count and the pulse run on while the time scale is 0.
        sequence.SetUpdate(TimeKind::Unscaled).SetLink(*label).OnComplete([target] {
            if (auto* text = target.Get())
                platform::tween::TransformTweens::DOScale(text->GetTransform(), 1.0f, ScoreScaleBackSeconds)
                    .SetUpdate(TimeKind::Unscaled)
                    .SetLink(*text);
        });
        m_scoreTween = sequence;
    }
    // The log receives the points added, not the new total; for the highest combo it receives the
    // value itself.
    if (auto* questLog = BattleManager::QuestLog())
        questLog->AddScore(addScore);
}

void BattleScore::AddCombo(std::int32_t count)
{
    // Hidden first, so showing it again restarts its appearance.
    SetComboPanelActive(false);
    std::string voice;
    // Counts one by one so that a step passed on the way still gives its voice: from 48 with a
    // count of 5, a step at 50 is heard although the combo ends at 53. If several voices come up,
    // the last one is played.
    for (std::int32_t i = 0; i < count; ++i) {
        ++currentCombo;
        if (auto clip = GetComboVoice(); !clip.empty())
            voice = std::move(clip);
    }
    UpdateMaxCombo();
    if (auto* label = textCombo.Get())
        label->SetText(std::to_string(currentCombo));
    SetComboPanelActive(true);
    if (!voice.empty())
        Audio::AudioManager::OnPlayVoice(voice);
}

// The highest combo is kept, so the quest log still reports the best run after a reset.
void BattleScore::ResetCombo()
{
    SetComboPanelActive(false);
    currentCombo = 0;
}

BattleScore::ComboBonusInfo const* BattleScore::GetComboBonusInfo() const
{
    ComboBonusInfo const* reached = nullptr;
    for (auto const& step : comboBonusInfos) {
        if (step.reachValue < currentCombo)
            reached = &step;
    }
    return reached;
}

// A step's own clip comes first, even if it is empty. Past the last step the last voice repeats at
// multiples of the interval: with a last step of 50 and an interval of 100 that is at 100, 200 and
// so on.
std::string BattleScore::GetComboVoice() const
{
    auto const at = std::find_if(comboBonusInfos.begin(), comboBonusInfos.end(),
        [this](ComboBonusInfo const& step) { return step.reachValue == currentCombo; });
    if (at != comboBonusInfos.end())
        return at->voiceClip;
    // An interval of 0 or less repeats nothing (and is no divisor).
    if (lastComboReachValue != 0 && currentCombo > lastComboReachValue && checkVoiceCount > 0 && currentCombo % checkVoiceCount == 0)
        return lastComboVoice;
    return {};
}

void BattleScore::UpdateMaxCombo()
{
    if (currentCombo <= maxCombo)
        return;
    maxCombo = currentCombo;
    if (auto* questLog = BattleManager::QuestLog())
        questLog->SetMaxCombo(maxCombo);
}

void BattleScore::SetComboPanelActive(bool active)
{
    if (auto* panel = goComboPanel.Get())
        panel->SetActive(active);
}

}
