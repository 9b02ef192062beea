#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Ray.h"
#include "platform/physics/CastHit.h"
#include "platform/physics/Forward.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::physics {

// The physics of one engine: the colliders and bodies it knows, sphere casts,
// and the trigger contacts of the fixed step. The engine owns it (Of).
//
// Step, after the components' fixed steps of every fixed step:
// 1. overlaps: a body is in a trigger while at least one of its live
//    colliders overlaps the live trigger (a trigger below the body itself
//    does not count); a body created or enabled inside a trigger is found
//    on the next step;
// 2. callbacks: first every exit, then every enter, each in the order of
//    body id, then trigger id; for each, the TriggerReceiver components of
//    the body's object, then those of the trigger's object, in component
//    order. Before each call the body and the trigger are checked again:
//    once one of them is disabled, deactivated or destroyed (by an earlier
//    callback, say) nothing more is said of them in this step.
// A body or trigger that is disabled, deactivated or destroyed leaves its
// contacts silently (no exit); enabled again inside, it enters again on the
// next step. A body whose colliders are disabled or destroyed while it stays
// live exits as usual.
//
// Casts look at live colliders whose object's layer is in the mask; trigger
// colliders only with QueryTriggers::Collide. A collider the sphere touches
// at the start of the cast is not met. Bad input (a non-finite or zero
// direction, a radius that is not positive and finite, a negative or
// non-finite distance) meets nothing and says so in the log.
class PhysicsWorld {
public:
    explicit PhysicsWorld(engine::Engine& engine);

    // Made by GameService: the engine's world, hooked into its fixed step.
    static std::shared_ptr<PhysicsWorld> MakeService(engine::Engine& engine);

