// The mailbox, the badges and box deletion against the shipped fixture world (seed player 601).
#include "server/MailboxHandlers.h"
#include "server/ServerTestClient.h"

#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

// Each test gets a new fixture object, hence its own client and a stamp starting again at 100.
class MailboxServer : public ::testing::Test {
protected:
    std::optional<boost::json::object> Post(std::string const& api, std::string const& fields = {}, int player = 601)
    {
        // `fields` is raw JSON members without a leading comma. With `"ttid":50001` the first call
        // sends ts "101", id 601 and that ttid. The stamp rises on each call so that a request
        // with the same fields is not answered as a repeat of an earlier one.
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":)" + std::to_string(player)
                + (fields.empty() ? "" : ",") + fields + "}");
    }
    // Throws, and so fails the test, when the key is absent or its value is not a signed integer.
    static int64_t Int(boost::json::object const& object, char const* key) { return object.at(key).as_int64(); }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

TEST_F(MailboxServer, TheListAndTheBadgeFollowTheMailbox)
{
    auto list = Post("PresentList");
    ASSERT_TRUE(list);
    ASSERT_EQ(Int(*list, "result"), 0);
    auto const presents = list->at("prls").as_array().size();
    EXPECT_GE(presents, 8u) << "a present of every reward type";
    EXPECT_EQ(list->at("archives").as_array().size(), 1u);
    EXPECT_EQ(Int(*Post("BadgeInfo"), "pcnt"), static_cast<int64_t>(presents));

    // A receipt moves the first present to the archive; both answers show it.
    client.Server().Players().Change(601, [](boost::json::object& sections) {
        auto& mailbox = sections.at(MailboxHandlers::Section).as_object();
        auto& prls = mailbox.at("prls").as_array();
        // The copy into the archive must come before the erase, which would leave front() naming a
        // different present.
        mailbox.at("archives").as_array().push_back(prls.front());
        prls.erase(prls.begin());
    });
    list = Post("PresentList");
    EXPECT_EQ(list->at("prls").as_array().size(), presents - 1);
    EXPECT_EQ(list->at("archives").as_array().size(), 2u);
    auto const badge = Post("BadgeInfo");
    EXPECT_EQ(Int(*badge, "pcnt"), static_cast<int64_t>(presents - 1));
    EXPECT_EQ(Int(*badge, "raid_phase"), 2) << "the rest is the fixture's";

    EXPECT_EQ(Int(*Post("PresentList", {}, 999), "result"), 8) << "an unknown player";
}

TEST_F(MailboxServer, ABoxIsDeletedOnce)
{
    // One body with a fixed ts is posted twice, so the second request is identical to the first.
    auto const body = ServerTestClient::Body(R"({"device_type":1,"ts":"55","id":601,"ttid":50001})");
    auto first = client.PostRaw("DeleteBox", body);
    ASSERT_TRUE(first);
    EXPECT_NE(first->body.find(R"("result":0)"), std::string::npos) << first->body;
    auto repeat = client.PostRaw("DeleteBox", body);
    ASSERT_TRUE(repeat);
    EXPECT_NE(repeat->body.find(R"("result":0)"), std::string::npos) << "a repeat gets its first answer";

    // Post sends a new stamp, so this deletion reaches the handler and finds the box gone.
    EXPECT_EQ(Int(*Post("DeleteBox", R"("ttid":50001)"), "result"), 67) << "no longer held";
    EXPECT_EQ(Int(*Post("DeleteBox", R"("ttid":"x")"), "result"), 2);
    auto const sections = client.Server().Players().Sections(601);
    ASSERT_TRUE(sections);
    // Also shows that the refused deletion after the first one did not seed the emptied list
    // again.
    EXPECT_TRUE(sections->at("boxes").as_array().empty());
}

}
}
