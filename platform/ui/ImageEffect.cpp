#include "platform/ui/ImageEffect.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// A factor outside 0 to 1 (or not a number) would over- or under-shoot the blend.
float Clamped(float factor)
{
    if (std::isnan(factor))
        return 0.0f;
    return std::clamp(factor, 0.0f, 1.0f);
}

}

void ImageEffect::SetEffectFactor(float factor) { m_effectFactor = Clamped(factor); }
void ImageEffect::SetColorFactor(float factor) { m_colorFactor = Clamped(factor); }

}
