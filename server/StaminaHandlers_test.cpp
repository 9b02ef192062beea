// Stamina bought back on the server against the shipped world: the seed
// player (601) has 17 of 20 stamina, 350 gems (50 of them paid) and potions
// S 3, M 2, L 1 (they give 10, 30 and 999).
#include "server/PlayerState.h"
#include "server/ServerTestClient.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Brenmar::Server {
namespace {

// A missing or differently typed field gives INT64_MIN, which no expectation here uses, so it
// cannot pass for a real 0.
int64_t Int(boost::json::object const& object, char const* key)
{
    auto const* value = object.if_contains(key);
    return value && value->is_int64() ? value->as_int64() : INT64_MIN;
}

// No row reads as 0, so a used-up potion passes whether its row stays at 0 or is gone.
int64_t ItemCount(boost::json::object const& list, int64_t itemId)
{
    for (auto const& row : list.at("ls").as_array())
        if (Int(row.as_object(), "iid") == itemId)
            return Int(row.as_object(), "cnt");
    return 0;
}

// Runs each way of paying, and each refusal, against a server of its own, so no case sees what
// another spent. After the request the stored profile and items are read back through UserInfo and
// ItemList; for a success the answer must also agree with them.
TEST(StaminaHandlers, ARecoverySpendsOnePotionOrTenGemsAndTheNextAnswersAgree)
{
    struct Case {
        char const* name;
        std::optional<int64_t> stamina; // set before the request; none keeps the seed's 17
        int64_t gems;                   // free gems set with it (paid 0)
        // The three count fields as JSON text, pasted into the request as they stand, so a case
        // can leave one out.
        char const* counts;
        int64_t result;
        int64_t staminaAfter;
        // The item whose stock is checked afterwards; 0 skips that check and, on success, expects
        // an empty "ils".
        int64_t potion;
        int64_t potionsAfter;
        int64_t gemsAfter;
    };
    // In the first case 17 + 10 would be 27 and must stop at 20, potion S goes from 3 to 2, and
    // the 300 free and 50 paid gems stay 350. The refused cases expect stamina, potions and gems
    // just as they were set.
    Case const cases[] = {
        { "small potion at 17/20 stops at the maximum", {}, 0, R"("scnt":1,"mcnt":0,"lcnt":0)", 0, 20, 2, 2, 350 },
        { "large potion at 3/20", 3, 5, R"("scnt":0,"mcnt":0,"lcnt":1)", 0, 20, 4, 0, 5 },
        { "medium potion at 3/20", 3, 5, R"("scnt":0,"mcnt":1,"lcnt":0)", 0, 20, 3, 1, 5 },
        { "gems refill, free first", {}, 0, R"("scnt":0,"mcnt":0,"lcnt":0)", 0, 20, 0, 0, 340 },
        { "five gems are short", 5, 5, R"("scnt":0,"mcnt":0,"lcnt":0)", 16, 5, 0, 0, 5 },
        { "already full", 20, 50, R"("scnt":1,"mcnt":0,"lcnt":0)", 12, 20, 2, 3, 50 },
        { "two counts set", 3, 50, R"("scnt":1,"mcnt":1,"lcnt":0)", 2, 3, 2, 3, 50 },
        { "a count of two", 3, 50, R"("scnt":2,"mcnt":0,"lcnt":0)", 2, 3, 2, 3, 50 },
        { "a count missing", 3, 50, R"("scnt":1,"mcnt":0)", 2, 3, 2, 3, 50 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
        int stamp = 0;
        // Each request gets the next number as its ts. The comma is added only when there are
        // further fields, so that the JSON stays valid.
        auto post = [&](std::string const& api, std::string const& fields) {
            return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",")
                    + fields + "}");
        };
        if (c.stamina) {
            // A request that spends nothing seeds the profile's section first.
            ASSERT_EQ(Int(*post("StRecovery", R"("scnt":2,"mcnt":0,"lcnt":0)"), "result"), 2);
            ASSERT_TRUE(post("UserInfo", ""));
            client.Server().Players().Change(PlayerState::SeedPlayerId, [&](boost::json::object& sections) {
                // as_object throws if the section is not there yet, so the requests above have to
                // come before this change.
                auto& user = sections["user"].as_object();
                user["st"] = *c.stamina;
                user["free_pt"] = c.gems;
                // With no paid gems, the gems a case sets are its whole balance.
                user["paid_pt"] = 0;
            });
        }
        auto const answer = post("StRecovery", c.counts);
        ASSERT_TRUE(answer);
        ASSERT_EQ(Int(*answer, "result"), c.result) << boost::json::serialize(*answer);
        // Asked for again rather than taken from the answer, so this shows what the server kept,
        // for refusals too.
        auto const profile = post("UserInfo", "");
        ASSERT_TRUE(profile);
        EXPECT_EQ(Int(*profile, "st"), c.staminaAfter);
        // The sum covers both kinds: a refill from 350 leaves 340 however it was split.
        EXPECT_EQ(Int(*profile, "free_pt") + Int(*profile, "paid_pt"), c.gemsAfter);
        if (c.potion) {
            auto const items = post("ItemList", "");
            ASSERT_TRUE(items && items->contains("ls")) << (items ? boost::json::serialize(*items) : "no answer");
            EXPECT_EQ(ItemCount(*items, c.potion), c.potionsAfter);
        }
        // The checks below read fields that only a successful recovery answers with.
        if (c.result != 0)
            continue;
        EXPECT_EQ(Int(*answer, "st"), c.staminaAfter);
        EXPECT_EQ(Int(*answer, "st_sec"), 0) << "every case ends full";
        EXPECT_EQ(Int(*answer, "free_pt"), Int(*profile, "free_pt"));
        EXPECT_EQ(Int(*answer, "paid_pt"), Int(*profile, "paid_pt"));
        auto const& rows = answer->at("ils").as_array();
        if (c.potion) {
            // Only the potion that was spent is listed, with its new count, not the whole stock.
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(Int(rows[0].as_object(), "iid"), c.potion);
            EXPECT_EQ(Int(rows[0].as_object(), "cnt"), c.potionsAfter);
        } else {
            EXPECT_TRUE(rows.empty());
        }
    }
}

