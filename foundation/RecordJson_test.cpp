/*
 * Checks the record templates by writing small described records to JSON, reading JSON back into
 * them, and comparing texts, values and error paths. Answer, with its base and nested Item, is the
 * record for most cases; tests that need a member that cannot be copied or a wider range of field
 * types define their own. Where the text reader could part from the document reader, the same text
 * goes through both and their results are compared, so the expected error words are not spelled
 * out here. The last tests generate records from a fixed seed and hold two tapes open at once.
 */
#include "foundation/RecordJson.h"
#include "foundation/ScopedTestLocale.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <functional>

#include <bit>
#include <clocale>
#include <cstring>
#include <locale>
#include <memory>
#include <random>

namespace {

// The values leave a gap at 1. An enum is read as its underlying integer with no check against the
// enumerators, so only a wrong type or an integer outside int32 fails.
enum class Kind : std::int32_t { None = 0, Rare = 2 };

struct Base {
    // A default other than zero lets a test tell an absent key (-1 stays) from a key read as 0.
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
    // Left out of the describe list below, so it is neither written nor read.
    std::int32_t notOnWire = 5;
};
// The order here is the order on the wire and the order in which fields are read, so it decides
// both the expected texts and which of two faults is reported. Moving a name breaks those tests.
BOOST_DESCRIBE_STRUCT(Answer, (Base), (nnm, flag, count, ratio, ls, best, shared, ids))

using namespace Brenmar::Json;

TEST(RecordJson, WritesBaseFieldsFirstCompactAndInOrder)
{
    Answer answer;
    answer.result = 0;
    answer.server_time = "2026/12/26 10:00:00";
    answer.nnm = "ブレン\"\\\n";
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; a writer that went through double
    // would print 9007199254740992.
    answer.ls = { { 9007199254740993, 0.1f, Kind::Rare } };
    answer.ratio = 0.3;
    answer.ids = { 1, -2 };
    // In the raw literals the backslashes are characters of the expected output: the quote,
    // backslash and newline in nnm come out as two characters each, while the Japanese text stays
    // as raw UTF-8.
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
    // The sum is 0.30000000000000004, not 0.3, so its shortest exact form needs 17 digits and a
    // writer that rounds to fewer loses it.
    answer.ratio = 0.1 + 0.2;
    auto text = Write(answer);
    auto back = ReadText<Answer>(text);
    // The records have no operator==, so equal texts stand for equal wire fields; the checks after
    // it make sure the first text was not wrong in the same way.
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

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages in place of the struct's raw bytes.
void PrintTo(ReadCase const& c, std::ostream* os) { *os << c.name; }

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
        // Reached only when the read did not throw. FAIL records the failure and returns from the
        // test body.
        FAIL() << "expected a read error";
    } catch (ReadError const& error) {
        EXPECT_EQ(error.Path(), c.errorPath) << error.what();
    }
}

// Kinds decide before values do: 1.0 is a Double, so an integer field refuses it although it is
// whole. 99999999999999999999 does not fit 64 bits, reaches the reader as a double and fails the
// same way at ls[0].tuid. 2147483648 is one past the int32 maximum. -1e400 is read as infinity and
// refused by the finite check, while 1e39 is a good double that only the float limit, about
// 3.4028235e38, turns away. A fault in the top value or in the JSON itself has the path "$". The
// lambda's names become test names, so they keep to letters, digits and underscores.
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
    // Fields are read in declaration order, so nnm and flag have already been filled when count
    // fails. They were filled in a copy, which is moved into the record only after the whole read
    // succeeds.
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
    // The unique_ptr removes the copy constructor, which sends ReadRecordInto down its in-place
    // branch. It is also not described, so a read never touches it.
    std::unique_ptr<Item> parsed;
};
BOOST_DESCRIBE_STRUCT(OwningRecord, (), (id, name))

