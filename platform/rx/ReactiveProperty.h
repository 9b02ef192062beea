#pragma once

#include "platform/rx/Subject.h"

#include <utility>

namespace platform::rx {

// A value that tells its subscribers when it changes.
// - Subscribe delivers the current value at once, then every change.
// - Setting a value equal to the current one delivers nothing;
//   SetValueAndForceNotify delivers it anyway.
// - The value is stored before the subscribers hear it, so each reads the
//   new value from the property too.
template<typename T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial)
        : m_value(std::move(initial))
    {
    }
    ReactiveProperty(ReactiveProperty const&) = delete;
    ReactiveProperty& operator=(ReactiveProperty const&) = delete;

    T const& Value() const { return m_value; }
    void SetValue(T value)
    {
        if (value == m_value)
            return;
        SetValueAndForceNotify(std::move(value));
    }
    void SetValueAndForceNotify(T value)
    {
        m_value = std::move(value);
        T const delivered = m_value; // a subscriber may set the value again
        m_changes.OnNext(delivered);
    }

    Subscription Subscribe(typename Subject<T>::Observer observer)
    {
        if (!observer)
            return {};
        T const current = m_value;
        auto subscription = m_changes.Subscribe(observer);
        observer(current);
        return subscription;
    }

    void Dispose() { m_changes.Dispose(); }
    bool HasObservers() const { return m_changes.HasObservers(); }

private:
    T m_value {};
    Subject<T> m_changes;
};

}
