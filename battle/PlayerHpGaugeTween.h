#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brenmar::Battle {

// The hero's HP bar after a hit: the main bar drops over the duration, the
// trailing bar over twice that, the flash rises to half over the duration
// and then fades out on battle time. The hero is hit several times a
// second, so the bar keeps this one tween for the battle instead of a
// sequence of fresh tweens per hit: a hit retargets it, and it sleeps
// (paused) once nothing moves. Frame by frame it writes what that sequence
// wrote: it starts in the frame after the hit, reads its start values
// then, steps on unscaled time with the default ease, and ends each part
// exactly at its end.
class PlayerHpGaugeTween final : public platform::tween::Tween {
public:
    // A sleeping tween on the bar's parts, linked to each of them.
    static std::shared_ptr<PlayerHpGaugeTween> Make(platform::ui::Slider& serial, platform::ui::Slider& diff, platform::ui::Image& flash,
        float durationSeconds);

    PlayerHpGaugeTween(platform::ui::Slider& serial, platform::ui::Slider& diff, platform::ui::Image& flash, float durationSeconds);

    // Alive and on these parts.
    bool Moves(platform::ui::Slider const& serial, platform::ui::Slider const& diff, platform::ui::Image const& flash) const;
    // Both bars go to `value` and the flash rises, starting in the next frame.
    void MoveTo(float value);
    // The running (or not yet started) move ends at once: bars at their end,
    // the flash up. `held`: a new hit follows at once, so a flash that ends
    // here does not fade out (the caller also stops a running fade-out).
    void CompleteMove(bool held);
    // A running or coming fade-out stops where it is.
    void StopFadeOut();

    // It never ends by itself: it sleeps between hits.
    float Duration() const override;

protected:
    void Apply(float position) override;

private:
    void StartMove();
    // The move `elapsed` seconds in (clamped to its end).
    void WriteMove(float elapsed);
    void StartFadeOut();
    void WriteFadeOut(float elapsed);

    platform::engine::Ref<platform::ui::Slider> m_serial;
    platform::engine::Ref<platform::ui::Slider> m_diff;
    platform::engine::Ref<platform::ui::Image> m_flash;
    platform::engine::Engine* m_engine;
    float m_seconds;

    // The hit waiting for its first step (made in frame m_pendingFrame).
    bool m_pending { false };
    std::int64_t m_pendingFrame { 0 };
    float m_pendingTo { 0.0f };

    // The move: its end, start values (read at its first step) and time.
    bool m_moving { false };
    float m_to { 0.0f };
    float m_serialFrom { 0.0f };
    float m_diffFrom { 0.0f };
    float m_flashFrom { 0.0f };
    bool m_serialWrites { true };
    bool m_diffWrites { true };
    bool m_flashWrites { true };
    bool m_flashUp { false };
    float m_elapsed { 0.0f };

    // The fade-out, made when the flash is up and started in the next frame.
    bool m_fadeComing { false };
    std::int64_t m_fadeFrame { 0 };
    bool m_fading { false };
    float m_fadeFrom { 0.0f };
    bool m_fadeWrites { true };
    float m_fadeElapsed { 0.0f };
};

// The hero's HP text counting from the old number to the new one over the
// duration, on unscaled time with the default ease, from the frame after
// the change; kept for the battle as the bar's tween is, and written only
// when the number changes or another writer changed the text.
class PlayerHpCountTween final : public platform::tween::Tween {
public:
    // A sleeping tween on `text`, linked to its object.
    static std::shared_ptr<PlayerHpCountTween> Make(platform::ui::Text& text, float durationSeconds);

    PlayerHpCountTween(platform::ui::Text& text, float durationSeconds);

    // Alive and on this text.
    bool Counts(platform::ui::Text const& text) const;
    // A new count "start/max" to "end/max", starting in the next frame; a
    // running one stops where it is.
    void CountTo(std::int32_t startValue, std::int32_t endValue, std::int32_t maxValue);
    // The running or coming count stops; the text stays as it is.
    void Stop();
    // "hp/max" on the text, if there is one.
    static void Show(platform::ui::Text* text, std::int32_t hp, std::int32_t maxHp);

    float Duration() const override;

protected:
    void Apply(float position) override;

private:
    void Write(float elapsed);

    platform::engine::Ref<platform::ui::Text> m_text;
    platform::engine::Engine* m_engine;
    float m_seconds;
    bool m_pending { false };
    std::int64_t m_pendingFrame { 0 };
    bool m_counting { false };
    std::int32_t m_from { 0 };
    std::int32_t m_to { 0 };
    std::int32_t m_max { 0 };
    float m_elapsed { 0.0f };
    // The number last shown and the text written for it (empty: none yet).
    std::int32_t m_shown { 0 };
    std::string m_written;
};

}