TEST(RecordJson, ReadIntoReadsARecordThatCannotBeCopiedInPlace)
{
    // Guards the premise: if the record became copyable, the test would run the copying branch and
    // its last check would fail for a different reason.
    static_assert(!std::is_copy_constructible_v<OwningRecord>);
    OwningRecord record;
    record.parsed = std::make_unique<Item>();
    ReadInto(Parse(R"({"id":3})"), record);
    EXPECT_EQ(record.id, 3);
    EXPECT_EQ(record.name, "default");
    EXPECT_TRUE(record.parsed); // what is not on the wire stays
    // In place, a failure may leave earlier keys read: the caller drops the record.
    EXPECT_THROW(ReadInto(Parse(R"({"id":4,"name":5})"), record), ReadError);
    // id comes before name in the describe list, so 4 was already stored when name met a number.
    EXPECT_EQ(record.id, 4);
}

TEST(RecordJson, WriteFailuresAreErrorsNotEmptyTexts)
{
    Item item;
    item.rate = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(Write(item), WriteError);
    Answer answer;
    // The first two bytes of a three-byte UTF-8 sequence, with the last one missing.
    answer.nnm = "\xe3\x81";
    EXPECT_THROW(Write(answer), WriteError);
    answer.nnm = "\xed\xa0\x80"; // an encoded surrogate is not UTF-8 either
    EXPECT_THROW(Write(answer), WriteError);
}

TEST(RecordJson, IgnoresTheGlobalLocale)
{
    std::string text;
    // Declared outside the block so that the checks run after the locale object is gone. Number
    // formatting that followed a locale could put separators into 1234567 or a comma into 1.5.
    Item back;
    {
        Brenmar::ScopedTestLocale locale;
        text = Write(Item { 1234567, 1.5f, Kind::None });
        back = ReadText<Item>(text);
    }
    EXPECT_EQ(text, R"({"tuid":1234567,"rate":1.5,"kind":0})");
    EXPECT_EQ(back.rate, 1.5f);
}

// The text reader and the document reader must agree on every text: the
// same record, or the same error with the same words.
std::string Outcome(std::function<Answer()> const& read)
{
    try {
        // The prefixes keep a record and an error from ever comparing equal. Only ReadError is
        // turned into text; another exception, WriteError included, leaves the function.
        return "ok " + Write(read());
    } catch (ReadError const& error) {
        return std::string("error ") + error.what();
    }
}

// Nested(2) gives "[[]]". An object around it adds one more level.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(RecordJson, RefusesMalformedTextsWithTheDocumentParsersError)
{
    // The case with a NUL byte passes its length, 13, because the constructor from a plain literal
    // would stop at the NUL. Nested(64) inside an object makes 65 levels, one past the bound of
    // 64.
    std::string const cases[] = {
        "",
        " ",
        R"({"result":1)",
        R"({"result":)",
        R"({"nnm":"abc)",
        R"({"nnm":"a\qb"})",
        R"({"nnm":"\u12"})",
        R"({"nnm":"\ud800"})",
        R"({"nnm":"\udc00\ud800"})",
        R"({"nnm":"\ud800\u0041"})",
        "{\"nnm\":\"\xc0\xaf\"}",
        "{\"nnm\":\"\xe0\x80\xaf\"}",
        "{\"nnm\":\"\xed\xa0\x80\"}",
        "{\"nnm\":\"\xf4\x90\x80\x80\"}",
        "{\"nnm\":\"\xff\"}",
        "{\"zzz\":\"\xe3\x81\"}",
        R"({"ids":[1,2,]})",
        R"({"result":1,})",
        R"({"result":01})",
        R"({"result":-01})",
        R"({"zzz":00})",
        R"({"ratio":NaN})",
        R"({"ratio":Infinity})",
        R"({"ratio":-Infinity})",
        R"({"ratio":1.})",
        R"({"ratio":.5})",
        R"({"ratio":1e})",
        R"({"ratio":+1})",
        "{\"nnm\":\"a\x01\"}",
        "{\"nnm\":\"a\nb\"}",
        "{\"nnm\":\"a\tb\"}",
        R"({"result":1} {})",
        R"({"result":1}x)",
        R"({result:1})",
        R"({'nnm':'a'})",
        R"({"flag":True})",
        R"({"a" 1})",
        std::string("{\"nnm\":\"a\0b\"}", 13),
        "{\"zzz\":" + Nested(64) + "}",
        Nested(100000),
    };
    for (auto const& text : cases) {
        std::string expected;
        try {
            // The document parser's own message is taken as the expected one. A text it accepts
            // does not belong in this list, so that is reported as a failure and the text is
            // skipped.
            Parse(text);
            ADD_FAILURE() << "the document parser took " << text.substr(0, 40);
            continue;
        } catch (ReadError const& error) {
            expected = error.what();
        }
        try {
            ReadText<Answer>(text);
            ADD_FAILURE() << "read " << text.substr(0, 40);
        } catch (ReadError const& error) {
            EXPECT_EQ(error.Path(), "$") << text.substr(0, 40);
            EXPECT_STREQ(error.what(), expected.c_str()) << text.substr(0, 40);
        }
    }
}

