/*
 * Plays the entrance and exit of a UI element by starting one tween per active part and by working
 * out positions just beyond an edge of the screen, canvas or parent. OnStart records the resting
 * position, moves the element to its entrance look and sets the ready flag that InAnimationStart
 * requires. The in-move then runs from the computed movePos back to initPos, while the out-move
 * runs from wherever the element is to movePos. Tween completions lead to FinishInAnimation or
 * FinishOutAnimation, where a per-direction flag and the playing checks decide which completion
 * raises the event.
 */
#include "foundation/RectTransformAnimation.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Brenmar::Animation {

using namespace platform;
using engine::Vector3;
using tween::TweenHandle;

namespace {

// The order in which GetWorldCorners fills its array, going clockwise from the bottom left.
// TakeCanvasCorners builds its fallback array in the same order, so the two must stay in step.
enum Corner {
    BottomLeft = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
};

// An empty handle counts as not playing, so a part that never started needs no separate test.
bool Playing(TweenHandle const& tween) { return tween && tween.IsPlaying(); }

// A template because the fade, scale and move records are separate types that share only the
// easeType and delay members used here.
template<typename Record>
TweenHandle Configure(TweenHandle tween, Record const& record)
{
    return tween.SetEase(record.easeType).SetDelay(record.delay);
}

// Limits each axis on its own to 0.01..100, so zero and negative scales become 0.01: (0, -2, 250)
// gives (0.01, 0.01, 100).
Vector3 Clamped(Vector3 v)
{
    auto clamp = [](float f) { return std::clamp(f, 0.01f, 100.0f); };
    return { clamp(v.x), clamp(v.y), clamp(v.z) };
}

}

// Gives null when the object's transform is not a rectangle transform. A failed cast is not
// remembered, so the next call tries again; callers have to check the result.
ui::RectTransform* RectTransformAnimation::AnimationObject()
{
    if (!animationObject)
        animationObject = dynamic_cast<ui::RectTransform*>(&GetTransform());
    return animationObject.Get();
}

// Walks up past plain transforms to the nearest ancestor with a rectangle. The result is kept for
// later calls, so moving the element under another parent does not by itself change the answer.
ui::RectTransform* RectTransformAnimation::ParentObject()
{
    if (!parentObject) {
        for (auto* at = GetTransform().Parent(); at; at = at->Parent()) {
            if (auto* rect = dynamic_cast<ui::RectTransform*>(at)) {
                parentObject = rect;
                break;
            }
        }
    }
    return parentObject.Get();
}

// The search begins at the parent, so a canvas on the element's own object is not the one measured
// against.
ui::Canvas* RectTransformAnimation::ParentCanvas()
{
    if (!parentCanvas)
        parentCanvas = FindInParents<ui::Canvas>(GetTransform().Parent());
    return parentCanvas.Get();
}

ui::RectTransform* RectTransformAnimation::ParentCanvasRect()
{
    if (!parentCanvasRect) {
        if (auto* canvas = ParentCanvas())
            parentCanvasRect = dynamic_cast<ui::RectTransform*>(&canvas->GetTransform());
    }
    return parentCanvasRect.Get();
}

// With no rectangle above the element, the screen height in pixels stands in for the parent's, so
// the Parent move types still have a size to work with.
float RectTransformAnimation::ParentHeight()
{
    if (auto* parent = ParentObject())
        return parent->RectSize().y;
    return static_cast<float>(GetEngine().Screen().height);
}

float RectTransformAnimation::ParentWidth()
{
    if (auto* parent = ParentObject())
        return parent->RectSize().x;
    return static_cast<float>(GetEngine().Screen().width);
}

ui::Camera* RectTransformAnimation::ScreenCamera()
{
    if (!screenCamera)
        screenCamera = ui::Camera::Main();
    return screenCamera.Get();
}

// Adds a canvas group when the object has none, so asking for it can change the object. In return
// the result can be used without a null check, as the fade code does.
ui::CanvasGroup* RectTransformAnimation::_CanvasGroup()
{
    if (!canvasGroup) {
        canvasGroup = GetComponent<ui::CanvasGroup>();
        if (!canvasGroup)
            canvasGroup = &Object().AddComponent<ui::CanvasGroup>();
    }
    return canvasGroup.Get();
}

