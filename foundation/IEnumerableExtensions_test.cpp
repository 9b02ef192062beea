/*
 * Exercises the sequence helpers on vectors, a list and optionals, together with their
 * ArrayExtensions counterparts. Orderings are compared as short strings of card names, so a wrong
 * tie shows at once. The random tests seed the engine's generator first, and the release test uses
 * a small handle type that records what was released.
 */
#include "foundation/ArrayExtensions.h"
#include "foundation/DateTime.h"
#include "foundation/IEnumerableExtensions.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>

namespace {

using Brenmar::ArrayExtensions;
using Brenmar::IEnumerableExtensions;
using E = IEnumerableExtensions;

// The name tells apart cards whose keys are equal, which is what makes stability visible.
struct Card {
    int key;
    int second;
    char name;
};

std::string Names(auto const& cards)
{
    std::string out;
    for (auto const& card : cards)
        out.push_back(card.name);
    return out;
}

TEST(IEnumerableExtensions, OrderByIsStableInBothDirections)
{
    std::vector<Card> const cards { { 2, 0, 'a' }, { 1, 0, 'b' }, { 2, 0, 'c' }, { 3, 0, 'd' } };
    // The tied cards a and c keep their input order in the descending sort too; reversing the
    // ascending result would give "dcab" instead.
    EXPECT_EQ(Names(E::OrderBy(cards, [](Card const& c) { return c.key; }, true)), "dacb");
    EXPECT_EQ(Names(E::OrderBy(cards, [](Card const& c) { return c.key; }, false)), "bacd");
}

TEST(IEnumerableExtensions, ThenByOnlyOrdersTiesOfTheEarlierKeys)
{
    std::vector<Card> const cards { { 1, 5, 'a' }, { 2, 1, 'b' }, { 1, 7, 'c' }, { 2, 9, 'd' }, { 1, 5, 'e' } };
    auto byKey = E::OrderBy(cards, [](Card const& c) { return c.key; }, false);
    // Key 1 holds a, c, e with seconds 5, 7, 5, so descending gives c, a, e; key 2 gives d, b.
    EXPECT_EQ(Names(E::ThenBy(byKey, [](Card const& c) { return c.second; }, true)), "caedb");
    // The third key only settles a and e, which tie on both 1 and 5; by descending name e comes
    // first.
    EXPECT_EQ(Names(byKey.ThenBy([](Card const& c) { return c.second; }, false).ThenBy([](Card const& c) { return c.name; }, true)), "eacbd");
    EXPECT_EQ(Names(byKey), "acebd") << "ThenBy leaves the first ordering as it was";
}

TEST(IEnumerableExtensions, EmptyOptionalDatesSortFirst)
{
    using Date = std::optional<Brenmar::DateTime>;
    std::vector<Date> const dates { Brenmar::DateTime::FromParts(2026, 1, 2), std::nullopt, Brenmar::DateTime::FromParts(2025, 1, 1) };
    // An empty std::optional compares less than one that holds a value, so it leads in ascending
    // order.
    auto sorted = E::OrderBy(dates, [](Date const& d) { return d; }, false);
    EXPECT_FALSE(sorted[0].has_value());
    EXPECT_EQ(sorted[1]->Year(), 2025);
}

TEST(IEnumerableExtensions, RandomPicks)
{
    platform::engine::Engine engine;
    // Seeded before any draw, so that the order counts below do not change from run to run.
    engine.GetRandom().Seed(3);

    EXPECT_EQ(E::RandomChoice(std::vector<std::shared_ptr<int>> {}), nullptr) << "an empty list gives none";
    EXPECT_EQ(E::RandomChoice(std::vector<int> { 4 }), 4);

    std::vector<int> const three { 1, 2, 3 };
    // Asking for 5 of 3 stops at the end. The order is random, so the result is sorted before it
    // is compared; equality then shows that no element was lost or drawn twice.
    auto all = E::RandomChoices(three, 5);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, three);
    EXPECT_TRUE(E::RandomChoices(three, -1).empty());
    EXPECT_EQ(E::RandomChoices(three, 2).size(), 2u);

