/*
 * Tests that a failing check is logged, sets the load-error flag and lets its caller go on. The
 * flag lives and dies with an engine, so the tests steer it by creating, ending or leaving out the
 * engine.
 */
#include "foundation/DataLoadCheck.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Brenmar::DataLoadCheck;

TEST(DataLoadCheck, AnErrorSetsTheFlagAndReturnsNormally)
{
    platform::engine::Engine engine;
    auto& sink = engine.Log();
    sink.SetEcho(false);

    int ran = 0;
    DataLoadCheck::CheckDataLoad([&] { ++ran; }, "fine");
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError());

    DataLoadCheck::CheckDataLoad([&] { throw std::out_of_range("unit 42 missing"); }, "UnitData.LazySetup");
    // An int is no std::exception, so this takes the catch-all branch.
    DataLoadCheck::CheckDataLoad([&] { throw 7; }, "odd");
    DataLoadCheck::CheckDataLoad([&] { ++ran; }, "after");
    EXPECT_EQ(ran, 2) << "later checks still run";
    EXPECT_TRUE(DataLoadCheck::IsLoadDataError());
    EXPECT_TRUE(sink.Contains("unit 42 missing"));
    DataLoadCheck::ClearLoadDataError();
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError());
}

TEST(DataLoadCheck, AFreshEngineStartsWithTheFlagClear)
{
    {
        platform::engine::Engine engine;
        engine.Log().SetEcho(false);
        DataLoadCheck::CheckDataLoad([] { throw std::runtime_error("bad row"); }, "first login");
        EXPECT_TRUE(DataLoadCheck::IsLoadDataError());
    }
    // The first engine ended with its block and took its flag along.
    platform::engine::Engine next;
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError());
}

TEST(DataLoadCheck, WithoutAGameTheFlagCannotBeSet)
{
    platform::LogSink sink;
    sink.SetEcho(false);
    // With no engine to supply a log, the scope makes this sink the current one, so the error line
    // can still be checked.
    platform::Current<platform::LogSink>::Scope scope(sink);
    DataLoadCheck::CheckDataLoad([] { throw std::runtime_error("bad row"); }, "no engine");
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError()) << "nothing is kept for a later game";
    EXPECT_TRUE(sink.Contains("bad row"));
    platform::engine::Engine engine;
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError());
}
