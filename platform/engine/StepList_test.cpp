#include "platform/engine/StepList.h"

#include "platform/engine/Component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

using namespace platform::engine;

namespace {

struct Listed : Component { };

constexpr int Count = 1000;

struct StepListTest : ::testing::Test {
    StepListTest()
        : components(Count)
    {
        for (int i = 0; i < Count; ++i)
            list.Insert(components[static_cast<std::size_t>(i)], Sequence(i));
    }
    static std::uint64_t Sequence(int index) { return static_cast<std::uint64_t>(index) + 1; }
    Component* At(int index) { return &components[static_cast<std::size_t>(index)]; }
    std::vector<Component*> Walked()
    {
        std::vector<Component*> walked;
        list.Walk(std::numeric_limits<std::uint64_t>::max(), [&](Component& component) { walked.push_back(&component); });
        return walked;
    }
    // Every component from `first` up to `last` (both included), but those in `without`.
    std::vector<Component*> Range(int first, int last, std::vector<int> const& without = {})
    {
        std::vector<Component*> range;
        for (int i = first; i <= last; ++i) {
            if (std::find(without.begin(), without.end(), i) == without.end())
                range.push_back(At(i));
        }
        return range;
    }

    std::vector<Listed> components;
    StepList list;
};

// Components that come back far from the end after their holes were dropped
// (a list's rows shown and hidden in turn) wait in the tail; hiding others
// meanwhile must not put the whole list in order each time, and the next walk
// still sees everything in creation order.
TEST_F(StepListTest, ShowsAndHidesInTurnFarFromTheEndNeverReorderUntilTheWalk)
{
    for (int i = 0; i < 200; ++i)
        list.Remove(Sequence(i));
    list.Compact();
    ASSERT_EQ(list.Size(), 800u);

    std::vector<int> hidden;
    for (int i = 0; i < 100; ++i) {
        list.Insert(*At(i), Sequence(i));
        list.Remove(Sequence(500 + i));
        hidden.push_back(500 + i);
    }
    // One that came back and left again before the walk: a tail entry removed.
    list.Insert(*At(150), Sequence(150));
    list.Remove(Sequence(150));
    EXPECT_EQ(list.Reorders(), 0u) << "a hide after a show put the whole list in order";

    std::vector<Component*> expected = Range(0, 99);
    for (Component* component : Range(200, Count - 1, hidden))
        expected.push_back(component);
    EXPECT_EQ(Walked(), expected);
    EXPECT_EQ(list.Reorders(), 1u) << "the tail is merged once, before the walk";
    EXPECT_EQ(Walked(), expected);
    EXPECT_EQ(list.Reorders(), 1u);
}

// A whole tree coming back (a tail longer than a shift is worth) is merged
// once when something in it leaves, not searched for every removal.
TEST_F(StepListTest, ALongTailIsMergedOnceWhenOneOfItLeaves)
{
    for (int i = 0; i < 600; ++i)
        list.Remove(Sequence(i));
    list.Compact();
    for (int i = 0; i < 600; ++i)
        list.Insert(*At(i), Sequence(i));
    for (int i = 0; i < 300; i += 2)
        list.Remove(Sequence(i));
    EXPECT_EQ(list.Reorders(), 1u);

    std::vector<int> left;
    for (int i = 0; i < 300; i += 2)
        left.push_back(i);
    EXPECT_EQ(Walked(), Range(0, Count - 1, left));
    EXPECT_EQ(list.Size(), static_cast<std::size_t>(Count) - left.size());
}

}