TEST(RecordJson, TextAndDocumentReadersAgree)
{
    // The reader notes only the last value of a repeated key and converts it after the walk. So 1
    // then null leaves result at -1, and "bad" then 2 reads 2 with no error. With faults in both
    // shared and ls, ls[0].rate is reported, since ls is declared first. Nested(63) inside the
    // object reaches exactly 64 levels.
    std::string const cases[] = {
        // Keys in any order, unknown and repeated keys, nested unknown values.
        R"({"ids":[3],"zzz":{"a":[1,{"b":null}]},"result":4,"nnm":"x","result":5})",
        R"({"ls":[{"kind":2,"rate":0.5,"tuid":-9223372036854775808}],"count":4294967295})",
        R"({"result":1,"result":null})",
        R"({"result":null,"result":1})",
        R"({"result":"bad","result":2})",
        // Two faults: the first field in declaration order is the one reported.
        R"({"ids":["x"],"result":"y"})",
        R"({"shared":{"tuid":"z"},"ls":[{"rate":true}]})",
        // Numbers past what 64-bit integers and doubles hold.
        R"({"ratio":99999999999999999999})",
        R"({"ratio":-9223372036854775809})",
        R"({"result":99999999999999999999})",
        R"({"count":18446744073709551616})",
        R"({"ls":[{"tuid":18446744073709551615}]})",
        R"({"ls":[{"tuid":9223372036854775807}]})",
        R"({"ratio":1e400})",
        R"({"ls":[{"rate":-1e400}]})",
        R"({"zzz":1e400,"result":3})",
        R"({"ratio":1e-400})",
        R"({"result":-0})",
        R"({"count":-0})",
        R"({"result":-0.0})",
        R"({"result":1E2})",
        R"({"ratio":-0})",
        // Depth up to the bound, in a skipped value.
        "{\"zzz\":" + Nested(63) + ",\"result\":6}",
        R"({"nnm":"\u0000\ud83d\ude00\u00e9","flag":false})",
        R"({})",
        R"([])",
        R"("text")",
        R"(null)",
    };
    for (auto const& text : cases)
        EXPECT_EQ(Outcome([&] { return ReadText<Answer>(text); }), Outcome([&] { return Read<Answer>(Parse(text)); }))
            << text;
}

TEST(RecordJson, DecimalsAreCorrectlyRoundedToDoubleThenToFloat)
{
    // Holds a number's text with the double and the float it must read as. 9007199254740993.0 lies
    // halfway between two doubles and goes to the even one, 9007199254740992; 16777217 is exact as
    // a double but halfway between two floats, and goes to 16777216.
    struct Case {
        char const* number;
        double ratio;
        float rate;
    };
    // Rounded straight to float 1.00000005960464477539062500001 would be the
    // next float above 1; through double it is a tie, kept even.
    Case const cases[] = {
        { "1.4000000000000001", 1.4000000000000001, 1.4f },
        { "1.00000005960464477539062500001", 1.00000005960464477539062500001, 1.0f },
        { "0.1", 0.1, 0.1f },
        { "16777217", 16777217.0, 16777216.0f },
        { "0.30000000000000004", 0.30000000000000004, 0.3f },
        { "9007199254740993.0", 9007199254740992.0, 9007199254740992.0f },
        { "1e23", 1e23, static_cast<float>(1e23) },
        { "8.98846567431158e307", 8.98846567431158e307, 0 },
        { "2.2250738585072011e-308", 2.2250738585072011e-308, 0 },
        { "4.9406564584124654e-324", 4.9406564584124654e-324, 0 },
        { "-123456789012345678901234567890e-10", -123456789012345678901234567890e-10,
            static_cast<float>(-123456789012345678901234567890e-10) },
    };
    for (auto const& c : cases) {
        std::string const number = c.number;
        // A rate of 0 in the table marks a number tried only in the double field; no ls is then
        // written, and ls.at(0) must not be reached.
        bool const fitsFloat = c.rate != 0;
        std::string const fields = R"("ratio":)" + number + (fitsFloat ? R"(,"ls":[{"rate":)" + number + "}]" : std::string());
        // The second text holds an integer past 64 bits, which only the document parser takes.
        for (std::string const& text : { "{" + fields + "}", R"({"zzz":99999999999999999999,)" + fields + "}" }) {
            // Each number is thus read four times: two texts, each through the text reader and
            // through a parsed document.
            for (auto const& answer : { ReadText<Answer>(text), Read<Answer>(Parse(text)) }) {
                // Comparing bits catches an error in the last place, and a wrong sign on zero,
                // which == would let through.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(answer.ratio), std::bit_cast<std::uint64_t>(c.ratio)) << text;
                if (fitsFloat) {
                    EXPECT_EQ(std::bit_cast<std::uint32_t>(answer.ls.at(0).rate), std::bit_cast<std::uint32_t>(c.rate)) << text;
                }
            }
        }
    }
}

