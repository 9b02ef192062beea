#pragma once

namespace Pellorin {

class ButtonExtensions;
class ConnectingCharacterPanel;
class SliderExtensions;
class TouchUtil;
class VibrationContorller;
enum class TouchDirectionFlags : int;
enum class TouchInfo : int;

template<typename T>
class SingletonSceneBehaviourBase;
template<typename T>
class SingletonSceneBehaviour;
template<typename T>
class SingletonSceneBehaviourDontDestory;

}
