#pragma once

#include "foundation/OrderedSequence.h"
#include "platform/engine/GameService.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

namespace Brenmar {

// Sequence helpers over any std range. Results are new vectors: walking a
// shuffle twice means calling Shuffle twice, which draws a new order. Where
// the game's code gets "the type's default" (an empty choice, an index past
// the end), these give a value-initialised T: none for pointers, 0 for numbers.
// A sequence that may be missing is a std::optional of a range (the text
// helpers give those); ForEach does nothing for a missing one.
class IEnumerableExtensions {
public:
    template<typename R>
    using Element = std::ranges::range_value_t<R>;

    // A stable sort by the key, ascending or descending; ties keep input order.
    template<std::ranges::input_range R, typename KeySelector>
    static OrderedSequence<Element<R>> OrderBy(R const& source, KeySelector keySelector, bool isDescending)
    {
        OrderedSequence<Element<R>> ordered(std::vector<Element<R>>(std::ranges::begin(source), std::ranges::end(source)));
        ordered.AddKey(std::move(keySelector), isDescending);
        return ordered;
    }

    // A secondary key on a sequence sorted by OrderBy.
    template<typename T, typename KeySelector>
    static OrderedSequence<T> ThenBy(OrderedSequence<T> const& source, KeySelector keySelector, bool isDescending)
    {
        return source.ThenBy(std::move(keySelector), isDescending);
    }

    // A uniformly random order: every element gets a fresh random UUID key.
    template<std::ranges::input_range R>
    static std::vector<Element<R>> Shuffle(R const& self)
    {
        platform::Random standIn;
        auto& random = platform::engine::GameRandom(standIn);
        std::vector<std::pair<std::string, Element<R>>> keyed;
        for (auto const& element : self)
            keyed.emplace_back(random.Uuid4(), element);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
        std::vector<Element<R>> out;
        out.reserve(keyed.size());
        for (auto& entry : keyed)
            out.push_back(std::move(entry.second));
        return out;
    }

    template<std::ranges::input_range R>
    static Element<R> RandomChoice(R const& self)
    {
        auto shuffled = Shuffle(self);
        return shuffled.empty() ? Element<R> {} : std::move(shuffled.front());
    }

    // Up to `take` elements in random order, no position twice.
    template<std::ranges::input_range R>
    static std::vector<Element<R>> RandomChoices(R const& self, std::int32_t take)
    {
        return TakeByLimit(Shuffle(self), take);
    }

    // The first `take` elements, `take` clamped to 0 .. the count.
    template<std::ranges::input_range R>
    static std::vector<Element<R>> TakeByLimit(R const& self, std::int32_t take)
    {
        std::vector<Element<R>> out;
        if (take <= 0)
            return out;
        for (auto const& element : self) {
            if (out.size() >= static_cast<std::size_t>(take))
                break;
            out.push_back(element);
        }
        return out;
    }

    // `self` integers from `start`; no sequence at all (not an empty one) when self <= 0.
    static std::optional<std::vector<std::int32_t>> EnumerableRange(std::int32_t self, std::int32_t start)
    {
        if (self <= 0)
            return std::nullopt;
        std::vector<std::int32_t> out(static_cast<std::size_t>(self));
        for (std::int32_t i = 0; i < self; ++i)
            out[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(static_cast<std::int64_t>(start) + i);
        return out;
    }

    template<std::ranges::input_range R, typename Action>
    static void ForEach(R&& self, Action&& action)
    {
        for (auto&& element : self)
            action(element);
    }

    template<typename R, typename Action>
    static void ForEach(std::optional<R>& self, Action&& action)
    {
        if (self)
            ForEach(*self, action);
    }

    template<typename R, typename Action>
    static void ForEach(std::optional<R> const& self, Action&& action)
    {
        if (self)
            ForEach(*self, action);
    }

    template<std::ranges::input_range R>
    static std::vector<std::pair<std::int32_t, Element<R>>> GetIndexValuePairs(R const& self)
    {
        std::vector<std::pair<std::int32_t, Element<R>>> out;
        std::int32_t index = 0;
        for (auto const& element : self)
            out.emplace_back(index++, element);
        return out;
    }

    // The element `index` places from the end (0 the last); default when out of range.
    template<std::ranges::sized_range R>
    static Element<R> LastByIndex(R const& self, std::int32_t index)
    {
        auto const count = static_cast<std::int64_t>(std::ranges::size(self));
        if (index < 0 || index >= count)
            return Element<R> {};
        return *std::ranges::next(std::ranges::begin(self), count - 1 - index);
    }

    // Destroys at once the scene object of every element that is present;
    // missing ones are skipped. The element types (component and scene object
    // handles) provide ReleaseObjectNow(handle), found by argument-dependent
    // lookup: the scene-object helpers' Release with no delay.
    template<std::ranges::input_range R>
    static void ReleaseAllObjects(R const& self)
    {
        for (auto const& element : self)
            if (element)
                ReleaseObjectNow(element);
    }

    template<typename R>
    static void ReleaseAllObjects(std::optional<R> const& self)
    {
        if (self)
            ReleaseAllObjects(*self);
    }
};

}
