/*
 * Runs an action over spans, vectors and optional arrays. The vector overloads wrap their storage
 * in a span and the optional one unwraps its value, so the loop and the choice of action form live
 * in the span overload alone.
 */
#pragma once

#include "foundation/IEnumerableExtensions.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>

namespace Brenmar {

// Array helpers: ForEach with or without the index, and ReleaseAllObjects
// (see IEnumerableExtensions). A missing array (an empty optional) does nothing.
class ArrayExtensions {
public:
    template<typename T, typename Action>
    static void ForEach(std::span<T> self, Action&& action)
    {
        for (std::size_t i = 0; i < self.size(); ++i) {
            // The indexed form is tried first, so an action callable both ways receives the index.
            if constexpr (std::invocable<Action&, T&, std::int32_t>)
                action(self[i], static_cast<std::int32_t>(i));
            else
                action(self[i]);
        }
    }

    template<typename T, typename A, typename Action>
    static void ForEach(std::vector<T, A>& self, Action&& action)
    {
        // Template deduction does not convert a vector to a span, hence the explicit wrap. The
        // action must not resize the vector: the span keeps the old pointer and size.
        ForEach(std::span<T>(self), action);
    }

    template<typename T, typename A, typename Action>
    static void ForEach(std::vector<T, A> const& self, Action&& action)
    {
        ForEach(std::span<T const>(self), action);
    }

    template<typename T, typename Action>
    static void ForEach(std::optional<T>& self, Action&& action)
    {
        if (self)
            ForEach(*self, action);
    }

    template<typename R>
    static void ReleaseAllObjects(R const& self)
    {
        IEnumerableExtensions::ReleaseAllObjects(self);
    }
};

}
