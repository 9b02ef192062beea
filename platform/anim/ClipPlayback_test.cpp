/*
 * Runs the playback clock over small clips and checks which events each step hands out, how a new
 * start replaces the clip being read, and which time first reaches a normalised time. MakeClip
 * builds the clips, Cases pairs them with steps and the names expected from each step, and the
 * first test replays every case on a fresh clock. The other two tests drive the clock directly,
 * since they compare its length, looping and time arithmetic.
 */
#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace platform::anim {
namespace {

struct PlaybackCase {
    char const* what;
    AnimationClip clip;
    // In seconds, not normalised: 0.25 in a clip of length 0.5 is its middle.
    float startAt;
    std::vector<float> steps;
    // The events each step passes, by function name, in the order handed out.
    std::vector<std::vector<std::string>> passed;
};

// Keeps the events in the order given, unsorted, so a case can hand the clock a clip whose times
// run backwards.
AnimationClip MakeClip(float length, bool loop, std::vector<std::pair<float, char const*>> const& events)
{
    AnimationClip clip { "clip", length, loop, {} };
    for (auto const& [time, name] : events)
        clip.events.push_back({ time, name, {}, 0.0f });
    return clip;
}

std::vector<PlaybackCase> Cases()
{
    auto const marks = std::vector<std::pair<float, char const*>> { { 0.0f, "a" }, { 0.25f, "b" }, { 0.25f, "c" }, { 0.5f, "d" } };
    std::vector<std::pair<float, char const*>> many;
    // Events fall at 0.0625 to 0.5625. Steps of 0.25 end on the 4th and the 8th, so only the
    // events next to a step's edge get their own names.
    for (int k = 1; k <= 9; ++k)
        many.push_back({ static_cast<float>(k) * 0.0625f, k == 1 ? "e1" : k == 4 ? "e4" : k == 5 ? "e5" : k == 8 ? "e8" : k == 9 ? "e9" : "e" });
    // A step passes the events after its start up to and including its end, and the first step
    // also those at the start. In the looping case the fourth step runs from 0.75 to 1.25: it
    // meets "d" and the next loop's "a" at 1.0, then "b" and "c" at 1.25.
    return {
        { "a one-shot clip: its start, a step ending on two events, its end, then nothing", MakeClip(0.5f, false, marks), 0.0f, { 0.25f, 0.25f, 0.25f },
            { { "a", "b", "c" }, { "d" }, {} } },
        { "a looping clip passes each moment once a loop, the next loop's start with it", MakeClip(0.5f, true, marks), 0.0f,
            { 0.25f, 0.25f, 0.25f, 0.5f }, { { "a", "b", "c" }, { "d", "a" }, { "b", "c" }, { "d", "a", "b", "c" } } },
        { "started later, the moment it starts at is passed with the first step", MakeClip(0.5f, false, marks), 0.25f, { 0.125f, 0.125f },
            { { "b", "c" }, { "d" } } },
        { "more events than the clock keeps beside it", MakeClip(1.0f, false, many), 0.0f, { 0.25f, 0.25f, 0.5f },
            { { "e1", "e", "e", "e4" }, { "e5", "e", "e", "e8" }, { "e9" } } },
        { "events out of time order are met in the clip's order", MakeClip(0.5f, false, { { 0.375f, "late" }, { 0.125f, "early" } }), 0.0f,
            { 0.25f, 0.25f }, { { "early" }, { "late" } } },
        { "a clip of length 0 passes its events with the first step only", MakeClip(0.0f, false, { { 0.0f, "a" } }), 0.0f, { 0.25f, 0.25f },
            { { "a" }, {} } },
        { "a looping clip with no event left in its loop passes the next loop's as it gets there", MakeClip(1.0f, true, { { 0.125f, "x" } }), 0.0f,
            { 0.5f, 0.5f, 0.25f, 0.5f, 0.5f }, { { "x" }, {}, { "x" }, {}, { "x" } } },
        { "a one-shot clip waits for its next event across short steps, and passes none after its end", MakeClip(1.0f, false, { { 0.5f, "m" }, { 1.0f, "z" } }), 0.0f,
            { 0.125f, 0.25f, 0.125f, 0.375f, 0.125f, 0.5f }, { {}, {}, { "m" }, {}, { "z" }, {} } },
        { "a step by nothing or by a negative time passes nothing past the start", MakeClip(0.5f, false, marks), 0.0f, { 0.0f, -1.0f, 0.25f },
            { { "a" }, {}, { "b", "c" } } },
    };
}

TEST(ClipPlaybackTest, EachStepHandsOutTheEventsItPassesInOrder)
{
    for (auto const& test : Cases()) {
        ClipPlayback clock;
        clock.Start(&test.clip, test.startAt);
        // Stops before `passed[step]` below could read past a shorter list.
        ASSERT_EQ(test.steps.size(), test.passed.size()) << test.what;
        for (std::size_t step = 0; step < test.steps.size(); ++step) {
            std::vector<AnimationEvent const*> passed;
            clock.Advance(test.steps[step], passed);
            std::vector<std::string> names;
            for (auto const* event : passed) {
                // The clock must hand out pointers into the clip's own event list, not to copies.
                EXPECT_TRUE(event >= test.clip.events.data() && event < test.clip.events.data() + test.clip.events.size()) << test.what;
                names.push_back(event->functionName);
            }
            EXPECT_EQ(names, test.passed[step]) << test.what << ", step " << step;
        }
    }
}

TEST(ClipPlaybackTest, AClipStartedAgainIsReadAgain)
{
    auto first = MakeClip(0.5f, false, { { 0.25f, "first" } });
    auto second = MakeClip(2.0f, true, {});
    ClipPlayback clock;
    clock.Start(&first);
    EXPECT_EQ(clock.Length(), 0.5f);
    EXPECT_FALSE(clock.Loops());
    clock.Start(&second, 0.5f);
    EXPECT_EQ(clock.Length(), 2.0f);
    EXPECT_TRUE(clock.Loops());
    // 0.5 seconds into a length of 2.0.
    EXPECT_EQ(clock.NormalizedTime(), 0.25f);
    std::vector<AnimationEvent const*> passed;
    clock.Advance(1.0f, passed);
    // The first clip's event at 0.25 must not linger once a clip without events is started.
    EXPECT_TRUE(passed.empty());
    clock.Start(&first);
    clock.Advance(0.25f, passed);
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_EQ(passed[0]->functionName, "first");
    clock.Start(nullptr);
    EXPECT_EQ(clock.Length(), 0.0f);
    EXPECT_EQ(clock.NormalizedTime(), 0.0f);
}

// The time a quiet frame compares against must split the times exactly where
// the normalised time does: the product of the two often lands an ulp short,
// and a product that overflows is far off.
TEST(ClipPlaybackTest, TheFirstTimeReachingANormalisedTimeIsWhereTheDivisionGetsThere)
{
    float const infinity = std::numeric_limits<float>::infinity();
    float const lengths[] = { 0.45f, 3.0f, 1e-30f, 1.0f / 3.0f, 0.1f, 1.0f, 2.5f };
    float const normalizedTimes[] = { 0.75f, 0.9f, 0.8f, 1.0f / 3.0f, 1.0f, 7.3f, 0.0f, -1.0f, infinity };
    for (float const length : lengths) {
        auto clip = MakeClip(length, true, {});
        ClipPlayback clock;
        clock.Start(&clip);
        for (float const normalized : normalizedTimes) {
            SCOPED_TRACE(testing::Message() << "length " << length << ", normalised time " << normalized);
            float const first = clock.FirstTimeReaching(normalized);
            // Fails for NaN as well, since no comparison with NaN holds.
            ASSERT_GE(first, 0.0f);
            // Read through the clock itself: just before `first` it is short, at `first` it is not.
            auto const shortAt = [&](float time) {
                ClipPlayback at;
                at.Start(&clip, time);
                return at.NormalizedTime() < normalized;
            };
            // Infinity means that no finite time gets there, so only the largest finite time, its
            // neighbour below, is checked to be short. For lengths under 1 a large finite time
            // already divides to infinity, so even the infinite entry can have a finite answer.
            if (first < infinity) {
                EXPECT_FALSE(shortAt(first));
            }
            if (first > 0.0f) {
                // The neighbouring float towards zero, so an answer even one float too late fails.
                EXPECT_TRUE(shortAt(std::nextafter(first, 0.0f)));
            }
        }
    }
    // Of no length, the normalised time is not the time's: no time is given.
    ClipPlayback lengthless;
    lengthless.Start(nullptr);
    EXPECT_TRUE(std::isnan(lengthless.FirstTimeReaching(0.5f)));
}

}
}
