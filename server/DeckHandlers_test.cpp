// The deck edit against the shipped fixture world (seed player 601: decks
// 1 to 3, units 10001 to 10012).
#include "server/ServerTestClient.h"

#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

#include <string>

namespace Brenmar::Server {
namespace {

// Each test gets a server of its own over the fixture world, so an edit made in one is not seen by
// the next.
class DeckServer : public ::testing::Test {
protected:
    // The stamp grows with each call, so two bodies are never the same text by accident; a replay
    // has to send a kept string again.
    std::string Body(std::string const& decks) { return R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601,"tdls":)" + decks + "}"; }
    std::optional<boost::json::object> Post(char const* api, std::string const& body) { return client.Post(api, body); }
    // -1 stands for no answer, which no expected result here equals.
    static int64_t Result(std::optional<boost::json::object> const& answer) { return answer ? answer->at("result").as_int64() : -1; }
    // Deck 1's slots as the deck list answers them.
    std::string FirstDeck()
    {
        auto const list = Post("DeckList", R"({"device_type":1,"ts":")" + std::to_string(++stamp) + R"(","id":601})");
        if (!list)
            return "no answer";
        // Compared as text, so the order of the keys counts as well as their values.
        return boost::json::serialize(list->at("ls").as_array().at(0));
    }

    ServerTestClient client { std::string(BRENMAR_SOURCE_DIR) + "/server/fixtures" };
    int stamp = 100;
};

constexpr char const* Others = R"({"no":2,"m1":10005,"m2":10006,"m3":10007,"m4":0},{"no":3,"m1":0,"m2":0,"m3":0,"m4":0})";

TEST_F(DeckServer, AnEditIsCheckedWholeAndTheDeckListAnswersIt)
{
    auto const original = R"({"no":1,"m1":10001,"m2":10002,"m3":10003,"m4":10004})";
    struct Case {
        char const* what;
        std::string decks;
        int64_t result;
        std::string firstDeck;
    };
    // One server serves all the cases, so the refused edits come first and the one that changes
    // deck 1 comes last. The unknown-deck case puts a sound row before the bad one (deck 4), so an
    // edit applied row by row would show up as 10005 in deck 1. The sound edit has unit 10005 in
    // decks 1 and 2 at once, which the row check accepts.
    for (Case const& c : {
             Case { "an unowned unit", std::string(R"([{"no":1,"m1":10005,"m2":99999,"m3":0,"m4":0},)") + Others + "]", 30, original },
             Case { "an unknown deck", std::string(R"([{"no":1,"m1":10005,"m2":0,"m3":0,"m4":0},{"no":4,"m1":0,"m2":0,"m3":0,"m4":0}])"), 30,
                 original },
             Case { "a slot that is not a number", std::string(R"([{"no":1,"m1":"10005","m2":0,"m3":0,"m4":0}])"), 30, original },
             Case { "no list", std::string(R"("none")"), 2, original },
             Case { "a sound edit with empty slots", std::string(R"([{"no":1,"m1":10005,"m2":10001,"m3":0,"m4":0},)") + Others + "]", 0,
                 R"({"no":1,"m1":10005,"m2":10001,"m3":0,"m4":0})" },
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Result(Post("DeckEdit", Body(c.decks))), c.result);
        EXPECT_EQ(FirstDeck(), c.firstDeck) << "a refused edit changes nothing";
    }
}

TEST_F(DeckServer, AReplayedRetryChangesNothingTwice)
{
    auto const first = Body(std::string(R"([{"no":1,"m1":10005,"m2":0,"m3":0,"m4":0},)") + Others + "]");
    ASSERT_EQ(Result(Post("DeckEdit", first)), 0);
    auto const second = Body(std::string(R"([{"no":1,"m1":10006,"m2":0,"m3":0,"m4":0},)") + Others + "]");
    ASSERT_EQ(Result(Post("DeckEdit", second)), 0);
    // Applying it again would put 10005 back in the first slot; 10006 shows that the second edit
    // stayed.
    EXPECT_EQ(Result(Post("DeckEdit", first)), 0) << "the same signed body again";
    EXPECT_EQ(FirstDeck(), R"({"no":1,"m1":10006,"m2":0,"m3":0,"m4":0})") << "the repeat of the first edit hears its answer and undoes nothing";
}

}
}