// Chooses the coordinate system by the numeric value of the type: 0-7 (screen) and 8-11 (canvas)
// are world positions, 12-15 (parent) are anchored ones. Reordering MoveTypes would silently
// change this mapping, and the same ranges are tested in ComputeMovePos and OnStart.
RectTransformAnimation::Space RectTransformAnimation::SpaceOf(MoveTypes type)
{
    auto const value = static_cast<std::int32_t>(type);
    if (value >= 0 && value <= 11)
        return Space::World;
    if (value >= 12 && value <= 15)
        return Space::Anchored;
    if (type == MoveTypes::LocalPosition)
        return Space::Local;
    return Space::None;
}

// The result means something only together with the same space, so initPos and movePos must be
// read, placed and tweened in the space of their move type. Anchored positions carry a z of 0.
Vector3 RectTransformAnimation::ReadPosition(Space space)
{
    auto* rect = AnimationObject();
    if (!rect)
        return Vector3::Zero();
    switch (space) {
    case Space::World:
        return rect->Position();
    case Space::Anchored:
        return { rect->AnchoredPosition().x, rect->AnchoredPosition().y, 0.0f };
    case Space::Local:
        return rect->LocalPosition();
    case Space::None:
        break;
    }
    return Vector3::Zero();
}

// Does nothing for Space::None or without a rectangle. In anchored space z is dropped.
void RectTransformAnimation::Place(Space space, Vector3 position)
{
    auto* rect = AnimationObject();
    if (!rect)
        return;
    if (space == Space::World)
        rect->SetPosition(position);
    else if (space == Space::Anchored)
        rect->SetAnchoredPosition({ position.x, position.y });
    else if (space == Space::Local)
        rect->SetLocalPosition(position);
}

void RectTransformAnimation::RefreshViewPort()
{
    auto* camera = ScreenCamera();
    auto* canvasRect = ParentCanvasRect();
    float const canvasZ = canvasRect ? canvasRect->Position().z : 0.0f;
    if (!camera) {
        // No main camera: the screen in pixels, where an overlay canvas puts its elements.
        auto const& screen = GetEngine().Screen();
        viewPortBottomLeft = { 0.0f, 0.0f, canvasZ };
        viewPortTopRight = { static_cast<float>(screen.width), static_cast<float>(screen.height), canvasZ };
        return;
    }
    // ViewportToWorldPoint takes its z as a distance from the camera, so the canvas's world z is
    // made relative first: a canvas at z 90 and a camera at z -10 give a depth of 100. Viewport
    // (0, 0) and (1, 1) are the bottom left and top right of the view.
    float const depth = canvasZ - camera->GetTransform().Position().z;
    viewPortBottomLeft = camera->ViewportToWorldPoint({ 0.0f, 0.0f, depth });
    viewPortTopRight = camera->ViewportToWorldPoint({ 1.0f, 1.0f, depth });
}

void RectTransformAnimation::TakeCanvasCorners()
{
    if (auto* canvasRect = ParentCanvasRect()) {
        canvasCorners = canvasRect->GetWorldCorners();
        return;
    }
    RefreshViewPort();
    canvasCorners = { viewPortBottomLeft, Vector3(viewPortBottomLeft.x, viewPortTopRight.y, viewPortBottomLeft.z), viewPortTopRight,
        Vector3(viewPortTopRight.x, viewPortBottomLeft.y, viewPortBottomLeft.z) };
}

