/*
 * Checks which texts the record reader accepts, what rows it gives and which key path an error
 * carries. One parameterized test covers the readable forms by comparing row ids, and a second
 * test runs through broken inputs and compares paths.
 */
#include "foundation/inhouse/JsonHelper.h"
#include "platform/core/Current.h"
#include "platform/core/Log.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

namespace {

using Brenmar::Json::ReadError;
using Pellorin::JsonHelper;

struct Row {
    std::int32_t id = 0;
    std::string name;
};
// Describes the members to the JSON reader, which finds a row's fields by these names.
BOOST_DESCRIBE_STRUCT(Row, (), (id, name))

struct ArrayCase {
    char const* name;
    char const* json;
    char const* lsKey;
    bool present;
    std::vector<std::int32_t> ids;
};

// Makes a failing case print its name instead of its raw bytes.
void PrintTo(ArrayCase const& c, std::ostream* os) { *os << c.name; }

class JsonHelperArray : public ::testing::TestWithParam<ArrayCase> { };

TEST_P(JsonHelperArray, InputForms)
{
    // A quiet sink is current for the case, since a bare array asked for under another key logs a
    // warning.
    platform::LogSink sink;
    sink.SetEcho(false);
    platform::Current<platform::LogSink>::Scope scope(sink);
    auto const& c = GetParam();
    auto rows = JsonHelper::ArrayFromJson<Row>(c.json, c.lsKey);
    // Absent and empty differ: an empty text gives no list, while the text `null` gives an empty
    // one.
    ASSERT_EQ(rows.has_value(), c.present);
    if (!rows)
        return;
    std::vector<std::int32_t> ids;
    for (auto const& row : *rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, c.ids);
}

// The version 3000000000 is above the signed 32-bit limit of 2147483647, so it reads only into the
// wider field.
INSTANTIATE_TEST_SUITE_P(Cases, JsonHelperArray,
    ::testing::Values(ArrayCase { "empty_text", "", "", false, {} },
        ArrayCase { "list_answer", R"({"result":0,"server_time":"2026/12/26 04:05:00","version":3000000000,"ls":[{"id":1},{"id":2,"name":"ブ"}]})", "", true, { 1, 2 } },
        ArrayCase { "list_answer_with_key", R"({"ls":[{"id":7}]})", "ls", true, { 7 } },
        ArrayCase { "list_answer_without_ls", R"({"result":0})", "", true, {} },
        ArrayCase { "bare_array_no_key", R"([{"id":3},{"id":4}])", "", true, { 3, 4 } },
        ArrayCase { "bare_array_key_array", R"([{"id":5}])", "array", true, { 5 } },
        ArrayCase { "bare_array_key_ls", R"([{"id":3}])", "ls", true, {} },
        ArrayCase { "null_text", "null", "", true, {} }),
    [](auto const& info) { return std::string(info.param.name); });

// Row numbers in a path count from zero, so `ls[1].id` is the second row's id. Text that does not
// parse, such as an unclosed array or a cut-off UTF-8 character, is reported at the root, `$`.
TEST(JsonHelper, BrokenInputIsAnErrorWithThePath)
{
    struct Case {
        char const* json;
        char const* path;
    } const cases[] = {
        { R"({"ls":[{"id":1},{"id":"2"}]})", "ls[1].id" },
        { R"({"ls":{"id":1}})", "ls" },
        { R"({"result":"ok","ls":[]})", "result" },
        { R"([{"id":1},{"id":2.5}])", "[1].id" },
        { R"([1,2])", "[0]" },
        { R"({"ls":[{"id":1})", "$" },
        { "[{\"name\":\"\xe3\x81\"}]", "$" },
    };
    for (auto const& c : cases) {
        try {
            JsonHelper::ArrayFromJson<Row>(c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (ReadError const& error) {
            EXPECT_EQ(error.Path(), c.path) << c.json;
        }
    }
}

}
