/*
 * Checks signing, query building and signed post bodies with Google Test. The fixture installs its
 * own settings and a running engine whose device clock stands still, so a time stamp, and with it
 * a whole query or signature, can be compared as exact text. Some tests put their own value under
 * signing_key; the rest sign with the default. Expected hashes are either written out or computed
 * again over the text that should have been signed.
 */
#include "foundation/DeviceClock.h"
#include "foundation/RecordJson.h"
#include "foundation/inhouse/PLNetworkUtility.h"
#include "foundation/inhouse/PostRequestBody.h"

#include "platform/core/Current.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/core/Settings.h"
#include "platform/device/PlatformInfo.h"

#include <boost/describe.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace {

using Pellorin::PLNetworkUtility;
using Pellorin::PostRequestBody;

class Signing : public ::testing::Test {
protected:
    // Order counts here: the scope refers to `settings` and `sink` to the engine's log, so each
    // follows what it refers to, and destruction runs in reverse.
    platform::Settings settings;
    platform::Current<platform::Settings>::Scope settingsScope { settings };
    platform::engine::Engine engine;
    platform::LogSink& sink = engine.Log();

    void SetUp() override
    {
        sink.SetEcho(false);
        // The frozen clock makes TimeStamp give 639338763070000000 throughout these tests.
        engine.Services().GetOrCreate<Brenmar::DeviceClock>().SetSource([] { return *Brenmar::DateTime::FromParts(2026, 12, 26, 10, 5, 7); });
    }
};

TEST_F(Signing, HmacVectors)
{
    struct Case {
        std::string key;
        std::string text;
        char const* hex;
    };
    // The 131-byte key is longer than SHA-256's 64-byte block and is therefore hashed first; the
    // last case takes the empty-key path.
    Case const cases[] = {
        { "key", "The quick brown fox jumps over the lazy dog", "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8" },
        { "Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843" },
        { std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54" },
        { "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad" },
    };
    // Each key twice in a row, then in turn again: a kept key neither goes stale nor carries over.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto const& c : cases) {
            EXPECT_EQ(PLNetworkUtility::HmacSha256Hex(c.key, c.text), c.hex) << c.text;
            EXPECT_EQ(PLNetworkUtility::HmacSha256Hex(c.key, c.text), c.hex) << c.text << " again";
        }
    }
    settings.Set("signing_key", "key");
    EXPECT_EQ(PLNetworkUtility::SHA256String("The quick brown fox jumps over the lazy dog"),
        "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    EXPECT_EQ(PLNetworkUtility::SHA256String(""), "5d5d139563c95b5967b9bd9a8c9b233a9dedb45072794cd232dc1b74832607d0")
        << "the HMAC of zero bytes";
}

TEST_F(Signing, DefaultKeyIsTheShippedSetting)
{
    // The setting has not been set yet, so the default key signs.
    EXPECT_EQ(PLNetworkUtility::SHA256String("x"), PLNetworkUtility::HmacSha256Hex("brenmar24", "x"));
    settings.Set("signing_key", "otherkey9");
    EXPECT_NE(PLNetworkUtility::SHA256String("x"), PLNetworkUtility::HmacSha256Hex("brenmar24", "x"));
    EXPECT_FALSE(sink.Contains("otherkey9"));
}

TEST_F(Signing, DeviceTypeIsAskedOnce)
{
    auto& info = engine.Services().GetOrCreate<platform::device::PlatformInfo>();
    info.SetOperatingSystem(platform::device::OperatingSystem::Android);
    EXPECT_EQ(PLNetworkUtility::DeviceType(), 2);
    info.SetOperatingSystem(platform::device::OperatingSystem::IOS);
    EXPECT_EQ(PLNetworkUtility::DeviceType(), 2) << "the type does not change during a run";

    // The new engine becomes the running one while the first still lives. Its kept answer is
    // empty, so the device is asked again and the first engine's 2 does not carry over.
    platform::engine::Engine nextGame;
    EXPECT_EQ(PLNetworkUtility::DeviceType(), 1) << "a fresh game asks its own device";
}

