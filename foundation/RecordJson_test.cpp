#include "foundation/RecordJson.h"
#include "foundation/ScopedTestLocale.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>

namespace {

enum class Kind : std::int32_t { None = 0, Rare = 2 };

struct Base {
    std::int32_t result = -1;
    std::string server_time;
};
BOOST_DESCRIBE_STRUCT(Base, (), (result, server_time))

struct Item {
    std::int64_t tuid = 0;
    float rate = 0;
    Kind kind = Kind::None;
};
BOOST_DESCRIBE_STRUCT(Item, (), (tuid, rate, kind))

struct Answer : Base {
    std::string nnm = "default";
    bool flag = false;
    std::uint32_t count = 7;
    double ratio = 0;
    std::vector<Item> ls;
    std::optional<Item> best;
    std::shared_ptr<Item> shared;
    std::vector<std::int32_t> ids;
    std::int32_t notOnWire = 5;
};
BOOST_DESCRIBE_STRUCT(Answer, (Base), (nnm, flag, count, ratio, ls, best, shared, ids))

using namespace Brenmar::Json;

TEST(RecordJson, WritesBaseFieldsFirstCompactAndInOrder)
{
    Answer answer;
    answer.result = 0;
    answer.server_time = "2026/12/26 10:00:00";
    answer.nnm = "ブレン\"\\\n";
    answer.ls = { { 9007199254740993, 0.1f, Kind::Rare } };
    answer.ratio = 0.3;
    answer.ids = { 1, -2 };
    EXPECT_EQ(Write(answer),
        R"({"result":0,"server_time":"2026/12/26 10:00:00","nnm":"ブレン\"\\\n","flag":false,"count":7,)"
        R"("ratio":0.3,"ls":[{"tuid":9007199254740993,"rate":0.1,"kind":2}],"best":null,"shared":null,"ids":[1,-2]})");
}

TEST(RecordJson, RoundTripsExactly)
{
    Answer answer;
    answer.ls = { { INT64_MAX, 1.0f / 3.0f, Kind::Rare }, { -1, 1e-20f, Kind::None } };
    answer.best = Item { 3, 2.5f, Kind::None };
    answer.shared = std::make_shared<Item>(Item { 4, 0, Kind::Rare });
    answer.ratio = 0.1 + 0.2;
    auto text = Write(answer);
    auto back = ReadText<Answer>(text);
    EXPECT_EQ(Write(back), text);
    EXPECT_EQ(back.ls[0].tuid, INT64_MAX);
    EXPECT_EQ(back.ls[0].rate, 1.0f / 3.0f);
    ASSERT_TRUE(back.best && back.shared);
    EXPECT_EQ(back.shared->tuid, 4);
}

struct ReadCase {
    char const* name;
    char const* json;
    char const* errorPath; // null: reads fine
};

class RecordJsonRead : public ::testing::TestWithParam<ReadCase> { };