// Skips a quest once with enough gems and once without, on the same server, so the second part
// starts from what the first left behind.
TEST(StaminaHandlers, ASkipTakesFiveGemsFreeFirstAndRefusesWhenShort)
{
    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 0;
    auto post = [&](std::string const& api, std::string const& fields) {
        return client.Post(api, R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601)" + (fields.empty() ? "" : ",") + fields
                + "}");
    };
    auto const skip = post("QuestSkip", R"("qid":101)");
    ASSERT_EQ(Int(*skip, "result"), 0) << boost::json::serialize(*skip);
    auto const& profile = skip->at("uinfo").as_object();
    // Five gems come off the 300 free ones and the 50 paid stay whole; stamina drops from 17 to
    // 11.
    EXPECT_EQ(Int(profile, "free_pt"), 295);
    EXPECT_EQ(Int(profile, "paid_pt"), 50);
    EXPECT_EQ(Int(profile, "st"), 11) << "chapter 101 costs 6";

    client.Server().Players().Change(PlayerState::SeedPlayerId, [](boost::json::object& sections) {
        auto& user = sections["user"].as_object();
        // Two free and two paid make 4, one short of the price even when both kinds are counted
        // together.
        user["free_pt"] = 2;
        user["paid_pt"] = 2;
    });
    EXPECT_EQ(Int(*post("QuestSkip", R"("qid":101)"), "result"), 16);
    auto const after = post("UserInfo", "");
    ASSERT_TRUE(after);
    EXPECT_EQ(Int(*after, "st"), 11) << "a refused skip spends no stamina";
    // Still 2, so the refusal did not take the free gems before finding the total too small.
    EXPECT_EQ(Int(*after, "free_pt"), 2);
}

}
}