    // The nearest collider the sphere meets (ties: the lower collider id).
    std::optional<CastHit> SphereCast(engine::Ray ray, float radius, float maxDistance, LayerMask mask = LayerMask::DefaultCastLayers(),
        QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Every collider the sphere meets, farthest first (ties: the lower
    // collider id first); reversed, nearest first.
    std::vector<CastHit> SphereCastAll(engine::Ray ray, float radius, float maxDistance, LayerMask mask = LayerMask::DefaultCastLayers(),
        QueryTriggers triggers = QueryTriggers::Ignore) const;

    // One physics step: overlaps, then trigger callbacks (the engine's fixed
    // step calls it).
    void Step();

    struct Overlap {
        Body* body;
        Collider* trigger;
    };
    // The contacts as of the last step, by body id, then trigger id.
    std::vector<Overlap> Overlaps() const;
    // Bodies, triggers and overlaps as text lines (for the driver).
    std::vector<std::string> Describe() const;
    // The same for an engine; none when it has no physics.
    static std::vector<std::string> Describe(engine::Engine& engine);

    // Kept by colliders and bodies themselves.
    void Add(Collider& collider);
    void Add(Body& body);
    void Forget(Collider& collider);
    void Forget(Body& body);
    void Remove(Collider& collider);
    void Remove(Body& body);
    // Changes whenever a body is added or removed (colliders look for theirs again).
    std::uint64_t BodyStamp() const { return m_bodyStamp; }
    // A body added (on its object; null for a body removed), stamped with
    // the body stamp it made. A removed body is freed at once after its
    // destruction step, so a collider sees its own body gone by its handle.
    struct BodyChange {
        std::uint64_t stamp;
        engine::SceneObject const* addedOn;
    };
    // The changes after `stamp`, oldest first; none when some of them are no longer kept.
    std::optional<std::span<BodyChange const>> BodyChangesSince(std::uint64_t stamp) const;
    std::vector<Collider*> CollidersOf(Body const& body) const;
    // A collider changed in a way the step or a cast must see (it moved, its
    // object's state or layer changed, it was enabled or disabled, a body
    // came or went above it): it is looked at again before either runs.
    void Queue(Collider& collider);
    // A body may have come or gone (enabled or disabled, its object's state).
    void BodiesChanged() { m_bodiesChanged = true; }

private:
    struct Contact {
        std::uint64_t bodyId;
        std::uint64_t triggerId;
        Body* body;
        Collider* trigger;
        auto Key() const { return std::pair(bodyId, triggerId); }
    };
    // Bounds as corners, for the many tests of the step's first pass.
    struct Box {
        engine::Vector3 low;
        engine::Vector3 high;
        static Box Of(Bounds const& bounds) { return { bounds.Min(), bounds.Max() }; }
        void Grow(Box const& other)
        {
            low = { std::min(low.x, other.low.x), std::min(low.y, other.low.y), std::min(low.z, other.low.z) };
            high = { std::max(high.x, other.high.x), std::max(high.y, other.high.y), std::max(high.z, other.high.z) };
        }
        bool Meets(Box const& other) const
        {
            // Depth first: the field's areas lie one behind the other.
            return low.z <= other.high.z && other.low.z <= high.z && low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y
                && other.low.y <= high.y;
        }
    };
    struct TriggerShape {
        Collider* trigger;
        Body* owner;
        Box box;
    };
    enum class Event {
        Enter,
        Exit,
    };

    // Tells `met` of each collider the sphere meets within the reach, in id
    // order; `met` answers how far the rest still need to be swept.
    void Cast(engine::Ray ray, float radius, float maxDistance, LayerMask mask, QueryTriggers triggers, char const* what,
        std::function<float(CastHit const&)> const& met) const;
    void FindContacts();
    // Brings m_live up to date with the queued colliders; for the step, also
    // builds the moved shapes that take part in it.
    enum class Build : bool {
        None,
        Moved,
    };
    void Settle(Build build) const;
    // Queues the colliders on `object` and below it.
    void QueueTree(engine::SceneObject const& object);
    void Dispatch(Event event, Contact const& contact);

    engine::Engine& m_engine;
    std::uint64_t m_nextColliderId { 1 };
    std::uint64_t m_nextBodyId { 1 };
    std::uint64_t m_bodyStamp { 0 };
    // In id order; entries go when their collider or body is destroyed.
    std::vector<Collider*> m_colliders;
    std::vector<Body*> m_bodies;
    std::vector<Contact> m_contacts;
    // The live colliders in id order, with what the step and the casts read
    // first, kept by notices (Queue) rather than asked of every collider:
    // a collider not queued has not changed since the world last looked.
    struct LiveCollider {
        std::uint64_t id;
        Collider* collider; // null once destroyed
        Body* body;         // its body (a trigger's owner), or null
        bool listed;        // live: the entry of one that is not stays for its return
        bool trigger;
        engine::Layer layer;
        // Whether `bounds` and `build` are its shape's now (built since it
        // last moved, and finite): then the step reads them here instead of
        // in the collider.
        bool fresh;
        Bounds bounds;
        std::uint64_t build;
    };
    mutable std::vector<LiveCollider> m_live;
    mutable std::size_t m_unlisted { 0 };
    void Enter(Collider& collider, LiveCollider const& seen) const;
    // Queued since the last Settle; a collider whose transform is still out
    // of date after it stays queued (no notice comes while it is).
    mutable std::vector<Collider*> m_queued;
    mutable std::vector<Collider*> m_settling;
    // The last body changes, so that a collider whose chain none of them
    // touched keeps its body; older ones are dropped (their stamp is the floor).
    static constexpr std::size_t KeptBodyChanges = 64;
    std::vector<BodyChange> m_bodyChanges;
    std::uint64_t m_bodyChangeFloor { 0 };
    void BodyChanged(engine::SceneObject const* addedOn);
    // Scratch of the step under way, kept to spare allocations.
    std::vector<Body*> m_liveBodies; // kept between steps while no body notice comes
    bool m_bodiesChanged { true };
    std::vector<TriggerShape> m_triggers;
    // What the last step's triggers were: while they are the same, a body
    // whose colliders are the same keeps its contacts (see Body::TakePart).
    struct KeptTrigger {
        std::uint64_t id;
        std::uint64_t build;
        std::uint64_t ownerId;
        bool operator==(KeptTrigger const&) const = default;
    };
    std::vector<KeptTrigger> m_keptTriggers;
    std::uint64_t m_step { 0 };
    std::vector<Contact> m_found;
    std::vector<std::pair<Event, Contact>> m_events;
    std::vector<std::pair<Event, Contact>> m_enters;
};

}
