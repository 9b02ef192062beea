#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/ui/Forward.h"

namespace platform::ui {

// Base of everything drawn on a canvas: a colour, whether it catches
// touches, and a tint over the colour that cross-fades (buttons tint their
// graphics through it). What shows is colour × tint, times the alphas of
// the canvas groups above.
//
// A cross-fade moves the tint from its current value to the target over
// the duration, once a frame while the graphic is live (GraphicFades), in
// scaled time unless told to ignore the time scale; a duration of 0 (or
// less) sets it at once. Without `includeAlpha` the tint's alpha stays as it
// is. A graphic that does not fade takes no frame step.
class Graphic : public engine::Component {
public:
    engine::Color GetColor() const { return m_color; }
    void SetColor(engine::Color color);
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

    engine::Color TintColor() const { return m_tint; }
    // Where the running cross-fade ends (the tint itself when none runs).
    engine::Color TintTarget() const { return m_fading ? m_fadeTo : m_tint; }
    bool IsCrossFading() const { return m_fading; }
    void CrossFadeColor(engine::Color target, float duration, bool ignoreTimeScale, bool includeAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    // Drawn: active and enabled, on a canvas that is drawn.
    bool IsDrawn() const;
    // colour alpha × tint alpha × canvas group alphas.
    float VisibleAlpha() const;

protected:
    // Notes the graphic on its rectangle for touch routing: a derived
    // graphic that overrides it calls it.
    void OnCreate() override;

private:
    friend class GraphicFades;
    void StartFade(engine::Color target, float duration, bool ignoreTimeScale);
    void StepFade();

    engine::Color m_color { engine::Color::White() };
    bool m_raycastTarget { true };
    engine::Color m_tint { engine::Color::White() };
    bool m_fading { false };
    engine::Color m_fadeFrom;
    engine::Color m_fadeTo;
    float m_fadeDuration { 0.0f };
    float m_fadeElapsed { 0.0f };
    bool m_fadeUnscaled { false };
    bool m_listedForFade { false };
};

}
