/*
 * Declares names without defining them, so that a header holding only pointers or references to
 * these types need not include their full headers. Code that calls a member or needs a size still
 * has to include the defining header.
 */
#pragma once

#include <cstdint>

// The foundation's types, for headers that only name them.
namespace Brenmar {

class AnimatorExtensions;
class App;
class BattleDebugLog;
class BattleManagerState;
class EditorAssets;
class OlderAssetIds;
class ResourceLoader;
class TemplateComponents;
struct ResourceLoaderState;
// An enum can be declared ahead only because its underlying type is given, and that type must
// equal the one in the definition.
enum class AssetType : std::int32_t;
enum class HelpImageId : std::int32_t;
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

namespace Brenmar::Audio {

class AudioBgmController;
class AudioClipHolders;
class AudioManager;
class AudioPlayOnAwake;
struct AudioInfo;
enum class BrenmarSingleAudioType : std::int32_t;

}

namespace InfiniteScrollUI {

class IInfiniteScrollItem;
class IInfiniteScrollSetup;
class InfiniteScroll;
class ItemControllerLimited;

}

// Stands at global scope; inside a namespace it would name a different class.
class AsyncOperationHandleExtensions;