// Only the axis that leads off the edge is replaced; the other keeps its current value, and a
// corner type replaces both. Types outside 0-15 get the current position back.
Vector3 RectTransformAnimation::ComputeMovePos(MoveTypes type)
{
    auto* rect = AnimationObject();
    if (!rect)
        return Vector3::Zero();
    Space const space = SpaceOf(type);
    Vector3 pos = ReadPosition(space);
    // The corners are read afresh because the distance from position to edge depends on the
    // element's present size, scale and pivot.
    animationObjectCorners = rect->GetWorldCorners();
    auto const& c = animationObjectCorners;
    auto const value = static_cast<std::int32_t>(type);
    if (value >= 0 && value <= 7) {
        RefreshViewPort();
        // Each line puts the element's opposite edge exactly on the view's edge. With the view's
        // top at 5, the position at 0 and the bottom corner at -1, top is 5 + (0 - -1) = 6, which
        // leaves the bottom edge at 5. Starting from 6 with the bottom corner at 5 gives 6 again,
        // so the sum can be repeated while the element is already outside.
        float const top = viewPortTopRight.y + (pos.y - c[BottomLeft].y);
        float const bottom = viewPortBottomLeft.y - (c[TopLeft].y - pos.y);
        float const left = viewPortBottomLeft.x - (c[TopRight].x - pos.x);
        float const right = viewPortTopRight.x + (pos.x - c[BottomLeft].x);
        switch (type) {
        case MoveTypes::ScreenTop: pos.y = top; break;
        case MoveTypes::ScreenBottom: pos.y = bottom; break;
        case MoveTypes::ScreenLeft: pos.x = left; break;
        case MoveTypes::ScreenRight: pos.x = right; break;
        case MoveTypes::ScreenBottomLeft: pos.x = left; pos.y = bottom; break;
        case MoveTypes::ScreenTopLeft: pos.x = left; pos.y = top; break;
        case MoveTypes::ScreenTopRight: pos.x = right; pos.y = top; break;
        case MoveTypes::ScreenBottomRight: pos.x = right; pos.y = bottom; break;
        default: break;
        }
        return pos;
    }
    // These corners are not refreshed here: they are the ones OnStart took, so a canvas that moves
    // or resizes later is still measured as it was then.
    auto const& k = canvasCorners;
    switch (type) {
    case MoveTypes::CanvasTop: pos.y = pos.y - c[BottomLeft].y + k[TopLeft].y; return pos;
    case MoveTypes::CanvasBottom: pos.y = k[BottomLeft].y - (c[TopLeft].y - pos.y); return pos;
    case MoveTypes::CanvasLeft: pos.x = k[BottomLeft].x - (c[TopRight].x - pos.x); return pos;
    case MoveTypes::CanvasRight: pos.x = pos.x - c[BottomLeft].x + k[TopRight].x; return pos;
    default: break;
    }
    float const h = ParentHeight();
    float const w = ParentWidth();
    auto const anchorMin = rect->AnchorMin();
    auto const anchorMax = rect->AnchorMax();
    auto const size = rect->SizeDelta();
    auto const pivot = rect->Pivot();
    switch (type) {
    // Anchored positions count from the anchors, so the parent's size is weighted by them. For a
    // parent 1000 high, anchors at 0.5, a height of 100 and a pivot of 0.5, ParentTop gives 500 +
    // 50 = 550 and ParentBottom gives -550. Top and right use anchorMin because the near edge
    // hangs on it; bottom and left use anchorMax for the same reason.
    case MoveTypes::ParentTop: pos.y = h * (1.0f - anchorMin.y) + size.y * pivot.y; break;
    case MoveTypes::ParentBottom: pos.y = -(h * anchorMax.y + size.y * (1.0f - pivot.y)); break;
    case MoveTypes::ParentLeft: pos.x = -(w * anchorMax.x + size.x * (1.0f - pivot.x)); break;
    case MoveTypes::ParentRight: pos.x = w * (1.0f - anchorMin.x) + size.x * pivot.x; break;
    default: break;
    }
    return pos;
}

void RectTransformAnimation::OnStart()
{
    inFadeTweener.Reset();
    inScaleTweener.Reset();
    inMoveTweener.Reset();
    outFadeTweener.Reset();
    outScaleTweener.Reset();
    outMoveTweener.Reset();
    if (inFadeAnimation.active)
        _CanvasGroup()->SetAlpha(inFadeAnimation.startAlpha);
    // Scale is set before any move is computed, because the world corners used for the move
    // include it.
    if (inScaleAnimation.active)
        GetTransform().SetLocalScale(inScaleAnimation.startScale);
    auto isCanvasType = [](MoveTypes type) {
        auto const value = static_cast<std::int32_t>(type);
        return value >= 8 && value <= 11;
    };
    // Has to come before ComputeMovePos below, which reads the stored corners. The out-move is
    // checked too, since OutAnimationStart does not take them itself.
    if ((inMoveAnimation.active && isCanvasType(inMoveAnimation.moveType)) || (outMoveAnimation.active && isCanvasType(outMoveAnimation.moveType)))
        TakeCanvasCorners();
    if (inMoveAnimation.active) {
        if (!AnimationObject())
            platform::Log::Warning("RectTransformAnimation: '" + Object().Path() + "' has no rectangle transform to move");
        Space const space = SpaceOf(inMoveAnimation.moveType);
        if (space != Space::None) {
            // The resting position must be saved before Place moves the element away; read
            // afterwards, the in-move's target would be its own starting point. A local move keeps
            // the movePos set in its record, as there is no edge to compute it from.
            inMoveAnimation.initPos = ReadPosition(space);
            if (space != Space::Local)
                inMoveAnimation.movePos = ComputeMovePos(inMoveAnimation.moveType);
            Place(space, inMoveAnimation.movePos);
        }
    }
    // Set before the call below, which refuses to start until it is true.
    readyAnimation = true;
    if (playOnStart)
        InAnimationStart();
}

