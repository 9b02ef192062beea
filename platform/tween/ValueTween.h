#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/EaseCurve.h"
#include "platform/tween/Tween.h"

#include <cmath>
#include <cstdint>
#include <functional>

namespace platform::tween {

// How a value type is tweened: start + (end - start) × eased progress, in
// float, component by component.
template<typename T>
struct TweenValueTraits;

template<>
struct TweenValueTraits<float> {
    static float Lerp(float start, float end, float eased) { return start + (end - start) * eased; }
    static float Add(float a, float b) { return a + b; }
    static bool IsFinite(float value) { return std::isfinite(value); }
};

// Integers: the float value rounded half to even, as count-up texts expect.
template<>
struct TweenValueTraits<std::int32_t> {
    static std::int32_t Lerp(std::int32_t start, std::int32_t end, float eased)
    {
        float const value = static_cast<float>(start) + static_cast<float>(end - start) * eased;
        return static_cast<std::int32_t>(std::nearbyint(static_cast<double>(value)));
    }
    static std::int32_t Add(std::int32_t a, std::int32_t b) { return a + b; }
    static bool IsFinite(std::int32_t) { return true; }
};

template<>
struct TweenValueTraits<engine::Vector2> {
    static engine::Vector2 Lerp(engine::Vector2 start, engine::Vector2 end, float eased) { return start + (end - start) * eased; }
    static engine::Vector2 Add(engine::Vector2 a, engine::Vector2 b) { return a + b; }
    static bool IsFinite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};

template<>
struct TweenValueTraits<engine::Vector3> {
    static engine::Vector3 Lerp(engine::Vector3 start, engine::Vector3 end, float eased) { return start + (end - start) * eased; }
    static engine::Vector3 Add(engine::Vector3 a, engine::Vector3 b) { return a + b; }
    static bool IsFinite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

template<>
struct TweenValueTraits<engine::Color> {
    static engine::Color Lerp(engine::Color start, engine::Color end, float eased)
    {
        return { start.r + (end.r - start.r) * eased, start.g + (end.g - start.g) * eased,
            start.b + (end.b - start.b) * eased, start.a + (end.a - start.a) * eased };
    }
    static engine::Color Add(engine::Color a, engine::Color b) { return { a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a }; }
    static bool IsFinite(engine::Color c)
    {
        return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    }
};

// What a value tween from `start` to `end` over `seconds` writes `elapsed`
// seconds in: the end exactly at the end (back and elastic curves may pass 1
// before it). Tweens that keep running between moves write through this too.
template<typename T>
T EasedValue(T start, T end, Ease ease, float elapsed, float seconds)
{
    if (elapsed >= seconds)
        return end;
    float const progress = seconds > 0.0f ? EaseCurve::Evaluate(ease, elapsed / seconds) : 1.0f;
    return TweenValueTraits<T>::Lerp(start, end, progress);
}

// A tween of one value through a getter and a setter. The getter is read
// once, when the tween starts (after its delay); the setter gets every
// step's value. A start or end value that is not finite (NaN, infinity)
// makes the tween keep its time and completion but write nothing, so no NaN
// is ever stored.
template<typename T>
class ValueTween final : public Tween {
public:
    using Traits = TweenValueTraits<T>;
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T endValue, float durationSeconds)
        : Tween(durationSeconds)
        , m_end(endValue)
        , m_setter(std::move(setter))
        , m_getter(std::move(getter))
        , m_endSetting(endValue)
    {
    }

    void SetRelative(bool relative) override { m_relative = relative; }
    // Replaces the end value once the start is known (a rotation takes the
    // short way round from wherever it starts).
    void SetStartAdjust(std::function<T(T start, T end)> adjust) { m_adjust = std::move(adjust); }
    bool IsRelative() const { return m_relative; }
    T StartValue() const { return m_start; }
    T EndValue() const { return m_end; }
    // False once a start or end value was found not finite.
    bool Writes() const { return m_writes; }

protected:
    void Startup() override
    {
        m_start = m_getter ? m_getter() : T {};
        m_end = m_relative ? Traits::Add(m_start, m_endSetting) : m_endSetting;
        if (m_adjust)
            m_end = m_adjust(m_start, m_end);
        m_writes = m_setter && Traits::IsFinite(m_start) && Traits::IsFinite(m_end);
    }

    void Apply(float position) override
    {
        if (!m_writes)
            return;
        T const value = EasedValue(m_start, m_end, GetEase(), position, Duration());
        if (Traits::IsFinite(value))
            m_setter(value);
    }

private:
    // What a step reads first.
    bool m_writes { true };
    T m_start {};
    T m_end;
    Setter m_setter;
    Getter m_getter;
    std::function<T(T, T)> m_adjust;
    T m_endSetting;
    bool m_relative { false };
};

}
