#pragma once

#include "foundation/FadeAnimation.h"
#include "foundation/MoveAnimation.h"
#include "foundation/ParentLookup.h"
#include "foundation/ScaleAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Forward.h"
#include "platform/ui/UiEvent.h"

#include <array>
#include <functional>

namespace Brenmar::Animation {

// The reusable in/out animation of a UI element: up to three simultaneous
// parts per direction (a canvas group fade, a local scale, a move from or to
// a place off the screen, canvas or parent edge), one tween each.
//
// - At its start step the component puts the element at the in-animation's
//   starting look and, with `playOnStart`, starts the in-animation.
// - A direction's finished event is raised once, when its last running part
//   has ended (or at once when it has no active part); starting one
//   direction kills the other, which jumps to its end look without an event.
// - Screen types measure against the main camera's view at the canvas's
//   depth; without a main camera, against the screen in pixels (where an
//   overlay canvas lays its elements). Canvas types without a canvas measure
//   against that same view. Canvas corners are taken at the start step.
class RectTransformAnimation : public platform::engine::Component {
public:
    platform::ui::UiEvent<> OnInAnimationFinished;
    platform::ui::UiEvent<> OnOutAnimationFinished;
    bool playOnStart { true };
    FadeAnimation inFadeAnimation;
    ScaleAnimation inScaleAnimation;
    MoveAnimation inMoveAnimation;
    FadeAnimation outFadeAnimation;
    ScaleAnimation outScaleAnimation;
    MoveAnimation outMoveAnimation;

    bool InAnimationStart();
    bool OutAnimationStart();
    void SetBeforeInAnimationPosition();
    void SetAfterInAnimationPosition();
    bool IsPlayInAnimation() const;
    bool IsPlayOutAnimation() const;
    virtual void KillInAnimation();
    virtual void KillOutAnimation();
    virtual void FinishInAnimation();
    virtual void FinishOutAnimation();

    bool ReadyAnimation() const { return readyAnimation; }
    platform::ui::RectTransform* AnimationObject();
    platform::ui::RectTransform* ParentObject();
    platform::ui::Canvas* ParentCanvas();
    platform::ui::RectTransform* ParentCanvasRect();
    float ParentHeight();
    float ParentWidth();
    platform::ui::Camera* ScreenCamera();
    platform::ui::CanvasGroup* _CanvasGroup();

    // The component of kind T on the transform's object, else on its nearest ancestor that has one.
    template<typename T>
    static T* FindInParents(platform::engine::Transform* transform)
    {
        return ParentLookup::FindInParents<T>(transform);
    }

    // Editor steps: Reset when the component is added or reset; OnValidate
    // when its settings are edited (active scale records clamped to 0.01..100).
    void Reset();
    void OnValidate();

protected:
    void OnStart() override;

private:
    enum class Space {
        World,
        Anchored,
        Local,
        None,
    };
    static Space SpaceOf(MoveTypes type);
    platform::engine::Vector3 ReadPosition(Space space);
    void Place(Space space, platform::engine::Vector3 position);
    // The off-place position of a move of type 0-15 from where the element is now.
    platform::engine::Vector3 ComputeMovePos(MoveTypes type);
    void RefreshViewPort();
    void TakeCanvasCorners();
    std::function<void()> InFinisher();
    std::function<void()> OutFinisher();
    platform::tween::TweenHandle MoveTween(Space space, platform::engine::Vector3 target, MoveAnimation const& move);

    platform::engine::Ref<platform::ui::RectTransform> animationObject;
    platform::engine::Ref<platform::ui::RectTransform> parentObject;
    platform::engine::Ref<platform::ui::Canvas> parentCanvas;
    platform::engine::Ref<platform::ui::RectTransform> parentCanvasRect;
    platform::engine::Ref<platform::ui::Camera> screenCamera;
    platform::engine::Ref<platform::ui::CanvasGroup> canvasGroup;
    bool readyAnimation { false };
    platform::tween::TweenHandle inFadeTweener;
    platform::tween::TweenHandle inScaleTweener;
    platform::tween::TweenHandle inMoveTweener;
    platform::tween::TweenHandle outFadeTweener;
    platform::tween::TweenHandle outScaleTweener;
    platform::tween::TweenHandle outMoveTweener;
    bool inAnimationFinished { false };
    bool outAnimationFinished { false };
    std::array<platform::engine::Vector3, 4> animationObjectCorners {};
    std::array<platform::engine::Vector3, 4> canvasCorners {};
    platform::engine::Vector3 viewPortBottomLeft;
    platform::engine::Vector3 viewPortTopRight;
};

}
