#pragma once

// The animation stand-in's types, for headers that only name them.
namespace platform::anim {

// Animator state machines.
class Animation;
class AnimationEventReceiver;
class Animator;
class AnimatorController;
class AnimatorControllerLoader;
class StateMachineBehaviour;
class StateMachineBehaviourRegistry;
struct AnimationClip;
struct AnimationEvent;
struct AnimatorClipInfo;
struct AnimatorStateInfo;

// Skeletal animation.
class AnimationState;
class ShaderLibrary;
class SkeletonAnimation;
class SkeletonDataAsset;
class TrackEntry;
struct AtlasAsset;
struct Material;
struct Shader;
struct SkeletonData;

}
