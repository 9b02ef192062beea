#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

// When a design-time listener of an event runs.
enum class ListenerState {
    Off,
    EditorAndRuntime,
    RuntimeOnly,
};

// A UI event (a click, a value change) with two kinds of listeners:
// - design-time listeners, bound where the screen is built (standing in for
//   the editor's bindings), each with a call state that can be switched off
//   and on again;
// - run-time listeners added by code, removed by the id AddListener gave.
// Invoke runs the design-time listeners that are not off, then the run-time
// ones, each in the order added, over a copy of the lists, so a listener may
// add or remove listeners (the change counts from the next Invoke).
template<typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener)
    {
        ListenerId const id = m_nextId++;
        m_runtime.push_back({ id, std::move(listener) });
        return id;
    }
    void RemoveListener(ListenerId id)
    {
        std::erase_if(m_runtime, [id](Entry const& entry) { return entry.id == id; });
    }
    // Removes the run-time listeners; design-time ones stay.
    void RemoveAllListeners() { m_runtime.clear(); }
    std::size_t ListenerCount() const { return m_runtime.size(); }

    void AddPersistentListener(Listener listener, ListenerState state = ListenerState::RuntimeOnly)
    {
        m_persistent.push_back({ std::move(listener), state });
    }
    int GetPersistentEventCount() const { return static_cast<int>(m_persistent.size()); }
    ListenerState GetPersistentListenerState(int index) const
    {
        return InRange(index) ? m_persistent[static_cast<std::size_t>(index)].state : ListenerState::Off;
    }
    void SetPersistentListenerState(int index, ListenerState state)
    {
        if (InRange(index))
            m_persistent[static_cast<std::size_t>(index)].state = state;
    }

    void Invoke(Args... args) const
    {
        std::vector<Listener> calls;
        calls.reserve(m_persistent.size() + m_runtime.size());
        for (auto const& persistent : m_persistent) {
            if (persistent.state != ListenerState::Off && persistent.listener)
                calls.push_back(persistent.listener);
        }
        for (auto const& entry : m_runtime) {
            if (entry.listener)
                calls.push_back(entry.listener);
        }
        for (auto& call : calls)
            call(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    struct Persistent {
        Listener listener;
        ListenerState state;
    };
    bool InRange(int index) const { return index >= 0 && static_cast<std::size_t>(index) < m_persistent.size(); }

    std::vector<Persistent> m_persistent;
    std::vector<Entry> m_runtime;
    ListenerId m_nextId { 1 };
};

}
