/*
 * Plays the three animated parts of the score breakdown: a line that counts up, a total in digit
 * images and a rank stamp. For each part, Setup stores the value, and PlaceShow later reads it to
 * add steps to the `sequence` that ResultUIParts::Show has just started with the fade. Setup
 * therefore has to run before Show, or the stored defaults are what gets animated.
 */
#include "screens/result/BattleScoreUIParts.h"

#include "foundation/StringExtensions.h"
#include "foundation/TextFormat.h"
#include "foundation/audio/AudioManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Brenmar::Menu {

namespace {

void SetText(platform::engine::Ref<platform::ui::Text> const& text, std::string const& value)
{
    if (auto* found = text.Get())
        found->SetText(value);
}

}

std::string QuestScoreInfoUIParts::ScoreText(std::int32_t value, bool isNegative)
{
    auto const text = TextFormat::Grouped(value);
    return isNegative ? StringExtensions::Red(text) : text;
}

void QuestScoreInfoUIParts::Setup(std::int32_t count, std::int32_t score)
{
    SetText(textCount, TextFormat::Grouped(0));
    // The sign comes from the final score, so a negative line is already red while it still reads
    // 0.
    SetText(textScore, ScoreText(0, score < 0));
    m_count = count;
    m_score = score;
}

void QuestScoreInfoUIParts::PlaceShow()
{
    auto count = textCount;
    auto score = textScore;
    bool const isNegative = m_score < 0;
    sequence.Append(CountUp(0, m_count, CountSeconds, [count](std::int32_t value) { SetText(count, TextFormat::Grouped(value)); }));
    // Joined, not appended: both numbers start together once the fade is over and end together.
    sequence.Join(CountUp(0, m_score, CountSeconds, [score, isNegative](std::int32_t value) { SetText(score, ScoreText(value, isNegative)); }));
}

void QuestScoreNumUIParts::Setup(std::int32_t score)
{
    Draw(0);
    // Keeps the value within six digits and non-negative, so that `remaining % 10` in Draw is a
    // valid sprite index.
    m_score = std::clamp(score, 0, 999999);
}

void QuestScoreNumUIParts::Draw(std::int32_t value)
{
    if (auto* comma = imageComma.Get())
        comma->Object().SetActive(value > 999);
    // Peels digits from the ones up: 1203 gives 3, 0, 2, 1 to images 0 to 3 and hides the rest.
    // Image 0 stays on even at zero, so a score of 0 shows one digit.
    std::int32_t remaining = value;
    for (std::size_t i = 0; i < imageNum.size(); ++i) {
        auto* image = imageNum[i].Get();
        if (image) {
            image->Object().SetActive(remaining != 0 || i == 0);
            auto const digit = static_cast<std::size_t>(remaining % 10);
            if (digit < spriteNum.size())
                image->SetSprite(spriteNum[digit]);
        }
        if (remaining != 0)
            remaining /= 10;
    }
}

void QuestScoreNumUIParts::PlaceShow()
{
    auto* self = this;
    sequence.Append(CountUp(0, m_score, CountSeconds, [self](std::int32_t value) { self->Draw(value); }));
    sequence.AppendInterval(HoldSeconds);
}

void QuestRankStampUIParts::Setup(std::int32_t rank)
{
    m_rank = rank;
    // Ranks count from 1, so rank 1 takes sprite 0; a rank outside the list leaves the image's
    // sprite as it was.
    if (rank >= 1 && static_cast<std::size_t>(rank) <= spriteRankStamp.size()) {
        if (auto* image = imageStamp.Get())
            image->SetSprite(spriteRankStamp[static_cast<std::size_t>(rank - 1)]);
    }
}

void QuestRankStampUIParts::PlaceShow()
{
    bool const isTop = m_rank == 1;
    auto* stamp = imageStamp.Get();
    if (stamp) {
        stamp->GetTransform().SetLocalScale({ 2.0f, 2.0f, 1.0f });
        // Runs beside the fade, so the stamp lands 0.25 s after the start.
        sequence.Join(platform::tween::TransformTweens::DOScale(stamp->GetTransform(), { 0.8f, 0.8f, 1.0f }, ShrinkSeconds));
    } else {
        // Without an image nothing joins the fade, so the rest is waited out: 0.25 - 0.1 = 0.15 s,
        // which keeps the sound at the same moment.
        sequence.AppendInterval(ShrinkSeconds - FadeSeconds());
    }
    auto const landed = isTop ? seStampS : seStamp;
    sequence.Append(Callback([landed] { Audio::AudioManager::OnPlaySE(landed); }));
    if (stamp)
        sequence.Append(platform::tween::TransformTweens::DOScale(stamp->GetTransform(), { 1.0f, 1.0f, 1.0f }, GrowSeconds));
    else
        sequence.AppendInterval(GrowSeconds);
    if (isTop) {
        auto loop = seStampEffect;
        auto vfx = vfxRankS;
        sequence.Append(Callback([loop, vfx] {
            Audio::AudioManager::OnPlayLoopSE(loop);
            if (auto* effect = vfx.Get())
                effect->SetActive(true);
        }));
    }
    sequence.AppendInterval(HoldSeconds);
}

}
