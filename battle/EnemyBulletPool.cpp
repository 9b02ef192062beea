#include "battle/EnemyBulletPool.h"

#include "battle/EnemyBullet.h"
#include "foundation/inhouse/ParticleAlphaController.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Body.h"
#include "platform/physics/Collider.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace Brenmar::Battle {

using platform::engine::Component;
using platform::engine::SceneObject;

namespace {

// Parents before children; a kept tree is read in the same order as its copy.
std::vector<SceneObject*> TreeOf(SceneObject& root)
{
    std::vector<SceneObject*> tree;
    root.AppendTree(tree);
    return tree;
}

// Only what the snapshot below restores whole may be kept.
bool Restorable(Component& component)
{
    return typeid(component) == typeid(platform::engine::Transform) || platform::engine::ComponentAs<EnemyBullet>(&component)
        || platform::engine::ComponentAs<platform::physics::Body>(&component) || platform::engine::ComponentAs<platform::physics::Collider>(&component)
        || platform::engine::ComponentAs<platform::anim::ParticleSystem>(&component)
        || platform::engine::ComponentAs<Pellorin::ParticleAlphaController>(&component);
}

}

// A template's copy as built, before its creation steps ran, and its kept copies.
struct EnemyBulletPool::Shape {
    struct Place {
        std::size_t object;
        std::size_t component;
    };
    struct Object {
        std::string name;
        std::string tag;
        platform::engine::Layer layer;
        bool active;
        platform::engine::Vector3 position;
        platform::engine::Quaternion rotation;
        platform::engine::Vector3 scale;
        std::vector<bool> enabled;
    };

    std::shared_ptr<platform::assets::ObjectTemplate const> source;
    bool restorable { true };
    std::vector<Object> objects;
    std::vector<std::pair<Place, platform::anim::ParticleMain>> particles;
    std::vector<std::pair<Place, float>> alphaFactors;
    // The bullet's template values.
    Place bulletPlace {};
    std::int32_t enduranceValue { 1 };
    float moveSpeed { 0.1f };
    EnemyBulletType bulletType { EnemyBulletType::Physical };
    std::vector<Place> alphaController;
    std::string vfxHit;
    std::shared_ptr<platform::audio::AudioClip const> audioSeCreateLoop;
    std::shared_ptr<platform::audio::AudioClip const> audioSeShot;
    // A released copy, read once when it is kept: nothing reaches a kept
    // tree until it is taken, so the next shot restores it without walking
    // it again or asking its components' types.
    struct Kept {
        std::unique_ptr<SceneObject> root;
        // Parents before children, as the copy was read.
        std::vector<SceneObject*> tree;
        // The components the restore writes, at the copy's places: the
        // particle systems, the alpha controllers' factors, the bullet's
        // alpha controllers, then the bullet.
        std::vector<Component*> parts;
        // False when the tree no longer has the copy's objects and components.
        bool fits { false };
    };
    std::vector<Kept> kept;
    // Records of trees shot again, whose lists the next kept tree reuses.
    std::vector<Kept> spare;

    void Take(SceneObject& root)
    {
        auto const tree = TreeOf(root);
        for (std::size_t o = 0; o < tree.size(); ++o) {
            SceneObject& object = *tree[o];
            auto& transform = object.GetTransform();
            Object made { object.Name(), object.Tag(), object.GetLayer(), object.ActiveSelf(), transform.LocalPosition(), transform.LocalRotation(),
                transform.LocalScale(), {} };
            for (std::size_t c = 0; c < object.ComponentCount(); ++c) {
                Component* component = object.ComponentAt(c);
                made.enabled.push_back(component->IsEnabled());
                restorable = restorable && Restorable(*component);
                if (auto* system = platform::engine::ComponentAs<platform::anim::ParticleSystem>(component))
                    particles.push_back({ { o, c }, system->Main() });
                if (auto* alpha = platform::engine::ComponentAs<Pellorin::ParticleAlphaController>(component))
                    alphaFactors.push_back({ { o, c }, alpha->particleAlpha });
            }
            objects.push_back(std::move(made));
        }
        auto* bullet = root.GetComponent<EnemyBullet>();
        if (!bullet) {
            restorable = false;
            return;
        }
        bulletPlace = PlaceOf(tree, *bullet);
        enduranceValue = bullet->enduranceValue;
        moveSpeed = bullet->moveSpeed;
        bulletType = bullet->bulletType;
        vfxHit = bullet->vfxHit;
        audioSeCreateLoop = bullet->audioSeCreateLoop;
        audioSeShot = bullet->audioSeShot;
        for (auto const& controller : bullet->alphaController) {
            if (auto* alpha = controller.Get())
                alphaController.push_back(PlaceOf(tree, *alpha));
        }
    }

    static Place PlaceOf(std::vector<SceneObject*> const& tree, Component& component)
    {
        for (std::size_t o = 0; o < tree.size(); ++o) {
            for (std::size_t c = 0; c < tree[o]->ComponentCount(); ++c) {
                if (tree[o]->ComponentAt(c) == &component)
                    return { o, c };
            }
        }
        return {};
    }

