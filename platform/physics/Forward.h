#pragma once

// The physics stand-in's types, for headers that only name them.
namespace platform::physics {

class Body;
class BoxCollider;
class CapsuleCollider;
class Collider;
class PhysicsWorld;
class SphereCollider;
class TriggerReceiver;
struct Bounds;
struct CastHit;
struct LayerMask;
struct TriggerContact;
struct WorldShape;

// Whether a cast also meets trigger colliders.
enum class QueryTriggers {
    Ignore,
    Collide,
};

}
