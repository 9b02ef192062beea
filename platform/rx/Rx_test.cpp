/*
 * Checks the delivery rules of ReactiveProperty and Subject by collecting what subscribers hear in
 * a vector and comparing it with the expected sequence. Subscriptions are disposed between and
 * during deliveries, and once after their source is gone.
 */
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::rx {
namespace {

TEST(ReactivePropertyTest, SubscribingDeliversTheCurrentValueThenOnlyChanges)
{
    ReactiveProperty<int> stamina(5);
    std::vector<int> seen;
    Subscription subscription = stamina.Subscribe([&](int value) { seen.push_back(value); });
    stamina.SetValue(5);
    stamina.SetValue(7);
    stamina.SetValueAndForceNotify(7);
    subscription.Dispose();
    stamina.SetValue(9);
    // 5 comes from subscribing, the first 7 from the change and the second from the forced notify;
    // setting 5 again is silent, and 9 comes after Dispose.
    EXPECT_EQ(seen, std::vector<int>({ 5, 7, 7 }));
    EXPECT_EQ(stamina.Value(), 9);
    EXPECT_FALSE(stamina.HasObservers());
}

TEST(SubjectTest, DeliveriesWalkASnapshotAndDisposalStopsAtOnce)
{
    Subject<std::string> tapped;
    std::vector<std::string> seen;
    Subscription second;
    Subscription first = tapped.Subscribe([&](std::string const& value) {
        seen.push_back("first:" + value);
        // Captured by reference: still empty when this lambda is made, but filled before the first
        // OnNext.
        second.Dispose(); // the later subscriber hears nothing of this value
        tapped.Subscribe([&](std::string const& later) { seen.push_back("late:" + later); });
    });
    second = tapped.Subscribe([&](std::string const& value) { seen.push_back("second:" + value); });
    tapped.OnNext("a");
    first.Dispose();
    first.Dispose();
    tapped.OnNext("b");
    // The late subscriber joined during "a", outside that snapshot, so it first hears "b".
    EXPECT_EQ(seen, std::vector<std::string>({ "first:a", "late:b" }));
    tapped.Dispose();
    tapped.OnNext("c");
    EXPECT_EQ(seen.size(), 2u);
    second.Dispose(); // after the subject dropped it: harmless
}

TEST(SubjectTest, SubscriptionOutlivingItsSubjectIsSafe)
{
    Subscription subscription;
    {
        Subject<int> source;
        subscription = source.Subscribe([](int) { });
    }
    // Destroying the subject does not mark the subscription, so IsDisposed turns true only through
    // this call.
    subscription.Dispose();
    EXPECT_TRUE(subscription.IsDisposed());
}

}
}
