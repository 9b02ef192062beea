#pragma once

// The reactive-values stand-in's types, for headers that only name them.
namespace platform::rx {

class Subscription;
template<typename T>
class Subject;
template<typename T>
class ReactiveProperty;

}
