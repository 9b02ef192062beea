#include "foundation/DataLoadCheck.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Brenmar::DataLoadCheck;

TEST(DataLoadCheck, AnErrorSetsTheFlagAndReturnsNormally)
{
    platform::LogSink sink;
    sink.SetEcho(false);
    platform::Current<platform::LogSink>::Scope scope(sink);
    DataLoadCheck::ClearLoadDataError();

    int ran = 0;
    DataLoadCheck::CheckDataLoad([&] { ++ran; }, "fine");
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError());

    DataLoadCheck::CheckDataLoad([&] { throw std::out_of_range("unit 42 missing"); }, "UnitData.LazySetup");
    DataLoadCheck::CheckDataLoad([&] { throw 7; }, "odd");
    DataLoadCheck::CheckDataLoad([&] { ++ran; }, "after");
    EXPECT_EQ(ran, 2) << "later checks still run";
    EXPECT_TRUE(DataLoadCheck::IsLoadDataError());
    EXPECT_TRUE(sink.Contains("unit 42 missing"));
    DataLoadCheck::ClearLoadDataError();
}

TEST(DataLoadCheck, AFreshEngineStartsWithTheFlagClear)
{
    {
        platform::engine::Engine engine;
        engine.Log().SetEcho(false);
        DataLoadCheck::CheckDataLoad([] { throw std::runtime_error("bad row"); }, "first login");
        EXPECT_TRUE(DataLoadCheck::IsLoadDataError());
    }
    platform::engine::Engine next;
    EXPECT_FALSE(DataLoadCheck::IsLoadDataError());
}
