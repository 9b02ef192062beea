#include "platform/engine/Engine.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::physics {
namespace {

using engine::Component;
using engine::Engine;
using engine::Routine;
using engine::Vector3;

// Walks into the area on its first fixed step and out of it on the next.
struct Mover : Component, TriggerReceiver {
    std::vector<std::string>* log { nullptr };
    int fixedSteps = 0;

    void OnFixedStep() override
    {
        log->push_back("fixed");
        GetTransform().SetPosition({ 0.0f, 0.0f, ++fixedSteps == 1 ? 0.0f : 50.0f });
    }
    void OnTriggerEnter(TriggerContact const&) override { log->push_back("enter"); }
    void OnTriggerExit(TriggerContact const&) override { log->push_back("exit"); }
    void OnFrame() override { log->push_back("frame"); }
    void OnLateFrame() override
    {
        log->push_back("late");
        if (fixedSteps > 0)
            GetEngine().Destroy(Object());
    }
    void OnDestroy() override { log->push_back("destroy"); }
};

Routine Each(std::vector<std::string>* log)
{
    for (;;) {
        log->push_back("routine");
        co_await engine::NextFrame();
    }
}

// The whole frame in one place: fixed steps, each followed by its trigger
// callbacks, then frame steps, routines, the tween phase (frame hooks), late
// steps and, last, destroys.
TEST(FrameOrderTest, TriggerCallbacksFollowEachFixedStep)
{
    std::vector<std::string> log;
    Engine engine;
    engine.Log().SetEcho(false);
    auto& area = engine.CreateObject("Area").AddComponent<BoxCollider>();
    area.SetIsTrigger(true);
    auto& object = engine.CreateObject("Mover");
    object.GetTransform().SetPosition({ 0.0f, 0.0f, -50.0f });
    object.AddComponent<Body>();
    object.AddComponent<SphereCollider>();
    auto& mover = object.AddComponent<Mover>();
    mover.log = &log;
    engine.Step(0.0f); // start steps; no fixed step yet
    mover.StartRoutine(Each(&log));
    engine.AddFrameHook([&] { log.push_back("hook"); });
    log.clear();

    engine.Step(0.04f); // two fixed steps
    std::vector<std::string> const expected { "fixed", "enter", "fixed", "exit", "frame", "routine", "hook", "late", "destroy" };
    EXPECT_EQ(log, expected);
}

}
}
