#pragma once

namespace Pellorin {

template<typename T>
class SingletonSceneBehaviourBase;
template<typename T>
class SingletonSceneBehaviour;
template<typename T>
class SingletonSceneBehaviourDontDestory;

}
