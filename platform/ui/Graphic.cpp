/*
 * Keeps a graphic's colour and tint and moves the tint through cross-fades. Both cross-fade calls
 * build a full target colour for StartFade, which sets the tint at once or records the fade and
 * enters the graphic in GraphicFades. That list then calls StepFade once a frame until the fade
 * ends. Visibility and alpha are worked out on demand from the canvas and its groups.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicFades.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"

namespace platform::ui {

using engine::Color;

namespace {
bool IsFiniteColor(Color c)
{
    return IsFinite(c.r) && IsFinite(c.g) && IsFinite(c.b) && IsFinite(c.a);
}

Color LerpColor(Color a, Color b, float t)
{
    return { Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t) };
}
}

void Graphic::SetColor(Color color)
{
    if (AcceptFinite(IsFiniteColor(color), "Graphic", "colour"))
        m_color = color;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool includeAlpha)
{
    if (!AcceptFinite(IsFiniteColor(target) && IsFinite(duration), "Graphic", "cross-fade"))
        return;
    if (!includeAlpha)
        target.a = m_tint.a;
    StartFade(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    if (!AcceptFinite(IsFinite(alpha) && IsFinite(duration), "Graphic", "cross-fade"))
        return;
    Color target = m_tint;
    target.a = alpha;
    StartFade(target, duration, ignoreTimeScale);
}

void Graphic::StartFade(Color target, float duration, bool ignoreTimeScale)
{
    // This also ends a running fade; its list entry goes on the next GraphicFades step. Past this
    // branch the duration is above 0, so StepFade can divide by it.
    if (duration <= 0.0f || m_tint == target) {
        m_tint = target;
        m_fading = false;
        return;
    }
    m_fading = true;
    m_fadeFrom = m_tint;
    m_fadeTo = target;
    m_fadeDuration = duration;
    m_fadeElapsed = 0.0f;
    m_fadeUnscaled = ignoreTimeScale;
    // A fade restarted while listed reuses its entry; a second entry would step it twice a frame.
    if (!m_listedForFade) {
        m_listedForFade = true;
        engine::GameService<GraphicFades>(GetEngine()).Add(*this);
    }
}

void Graphic::StepFade()
{
    auto const& time = GetEngine().GetTime();
    m_fadeElapsed += m_fadeUnscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    // An alpha fade from 1 to 0 over 0.2 with a frame of 0.05 gives t = 0.25 and alpha 0.75.
    float const t = Clamp01(m_fadeElapsed / m_fadeDuration);
    m_tint = LerpColor(m_fadeFrom, m_fadeTo, t);
    if (t >= 1.0f) {
        // Lands exactly on the target, whatever rounding the blend left.
        m_tint = m_fadeTo;
        m_fading = false;
    }
}

void Graphic::OnCreate()
{
    if (auto* rect = GetRectTransform())
        rect->Parts().graphic = this;
}

RectTransform* Graphic::GetRectTransform() const
{
    return RectTransform::AsRect(GetTransform());
}

Canvas* Graphic::GetCanvas() const
{
    return Canvas::Of(Object());
}

bool Graphic::IsDrawn() const
{
    if (!IsActiveAndEnabled())
        return false;
    Canvas const* canvas = GetCanvas();
    return canvas && canvas->IsDrawn();
}

float Graphic::VisibleAlpha() const
{
    return m_color.a * m_tint.a * CanvasGroup::CombinedAlpha(Object());
}

}
