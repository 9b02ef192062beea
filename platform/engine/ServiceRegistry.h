#pragma once

#include "platform/engine/TypeSlot.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform::engine {

// What belongs to the running game, one per type: the device stand-ins and
// stores and per-game state (made on first use), and the seams a higher room
// registers for a lower one to call (the screens' title entry for App, the
// battle's debug panel for the log facade). The engine owns the registry, so
// a fresh engine starts with none; GameService.h gives the rule.
//
// Each type has a fixed slot (TypeSlot), so a look-up is an index, not a
// search: hot paths ask for services per enemy and per condition each frame.
// A service that is replaced or removed dies after its slot already holds the
// new one (or none), so what it asks for while it dies never finds itself.
class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(ServiceRegistry const&) = delete;
    ServiceRegistry& operator=(ServiceRegistry const&) = delete;
    ~ServiceRegistry() { Clear(); }

    template<typename T>
    void Set(std::shared_ptr<T> service)
    {
        std::size_t const slot = SlotOf<T>();
        if (!service) {
            if (slot < m_entries.size())
                std::exchange(m_entries[slot].service, nullptr).reset();
            return;
        }
        if (slot >= m_entries.size())
            m_entries.resize(slot + 1);
        m_entries[slot].type = &typeid(T);
        std::exchange(m_entries[slot].service, std::move(service)).reset();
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
        std::size_t const slot = SlotOf<T>();
        return slot < m_entries.size() ? static_cast<T*>(m_entries[slot].service.get()) : nullptr;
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
    // Frees every service, the greatest type first (by std::type_index), the
    // order the registry has always torn down in; each leaves its slot before
    // it dies, so a service that asks for another while it dies finds those
    // still alive and none already gone. What a dying service registers is
    // freed in a further round.
    void Clear()
    {
        for (int round = 0; round < 4; ++round) {
            std::vector<std::size_t> live;
            for (std::size_t slot = 0; slot < m_entries.size(); ++slot) {
                if (m_entries[slot].service)
                    live.push_back(slot);
            }
            if (live.empty())
                break;
            std::sort(live.begin(), live.end(), [this](std::size_t a, std::size_t b) {
                return std::type_index(*m_entries[b].type) < std::type_index(*m_entries[a].type);
            });
            for (std::size_t const slot : live)
                std::exchange(m_entries[slot].service, nullptr).reset();
        }
        m_entries.clear();
    }

private:
    struct Entry {
        std::type_info const* type { nullptr };
        std::shared_ptr<void> service;
    };
    template<typename T>
    static std::size_t SlotOf()
    {
        // typeid drops const and volatile, so Get<T const> has always been Get<T>.
        return TypeSlot<ServiceRegistry>::Of<std::remove_cv_t<T>>();
    }

    std::vector<Entry> m_entries;
};

}
