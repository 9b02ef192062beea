/*
 * Names the folder's components, enums and templates so that headers can point or refer to them
 * without including their definitions.
 */
#pragma once

#include <cstdint>

namespace Pellorin {

class AnimationAutodestruct;
class ButtonExtensions;
class ConnectingCharacterPanel;
class KeepToFadeInOut;
class KeepToRandomImage;
class KeepToRandomImageByRotationY;
class KeepToRotation;
class KeepToTextFeed;
class ParticleAlphaController;
class ParticleAutodestruct;
class RandomSprite;
class SliderExtensions;
class TouchUtil;
class VfxAutodestructBase;
class VibrationContorller;
/* The underlying type given here must match the definition's, or the two declarations do not
   compile together. */
enum class VfxFinishType : std::int32_t;
enum class TouchDirectionFlags : int;
enum class TouchInfo : int;

template<typename T>
class SingletonSceneBehaviourBase;
template<typename T>
class SingletonSceneBehaviour;
template<typename T>
class SingletonSceneBehaviourDontDestory;

}
