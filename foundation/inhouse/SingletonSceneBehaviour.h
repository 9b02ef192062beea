#pragma once

#include "foundation/inhouse/SingletonSceneBehaviourBase.h"

namespace Pellorin {

// A scene singleton whose object may go away with its scene (the battle's
// managers): its destruction step empties the cache, so Instance searches
// again on its next use.
template<typename T>
class SingletonSceneBehaviour : public SingletonSceneBehaviourBase<T> {
protected:
    using Base = SingletonSceneBehaviourBase<T>;

    void OnDestroy() override
    {
        Base::ForgetInstance();
    }
};

}