TEST(RecordJson, ReadsAPaddedTextWhereItLiesAndAnyOtherFromACopy)
{
    std::string padded = R"({"nnm":"in place","ls":[{"tuid":1}]})";
    // IsPadded compares spare capacity with ReadPadding, so the room has to be reserved on this
    // very string; a copy of it need not keep the capacity.
    padded.reserve(padded.size() + ReadPadding);
    ASSERT_TRUE(Text(padded).IsPadded());
    EXPECT_EQ(ReadText<Answer>(padded).nnm, "in place");
    // A view cut from a longer text is read only up to its end.
    std::string const longer = R"({"nnm":"cut"}{"nnm":"after"})";
    // 13 characters is exactly {"nnm":"cut"}. Reading further would meet a second object and fail
    // as broken JSON.
    auto const view = std::string_view(longer).substr(0, 13);
    // A view knows nothing of the bytes after its end, so it counts as not padded even though more
    // text follows in memory.
    EXPECT_FALSE(Text(view).IsPadded());
    EXPECT_EQ(ReadText<Answer>(view).nnm, "cut");
}

// Random records written and read back are equal, bit for bit in their numbers.
struct Sample {
    std::int64_t id = 0;
    std::uint64_t big = 0;
    std::int8_t tiny = 0;
    std::uint16_t small = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string text;
    std::vector<float> floats;
    std::vector<double> doubles;
    std::optional<std::int32_t> maybe;
    // std::vector<bool> hands out proxies rather than bool references, so the reader and writer
    // have a separate branch for its elements, and this field exercises it.
    std::vector<bool> flags;
    // This macro stands inside the struct and takes separate lists of public, protected and
    // private members. The reader and writer walk only the public one.
    BOOST_DESCRIBE_CLASS(Sample, (), (id, big, tiny, small, f, d, b, text, floats, doubles, maybe, flags), (), ())
};

struct SampleList : Base {
    std::vector<Sample> ls;
    BOOST_DESCRIBE_CLASS(SampleList, (Base), (ls), (), ())
};

// Makes records from one seeded generator, so a failing round comes back the same on the next run.
// All the methods draw from that generator in turn: adding, removing or reordering a draw changes
// the values that follow it.
class SampleMaker {
public:
    explicit SampleMaker(std::uint64_t seed)
        : m_bits(seed)
    {
    }

