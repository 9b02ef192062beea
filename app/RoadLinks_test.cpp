/*
 * Checks the two links through the interfaces that the request code fetches from Current, not
 * through the RoadLinks object itself. The first test has no screen stack and looks at what
 * happens to a message that cannot be shown. The second begins without a DB, adds one to the
 * engine and fills it step by step, so each answer is checked before and after its data exists.
 */
#include "app/RoadLinks.h"

#include "data/DB.h"
#include "data/LoginState.h"
#include "data/player/DeckInfo.h"
#include "data/player/User.h"
#include "net/ApiResultErrorController.h"
#include "net/ErrorDialogHost.h"
#include "platform/core/Current.h"
#include "platform/engine/Engine.h"
#include "platform/storage/PreferenceStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace app {
namespace {

using Brenmar::DateTime;
using Brenmar::Data::DB;

// A login record with a fixed moment and player number. The comparison is strict: a server time
// equal to the moment needs no new login, one tick later does.
class ReloginAt : public Brenmar::Data::LoginState {
public:
    explicit ReloginAt(DateTime moment)
        : m_moment(moment)
    {
    }
    DateTime LoginDateTime() const override { return {}; }
    float StartupTime() const override { return 0.0f; }
    bool IsRequiredReloginDateTime(DateTime serverTime) const override { return serverTime > m_moment; }
    std::uint32_t PlayerId() const override { return 601; }

private:
    DateTime m_moment;
};

// Member order matters here. The links must be installed before the two references below are
// fetched from Current, and since members are destroyed in reverse, the engine goes while the
// links and preferences are still in place.
struct RoadLinksTest : ::testing::Test {
    RoadLinksTest() { engine.Log().SetEcho(false); }

    platform::storage::PreferenceStore preferences;
    platform::Current<platform::storage::PreferenceStore>::Scope preferencesScope { preferences };
    RoadLinks links;
    platform::engine::Engine engine;
    Brenmar::ErrorDialogHost& dialogs = platform::Current<Brenmar::ErrorDialogHost>::Get();
    Brenmar::Net::DataStoreLink& store = platform::Current<Brenmar::Net::DataStoreLink>::Get();
};

// With no screen stack loaded nothing can be shown: the message is logged
// and the closing action still runs, so a return to the title is not lost.
TEST_F(RoadLinksTest, WithoutAScreenStackTheMessageIsLoggedAndItsClosingRunsAtOnce)
{
    // The callback counts in a local by reference, and the count is read right after the call, so
    // the closing has to run before OpenMessageDialog returns.
    int closed = 0;
    dialogs.OpenMessageDialog("通信エラーです。", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(engine.Log().Contains("message not shown: 通信エラーです。"));
    EXPECT_FALSE(dialogs.IsTitleMenuLoaded());
    dialogs.ForceHideConnectingPanel(); // nothing to hide, and no crash

    dialogs.OpenStorePromptDialog("新しいバージョンがあります。");
    EXPECT_TRUE(engine.Log().Contains("store prompt dialog is not in this build"));
}

TEST_F(RoadLinksTest, TheStoreAnswersFromDB)
{
    // Asked before any DB object exists: the answer is an empty id.
    EXPECT_EQ(store.UserId(), "");
    auto& db = engine.CreateObject("DB").AddComponent<DB>();
    DB::UpdateUserId("1234");
    EXPECT_EQ(store.UserId(), "1234");

    // An empty held version accepts any version from the server; once "7" is held, "8" is refused.
    EXPECT_TRUE(store.ValidationMasterVersion("7")) << "no version held before login";
    db.masterVersion = "7";
    db.assetVersion = "3";
    EXPECT_TRUE(store.ValidationMasterVersion("7"));
    EXPECT_FALSE(store.ValidationMasterVersion("8"));
    EXPECT_FALSE(store.ValidationAssetVersion("4"));
    // A last part one higher still passes, two higher does not.
    EXPECT_TRUE(store.ValidationAppVersion("1.0.23", "1.0.24"));
    EXPECT_FALSE(store.ValidationAppVersion("1.0.23", "1.0.25"));

    auto const moment = DateTime::FromTicks(639338760000000000);
    EXPECT_FALSE(store.IsRelogin(moment)) << "nobody logged in";
    db.loginInfo = std::make_shared<ReloginAt>(moment);
    EXPECT_FALSE(store.IsRelogin(moment));
    // One tick past the moment, the smallest step that turns the answer.
    EXPECT_TRUE(store.IsRelogin(DateTime::FromTicks(639338760000000001)));

    EXPECT_EQ(store.PlayerId(), 601u) << "the login record's player";
    EXPECT_FALSE(store.CurrentDeckMembers()) << "no player records";
    db.user = std::make_shared<Brenmar::Data::User>();
    // Places 2 and 4 are left unset and come back as 0 in their own positions, so the members are
    // not closed up to the front.
    auto deck = std::make_shared<Brenmar::Data::DeckInfo>();
    deck->m1 = 10001;
    deck->m3 = 10003;
    db.user->DeckInfos = { deck };
    EXPECT_EQ(store.CurrentDeckMembers(), (std::array<std::int64_t, 4> { 10001, 0, 10003, 0 }));
    // The user record is still there, so the 0 below shows that the player number comes from the
    // login record.
    db.loginInfo.reset();
    EXPECT_EQ(store.PlayerId(), 0u) << "nobody logged in";
}

}
}
