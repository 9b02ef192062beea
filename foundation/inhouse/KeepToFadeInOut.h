#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"

namespace Pellorin {

// Blinks the canvas group on its object: from `max` down to `min` over
// `duration`, then back up, for as long as the object lives (the halves use
// the tweening library's default ease). It begins with the fade-out half
// when it starts.
class KeepToFadeInOut : public platform::engine::Component {
public:
    float duration { 0.8f };
    float min { 0.0f };
    float max { 1.0f };

    // Kill the running half and start the fade-out (alpha max → min) or
    // fade-in (min → max) half.
    void SetFadeOut();
    void SetFadeIn();
    // Switches the canvas group component on or off.
    void SetEnabled(bool enabled);

protected:
    void OnStart() override;

private:
    void StartHalf(float from, float to, bool fadingOut);

    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    platform::tween::TweenHandle tweener;
};

}
