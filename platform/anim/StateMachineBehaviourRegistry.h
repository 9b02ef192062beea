#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::anim {

class StateMachineBehaviour;

// Makers of the state behaviours that controller files name. An engine
// service (engine.Services().GetOrCreate<StateMachineBehaviourRegistry>()):
// the game registers its behaviour classes at start-up.
class StateMachineBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    void Register(std::string name, Factory factory) { m_factories[std::move(name)] = std::move(factory); }
    // A new behaviour of that name, or null.
    std::unique_ptr<StateMachineBehaviour> Make(std::string_view name) const
    {
        auto const found = m_factories.find(name);
        return found == m_factories.end() || !found->second ? nullptr : found->second();
    }

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}