    // A released tree as it is kept: its objects and the components the
    // restore writes, found at the copy's places; marked as not fitting when
    // it no longer has the copy's objects and components there.
    void Keep(std::unique_ptr<SceneObject> root)
    {
        Kept keeping;
        if (!spare.empty()) {
            keeping = std::move(spare.back());
            spare.pop_back();
        }
        keeping.tree.clear();
        keeping.parts.clear();
        root->AppendTree(keeping.tree);
        keeping.root = std::move(root);
        auto const& tree = keeping.tree;
        bool fits = tree.size() == objects.size();
        for (std::size_t o = 0; fits && o < tree.size(); ++o)
            fits = tree[o]->ComponentCount() == objects[o].enabled.size();
        auto const at = [&](Component* found) {
            fits = fits && found;
            keeping.parts.push_back(found);
        };
        for (auto const& each : particles)
            at(fits ? Found<platform::anim::ParticleSystem>(tree, each.first) : nullptr);
        for (auto const& each : alphaFactors)
            at(fits ? Found<Pellorin::ParticleAlphaController>(tree, each.first) : nullptr);
        for (Place place : alphaController)
            at(fits ? Found<Pellorin::ParticleAlphaController>(tree, place) : nullptr);
        at(fits ? Found<EnemyBullet>(tree, bulletPlace) : nullptr);
        keeping.fits = fits;
        kept.push_back(std::move(keeping));
    }

    // The component at `place` when it is a T, else null.
    template<typename T>
    static Component* Found(std::vector<SceneObject*> const& tree, Place place)
    {
        return platform::engine::ComponentAs<T>(tree[place.object]->ComponentAt(place.component));
    }

    void Restore(Kept const& taken) const
    {
        for (std::size_t o = 0; o < taken.tree.size(); ++o) {
            SceneObject& object = *taken.tree[o];
            Object const& made = objects[o];
            // Most shots leave their names and tags as made: no copies then.
            if (object.Name() != made.name)
                object.SetName(made.name);
            if (object.Tag() != made.tag)
                object.SetTag(made.tag);
            object.SetLayer(made.layer);
            object.SetActive(made.active);
            auto& transform = object.GetTransform();
            transform.SetLocalPosition(made.position);
            transform.SetLocalRotation(made.rotation);
            transform.SetLocalScale(made.scale);
            for (std::size_t c = 0; c < made.enabled.size(); ++c)
                object.ComponentAt(c)->SetEnabled(made.enabled[c]);
        }
        // Their kinds were checked when the tree was kept.
        auto part = taken.parts.begin();
        for (auto const& each : particles)
            static_cast<platform::anim::ParticleSystem*>(*part++)->Main() = each.second;
        for (auto const& each : alphaFactors)
            static_cast<Pellorin::ParticleAlphaController*>(*part++)->particleAlpha = each.second;
        auto& bullet = *static_cast<EnemyBullet*>(taken.parts.back());
        bullet.ClearRunState();
        bullet.enduranceValue = enduranceValue;
        bullet.moveSpeed = moveSpeed;
        bullet.bulletType = bulletType;
        bullet.vfxHit = vfxHit;
        bullet.audioSeCreateLoop = audioSeCreateLoop;
        bullet.audioSeShot = audioSeShot;
        bullet.alphaController.clear();
        for (std::size_t i = 0; i < alphaController.size(); ++i)
            bullet.alphaController.emplace_back(static_cast<Pellorin::ParticleAlphaController*>(*part++));
        bullet.m_shape = source.get();
    }
};

EnemyBulletPool::EnemyBulletPool() = default;
EnemyBulletPool::~EnemyBulletPool() = default;

EnemyBulletPool::Shape* EnemyBulletPool::Find(platform::assets::ObjectTemplate const* shape) const
{
    for (auto const& each : m_shapes) {
        if (each->source.get() == shape)
            return each.get();
    }
    return nullptr;
}

SceneObject* EnemyBulletPool::Take(platform::engine::Engine& engine, std::shared_ptr<platform::assets::ObjectTemplate const> const& shape, SceneObject* parent)
{
    if (!shape)
        return nullptr;
    Shape* known = Find(shape.get());
    while (known && !known->kept.empty()) {
        auto taken = std::move(known->kept.back());
        known->kept.pop_back();
        if (taken.fits) {
            auto& made = engine.Reissue(std::move(taken.root), parent, [known, &taken](SceneObject&) { known->Restore(taken); });
            known->spare.push_back(std::move(taken));
            return &made;
        }
        platform::Log::Warning("EnemyBulletPool: a kept '" + shape->Name() + "' no longer has its template's objects and components; it is freed");
    }
    // The copy is read before its creation steps run, which may change it.
    auto& lifecycle = engine.Lifecycle();
    lifecycle.BeginBuild();
    SceneObject* root = shape->Instantiate(engine, parent);
    if (root && !known) {
        m_shapes.push_back(std::make_unique<Shape>());
        known = m_shapes.back().get();
        known->source = shape;
        known->Take(*root);
    }
    if (auto* bullet = root && known->restorable ? root->GetComponent<EnemyBullet>() : nullptr)
        bullet->m_shape = shape.get();
    lifecycle.EndBuild();
    return root;
}

void EnemyBulletPool::Release(EnemyBullet& bullet)
{
    auto& engine = bullet.GetEngine();
    Shape* shape = bullet.m_shape ? Find(bullet.m_shape) : nullptr;
    if (!shape) {
        engine.Destroy(bullet.Object());
        return;
    }
    engine.Retire(bullet.Object(), [shape](std::unique_ptr<SceneObject> tree) {
        // Kept, it holds nothing of the battle it flew in.
        if (auto* kept = tree->GetComponent<EnemyBullet>())
            kept->ClearRunState();
        shape->Keep(std::move(tree));
    });
}

std::size_t EnemyBulletPool::KeptCount() const
{
    std::size_t count = 0;
    for (auto const& each : m_shapes)
        count += each->kept.size();
    return count;
}

}
