#include "server/Signature.h"
#include "server/SignedBody.h"

#include <gtest/gtest.h>

namespace Brenmar::Server {
namespace {

TEST(Signature, MatchesTheHmacSha256Reference)
{
    // RFC 4231 test case 2.
    Signature signature("Jefe");
    std::string const expected = "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843";
    EXPECT_EQ(signature.Sign("what do ya want for nothing?"), expected);
    EXPECT_TRUE(signature.Matches("what do ya want for nothing?", expected));
    EXPECT_FALSE(signature.Matches("what do ya want for nothing!", expected));
    EXPECT_FALSE(signature.Matches("what do ya want for nothing?", expected.substr(0, 63)));
    EXPECT_EQ(Signature("k").Sign("").size(), 64u);

    // The key is set up once and reused: each signature starts from it
    // afresh, copies share it, and keys of any length sign as the reference.
    struct Case {
        std::string key;
        std::string text;
        char const* hex;
    };
    Case const cases[] = {
        { "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad" },
        // RFC 4231 test case 6: a key longer than the hash's block.
        { std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.text);
        Signature keyed(c.key);
        Signature copy = keyed;
        EXPECT_EQ(keyed.Sign(c.text), c.hex);
        EXPECT_EQ(keyed.Sign(c.text), c.hex) << "signing again starts from the key, not from the last text";
        EXPECT_EQ(copy.Sign(c.text), c.hex);
    }
    EXPECT_EQ(signature.Sign("what do ya want for nothing?"), expected);
}

TEST(SignedBody, TakesDataApartAsSent)
{
    struct Case {
        char const* body;
        char const* data; // null: not a signed body
        char const* hash;
    };
    Case const cases[] = {
        { R"({"data":{"id":1},"hash_key":"ab12"})", R"({"id":1})", "ab12" },
        { R"({"data":{"a": 1 , "b":"x"},"hash_key":"00"})", R"({"a": 1 , "b":"x"})", "00" },
        // The marker inside a text of data does not cut data short.
        { R"({"data":{"nnm":",\"hash_key\":\"zz"},"hash_key":"ff"})", R"({"nnm":",\"hash_key\":\"zz"})", "ff" },
        { "{\"data\":{},\"hash_key\":\"\"}\n", "{}", "" },
        { R"({"data":null,"hash_key":"ab"})", "null", "ab" },
        { R"({"hash_key":"ab","data":{}})", nullptr, nullptr },
        { R"({"data":{}})", nullptr, nullptr },
        { R"({"data":,"hash_key":"ab"})", nullptr, nullptr },
        { R"({"data":{},"hash_key":"a"b"})", nullptr, nullptr },
        { R"( {"data":{},"hash_key":"ab"})", nullptr, nullptr },
        { "", nullptr, nullptr },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        auto body = SignedBody::Split(c.body, &error);
        if (!c.data) {
            EXPECT_FALSE(body);
            EXPECT_FALSE(error.empty());
            continue;
        }
        ASSERT_TRUE(body) << error;
        EXPECT_EQ(body->DataText(), c.data);
        EXPECT_EQ(body->HashKey(), c.hash);
    }
}

}
}
