#pragma once

#include "platform/engine/BlockPool.h"
#include "platform/engine/Time.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform::engine {

// What a suspended routine waits for. The routine runner tests it once per
// frame, after the frame steps; a routine that suspends is never resumed in
// the frame in which it suspended.
struct RoutineWait {
    enum class Kind : std::uint8_t {
        None,
        Frame,           // resume once the frame count reaches `untilFrame`
        ScaledSeconds,   // resume once scaled time reaches `deadline` (stops at time scale 0)
        UnscaledSeconds, // resume once unscaled time reaches `deadline`
        Condition,       // resume once `condition` returns true
        // Resume once the frame count reaches `untilFrame`, or sooner: on
        // the first frame whose scaled or unscaled step is not `steadyStep`
        // or `deadline`. So every frame slept through had those.
        SteadyFrames,
    };
    Kind kind { Kind::None };
    float steadyStep { 0.0f };
    // Filled in when the routine suspends.
    std::int64_t suspendFrame { 0 };
    std::int64_t untilFrame { 0 };
    // For a steady wait, the unscaled step it began on (a float, kept exactly).
    double deadline { 0.0 };
    std::function<bool()> condition;

    bool IsSatisfied(Time const& time) const;
};

// Shared by the frames of one started routine and the routines it awaits:
// which frame to resume next and what it waits for. `leaf` is emptied when
// the started routine itself finishes.
struct RoutineState {
    std::coroutine_handle<> leaf;
    Time const* time { nullptr };
    RoutineWait wait;

    // A frame or time wait (the common ones, which own nothing).
    void SuspendFor(std::coroutine_handle<> waiting, RoutineWait::Kind kind, int frames, float seconds) noexcept
    {
        leaf = waiting;
        wait.kind = kind;
        if (!time)
            return;
        wait.suspendFrame = time->FrameCount();
        wait.untilFrame = wait.suspendFrame + frames;
        if (kind == RoutineWait::Kind::SteadyFrames) {
            wait.steadyStep = time->DeltaTime();
            wait.deadline = static_cast<double>(time->UnscaledDeltaTime());
        } else if (kind == RoutineWait::Kind::ScaledSeconds)
            wait.deadline = time->ScaledTime() + static_cast<double>(seconds);
        else if (kind == RoutineWait::Kind::UnscaledSeconds)
            wait.deadline = time->UnscaledTime() + static_cast<double>(seconds);
    }
};

// The part of a routine's promise that does not depend on its value type.
class RoutinePromiseBase {
public:
    RoutineState* state { nullptr };
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    // Routines are created unstarted; starting (Component::StartRoutine) or
    // awaiting them runs them up to their first wait.
    std::suspend_always initial_suspend() noexcept { return {}; }

    // Frames come from the block pool (see BlockPool.h).
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockPool::Free(frame, size); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template<typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> finished) noexcept
        {
            // A nested routine hands control straight back to the routine that
            // awaited it, in the same frame.
            auto& promise = finished.promise();
            if (auto parent = promise.continuation)
                return parent;
            // The started routine itself is over: the runner reads that from its state.
            if (promise.state)
                promise.state->leaf = {};
            return std::noop_coroutine();
        }
        void await_resume() noexcept { }
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }
};

template<typename T>
class RoutineValue {
public:
    void return_value(T value) { m_value = std::move(value); }
    T TakeValue() { return std::move(*m_value); }

private:
    std::optional<T> m_value;
};

template<>
class RoutineValue<void> {
public:
    void return_void() { }
    void TakeValue() { }
};

