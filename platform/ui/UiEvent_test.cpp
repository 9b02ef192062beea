/*
 * Checks two rules of UiEvent by recording calls: a design-time listener can be switched off and
 * on again without being lost, and a listener added while the event runs waits for the next
 * Invoke.
 */
#include "platform/ui/UiEvent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

TEST(UiEvent, SwitchedOffDesignTimeListenersStaySilentWhileRunTimeOnesRun)
{
    std::vector<std::string> calls;
    UiEvent<int> event;
    event.AddPersistentListener([&](int v) { calls.push_back("design:" + std::to_string(v)); });
    auto const id = event.AddListener([&](int v) { calls.push_back("run:" + std::to_string(v)); });

    event.Invoke(1);
    event.SetPersistentListenerState(0, ListenerState::Off);
    event.Invoke(2);
    event.SetPersistentListenerState(0, ListenerState::RuntimeOnly);
    event.RemoveListener(id);
    event.Invoke(3);
    event.SetPersistentListenerState(5, ListenerState::Off); // no such listener: nothing

    EXPECT_EQ(calls, (std::vector<std::string> { "design:1", "run:1", "run:2", "design:3" }));
    EXPECT_EQ(event.GetPersistentListenerState(5), ListenerState::Off);
}

TEST(UiEvent, ListenersAddedDuringInvokeCountFromTheNextOne)
{
    int calls = 0;
    UiEvent<> event;
    event.AddListener([&] {
        ++calls;
        event.AddListener([&] { ++calls; });
    });
    event.Invoke();
    EXPECT_EQ(calls, 1);
    event.Invoke();
    // The second Invoke runs the outer listener and the one added during the first, so 1 + 2 = 3;
    // the one it adds itself is still waiting.
    EXPECT_EQ(calls, 3);
}

}
}
