#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform::engine {

// A one-shot completion: a callback fulfils it, once, with a value (or none
// for Completion<void>), and a routine co_awaits it:
//
//     Completion<Ref<MenuBase>> loaded;
//     MenuBase::Load(name, [done = loaded.Fulfiller()](MenuBase* menu) { done(menu); });
//     Ref<MenuBase> menu = co_await loaded;
//
// The await goes on at once when the completion is already fulfilled, and
// otherwise in the first frame after it is (the runner tests it once per
// frame, like any condition). Only the first fulfilment counts. A fulfiller
// keeps a share of the state, so it may be called after the routine was
// cancelled or the completion went away; then it changes nothing.
//
// Watch(object) also ends the await when that object is destroyed first; the
// await then gives a default value (an empty Ref, a null pointer).
//
// Keep the completion a named variable of the routine and co_await it as a
// statement (or an initialiser) of its own. The awaiter made for the
// co_await holds only a plain pointer to the shared state, so g++ 12's second
// destruction of co_await temporaries when a waiting routine is cancelled
// (see WaitUntil in Routine.h) frees nothing twice.
template<typename T = void>
class Completion {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

    struct State {
        bool done { false };
        std::optional<Stored> value;
        // Set by Watch: true once the watched object is gone.
        std::function<bool()> watchedGone;

        bool IsOver() const { return done || (watchedGone && watchedGone()); }
    };

public:
    Completion()
        : m_state(std::make_shared<State>())
    {
    }

    bool IsDone() const { return m_state->done; }

    // Fulfils it now; later fulfilments are ignored.
    void Fulfil()
        requires std::is_void_v<T>
    {
        Settle(*m_state);
    }
    template<typename U = T>
        requires(!std::is_void_v<T>)
    void Fulfil(U&& value)
    {
        Settle(*m_state, std::forward<U>(value));
    }

    // A callback that fulfils it (with its argument, for a value).
    auto Fulfiller() const
    {
        if constexpr (std::is_void_v<T>) {
            return [state = m_state] { Settle(*state); };
        } else {
            return [state = m_state](T value) { Settle(*state, std::move(value)); };
        }
    }

    // Ends the await also when `watched` is destroyed before the fulfilment.
    template<typename U>
    void Watch(Ref<U> watched)
    {
        m_state->watchedGone = [watched] { return !watched; };
    }

    class Awaiter : public RoutineWaitAwaiter {
    public:
        explicit Awaiter(State* state)
            : RoutineWaitAwaiter(detail::ConditionWait([state] { return state->IsOver(); }))
            , m_state(state)
        {
        }
        T await_resume() const
        {
            if constexpr (!std::is_void_v<T>) {
                if (m_state->value)
                    return *m_state->value;
                return T {};
            }
        }

    private:
        State* m_state;
    };
    Awaiter operator co_await() const& { return Awaiter(m_state.get()); }
    // Awaiting a temporary would leave the awaiter pointing at freed state.
    Awaiter operator co_await() const&& = delete;

private:
    static void Settle(State& state)
    {
        state.done = true;
    }
    template<typename U>
    static void Settle(State& state, U&& value)
    {
        if (state.done)
            return;
        state.value.emplace(std::forward<U>(value));
        state.done = true;
    }

    std::shared_ptr<State> m_state;
};

}
