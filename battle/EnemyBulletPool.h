#pragma once

#include "platform/assets/Forward.h"
#include "platform/engine/Forward.h"

#include <memory>
#include <vector>

namespace Brenmar::Battle {

class EnemyBullet;

// The battle's shots, kept when they end and made new for the next shot of
// the same template (several a second; building one costs more than flying
// it). A released bullet dies as a destroyed one dies (its destruction steps
// at the end of the frame, every handle to it empty from then on); the next
// shot gets its memory back set to what a fresh copy of the template has,
// and it is then a new object to every step and handle
// (platform::engine::Engine::Retire and Reissue).
//
// What a kept bullet gets back: per object its name, tag, layer, active
// flag and local place, turn and scale; per component its enabled flag; the
// particle systems' settings, the alpha controllers' factor, the bullet's
// template values and its alpha controllers (found again at their places),
// and every run-time field of the bullet cleared. A template whose copy has
// any other kind of component is never kept: its bullets are destroyed.
class EnemyBulletPool {
public:
    EnemyBulletPool();
    ~EnemyBulletPool();

    // A bullet of `shape` under `parent` (null: the active scene's root), a
    // kept one made new when there is one; null when the template builds none.
    platform::engine::SceneObject* Take(platform::engine::Engine& engine, std::shared_ptr<platform::assets::ObjectTemplate const> const& shape,
        platform::engine::SceneObject* parent);
    // The bullet's object goes at the end of this frame, kept for the next
    // shot when it came from Take; otherwise destroyed.
    void Release(EnemyBullet& bullet);

    // How many are waiting to be shot again (the tests' view).
    std::size_t KeptCount() const;

private:
    struct Shape;
    Shape* Find(platform::assets::ObjectTemplate const* shape) const;
    std::vector<std::unique_ptr<Shape>> m_shapes;
};

}
