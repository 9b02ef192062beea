/*
 * Fixes the order of work within one Engine::Step: a component, a routine and a frame hook write
 * to one shared log, which is compared after each of two steps.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::engine {
namespace {

struct Steps : Component {
    std::vector<std::string>* log { nullptr };
    void OnFrame() override { log->push_back("frame"); }
    void OnLateFrame() override { log->push_back("late"); }
};

Routine Each(std::vector<std::string>* log)
{
    for (;;) {
        // Waiting comes before logging, so starting the routine leaves no entry until a step
        // resumes it.
        co_await NextFrame();
        log->push_back("routine");
    }
}

TEST(FrameHookTest, HooksRunAfterTheRoutinesAndBeforeTheLateStepsAndNewOnesWaitAFrame)
{
    Engine engine;
    engine.Log().SetEcho(false);
    std::vector<std::string> log;
    auto& steps = engine.CreateObject("Steps").AddComponent<Steps>();
    steps.log = &log;
    steps.StartRoutine(Each(&log));
    bool added = false;
    engine.AddFrameHook([&] {
        log.push_back("hook");
        // True only on the first run, so the second step adds nothing and logs no "hook again".
        if (!std::exchange(added, true)) {
            // Enough to move a vector's hooks; this hook must still be whole after.
            for (int i = 0; i < 64; ++i)
                engine.AddFrameHook([] {});
            engine.AddFrameHook([&] { log.push_back("added"); });
            log.push_back("hook again");
        }
    });
    // An empty hook must leave no trace in either log.
    engine.AddFrameHook({});
    engine.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>({ "frame", "routine", "hook", "hook again", "late" }));
    log.clear();
    engine.Step(0.1f);
    EXPECT_EQ(log, std::vector<std::string>({ "frame", "routine", "hook", "added", "late" }));
}

}
}
