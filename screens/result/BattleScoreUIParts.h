#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Sprite.h"
#include "screens/result/ResultUIParts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Brenmar::Menu {

// The parts of the score breakdown dialog; a few lines each and only the
// dialog makes them, so they share one file pair. Each fades in over 0.1 s.

// One line of the breakdown: a count and the score it earned (red below 0).
class QuestScoreInfoUIParts final : public ResultUIParts {
public:
    static constexpr float CountSeconds = 0.5f;

    platform::engine::Ref<platform::ui::Text> textCount;
    platform::engine::Ref<platform::ui::Text> textScore;

    static std::string ScoreText(std::int32_t value, bool isNegative);
    void Setup(std::int32_t count, std::int32_t score);

protected:
    float FadeSeconds() const override { return 0.1f; }
    void PlaceShow() override;

private:
    std::int32_t m_count { 0 };
    std::int32_t m_score { 0 };
};

// The total in digit images, the ones first.
class QuestScoreNumUIParts final : public ResultUIParts {
public:
    static constexpr float CountSeconds = 0.5f;
    static constexpr float HoldSeconds = 0.3f;

    std::vector<platform::engine::Ref<platform::ui::Image>> imageNum;
    platform::engine::Ref<platform::ui::Image> imageComma;
    std::vector<std::optional<platform::ui::Sprite>> spriteNum;

    void Setup(std::int32_t score);
    void Draw(std::int32_t value);
    std::int32_t Score() const { return m_score; }

protected:
    float FadeSeconds() const override { return 0.1f; }
    void PlaceShow() override;

private:
    std::int32_t m_score { 0 };
};

// The rank stamp: it lands with its sound; the top rank adds a looping
// sound and its effect.
class QuestRankStampUIParts final : public ResultUIParts {
public:
    static constexpr float ShrinkSeconds = 0.25f;
    static constexpr float GrowSeconds = 0.05f;
    static constexpr float HoldSeconds = 0.5f;

    platform::engine::Ref<platform::ui::Image> imageStamp;
    std::vector<std::optional<platform::ui::Sprite>> spriteRankStamp;
    platform::engine::Ref<platform::engine::SceneObject> vfxRankS;
    platform::audio::ClipPtr seStamp;
    platform::audio::ClipPtr seStampS;
    platform::audio::ClipPtr seStampEffect;

    void Setup(std::int32_t rank);

protected:
    float FadeSeconds() const override { return 0.1f; }
    void PlaceShow() override;

private:
    std::int32_t m_rank { 0 };
};

}
