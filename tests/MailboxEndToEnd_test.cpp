// User's refreshes against the local server over loopback: the real road,
// reader and link pass, the server's player state behind them, the engine's
// clock stepped by hand.

#include "data/player/BadgeInfo.h"
#include "data/player/FavoriteIconInfo.h"
#include "data/player/MailListInfo.h"
#include "data/player/TreasureBoxInfo.h"
#include "server/PlayerLists.h"
#include "tests/PlayerOverLoopback.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Brenmar::Data;

// Each test starts a request on the user, steps frames until one of the request's callbacks fires,
// then checks what the user now holds. Run folds the success and failure callbacks into one bool,
// so a test reads as a plain sequence of refreshes. Two sets of state matter, the server's player
// records and the client's user, and a test may change the server's side between two refreshes.
class RefreshOverLoopback : public Brenmar::Testing::PlayerOverLoopback {
protected:
    // Starts one operation and runs frames until it completed (true) or failed.
    template<typename Start>
    bool Run(Start&& start)
    {
        NextCall();
        // Empty while the call is in flight. Either callback fills it and RunUntil looks only at
        // has_value, so a failure ends the wait at once instead of using up all the frames.
        std::optional<bool> ended;
        start([&] { ended = true; }, [&](auto const&) {
            ended = false;
            return true;
        });
        RunUntil([&] { return ended.has_value(); });
        return ended.value_or(false);
    }
};

TEST_F(RefreshOverLoopback, TheMailboxAndBadgesShowWhatTheServerHolds)
{
    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestMailListInfo(done, failed); }));
    ASSERT_TRUE(user().MailListInfo);
    auto const presents = user().MailListInfo->GetMailInfos();
    ASSERT_GE(presents.size(), 8u);
    EXPECT_FALSE(presents.front()->LimitDateTime()) << "no limit first";
    for (auto const& mail : presents)
        EXPECT_TRUE(mail->GetMailSpriteAndDescription().second) << "present " << mail->MailId() << " names a master the world has";

    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestBadgeInfo(done, failed); }));
    ASSERT_TRUE(user().BadgeInfo);
    EXPECT_EQ(user().BadgeInfo->MailCount(), static_cast<std::int32_t>(presents.size()));
    EXPECT_TRUE(user().BadgeInfo->ShowRaidButton());
    EXPECT_GT(user().BadgeInfo->BonusLimitRemainSeconds(), 0);

    // Two presents left in the player's mailbox on the server: the next badge shows it.
    client.Server().Players().Change(601, [](boost::json::object& sections) {
        // This replaces the whole section in the server's records. The client learns of it only by
        // asking again, and the two entries in prls become the count of 2 below.
        sections[Brenmar::Server::PlayerLists::Presents]
            = boost::json::object { { "prls", boost::json::array { 1, 2 } }, { "archives", boost::json::array {} } };
    });
    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestBadgeInfo(done, failed); }));
    EXPECT_EQ(user().BadgeInfo->MailCount(), 2);

    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestFavouriteIconList(done, failed); }));
    ASSERT_FALSE(user().FavoriteIconInfoList.empty());
    EXPECT_TRUE(user().FavoriteIconInfoList.front()->FavoriteIconData());
}

TEST_F(RefreshOverLoopback, ADeletedBoxIsGoneFromTheNextList)
{
    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestTreasureBoxList(done, failed); }));
    ASSERT_FALSE(user().TreasureBoxInfoList.empty());
    auto const ttid = user().TreasureBoxInfoList.front()->ttid;
    auto const held = user().TreasureBoxInfoList.size();

    ASSERT_TRUE(Run([&](auto done, auto) { user().OnRequestDeleteBox(ttid, done, [] { }); }));
    // No list has been requested yet, so the client dropped the box itself. The refresh that
    // follows shows that the server dropped it too.
    EXPECT_EQ(user().TreasureBoxInfoList.size(), held - 1);
    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestTreasureBoxList(done, failed); }));
    EXPECT_EQ(user().TreasureBoxInfoList.size(), held - 1);
    EXPECT_FALSE(user().GetTreasureBoxInfo(TransactionId(ttid)));

    // The same box again: the server no longer holds it, the list stays.
    bool failed = false;
    // The refusal is the expected end here, so it sets the flag and calls done to stop Run. A
    // delete that succeeded would call nothing, and the frames would run out.
    Run([&](auto done, auto) { user().OnRequestDeleteBox(ttid, [] { }, [&failed, done] { failed = true; done(); }); });
    EXPECT_TRUE(failed);
    EXPECT_EQ(user().TreasureBoxInfoList.size(), held - 1);
}

TEST_F(RefreshOverLoopback, TheBoxListReplacesTheHeldBoxes)
{
    // A box planted only on the client. A refresh that appended to the list would leave it there
    // to be found by its id.
    auto stale = std::make_shared<TreasureBoxInfo>();
    stale->ttid = 1;
    user().TreasureBoxInfoList = { stale };
    ASSERT_TRUE(Run([&](auto done, auto failed) { user().RequestTreasureBoxList(done, failed); }));
    ASSERT_FALSE(user().TreasureBoxInfoList.empty());
    EXPECT_FALSE(user().GetTreasureBoxInfo(TransactionId(1)));
    EXPECT_TRUE(user().TreasureBoxInfoList.front()->TreasureBoxData()) << "linked at once";
}

}
