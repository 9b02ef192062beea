#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace platform::engine {

// Services that a higher room registers for a lower one to call (the
// screens' title entry for App, the battle's debug panel for the log facade),
// one per interface type. The engine owns the registry, so a fresh engine
// starts with none.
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
