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
    std::vector<std::unique_ptr<SceneObject>> kept;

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

    // Whether the kept tree still has the copy's objects and components.
    bool Fits(SceneObject& root) const
    {
        auto const tree = TreeOf(root);
        if (tree.size() != objects.size())
            return false;
        for (std::size_t o = 0; o < tree.size(); ++o) {
            if (tree[o]->ComponentCount() != objects[o].enabled.size())
                return false;
        }
        return true;
    }

    void Restore(SceneObject& root) const
    {
        auto const tree = TreeOf(root);
        auto const at = [&](Place place) { return tree[place.object]->ComponentAt(place.component); };
        for (std::size_t o = 0; o < tree.size(); ++o) {
            SceneObject& object = *tree[o];
            Object const& made = objects[o];
            object.SetName(made.name);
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
        for (auto const& [place, main] : particles)
            platform::engine::ComponentAs<platform::anim::ParticleSystem>(at(place))->Main() = main;
        for (auto const& [place, factor] : alphaFactors)
            platform::engine::ComponentAs<Pellorin::ParticleAlphaController>(at(place))->particleAlpha = factor;
        auto& bullet = *platform::engine::ComponentAs<EnemyBullet>(at(bulletPlace));
        bullet.ClearRunState();
        bullet.enduranceValue = enduranceValue;
        bullet.moveSpeed = moveSpeed;
        bullet.bulletType = bulletType;
        bullet.vfxHit = vfxHit;
        bullet.audioSeCreateLoop = audioSeCreateLoop;
        bullet.audioSeShot = audioSeShot;
        bullet.alphaController.clear();
        for (Place place : alphaController)
            bullet.alphaController.emplace_back(platform::engine::ComponentAs<Pellorin::ParticleAlphaController>(at(place)));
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
        auto tree = std::move(known->kept.back());
        known->kept.pop_back();
        if (known->Fits(*tree))
            return &engine.Reissue(std::move(tree), parent, [known](SceneObject& root) { known->Restore(root); });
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
        shape->kept.push_back(std::move(tree));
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
