#pragma once

#include "platform/engine/GameService.h"

namespace Pellorin {

// The scene-singleton base through which every manager is reached. T is the
// deriving component class itself. No code creates managers: the one
// instance sits in a scene, is found there on first use and cached; a second
// copy destroys its whole scene object when it is created.
//
// The cache is a weak handle (one per closed type T) kept by the running
// engine, so a destroyed manager reads as empty and a fresh engine starts
// with no instance.
template<typename T>
class SingletonSceneBehaviourBase : public platform::engine::Component {
public:
    // The cached instance; while the cache is empty (or its object is gone),
    // the first active T in the loaded scenes, which is then cached. Null when
    // there is none (or no engine).
    static T* Instance()
    {
        auto* engine = platform::engine::GameEngine();
        if (!engine)
            return nullptr;
        auto& cached = platform::engine::GameService<Cache>(*engine).instance;
        // Managers are asked many times a frame: one look at the handle when it holds one.
        if (T* found = cached.Get())
            return found;
        cached = engine->template FindFirstObjectOfType<T>();
        return cached.Get();
    }

    // Whether the cache holds a live object. It never searches: false until
    // the creation step (or a call of Instance) fills the cache.
    static bool IsValid()
    {
        auto* cache = platform::engine::InstalledService<Cache>();
        return cache && cache->instance;
    }

protected:
    // The first copy stays the singleton; any other removes its whole object, silently.
    void OnCreate() override
    {
        if (Instance() != static_cast<T*>(this))
            GetEngine().Destroy(Object());
    }

    // Empties the cache when it holds this copy, so Instance searches again.
    void ForgetInstance()
    {
        auto* cache = GetEngine().Services().template Get<Cache>();
        if (cache && cache->instance.Get() == static_cast<T*>(this))
            cache->instance.Reset();
    }

private:
    struct Cache {
        platform::engine::Ref<T> instance;
    };
};

}