// A routine: a C++20 coroutine that a component owns and the engine steps
// once per frame. Write it as a function returning Routine (or
// BasicRoutine<T> to co_return a value) and keep each co_await a statement of
// its own:
//
//     Routine Blink(Lamp* lamp, int times) {
//         for (int i = 0; i < times; ++i) {
//             lamp->Toggle();
//             co_await WaitSeconds(0.5f);
//         }
//     }
//     lamp.StartRoutine(Blink(&lamp, 3));
//
// Never make a capturing lambda a coroutine (its captures die with the
// lambda); pass what the routine needs as parameters.
//
// A Routine object is unstarted until it is either started on an owner
// (Component::StartRoutine, which runs it synchronously up to its first
// wait) or awaited by another routine (`co_await Child();`, which runs the
// child at once; a child that finishes without waiting lets the parent go on
// in the same frame, and the child's co_return value is the value of the
// co_await). Destroying a Routine that has not finished cancels it.
template<typename T = void>
class [[nodiscard]] BasicRoutine {
public:
    struct promise_type : RoutinePromiseBase, RoutineValue<T> {
        BasicRoutine get_return_object() { return BasicRoutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    BasicRoutine() = default;
    BasicRoutine(BasicRoutine&& other) noexcept
        : m_handle(std::exchange(other.m_handle, {}))
    {
    }
    BasicRoutine& operator=(BasicRoutine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~BasicRoutine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }

    // Awaiting a routine from another routine.
    bool await_ready() const noexcept { return IsDone(); }
    template<typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept
    {
        auto& promise = m_handle.promise();
        promise.state = parent.promise().state;
        promise.continuation = parent;
        return m_handle;
    }
    T await_resume()
    {
        if (!m_handle)
            return T();
        if (auto error = m_handle.promise().error)
            std::rethrow_exception(error);
        return m_handle.promise().TakeValue();
    }

    // For the routine runner: the type-erased frame and its promise.
    std::coroutine_handle<> Frame() const { return m_handle; }
    RoutinePromiseBase* Promise() const { return m_handle ? &m_handle.promise() : nullptr; }

private:
    explicit BasicRoutine(Handle handle)
        : m_handle(handle)
    {
    }
    void Reset()
    {
        if (m_handle)
            std::exchange(m_handle, {}).destroy();
    }

    Handle m_handle;
};

using Routine = BasicRoutine<void>;

// Names one started routine; 0 names none. Stop it with
// Component::StopRoutine; a handle of a finished routine stops nothing.
struct RoutineHandle {
    std::uint64_t id { 0 };
    explicit operator bool() const { return id != 0; }
    bool operator==(RoutineHandle const&) const = default;
};

// The wait awaitables. Each records its wait in the routine's state and
// suspends; the runner resumes the routine when the wait is over.

// A frame or time wait: owns nothing, so it is safe to await as a temporary.
class RoutineTimedWait {
public:
    constexpr RoutineTimedWait(RoutineWait::Kind kind, int frames, float seconds) noexcept
        : m_kind(kind)
        , m_frames(frames)
        , m_seconds(seconds)
    {
    }
    bool await_ready() const noexcept { return m_kind == RoutineWait::Kind::Frame && m_frames <= 0; }
    template<typename P>
    void await_suspend(std::coroutine_handle<P> waiting) noexcept
    {
        waiting.promise().state->SuspendFor(waiting, m_kind, m_frames, m_seconds);
    }
    void await_resume() const noexcept { }

private:
    RoutineWait::Kind m_kind;
    int m_frames;
    float m_seconds;
};

// A condition wait.
class RoutineWaitAwaiter {
public:
    explicit RoutineWaitAwaiter(std::function<bool()> condition)
        : m_condition(std::move(condition))
    {
    }
    bool await_ready() const { return ConditionHolds(); }
    template<typename P>
    void await_suspend(std::coroutine_handle<P> waiting)
    {
        Suspend(waiting, *waiting.promise().state);
    }
    void await_resume() const noexcept { }

private:
    bool ConditionHolds() const;
    void Suspend(std::coroutine_handle<> waiting, RoutineState& state);
    std::function<bool()> m_condition;
};

// Resume after `frames` frames (0 or less: go on at once).
constexpr RoutineTimedWait WaitFrames(int frames) { return RoutineTimedWait(RoutineWait::Kind::Frame, frames, 0.0f); }
// Resume on the next frame.
constexpr RoutineTimedWait NextFrame() { return WaitFrames(1); }
// Resume after `frames` frames, or on the first frame before then whose
// scaled or unscaled step differs from the current frame's. A routine that
// sums the frames' steps can sleep through the frames it knows would only
// add the same step, and add them when it is back: FrameCount() tells how
// many it slept through, each with the steps it saw when it went to sleep.
constexpr RoutineTimedWait WaitSteadyFrames(int frames)
{
    if (frames <= 1)
        return WaitFrames(frames);
    return RoutineTimedWait(RoutineWait::Kind::SteadyFrames, frames, 0.0f);
}
// Resume once `seconds` of scaled time have passed (never while the time scale is 0).
constexpr RoutineTimedWait WaitSeconds(float seconds) { return RoutineTimedWait(RoutineWait::Kind::ScaledSeconds, 0, seconds); }
// Resume once `seconds` of unscaled time have passed.
constexpr RoutineTimedWait WaitSecondsRealtime(float seconds) { return RoutineTimedWait(RoutineWait::Kind::UnscaledSeconds, 0, seconds); }
namespace detail {
RoutineWaitAwaiter ConditionWait(std::function<bool()> condition);
RoutineWaitAwaiter InvertedConditionWait(std::function<bool()> condition);
}

// A condition wait that can only be awaited as a named variable: awaiting
// the temporary does not compile (see WaitUntil below for why).
class NamedRoutineWait {
public:
    explicit NamedRoutineWait(RoutineWaitAwaiter awaiter)
        : m_awaiter(std::move(awaiter))
    {
    }
    RoutineWaitAwaiter& operator co_await() & { return m_awaiter; }
    RoutineWaitAwaiter& operator co_await() && = delete;

private:
    RoutineWaitAwaiter m_awaiter;
};

// The forms for a condition that owns resources, for a named awaiter only:
// `auto done = WaitUntilCondition([handle] { ... }); co_await done;`.
NamedRoutineWait WaitUntilCondition(std::function<bool()> condition);
NamedRoutineWait WaitWhileCondition(std::function<bool()> condition);

// Go on at once when `condition` already holds, otherwise test it once per frame.
//
// g++ 12 destroys the temporaries of a `co_await` expression a second time
// when the routine is cancelled while it waits there. A lambda that captures
// only pointers and numbers survives that; one that captures a shared_ptr,
// a string or a function does not (its capture is freed twice). So a
// condition given as a temporary must be trivially destructible; name any
// other one first with WaitUntilCondition (above).
template<typename Condition>
RoutineWaitAwaiter WaitUntil(Condition&& condition)
{
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
        "WaitUntil: this condition owns resources; make the awaiter a named variable before co_await (see Routine.h)");
    return detail::ConditionWait(std::function<bool()>(std::forward<Condition>(condition)));
}
template<typename Condition>
RoutineWaitAwaiter WaitWhile(Condition&& condition)
{
    static_assert(std::is_lvalue_reference_v<Condition> || std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
        "WaitWhile: this condition owns resources; make the awaiter a named variable before co_await (see Routine.h)");
    return detail::InvertedConditionWait(std::function<bool()>(std::forward<Condition>(condition)));
}

}
