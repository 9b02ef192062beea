#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <utility>

namespace platform::engine {

// What belongs to the running game, one per type: the device stand-ins and
// stores and per-game state (made on first use), and the seams a higher room
// registers for a lower one to call (the screens' title entry for App, the
// battle's debug panel for the log facade). The engine owns the registry, so
// a fresh engine starts with none; GameService.h gives the rule.
class ServiceRegistry {
public:
    template<typename T>
    void Set(std::shared_ptr<T> service)
    {
        if (service)
            m_services[std::type_index(typeid(T))] = std::move(service);
        else
            m_services.erase(std::type_index(typeid(T)));
    }
    // Registers, as the T, a fresh Implementation made from `arguments` in
    // place of any earlier one.
    template<typename T, typename Implementation = T, typename... Arguments>
    Implementation& Emplace(Arguments&&... arguments)
    {
        auto made = std::make_shared<Implementation>(std::forward<Arguments>(arguments)...);
        Implementation& result = *made;
        Set<T>(std::move(made));
        return result;
    }
    // The registered service, or null.
    template<typename T>
    T* Get() const
    {
        auto found = m_services.find(std::type_index(typeid(T)));
        return found == m_services.end() ? nullptr : static_cast<T*>(found->second.get());
    }
    // The registered service, made (default-constructed) on first use.
    template<typename T>
    T& GetOrCreate()
    {
        if (auto* existing = Get<T>())
            return *existing;
        auto made = std::make_shared<T>();
        T& result = *made;
        Set<T>(std::move(made));
        return result;
    }
    void Clear() { m_services.clear(); }

private:
    std::map<std::type_index, std::shared_ptr<void>> m_services;
};

}