    Sample Make()
    {
        Sample sample;
        sample.id = static_cast<std::int64_t>(m_bits());
        sample.big = m_bits();
        sample.tiny = static_cast<std::int8_t>(m_bits());
        sample.small = static_cast<std::uint16_t>(m_bits());
        sample.f = Float();
        sample.d = Double();
        sample.b = m_bits() & 1;
        // This calls the private member below, which hides the Json namespace's Text class inside
        // SampleMaker.
        sample.text = Text();
        for (auto n = m_bits() % 4; n > 0; --n) {
            sample.floats.push_back(Float());
            sample.doubles.push_back(Double());
            sample.flags.push_back(m_bits() & 1);
        }
        if (m_bits() & 1)
            sample.maybe = static_cast<std::int32_t>(m_bits());
        return sample;
    }

private:
    // Any finite value: random bits, with the short decimals the game writes mixed in.
    double Double()
    {
        // One draw in four gives a decimal from -100.00 to 100.00 in steps of 0.01: a remainder of
        // 10033 becomes 33, then 0.33.
        if (m_bits() % 4 == 0)
            return static_cast<double>(static_cast<std::int64_t>(m_bits() % 20001) - 10000) / 100.0;
        // Draws again when the bits form an infinity or a NaN, since Write would throw on those.
        for (;;) {
            auto const value = std::bit_cast<double>(m_bits());
            if (std::isfinite(value))
                return value;
        }
    }
    float Float()
    {
        if (m_bits() % 4 == 0)
            return static_cast<float>(static_cast<std::int64_t>(m_bits() % 2001) - 1000) / 10.0f;
        for (;;) {
            auto const value = std::bit_cast<float>(static_cast<std::uint32_t>(m_bits()));
            if (std::isfinite(value))
                return value;
        }
    }
    std::string Text()
    {
        // Pieces are appended whole, so the text stays valid UTF-8. They mix characters that must
        // be escaped (quote, backslash, control characters) with ones that may stay raw, such as
        // the slash, 0x7f and multi-byte text.
        static char const* const pieces[] = { "a", "Z", " ", "\"", "\\", "\n", "\x01", "\x1f", "/", "é", "ブレン", "😀", "\x7f" };
        std::string text;
        for (auto n = m_bits() % 6; n > 0; --n)
            text += pieces[m_bits() % std::size(pieces)];
        return text;
    }

    std::mt19937_64 m_bits;
};

TEST(RecordJson, RandomRecordsReadBackEqual)
{
    SampleMaker maker(20261226);
    for (int round = 0; round < 200; ++round) {
        SampleList list;
        list.result = static_cast<std::int32_t>(round);
        // Lists hold 0 to 4 samples, so every fifth round writes an empty one.
        for (int i = round % 5; i > 0; --i)
            list.ls.push_back(maker.Make());
        auto const text = Write(list);
        auto const back = ReadText<SampleList>(text);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // first one's size.
        ASSERT_EQ(back.ls.size(), list.ls.size());
        for (std::size_t i = 0; i < list.ls.size(); ++i) {
            auto const& a = list.ls[i];
            auto const& b = back.ls[i];
            EXPECT_EQ(b.id, a.id);
            EXPECT_EQ(b.big, a.big);
            EXPECT_EQ(b.tiny, a.tiny);
            EXPECT_EQ(b.small, a.small);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(b.f), std::bit_cast<std::uint32_t>(a.f)) << a.f;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(b.d), std::bit_cast<std::uint64_t>(a.d)) << a.d;
            EXPECT_EQ(b.b, a.b);
            EXPECT_EQ(b.text, a.text);
            EXPECT_EQ(b.floats, a.floats);
            EXPECT_EQ(b.doubles, a.doubles);
            EXPECT_EQ(b.maybe, a.maybe);
            EXPECT_EQ(b.flags, a.flags);
        }
        EXPECT_EQ(Write(back), text);
    }
}

TEST(RecordJson, ATapeStillBeingReadKeepsItsParser)
{
    JsonTape outer(R"({"a":[1,2,3]})", false);
    ASSERT_TRUE(outer.Ok());
    {
        // Parsed while outer is open but not yet walked. If both tapes were built in the same
        // parser's storage, this parse would overwrite what outer still points to.
        JsonTape inner(R"({"b":"other"})", false);
        ASSERT_TRUE(inner.Ok());
        EXPECT_EQ(inner.Root().Size(), 1u);
    }
    std::vector<std::int64_t> values;
    // The walk starts after inner is gone, so it also shows that ending one tape leaves the other
    // readable.
    outer.Root().ForEachField([&](std::string_view key, TapeValue const& value) {
        EXPECT_EQ(key, "a");
        value.ForEachElement([&](TapeValue const& element) { values.push_back(element.GetInt64()); });
    });
    EXPECT_EQ(values, (std::vector<std::int64_t> { 1, 2, 3 }));
}

}
