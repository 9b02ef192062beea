#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Forward.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Brenmar::Battle {

// The moving bar of one enemy HP gauge. Enemies are hit many times a second
// (a field poison hits all of them at once), so each bar keeps one tween for
// its life: a hit retargets it, and it sleeps (paused) once the bar is there.
// What shows is what a fresh slider tween per hit showed: from the value the
// bar shows in the next frame's tween phase to the new value, over the whole
// duration, with the default ease (hits that start in one frame start each
// from the one before, and the last is what stays).
class EnemyHpGaugeTween final : public platform::tween::Tween {
public:
    // A sleeping tween on `slider`, linked to the slider and to `owner`.
    static std::shared_ptr<EnemyHpGaugeTween> Make(platform::ui::Slider& slider, platform::engine::SceneObject const& owner, float durationSeconds);

    EnemyHpGaugeTween(platform::ui::Slider& slider, float durationSeconds);

    // Alive and on this slider.
    bool Moves(platform::ui::Slider const& slider) const;
    // The bar goes to `endValue`, starting in the next frame.
    void MoveTo(float endValue);

    // It never ends by itself: it sleeps between hits.
    float Duration() const override;

protected:
    void Apply(float position) override;

private:
    void Write(float elapsed);

    platform::engine::Ref<platform::ui::Slider> m_slider;
    platform::engine::Engine* m_engine;
    float m_seconds;
    bool m_moving { false };
    float m_from { 0.0f };
    float m_to { 0.0f };
    float m_elapsed { 0.0f };
    struct Move {
        std::int64_t frame { 0 };
        float to { 0.0f };
    };
    // Hits not stepped yet, oldest first, in a ring that never allocates.
    // Past this many hits on one bar between two steps the oldest is
    // dropped, and the bar starts slightly off what a tween per hit showed.
    static constexpr std::size_t MaxPending = 16;
    std::array<Move, MaxPending> m_pending {};
    std::size_t m_pendingFirst { 0 };
    std::size_t m_pendingCount { 0 };
};

}
