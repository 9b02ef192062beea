/*
 * Tests the scripted transport through the handles a caller would hold. The first test runs one
 * request of each kind of reply through to its end, then one more with the script used up. The
 * second covers the two ways an unfinished request leaves: its handle is dropped, or the transport
 * is destroyed.
 */
#include "platform/http/FakeTransport.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::http;

namespace {
constexpr std::string_view Json = "application/json; charset=UTF-8";
}

TEST(FakeTransport, PlaysTheScriptInOrderAndRecordsThePosts)
{
    // The sink catches the warning for the unscripted request, which the last check looks for;
    // with echo off it is only collected.
    LogSink log;
    log.SetEcho(false);
    Current<LogSink>::Scope logScope(log);

    FakeTransport transport;
    transport.Script(FakeReply::Error("Couldn't connect to server"));
    transport.Script(FakeReply::Status(500, "oops"));
    auto slow = FakeReply::Ok("{\"result\":0}");
    // Set before Script, which takes its reply by value: changing `slow` later would not reach the
    // queued copy.
    slow.polls = 3;
    transport.Script(slow);
    transport.Script(FakeReply::NeverCompletes());

    auto first = transport.Post("http://h/1.0.24/AppInfo?ts=1", "{\"data\":{}}", Json);
    auto second = transport.Post("http://h/1.0.24/AppInfo?ts=1", "{\"data\":{}}", Json);
    auto third = transport.Post("http://h/1.0.24/Login?ts=2", "{\"data\":{\"a\":1}}", Json);
    auto fourth = transport.Post("http://h/1.0.24/UserInfo?ts=3", "{}", Json);
    EXPECT_FALSE(first->IsDone()) << "nothing settles before a poll";
    EXPECT_EQ(transport.InFlight(), 4u);

    // The first two replies keep the default of one poll, so both settle in this single pass,
    // while the third drops from 3 to 2.
    transport.Poll();
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(first->NetworkError(), "Couldn't connect to server");
    EXPECT_EQ(first->StatusCode(), 0);
    EXPECT_TRUE(second->IsDone());
    EXPECT_FALSE(second->HasNetworkError());
    EXPECT_EQ(second->StatusCode(), 500);
    EXPECT_EQ(second->Body(), "oops");
    EXPECT_FALSE(third->IsDone());

    // These bring the third reply's count from 2 to 1 and then to 0, where it is answered.
    transport.Poll();
    transport.Poll();
    ASSERT_TRUE(third->IsDone());
    EXPECT_EQ(third->StatusCode(), 200);
    EXPECT_EQ(third->Body(), "{\"result\":0}");
    EXPECT_GE(third->Body().capacity() - third->Body().size(), HttpRequest::BodyPadding) << "room for the reader";

    for (int i = 0; i < 100; ++i)
        transport.Poll();
    EXPECT_FALSE(fourth->IsDone());
    fourth->Abort();
    EXPECT_TRUE(fourth->IsDone());
    EXPECT_TRUE(fourth->IsAborted());
    EXPECT_EQ(fourth->NetworkError(), "aborted");
    // Abort settles the handle only; the attempt stays in the list until this Poll removes it.
    transport.Poll();
    EXPECT_EQ(transport.InFlight(), 0u);

    ASSERT_EQ(transport.Posted().size(), 4u);
    // The expected value leaves method and headers at their defaults, so the comparison also
    // checks for "POST" and no extra headers.
    EXPECT_EQ(transport.Posted()[2], (PostedRequest { "http://h/1.0.24/Login?ts=2", "{\"data\":{\"a\":1}}", std::string(Json) }));
    EXPECT_EQ(transport.ScriptedLeft(), 0u);

    // Past the end of the script: a failure, not a hang.
    auto extra = transport.Post("http://h/1.0.24/ItemList?ts=4", "{}", Json);
    transport.Poll();
    EXPECT_TRUE(extra->HasNetworkError());
    EXPECT_TRUE(log.Contains("no reply scripted"));
}

TEST(FakeTransport, ADroppedHandleLeavesAndAClosedTransportEndsWhatIsLeft)
{
    // Declared outside the block so that the handle outlives the transport and can be read after
    // its destructor has run.
    std::shared_ptr<HttpRequest> kept;
    {
        FakeTransport transport;
        transport.Script(FakeReply::NeverCompletes());
        transport.Script(FakeReply::NeverCompletes());
        // The returned handle is discarded here, which leaves the transport's list as the only
        // owner; the next Poll drops the attempt.
        transport.Post("http://h/x", "{}", Json);
        kept = transport.Post("http://h/y", "{}", Json);
        EXPECT_EQ(transport.InFlight(), 2u);
        transport.Poll();
        EXPECT_EQ(transport.InFlight(), 1u);
    }
    EXPECT_TRUE(kept->IsDone());
    EXPECT_EQ(kept->NetworkError(), "transport closed");
}
