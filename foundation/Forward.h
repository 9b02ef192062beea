#pragma once

#include <cstdint>

// The foundation's types, for headers that only name them.
namespace Brenmar {

class AnimatorExtensions;
class App;
class BattleDebugLog;
class BattleManagerState;
class ComponentExtensions;
class ConnectingPanel;
class DataLoadCheck;
class DebugLogWrapper;
class FiniteCheck;
class ImageExtensions;
class NullExtensions;
class RectTransformExtensions;
class SceneBehaviourExtensions;
class SceneManagerUtil;
class SceneObjectExtensions;
class SetImageScaler;
class SetViewBounds;
class SetViewScaler;
class SkeletonAnimationExtensions;
class StartUpMenus;
class TransformExtensions;
class TweenerExtension;

}

namespace Brenmar::Animation {

class RectTransformAnimation;
enum class MoveTypes : std::int32_t;
struct FadeAnimation;
struct MoveAnimation;
struct ScaleAnimation;

}