// Returns false when not ready, when already playing or when no part is active. In the last case
// the finished event is still raised, so false does not mean that nothing happened.
bool RectTransformAnimation::InAnimationStart()
{
    if (!readyAnimation || IsPlayInAnimation())
        return false;
    // Killing comes first so that the fade and scale end values it applies are then overwritten by
    // this direction's start values, not the reverse.
    if (IsPlayOutAnimation())
        KillOutAnimation();
    // Cleared before anything can finish, because FinishInAnimation returns at once while it is
    // set.
    inAnimationFinished = false;
    if (!inFadeAnimation.active && !inScaleAnimation.active && !inMoveAnimation.active) {
        FinishInAnimation();
        return false;
    }
    if (inFadeAnimation.active) {
        auto* group = _CanvasGroup();
        group->SetAlpha(inFadeAnimation.startAlpha);
        inFadeTweener = Configure(tween::UiTweens::DOFade(*group, inFadeAnimation.endAlpha, inFadeAnimation.duration), inFadeAnimation)
                            .OnComplete(InFinisher());
    }
    if (inScaleAnimation.active) {
        GetTransform().SetLocalScale(inScaleAnimation.startScale);
        inScaleTweener = Configure(tween::TransformTweens::DOScale(GetTransform(), inScaleAnimation.endScale, inScaleAnimation.duration), inScaleAnimation)
                             .OnComplete(InFinisher());
    }
    if (inMoveAnimation.active) {
        Space const space = SpaceOf(inMoveAnimation.moveType);
        if (space != Space::None) {
            // Computed again on each start, so a changed view, parent or element size since the
            // last run is taken into account.
            if (space != Space::Local)
                inMoveAnimation.movePos = ComputeMovePos(inMoveAnimation.moveType);
            Place(space, inMoveAnimation.movePos);
            inMoveTweener = MoveTween(space, inMoveAnimation.initPos, inMoveAnimation).OnComplete(InFinisher());
        }
    }
    return true;
}

// Fade and scale jump to their start values as in InAnimationStart, but the move has no such jump:
// the element leaves from its current position.
bool RectTransformAnimation::OutAnimationStart()
{
    if (IsPlayOutAnimation())
        return false;
    if (IsPlayInAnimation())
        KillInAnimation();
    outAnimationFinished = false;
    if (!outFadeAnimation.active && !outScaleAnimation.active && !outMoveAnimation.active) {
        FinishOutAnimation();
        return false;
    }
    if (outFadeAnimation.active) {
        auto* group = _CanvasGroup();
        group->SetAlpha(outFadeAnimation.startAlpha);
        outFadeTweener = Configure(tween::UiTweens::DOFade(*group, outFadeAnimation.endAlpha, outFadeAnimation.duration), outFadeAnimation)
                             .OnComplete(OutFinisher());
    }
    if (outScaleAnimation.active) {
        GetTransform().SetLocalScale(outScaleAnimation.startScale);
        outScaleTweener = Configure(tween::TransformTweens::DOScale(GetTransform(), outScaleAnimation.endScale, outScaleAnimation.duration), outScaleAnimation)
                              .OnComplete(OutFinisher());
    }
    if (outMoveAnimation.active) {
        Space const space = SpaceOf(outMoveAnimation.moveType);
        if (space != Space::None) {
            if (space != Space::Local)
                outMoveAnimation.movePos = ComputeMovePos(outMoveAnimation.moveType);
            outMoveTweener = MoveTween(space, outMoveAnimation.movePos, outMoveAnimation).OnComplete(OutFinisher());
        }
    }
    return true;
}

// The component may be destroyed on its own while its tweens run on its
// object: the completions check it first.
std::function<void()> RectTransformAnimation::InFinisher()
{
    // Every tween of the direction gets its own copy, so with three active parts FinishInAnimation
    // is called up to three times and sorts out which call is the last.
    return [self = engine::Ref<RectTransformAnimation>(this)] {
        if (self)
            self->FinishInAnimation();
    };
}

std::function<void()> RectTransformAnimation::OutFinisher()
{
    return [self = engine::Ref<RectTransformAnimation>(this)] {
        if (self)
            self->FinishOutAnimation();
    };
}

// The final branch stands for local space, since both callers filter out Space::None beforehand.
// The tween must use the same space the target was computed in.
TweenHandle RectTransformAnimation::MoveTween(Space space, Vector3 target, MoveAnimation const& move)
{
    auto* rect = AnimationObject();
    if (!rect)
        return {};
    TweenHandle tween;
    if (space == Space::World)
        tween = tween::TransformTweens::DOMove(*rect, target, move.duration);
    else if (space == Space::Anchored)
        tween = tween::UiTweens::DOAnchorPos(*rect, { target.x, target.y }, move.duration);
    else
        tween = tween::TransformTweens::DOLocalMove(*rect, target, move.duration);
    return Configure(tween, move);
}

