#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"
#include "platform/physics/TriggerReceiver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

namespace platform::physics {

using engine::Vector3;

PhysicsWorld::PhysicsWorld(engine::Engine& engine)
    : m_engine(engine)
{
    m_bodyChanges.reserve(KeptBodyChanges);
}

std::shared_ptr<PhysicsWorld> PhysicsWorld::MakeService(engine::Engine& engine)
{
    auto world = std::make_shared<PhysicsWorld>(engine);
    std::weak_ptr<PhysicsWorld> weak = world;
    engine.AddFixedStepHook([weak] {
        if (auto alive = weak.lock())
            alive->Step();
    });
    return world;
}

void PhysicsWorld::Add(Collider& collider)
{
    collider.m_id = m_nextColliderId++;
    m_colliders.push_back(&collider);
    collider.m_world = this;
    collider.Object().GetTransform().AddWatcher(collider);
    collider.m_relist = true;
    Queue(collider);
}

void PhysicsWorld::Add(Body& body)
{
    body.m_id = m_nextBodyId++;
    m_bodies.push_back(&body);
    body.m_world = this;
    body.Object().GetTransform().AddWatcher(body);
    m_bodiesChanged = true;
    BodyChanged(&body.Object());
    // The colliders below may belong to it now.
    QueueTree(body.Object());
}

void PhysicsWorld::Queue(Collider& collider)
{
    if (collider.m_queued)
        return;
    collider.m_queued = true;
    m_queued.push_back(&collider);
}

void PhysicsWorld::QueueTree(engine::SceneObject const& object)
{
    object.GetTransform().NotifyWatchers();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        QueueTree(*object.Child(i));
}

void PhysicsWorld::Settle(Build build) const
{
    if (m_queued.empty())
        return;
    PoseWalk walk;
    // For the step, while no body notice came, the kept list says which are
    // live without asking their objects.
    auto const bodyLive = [&](Body const& body) { return build == Build::Moved && !m_bodiesChanged ? body.m_slot >= 0 : body.IsLive(); };
    // Looking changes nothing that notices come from (world values computed
    // and bodies looked up tell no watcher), so the list stays as it is.
    m_settling.swap(m_queued);
    std::uint64_t const now = m_engine.TransformStamp();
    std::uint64_t const structure = m_engine.StructureStamp();
    for (Collider* collider : m_settling) {
        collider->m_queued = false;
        Body* body = nullptr;
        bool lookAgain = false;
        if (!collider->m_relist) {
            // Only moved: whether it takes part, its layer and kind are as they were.
            if (!collider->m_listed)
                continue;
            body = collider->ResolveBody(m_bodyStamp, *this, structure, now, Collider::Live::Yes);
        }
        if (collider->m_relist || body != collider->m_listedBody) {
            collider->m_relist = false;
            if (collider->m_listedBody)
                collider->m_listedBody->m_collidersChanged = true;
            if (!collider->IsLive()) {
                if (collider->m_listed) {
                    m_live[collider->m_entry].listed = false;
                    ++m_unlisted;
                }
                collider->m_listed = false;
                collider->m_listedBody = nullptr;
                continue;
            }
            body = collider->ResolveBody(m_bodyStamp, *this, structure, now, Collider::Live::Yes);
            if (body && !body->m_world) {
                // Removed and not yet freed (a cast from its destruction): its
                // handle still reads it, but no entry may keep it. Looked at
                // again next time, when the body above (if any) takes it.
                body = nullptr;
                lookAgain = true;
            }
            LiveCollider const seen { collider->m_id, collider, body, true, collider->IsTrigger(), collider->Object().GetLayer(), false, {}, 0 };
            if (collider->m_hasEntry) {
                if (!collider->m_listed)
                    --m_unlisted;
                m_live[collider->m_entry] = seen;
            } else {
                Enter(*collider, seen);
            }
            collider->m_listed = true;
            collider->m_listedBody = body;
            if (body)
                body->m_collidersChanged = true;
        }
        // Out of date, it hears of no further move: asked again next time.
        // A body that is not live may be on its way out (its handle still
        // reads it until it is freed): looked up again next time too.
        bool const moved = collider->Object().GetTransform().ChangedSince(collider->m_shapeStamp);
        collider->m_moved = moved;
        // The step builds what it takes part with now, while what it read
        // to learn that it moved is at hand: the same shape it would build a
        // moment later in its own walk.
        if (moved && build == Build::Moved && (collider->IsTrigger() || (body && bodyLive(*body)))) {
            collider->BuildCurrentShape(walk, now);
            collider->m_moved = false;
        }
        // Every look renews the kept bounds, and every change of the shape
        // comes with a notice, so they are never older than the shape.
        LiveCollider& entry = m_live[collider->m_entry];
        entry.fresh = !collider->m_moved && collider->m_shapeState == Collider::ShapeState::Finite;
        if (entry.fresh) {
            entry.bounds = collider->m_shape.bounds;
            entry.build = collider->m_shapeBuild;
        }
        // Its shape is built again in the step: its body's colliders are
        // visited. (A shape made stale by its own values came as a change,
        // which marked the body above.)
        if (body && collider->m_moved)
            body->m_collidersChanged = true;
        if (lookAgain)
            collider->m_relist = true;
        if (moved || lookAgain || (body && !bodyLive(*body))) {
            collider->m_queued = true;
            m_queued.push_back(collider);
        }
    }
    m_settling.clear();
    // Entries of colliders that left stay (one coming back takes its own
    // again) until they are most of the list.
    if (m_unlisted > 16 && m_unlisted * 2 > m_live.size()) {
        std::size_t kept = 0;
        for (LiveCollider& live : m_live) {
            if (!live.listed) {
                if (live.collider)
                    live.collider->m_hasEntry = false;
                continue;
            }
            live.collider->m_entry = static_cast<std::uint32_t>(kept);
            m_live[kept++] = live;
        }
        m_live.resize(kept);
        m_unlisted = 0;
    }
}

void PhysicsWorld::Enter(Collider& collider, LiveCollider const& seen) const
{
    // New colliders have the highest ids; one made live late goes in its place.
    auto const at = std::lower_bound(m_live.begin(), m_live.end(), seen.id, [](LiveCollider const& entry, std::uint64_t id) { return entry.id < id; });
    std::size_t const index = static_cast<std::size_t>(at - m_live.begin());
    m_live.insert(at, seen);
    for (std::size_t i = index; i < m_live.size(); ++i) {
        if (m_live[i].collider)
            m_live[i].collider->m_entry = static_cast<std::uint32_t>(i);
    }
    collider.m_hasEntry = true;
}

void PhysicsWorld::BodyChanged(engine::SceneObject const* addedOn)
{
    ++m_bodyStamp;
    if (m_bodyChanges.size() == KeptBodyChanges) {
        m_bodyChangeFloor = m_bodyChanges.front().stamp;
        m_bodyChanges.erase(m_bodyChanges.begin());
    }
    m_bodyChanges.push_back({ m_bodyStamp, addedOn });
}

std::optional<std::span<PhysicsWorld::BodyChange const>> PhysicsWorld::BodyChangesSince(std::uint64_t stamp) const
{
    if (stamp < m_bodyChangeFloor || stamp > m_bodyStamp)
        return std::nullopt;
    auto const first = std::upper_bound(
        m_bodyChanges.begin(), m_bodyChanges.end(), stamp, [](std::uint64_t value, BodyChange const& change) { return value < change.stamp; });
    return std::span<BodyChange const>(first, m_bodyChanges.end());
}

void PhysicsWorld::Forget(Collider& collider)
{
    std::erase_if(m_contacts, [&](Contact const& contact) { return contact.trigger == &collider; });
}

void PhysicsWorld::Forget(Body& body)
{
    std::erase_if(m_contacts, [&](Contact const& contact) { return contact.body == &body; });
}

void PhysicsWorld::Remove(Collider& collider)
{
    Forget(collider);
    std::erase(m_colliders, &collider);
    if (collider.m_queued) {
        std::erase(m_queued, &collider);
        collider.m_queued = false;
    }
    if (collider.m_hasEntry) {
        LiveCollider& entry = m_live[collider.m_entry];
        if (entry.listed)
            ++m_unlisted;
        entry = { entry.id, nullptr, nullptr, false, false, engine::Layer::Default, false, {}, 0 };
    }
    collider.m_hasEntry = false;
    collider.m_listed = false;
    if (collider.m_listedBody)
        collider.m_listedBody->m_collidersChanged = true;
    collider.m_listedBody = nullptr;
    collider.Object().GetTransform().RemoveWatcher(collider);
    collider.m_world = nullptr;
}

void PhysicsWorld::Remove(Body& body)
{
    Forget(body);
    std::erase(m_bodies, &body);
    body.Object().GetTransform().RemoveWatcher(body);
    body.m_world = nullptr;
    m_bodiesChanged = true;
    BodyChanged(nullptr);
    // Its colliders go to the next body up, if any; none names it from now on.
    for (LiveCollider& live : m_live) {
        if (live.body == &body) {
            live.body = nullptr;
            if (live.collider)
                live.collider->m_listedBody = nullptr;
        }
    }
    QueueTree(body.Object());
}

std::vector<Collider*> PhysicsWorld::CollidersOf(Body const& body) const
{
    std::vector<Collider*> found;
    for (Collider* collider : m_colliders) {
        if (!collider->IsTrigger() && collider->IsLive() && collider->ResolveBody(m_bodyStamp, *this, m_engine.StructureStamp(), m_engine.TransformStamp(), Collider::Live::Yes) == &body)
            found.push_back(collider);
    }
    return found;
}

void PhysicsWorld::FindContacts()
{
    ++m_step;
    // First: what it learns marks the bodies whose colliders changed.
    Settle(Build::Moved);
    // The live bodies, listed again only after a notice that one of them may
    // have come or gone.
    if (m_bodiesChanged) {
        m_bodiesChanged = false;
        m_liveBodies.clear();
        for (Body* body : m_bodies) {
            body->m_slot = -1;
            if (body->IsLive()) {
                body->m_slot = static_cast<int>(m_liveBodies.size());
                m_liveBodies.push_back(body);
            }
        }
    }
    for (Body* body : m_liveBodies) {
        // Its lists are worth comparing only when it took part in the step before.
        body->m_stepChanged = body->m_keptStep + 1 != m_step;
        body->m_keptStep = m_step;
        body->m_visit = body->m_stepChanged || body->m_collidersChanged;
        body->m_stepFilled = body->m_visit ? 0 : body->m_stepShapes.size();
    }
    m_triggers.clear();
    PoseWalk walk;
    std::uint64_t const now = m_engine.TransformStamp();
    for (LiveCollider const& live : m_live) {
        if (!live.listed)
            continue;
        Body* body = live.body;
        bool const trigger = live.trigger;
        if (!trigger && (!body || body->m_slot < 0 || !body->m_visit))
            continue;
        Collider* collider = live.collider;
        // Current and finite: its shape is what the list says (nothing
        // builds between Settle and here), so the collider is not read.
        Bounds const* bounds = &live.bounds;
        std::uint64_t build = live.build;
        if (!live.fresh) {
            WorldShape const* shape = collider->ListedShape(walk, now);
            if (!shape)
                continue;
            bounds = &shape->bounds;
            build = collider->m_shapeBuild;
        }
        if (trigger)
            m_triggers.push_back({ collider, body, Box::Of(*bounds) });
        else
            body->TakePart(*collider, live.id, build);
    }
    bool triggersChanged = m_keptTriggers.size() != m_triggers.size();
    m_keptTriggers.resize(m_triggers.size());
    for (std::size_t i = 0; i < m_triggers.size(); ++i) {
        TriggerShape const& trigger = m_triggers[i];
        KeptTrigger const seen { trigger.trigger->m_id, trigger.trigger->m_shapeBuild, trigger.owner ? trigger.owner->Id() : 0 };
        if (!(m_keptTriggers[i] == seen)) {
            m_keptTriggers[i] = seen;
            triggersChanged = true;
        }
    }
    // Bodies and triggers are walked in id order, so the contacts come sorted.
    m_found.clear();
    for (Body* body : m_liveBodies) {
        body->m_collidersChanged = false;
        if (body->m_stepFilled != body->m_stepShapes.size()) {
            body->m_stepShapes.resize(body->m_stepFilled);
            body->m_stepChanged = true;
        }
        if (!body->m_stepChanged && !triggersChanged) {
            for (Body::Inside const& inside : body->m_inside)
                m_found.push_back({ body->Id(), inside.triggerId, body, inside.trigger });
            continue;
        }
        body->m_inside.clear();
        auto const& shapes = body->m_stepShapes;
        if (shapes.empty())
            continue;
        // The body's bounds first: most bodies are nowhere near most triggers.
        Box bodyBox = Box::Of(shapes.front().collider->m_shape.bounds);
        for (auto shape = shapes.begin() + 1; shape != shapes.end(); ++shape)
            bodyBox.Grow(Box::Of(shape->collider->m_shape.bounds));
        for (TriggerShape const& trigger : m_triggers) {
            if (trigger.owner == body || !bodyBox.Meets(trigger.box))
                continue;
            bool const inside = std::any_of(
                shapes.begin(), shapes.end(), [&](Body::StepShape const& shape) { return shape.collider->OverlapsTrigger(*trigger.trigger); });
            if (inside) {
                m_found.push_back({ body->Id(), trigger.trigger->Id(), body, trigger.trigger });
                body->m_inside.push_back({ trigger.trigger->Id(), trigger.trigger });
            }
        }
    }
}

void PhysicsWorld::Step()
{
    FindContacts();
    // Contacts in both lists stay; those only in the old one exit (when
    // both sides are still live), those only in the new one enter.
    m_events.clear();
    m_enters.clear();
    auto oldContact = m_contacts.begin();
    auto newContact = m_found.begin();
    while (oldContact != m_contacts.end() || newContact != m_found.end()) {
        // Most contacts stay from step to step: those are passed over first.
        if (oldContact != m_contacts.end() && newContact != m_found.end() && oldContact->bodyId == newContact->bodyId
            && oldContact->triggerId == newContact->triggerId) {
            ++oldContact;
            ++newContact;
            continue;
        }
        if (newContact == m_found.end() || (oldContact != m_contacts.end() && oldContact->Key() < newContact->Key())) {
            if (oldContact->body->IsLive() && oldContact->trigger->IsLive())
                m_events.push_back({ Event::Exit, *oldContact });
            ++oldContact;
        } else if (oldContact == m_contacts.end() || newContact->Key() < oldContact->Key()) {
            m_enters.push_back({ Event::Enter, *newContact });
            ++newContact;
        } else {
            ++oldContact;
            ++newContact;
        }
    }
    m_contacts.swap(m_found);
    m_events.insert(m_events.end(), m_enters.begin(), m_enters.end());
    // Callbacks may add, disable or destroy colliders and bodies (which
    // changes m_contacts): the walk is over this step's own list, which
    // nothing but the step itself touches.
    for (auto const& [event, contact] : m_events)
        Dispatch(event, contact);
}

void PhysicsWorld::Dispatch(Event event, Contact const& contact)
{
    // Nothing is freed before the end of the frame, so the pointers hold;
    // whether their targets still take part is checked before every call.
    auto stillLive = [&] { return contact.body->IsLive() && contact.trigger->IsLive(); };
    if (!stillLive())
        return;
    TriggerContact const argument { *contact.body, *contact.trigger };
    std::pair<engine::SceneObject*, TriggerReceivers*> const sides[] = {
        { &contact.body->Object(), &contact.body->m_receivers },
        { &contact.trigger->Object(), &contact.trigger->m_receivers },
    };
    for (auto [object, receivers] : sides) {
        // A copy: a callback may add components, which renews the list. The
        // usual few are copied on the stack (every bullet that lands comes here).
        auto const& current = receivers->Of(*object);
        constexpr std::size_t Few = 8;
        TriggerReceivers::Entry few[Few];
        std::vector<TriggerReceivers::Entry> many;
        std::span<TriggerReceivers::Entry const> entries;
        if (current.size() <= Few) {
            std::copy(current.begin(), current.end(), few);
            entries = { few, current.size() };
        } else {
            many = current;
            entries = many;
        }
        for (auto [component, receiver] : entries) {
            if (!stillLive())
                return;
            if (!component->IsActiveAndEnabled() || component->Object().IsDestroying())
                continue;
            char const* const step = event == Event::Enter ? "OnTriggerEnter" : "OnTriggerExit";
            try {
                if (event == Event::Enter)
                    receiver->OnTriggerEnter(argument);
                else
                    receiver->OnTriggerExit(argument);
            } catch (std::exception const& error) {
                platform::Log::Error(std::string("PhysicsWorld: ") + step + " of '" + component->Object().Path() + "' failed: " + error.what());
            } catch (...) {
                platform::Log::Error(std::string("PhysicsWorld: ") + step + " of '" + component->Object().Path() + "' failed");
            }
        }
    }
}

std::vector<PhysicsWorld::Overlap> PhysicsWorld::Overlaps() const
{
    std::vector<Overlap> overlaps;
    for (Contact const& contact : m_contacts)
        overlaps.push_back({ contact.body, contact.trigger });
    return overlaps;
}

std::vector<std::string> PhysicsWorld::Describe(engine::Engine& engine)
{
    auto const* world = engine.Services().Get<PhysicsWorld>();
    return world ? world->Describe() : std::vector<std::string> {};
}

std::vector<std::string> PhysicsWorld::Describe() const
{
    auto place = [](Vector3 v) {
        char text[64];
        std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
        return std::string(text);
    };
    std::vector<std::string> lines;
    for (Body* body : m_bodies) {
        if (!body->IsLive())
            continue;
        std::string line = "body " + body->Object().Path() + " #" + std::to_string(body->Id()) + " at " + place(body->GetTransform().Position()) + ":";
        for (Collider* collider : CollidersOf(*body))
            line += " " + std::string(collider->ShapeName()) + "#" + std::to_string(collider->Id());
        lines.push_back(std::move(line));
    }
    for (Collider* collider : m_colliders) {
        if (!collider->IsTrigger() || !collider->IsLive())
            continue;
        std::string line = "trigger " + collider->Object().Path() + " #" + std::to_string(collider->Id()) + " " + std::string(collider->ShapeName())
            + " tag " + collider->Object().Tag();
        if (auto bounds = collider->WorldBounds())
            line += " from " + place(bounds->Min()) + " to " + place(bounds->Max());
        lines.push_back(std::move(line));
    }
    for (Contact const& contact : m_contacts)
        lines.push_back("overlap " + contact.body->Object().Path() + " in " + contact.trigger->Object().Path());
    return lines;
}

}
