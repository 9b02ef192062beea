// The home screen's profile settings against the shipped fixture world (seed player 601).
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

class ProfileServer : public ::testing::Test {
protected:
    std::optional<boost::json::object> Post(char const* api, std::string const& fields)
    {
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + fields + "}");
    }
    int64_t Profile(char const* key) { return Post("UserInfo", "")->at(key).as_int64(); }
    static int64_t Result(std::optional<boost::json::object> const& answer) { return answer ? answer->at("result").as_int64() : -1; }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

struct Case {
    char const* api;
    char const* fields;
    int64_t result;
    char const* key;
    int64_t stored;
};

TEST_F(ProfileServer, TheCostumeAndTheTutorialAreKeptAndBadValuesRefused)
{
    // The fixture's profile: costume 1, tutorial 99. Refused requests change nothing.
    for (Case const& c : {
             Case { "CostumeEdit", R"(,"sctp":1,"cosid":3)", 0, "hm_cosid", 3 },
             Case { "CostumeEdit", R"(,"sctp":1,"cosid":77)", 2, "hm_cosid", 3 },
             Case { "CostumeEdit", R"(,"sctp":2,"cosid":2)", 2, "hm_cosid", 3 },
             Case { "CostumeEdit", R"(,"sctp":1,"cosid":"2")", 2, "hm_cosid", 3 },
             Case { "TutorialUpdate", R"(,"tutorial":2,"trigger_tutorial":0)", 0, "tutorial", 2 },
             Case { "TutorialUpdate", R"(,"tutorial":100,"trigger_tutorial":0)", 2, "tutorial", 2 },
             Case { "TutorialUpdate", R"(,"tutorial":99,"trigger_tutorial":0)", 0, "tutorial", 99 },
         }) {
        SCOPED_TRACE(std::string(c.api) + c.fields);
        EXPECT_EQ(Result(Post(c.api, c.fields)), c.result);
        EXPECT_EQ(Profile(c.key), c.stored);
    }
}

}
}