// Uses the movePos last stored, without computing it again.
void RectTransformAnimation::SetBeforeInAnimationPosition()
{
    if (inMoveAnimation.active)
        Place(SpaceOf(inMoveAnimation.moveType), inMoveAnimation.movePos);
}

// Returns the element to the position saved by OnStart; KillInAnimation relies on this for the end
// look of a move cut short.
void RectTransformAnimation::SetAfterInAnimationPosition()
{
    if (inMoveAnimation.active)
        Place(SpaceOf(inMoveAnimation.moveType), inMoveAnimation.initPos);
}

bool RectTransformAnimation::IsPlayInAnimation() const { return Playing(inFadeTweener) || Playing(inScaleTweener) || Playing(inMoveTweener); }

bool RectTransformAnimation::IsPlayOutAnimation() const { return Playing(outFadeTweener) || Playing(outScaleTweener) || Playing(outMoveTweener); }

void RectTransformAnimation::KillInAnimation()
{
    // Set before the tweens are killed, so a completion that arrives meanwhile finds the direction
    // finished and raises no event.
    inAnimationFinished = true;
    // Tested before Kill, since afterwards the handle could no longer tell which parts were cut
    // short. Only those jump to their end value; parts that had ended are left alone.
    if (Playing(inFadeTweener)) {
        inFadeTweener.Kill();
        _CanvasGroup()->SetAlpha(inFadeAnimation.endAlpha);
    }
    if (Playing(inScaleTweener)) {
        inScaleTweener.Kill();
        GetTransform().SetLocalScale(inScaleAnimation.endScale);
    }
    if (Playing(inMoveTweener)) {
        inMoveTweener.Kill();
        SetAfterInAnimationPosition();
    }
}

void RectTransformAnimation::KillOutAnimation()
{
    // Serves the same purpose as the flag in KillInAnimation: an interrupted exit must not be
    // reported as finished.
    outAnimationFinished = true;
    if (Playing(outFadeTweener)) {
        outFadeTweener.Kill();
        _CanvasGroup()->SetAlpha(outFadeAnimation.endAlpha);
    }
    if (Playing(outScaleTweener)) {
        outScaleTweener.Kill();
        GetTransform().SetLocalScale(outScaleAnimation.endScale);
    }
    if (Playing(outMoveTweener)) {
        outMoveTweener.Kill();
        GetTransform().SetLocalPosition(outMoveAnimation.initPos);
    }
}

// Reached from each part's completion. With a fade of 0.2 s and a scale of 0.5 s, both without
// delay, the fade's call finds the scale still playing and returns, and the scale's call raises
// the event. This depends on a tween no longer counting as playing inside its own completion.
void RectTransformAnimation::FinishInAnimation()
{
    if (inAnimationFinished || IsPlayInAnimation())
        return;
    // Set before the event, so a listener may start the in-animation again: that start clears the
    // flag, and setting it afterwards would block the new run's finish.
    inAnimationFinished = true;
    OnInAnimationFinished.Invoke();
}

void RectTransformAnimation::FinishOutAnimation()
{
    if (outAnimationFinished || IsPlayOutAnimation())
        return;
    outAnimationFinished = true;
    OnOutAnimationFinished.Invoke();
}

// Replacing the events drops their listeners. The cleared references are looked up again on the
// next call of their getters.
void RectTransformAnimation::Reset()
{
    OnInAnimationFinished = {};
    OnOutAnimationFinished = {};
    playOnStart = true;
    inFadeAnimation.Reset();
    inScaleAnimation.Reset();
    inMoveAnimation.Reset();
    outFadeAnimation.Reset();
    outScaleAnimation.Reset();
    outMoveAnimation.Reset();
    screenCamera.Reset();
    parentObject.Reset();
    parentCanvas.Reset();
    parentCanvasRect.Reset();
    animationObject.Reset();
}

void RectTransformAnimation::OnValidate()
{
    // Goes through pointers so that the component's own records are changed, not copies. Inactive
    // records keep their values, even out of range, until a validation finds them active.
    for (ScaleAnimation* scale : { &inScaleAnimation, &outScaleAnimation }) {
        if (!scale->active)
            continue;
        scale->startScale = Clamped(scale->startScale);
        scale->endScale = Clamped(scale->endScale);
    }
}

}
