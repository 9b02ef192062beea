#pragma once

// The engine stand-in's types, for headers that only name them.
namespace platform::engine {

class Component;
class ComponentLifecycle;
class DebugLines;
class DestroyQueue;
class Engine;
class RoutineRunner;
class Scene;
class SceneLoader;
class SceneObject;
class ServiceRegistry;
class TemplateRegistry;
class Time;
class Transform;
struct Color;
struct Quaternion;
struct RoutineHandle;
struct ScreenInfo;
struct Vector2;
struct Vector3;
template<typename T>
class BasicRoutine;
using Routine = BasicRoutine<void>;
template<typename T>
class Ref;

// Whether a query also looks at inactive objects.
enum class IncludeInactive {
    No,
    Yes,
};

// Whether SetParent keeps the world position, rotation and scale (changing the local ones).
enum class KeepWorld {
    No,
    Yes,
};

// Which clock a delayed action counts on.
enum class TimeKind {
    Scaled,
    Unscaled,
};

}
