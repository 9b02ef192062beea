#pragma once

#include "platform/engine/Engine.h"

namespace Pellorin {

// The scene-singleton base through which every manager is reached. T is the
// deriving component class itself. No code creates managers: the one
// instance sits in a scene, is found there on first use and cached; a second
// copy destroys its whole scene object when it is created.
//
// The cache is a weak handle (one per closed type T), so a destroyed
// manager — or one from an engine that is gone — reads as empty, and a fresh
// engine in each test starts with no instance.
template<typename T>
class SingletonSceneBehaviourBase : public platform::engine::Component {
public:
    // The cached instance; while the cache is empty (or its object is gone),
    // the first active T in the loaded scenes, which is then cached. Null when
    // there is none (or no engine).
    static T* Instance()
    {
        if (!instance) {
            if (auto* engine = platform::engine::Engine::Current())
                instance = engine->template FindFirstObjectOfType<T>();
        }
        return instance.Get();
    }

    // Whether the cache holds a live object. It never searches: false until
    // the creation step (or a call of Instance) fills the cache.
    static bool IsValid() { return static_cast<bool>(instance); }

protected:
    // The first copy stays the singleton; any other removes its whole object, silently.
    void OnCreate() override
    {
        if (Instance() != static_cast<T*>(this))
            GetEngine().Destroy(Object());
    }

    static inline platform::engine::Ref<T> instance;
};

}
