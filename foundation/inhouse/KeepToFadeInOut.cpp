/*
 * Blinks a canvas group by chaining two fades: the completion of each half starts the other one
 * through the same helper. Starting either half by hand replaces the running one, and the chain
 * goes on from there.
 */
#include "foundation/inhouse/KeepToFadeInOut.h"

#include "platform/core/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace Pellorin {

using namespace platform;

void KeepToFadeInOut::OnStart()
{
    canvasGroup = GetComponent<ui::CanvasGroup>();
    SetFadeOut();
}

void KeepToFadeInOut::SetFadeOut() { StartHalf(max, min, true); }

void KeepToFadeInOut::SetFadeIn() { StartHalf(min, max, false); }

void KeepToFadeInOut::StartHalf(float from, float to, bool fadingOut)
{
    // Ended first, so that two fades never pull at the same alpha or each start a next half.
    tweener.Kill();
    if (!canvasGroup)
        canvasGroup = GetComponent<ui::CanvasGroup>();
    if (!canvasGroup) {
        platform::Log::Warning("KeepToFadeInOut: '" + Object().Path() + "' has no canvas group to blink");
        return;
    }
    // Sets the start value at once, so a half begun midway jumps to its end of the range.
    canvasGroup->SetAlpha(from);
    // A blink for as long as it lives: no one waits for a half to end.
    tweener = tween::UiTweens::DOFade(*canvasGroup, to, duration).SetLink(*this).SetAmbient().OnComplete([self = engine::Ref<KeepToFadeInOut>(this), fadingOut] {
        if (!self)
            return;
        if (fadingOut)
            self->SetFadeIn();
        else
            self->SetFadeOut();
    });
}

void KeepToFadeInOut::SetEnabled(bool enabled)
{
    // This can be called before the start hook has looked the group up.
    if (!canvasGroup)
        canvasGroup = GetComponent<ui::CanvasGroup>();
    if (canvasGroup)
        canvasGroup->SetEnabled(enabled);
}

}
