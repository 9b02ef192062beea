#pragma once

#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace platform::tween {

// Tweens placed on one time line and played as one tween. Append puts a
// tween after everything so far (after its own delay), Join starts it with
// the tween last placed, AppendInterval adds a pause. The sequence's
// duration is the end of its last part; its ease is not applied to the parts
// (each keeps its own). A restarting loop rewinds every part that started to
// its start value, last part first, and plays them again. Parts are placed
// only before the sequence starts.
class Sequence final : public Tween {
public:
    Sequence();

    void Append(std::shared_ptr<Tween> tween);
    void Join(std::shared_ptr<Tween> tween);
    void AppendInterval(float seconds);

    float Duration() const override { return m_length; }
    std::size_t PartCount() const { return m_parts.size(); }
    bool Fades() const override;

protected:
    void Apply(float position) override;
    void Rewind() override;
    void OnKilled() override;

private:
    struct Part {
        std::shared_ptr<Tween> tween;
        float start;
        float length;
    };

    bool Accepts(std::shared_ptr<Tween> const& tween) const;
    void Place(std::shared_ptr<Tween> tween, float at);

    std::vector<Part> m_parts;
    float m_length { 0.0f };
    float m_lastPlaced { 0.0f };
};

}