TEST_F(Signing, QueryTexts)
{
    EXPECT_EQ(PLNetworkUtility::AppenTimestampPostApi("UserInfo", "639338763070000000"), "UserInfo?ts=639338763070000000");
    EXPECT_EQ(PLNetworkUtility::TimeStamp(), "639338763070000000");
    EXPECT_EQ(PLNetworkUtility::AppendParameterPostApiEscapeData("Login", "5"), "Login?device_type=1&ver=1.0.24&ts=5");
    EXPECT_EQ(PLNetworkUtility::AppendParameterPostApiEscapeData("Login", "{}", "5"),
        "Login?device_type=1&ver=1.0.24&ts=5&hash_key=" + PLNetworkUtility::SHA256String("{}"));
    EXPECT_EQ(PLNetworkUtility::NoneParameterApi("a b"), "a%20b?device_type=1&ver=1.0.24&ts=639338763070000000");
    auto const plain = std::string("News?device_type=1&ver=1.0.24&ts=639338763070000000");
    EXPECT_EQ(PLNetworkUtility::NoneParameterApiHash("News"), plain + "&hash_key=" + PLNetworkUtility::SHA256String(plain));

    // `ver` is overwritten in place while device_type and ts go to the end. ブ is three UTF-8 bytes
    // and so becomes three escapes; the hash covers the text before escaping.
    auto const query = PLNetworkUtility::AppendParameterApiEscapeData("Find", PLNetworkUtility::QueryParameters { { "q", "a&b ブ" }, { "ver", "0" } });
    auto const unescaped = std::string("Find?q=a&b ブ&ver=1.0.24&device_type=1&ts=639338763070000000");
    EXPECT_EQ(query, "Find?q=a%26b%20%E3%83%96&ver=1.0.24&device_type=1&ts=639338763070000000&hash_key=" + PLNetworkUtility::SHA256String(unescaped));
}

struct PlayerRequest {
    std::int32_t device_type = 1;
    std::string ts = "639338763070000000";
    std::uint32_t id = 0;
    std::string nnm;
    float rate = 0;
};
// The order of this list is the order of the keys in the written JSON, so changing it changes the
// signed text.
BOOST_DESCRIBE_STRUCT(PlayerRequest, (), (device_type, ts, id, nnm, rate))

TEST_F(Signing, BodySignsExactlyTheDataText)
{
    settings.Set("signing_key", "key");
    PlayerRequest request;
    request.id = 123;
    // A quote to be escaped and multi-byte characters that stay raw; the hash covers the backslash
    // too.
    request.nnm = "ブレンマー\"";
    // 0.1f is not exactly 0.1, yet it must be written as the short form 0.1.
    request.rate = 0.1f;
    PostRequestBody<PlayerRequest> body(request);
    auto const data = std::string(R"({"device_type":1,"ts":"639338763070000000","id":123,"nnm":"ブレンマー\"","rate":0.1})");
    EXPECT_EQ(body.DataText(), data);
    ASSERT_TRUE(body.HashKey());
    EXPECT_EQ(*body.HashKey(), PLNetworkUtility::HmacSha256Hex("key", data)) << "signed over the UTF-8 bytes";
    EXPECT_EQ(body.ToJSON(), R"({"data":)" + data + R"(,"hash_key":")" + *body.HashKey() + R"("})");

    // What the server parses out of "data" and writes back is the signed text.
    auto const parsed = Brenmar::Json::Parse(body.ToJSON());
    auto const back = Brenmar::Json::Read<PlayerRequest>(parsed.at("data"));
    EXPECT_EQ(Brenmar::Json::Write(back), data);
}

TEST_F(Signing, UnwritableRecordIsNotSent)
{
    PlayerRequest request;
    // JSON has no infinity, so the constructor throws before it signs, and Create turns that into
    // an empty result and a log line.
    request.rate = std::numeric_limits<float>::infinity();
    EXPECT_THROW(PostRequestBody<PlayerRequest> { request }, Brenmar::Json::WriteError);
    EXPECT_FALSE(PostRequestBody<PlayerRequest>::Create(request).has_value());
    EXPECT_TRUE(sink.Contains("request not sent"));
    request.rate = 1;
    // The first two bytes of a three-byte character, which is broken UTF-8. The rate is finite
    // again, so the name alone causes the failure.
    request.nnm = "\xe3\x81";
    EXPECT_FALSE(PostRequestBody<PlayerRequest>::Create(request).has_value());

    PostRequestBody<PlayerRequest> none;
    EXPECT_FALSE(none.HashKey().has_value());
    EXPECT_EQ(none.ToJSON(), R"({"data":null,"hash_key":null})");
}

}