TEST_P(RecordJsonRead, ReadsOrFailsWithTheKeyPath)
{
    auto const& c = GetParam();
    if (!c.errorPath) {
        EXPECT_NO_THROW(ReadText<Answer>(c.json));
        return;
    }
    try {
        ReadText<Answer>(c.json);
        FAIL() << "expected a read error";
    } catch (ReadError const& error) {
        EXPECT_EQ(error.Path(), c.errorPath) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordJsonRead,
    ::testing::Values(
        ReadCase { "unknown_key_ignored", R"({"zzz":[1,{"a":2}],"result":1})", nullptr },
        ReadCase { "null_keeps_default", R"({"nnm":null,"ls":null,"best":null})", nullptr },
        ReadCase { "string_into_int", R"({"result":"0"})", "result" },
        ReadCase { "fraction_into_int", R"({"result":1.5})", "result" },
        ReadCase { "whole_double_into_int", R"({"result":1.0})", "result" },
        ReadCase { "int_out_of_range", R"({"result":2147483648})", "result" },
        ReadCase { "negative_into_unsigned", R"({"count":-1})", "count" },
        ReadCase { "nested_wrong_type", R"({"ls":[{"tuid":1},{"tuid":"x"}]})", "ls[1].tuid" },
        ReadCase { "enum_wrong_type", R"({"best":{"kind":true}})", "best.kind" },
        ReadCase { "object_for_list", R"({"ids":{}})", "ids" },
        ReadCase { "huge_number", R"({"ls":[{"tuid":99999999999999999999}]})", "ls[0].tuid" },
        ReadCase { "huge_double", R"({"ratio":-1e400})", "ratio" },
        ReadCase { "float_out_of_range", R"({"ls":[{"rate":1e39}]})", "ls[0].rate" },
        ReadCase { "float_max_reads", R"({"ls":[{"rate":3.4028234e38}]})", nullptr },
        ReadCase { "record_for_string", R"({"nnm":{"a":1}})", "nnm" },
        ReadCase { "top_level_array", R"([1,2])", "$" },
        ReadCase { "not_json", R"({"result":)", "$" },
        ReadCase { "truncated_utf8", "{\"nnm\":\"\xe3\x81\"}", "$" }),
    [](auto const& info) { return std::string(info.param.name); });

TEST(RecordJson, AbsentKeysKeepDefaultsAndMissingNestedReadsAsNone)
{
    auto answer = ReadText<Answer>(R"({"ls":[{"rate":3}],"shared":{"tuid":5}})");
    EXPECT_EQ(answer.result, -1);
    EXPECT_EQ(answer.nnm, "default");
    EXPECT_EQ(answer.count, 7u);
    EXPECT_EQ(answer.ls.at(0).rate, 3.0f) << "an integer reads into a float field";
    EXPECT_FALSE(answer.best.has_value());
    ASSERT_TRUE(answer.shared);
    EXPECT_EQ(answer.shared->tuid, 5);
    EXPECT_EQ(answer.notOnWire, 5);
}

TEST(RecordJson, ReadIntoLeavesTheRecordAsItWasOnAnError)
{
    Answer answer;
    answer.nnm = "kept";
    EXPECT_THROW(ReadInto(Parse(R"({"nnm":"changed","flag":true,"count":"x"})"), answer), ReadError);
    EXPECT_EQ(answer.nnm, "kept");
    EXPECT_FALSE(answer.flag);
    ReadInto(Parse(R"({"flag":true})"), answer);
    EXPECT_EQ(answer.nnm, "kept");
    EXPECT_TRUE(answer.flag);
}

// A record that owns a parsed part cannot be copied; it is read in place.
struct OwningRecord {
    std::int32_t id = 0;
    std::string name = "default";
    std::unique_ptr<Item> parsed;
};
BOOST_DESCRIBE_STRUCT(OwningRecord, (), (id, name))

TEST(RecordJson, ReadIntoReadsARecordThatCannotBeCopiedInPlace)
{
    static_assert(!std::is_copy_constructible_v<OwningRecord>);
    OwningRecord record;
    record.parsed = std::make_unique<Item>();
    ReadInto(Parse(R"({"id":3})"), record);
    EXPECT_EQ(record.id, 3);
    EXPECT_EQ(record.name, "default");
    EXPECT_TRUE(record.parsed); // what is not on the wire stays
    // In place, a failure may leave earlier keys read: the caller drops the record.
    EXPECT_THROW(ReadInto(Parse(R"({"id":4,"name":5})"), record), ReadError);
    EXPECT_EQ(record.id, 4);
}

TEST(RecordJson, WriteFailuresAreErrorsNotEmptyTexts)
{
    Item item;
    item.rate = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(Write(item), WriteError);
    Answer answer;
    answer.nnm = "\xe3\x81";
    EXPECT_THROW(Write(answer), WriteError);
    answer.nnm = "\xed\xa0\x80"; // an encoded surrogate is not UTF-8 either
    EXPECT_THROW(Write(answer), WriteError);
}

TEST(RecordJson, IgnoresTheGlobalLocale)
{
    std::string text;
    Item back;
    {
        Brenmar::ScopedTestLocale locale;
        text = Write(Item { 1234567, 1.5f, Kind::None });
        back = ReadText<Item>(text);
    }
    EXPECT_EQ(text, R"({"tuid":1234567,"rate":1.5,"kind":0})");
    EXPECT_EQ(back.rate, 1.5f);
}

}
