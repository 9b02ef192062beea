#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace platform::ui {

// A post effect on the graphics of its object: a grey-scale effect blended in
// by the effect factor and a tint towards `effectColor` blended in by the
// colour factor. Both factors are kept within 0 to 1; nothing is drawn here,
// the factors are what a test or the driver reads.
class ImageEffect : public engine::Component {
public:
    float EffectFactor() const { return m_effectFactor; }
    void SetEffectFactor(float factor);
    float ColorFactor() const { return m_colorFactor; }
    void SetColorFactor(float factor);
    engine::Color EffectColor() const { return m_effectColor; }
    void SetEffectColor(engine::Color color) { m_effectColor = color; }

private:
    float m_effectFactor { 1.0f };
    float m_colorFactor { 1.0f };
    engine::Color m_effectColor { engine::Color::White() };
};

}
