#pragma once

#include "foundation/inhouse/SingletonSceneBehaviourBase.h"

namespace Pellorin {

// A scene singleton whose object survives scene loads. It has no
// destruction step of its own: when its object is destroyed anyway, the weak
// cache reads as empty.
template<typename T>
class SingletonSceneBehaviourDontDestory : public SingletonSceneBehaviourBase<T> {
protected:
    using Base = SingletonSceneBehaviourBase<T>;

    void OnCreate() override
    {
        Base::OnCreate();
        if (!this->Object().IsDestroying())
            this->GetEngine().KeepThroughSceneLoads(this->Object());
    }
};

}
