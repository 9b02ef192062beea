/*
 * Feeds small JSON texts to DataElementUtil and checks which rows come back, how often each was
 * set up, and which records entered the engine's registry. Reading a row runs Setup once;
 * LazySetup waits for the link pass, or for AllSetup on a single record. The fixture gives each
 * test a new engine and points the probe records at its journal, where the tests read the order of
 * the link steps.
 */
#include "data/DataElementUtil.h"

#include "data/GenericData.h"

#include "foundation/DataLoadCheck.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Brenmar::Data;

static_assert(std::is_base_of_v<platform::engine::Component, GenericData>);

// Records what its steps did, into a journal shared by a test.
struct Probe : DataElementBase {
    int32_t id = 0;
    bool throwInLazySetup = false;
    int32_t setupCount = 0;
    // Static because the factory makes the records itself, so a test cannot hand each one its
    // journal.
    static inline std::vector<std::string>* journal = nullptr;

    void Setup() override { ++setupCount; }
    void LazySetup() override
    {
        if (journal)
            journal->push_back("lazy:" + std::to_string(id));
        if (throwInLazySetup)
            throw std::runtime_error("no such row");
    }
};
// Only id is described, so JSON can fill nothing else: the throw switch and the counter stay in
// the test's hands.
BOOST_DESCRIBE_STRUCT(Probe, (DataElementBase), (id))

class DataElementUtilTest : public ::testing::Test {
protected:
    DataElementUtilTest() { Probe::journal = &journal; engine.Log().SetEcho(false); }
    // The static pointer outlives the fixture, so it must not keep the address of a destroyed
    // vector.
    ~DataElementUtilTest() override { Probe::journal = nullptr; }

    // Must stay above registry: members are initialised in declaration order, and the registry
    // belongs to this engine.
    platform::engine::Engine engine;
    // The engine's own registry: a fresh engine starts with an empty one.
    DataRegistry& registry { *DataElementUtil::Registry() };
    std::vector<std::string> journal;
};

struct ArrayCase {
    char const* name;
    std::optional<std::string_view> json;
    std::string_view lsKey;
    std::optional<std::vector<int32_t>> ids; // none: null result
};

void PrintTo(ArrayCase const& c, std::ostream* os) { *os << c.name; }

class GetDataElementsInput : public DataElementUtilTest, public ::testing::WithParamInterface<ArrayCase> { };

TEST_P(GetDataElementsInput, GivesTheRowsOrNull)
{
    auto const& c = GetParam();
    auto rows = DataElementUtil::GetDataElements<Probe>(c.json, c.lsKey);
    // Fatal on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(rows.has_value(), c.ids.has_value());
    if (!rows)
        return;
    std::vector<int32_t> ids;
    for (auto const& row : *rows) {
        ids.push_back(row->id);
        EXPECT_EQ(row->setupCount, 1);
    }
    EXPECT_EQ(ids, *c.ids);
    EXPECT_EQ(registry.Size(), ids.size());
}

// A null result and an empty list are different answers: a null or empty text gives null, while an
// object without ls, or a bare array asked for under the key ls, gives a list of no rows.
INSTANTIATE_TEST_SUITE_P(Table, GetDataElementsInput,
    ::testing::Values(
        ArrayCase { "Null", std::nullopt, {}, std::nullopt },
        ArrayCase { "Empty", std::string_view(""), {}, std::nullopt },
        ArrayCase { "ObjectWithLs", std::string_view(R"({"result":0,"server_time":"2026/12/26 10:00:00","version":3,"ls":[{"id":1},{"id":2}]})"), {}, std::vector<int32_t> { 1, 2 } },
        ArrayCase { "ObjectWithoutLs", std::string_view(R"({"result":0})"), {}, std::vector<int32_t> {} },
        ArrayCase { "BareArrayEmptyKey", std::string_view(R"([{"id":7},{"id":8}])"), {}, std::vector<int32_t> { 7, 8 } },
        ArrayCase { "BareArrayLsKey", std::string_view(R"([{"id":7}])"), "ls", std::vector<int32_t> {} }),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(DataElementUtilTest, BrokenRowsThrowAndRegisterNothing)
{
    // Each text breaks at a different point: a field of the wrong type, a null row, a row that is
    // a number, no JSON at all, and an ls that is not an array.
    for (auto json : { R"({"ls":[{"id":"one"}]})", R"({"ls":[null]})", R"([1,2])", "not json", R"({"ls":{"id":1}})" })
        EXPECT_THROW(DataElementUtil::GetDataElements<Probe>(std::string_view(json)), Brenmar::Json::ReadError) << json;
    EXPECT_EQ(registry.Size(), 0u);
}

TEST_F(DataElementUtilTest, SingleElementAndRegistrationSwitch)
{
    EXPECT_EQ(DataElementUtil::GetDataElement<Probe>(std::nullopt), nullptr);
    EXPECT_EQ(DataElementUtil::GetDataElement<Probe>(std::string_view("")), nullptr);
    auto one = DataElementUtil::GetDataElement<Probe>(std::string_view(R"({"id":5,"extra":true})"), false);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->id, 5);
    EXPECT_EQ(one->setupCount, 1);

    auto list = DataElementUtil::GetDataElementList<Probe>(std::string_view(R"([{"id":1},{"id":2}])"), {}, false);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[1]->setupCount, 1);
    EXPECT_EQ(registry.Size(), 0u);
    DataElementUtil::OnRegisteredAllDataLayzSetup();
    EXPECT_TRUE(journal.empty());

    // AllSetup runs both steps, so the count goes from 1 to 2 and the journal gets its first
    // entry.
    one->AllSetup();
    EXPECT_EQ(one->setupCount, 2);
    EXPECT_EQ(journal, std::vector<std::string> { "lazy:5" });
}

TEST_F(DataElementUtilTest, LinkPassRunsInRegistrationOrderAndSurvivesAThrowingStep)
{
    DataElementUtil::GetDataElements<Probe>(std::string_view(R"([{"id":3},{"id":1}])"));
    auto middle = DataElementUtil::GetDataElement<Probe>(std::string_view(R"({"id":9})"));
    // Takes effect after registration because the registry shares this very object.
    middle->throwInLazySetup = true;
    DataElementUtil::GetDataElements<Probe>(std::string_view(R"({"ls":[{"id":2}]})"));

    DataElementUtil::OnRegisteredAllDataLayzSetup();
    // Ids 3, 1, 9, 2 are registration order, not id order, and 2 still runs after 9 has thrown.
    EXPECT_EQ(journal, (std::vector<std::string> { "lazy:3", "lazy:1", "lazy:9", "lazy:2" }));
    EXPECT_TRUE(Brenmar::DataLoadCheck::IsLoadDataError());

    // A second pass runs every step again; the registry is not emptied by a pass.
    journal.clear();
    DataElementUtil::OnRegisteredAllDataLayzSetup();
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(DataElementUtilTest, ReleasedRecordsAreNotTouchedAndStayValidForHolders)
{
    auto held = DataElementUtil::GetDataElement<Probe>(std::string_view(R"({"id":4})"));
    DataElementUtil::OnReleaseRegistered();
    EXPECT_EQ(registry.Size(), 0u);
    DataElementUtil::OnRegisteredAllDataLayzSetup();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(held->id, 4);
}

}
