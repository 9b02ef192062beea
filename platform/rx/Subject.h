#pragma once

#include "platform/rx/Subscription.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::rx {

// A stream of values pushed with OnNext to every subscriber, in subscription
// order. Subscribing delivers nothing by itself (a Subject has no current
// value). Each delivery walks a snapshot: a subscriber added during it first
// hears the next value; one disposed during it hears nothing more.
// Dispose (of the subject) drops every subscriber.
template<typename T>
class Subject {
public:
    using Observer = std::function<void(T const&)>;

    Subject() = default;
    Subject(Subject const&) = delete;
    Subject& operator=(Subject const&) = delete;
    ~Subject() { Dispose(); }

    Subscription Subscribe(Observer observer)
    {
        if (!observer)
            return {};
        auto entry = std::make_shared<Entry>(Entry { std::move(observer), true });
        m_entries.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return Subscription([weak] {
            if (auto alive = weak.lock())
                alive->live = false;
        });
    }

    void OnNext(T const& value)
    {
        auto const snapshot = m_entries;
        for (auto const& entry : snapshot) {
            if (entry->live)
                entry->observer(value);
        }
        std::erase_if(m_entries, [](auto const& entry) { return !entry->live; });
    }

    void Dispose()
    {
        for (auto const& entry : m_entries)
            entry->live = false;
        m_entries.clear();
    }

    bool HasObservers() const
    {
        for (auto const& entry : m_entries)
            if (entry->live)
                return true;
        return false;
    }

private:
    struct Entry {
        Observer observer;
        bool live;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
};

}