    // Three elements have 6 orders, so 600 shuffles average 100 for each. The standard deviation
    // is about 9, so a margin of 45 passes an even shuffle and still catches a clearly biased one.
    std::map<std::vector<int>, int> orders;
    for (int i = 0; i < 600; ++i)
        ++orders[E::Shuffle(three)];
    EXPECT_EQ(orders.size(), 6u) << "every order appears";
    for (auto const& [order, count] : orders)
        EXPECT_NEAR(count, 100, 45);
}

TEST(IEnumerableExtensions, TakesRangesAndIndexes)
{
    // A list has no random access, which shows that TakeByLimit only needs to walk its source.
    std::list<int> const numbers { 5, 6, 7 };
    EXPECT_EQ(E::TakeByLimit(numbers, 2), (std::vector<int> { 5, 6 }));
    EXPECT_EQ(E::TakeByLimit(numbers, 9), (std::vector<int> { 5, 6, 7 }));
    EXPECT_TRUE(E::TakeByLimit(numbers, -3).empty());

    // The count comes first and the start second: 3 integers from 1.
    EXPECT_EQ(E::EnumerableRange(3, 1), (std::vector<std::int32_t> { 1, 2, 3 }));
    EXPECT_FALSE(E::EnumerableRange(0, 1).has_value()) << "no sequence, not an empty one";
    EXPECT_FALSE(E::EnumerableRange(-2, 1).has_value());

    std::vector<int> const v { 5, 6, 7 };
    EXPECT_EQ(E::LastByIndex(v, 0), 7);
    // Index 2 of 3 elements is position 3 - 1 - 2 = 0, the first.
    EXPECT_EQ(E::LastByIndex(v, 2), 5);
    // This 0 is the value-initialised int for an index out of range, not an element of v.
    EXPECT_EQ(E::LastByIndex(v, 3), 0);
    EXPECT_EQ(E::LastByIndex(v, -1), 0);

    auto pairs = E::GetIndexValuePairs(v);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[2], (std::pair<std::int32_t, int> { 2, 7 }));
}

TEST(IEnumerableExtensions, ForEachSkipsMissingSequences)
{
    std::optional<std::vector<int>> missing;
    int calls = 0;
    E::ForEach(missing, [&](int) { ++calls; });
    ArrayExtensions::ForEach(missing, [&](int) { ++calls; });
    EXPECT_EQ(calls, 0);

    std::vector<int> values { 1, 2, 3 };
    std::vector<std::pair<int, std::int32_t>> seen;
    // The ArrayExtensions version also passes the index, after the value.
    ArrayExtensions::ForEach(values, [&](int value, std::int32_t index) { seen.emplace_back(value, index); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::int32_t>> { { 1, 0 }, { 2, 1 }, { 3, 2 } }));
    int sum = 0;
    E::ForEach(values, [&](int value) { sum += value; });
    EXPECT_EQ(sum, 6);
}

// A stand-in handle: the engine's handles provide ReleaseObjectNow the same way.
struct FakeHandle {
    // Points at the test's own list, so a release through a const handle or a copy is recorded in
    // the same place.
    std::vector<int>* released;
    int id;
    // ReleaseAllObjects tests each element as a bool; id 0 plays the missing handle.
    explicit operator bool() const { return id != 0; }
};
// Must stay in the namespace of FakeHandle: argument-dependent lookup finds it there, although the
// template that calls it was defined earlier.
void ReleaseObjectNow(FakeHandle const& handle) { handle.released->push_back(handle.id); }

TEST(IEnumerableExtensions, ReleaseAllObjectsSkipsMissingElements)
{
    std::vector<int> released;
    std::vector<FakeHandle> const handles { { &released, 1 }, { &released, 0 }, { &released, 3 } };
    E::ReleaseAllObjects(handles);
    EXPECT_EQ(released, (std::vector<int> { 1, 3 }));
    ArrayExtensions::ReleaseAllObjects(std::optional<std::vector<FakeHandle>> {});
    EXPECT_EQ(released.size(), 2u);
}

}
