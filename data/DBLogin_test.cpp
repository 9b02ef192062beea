// The login's parts against a scripted server through the real road: the
// login record's relogin moment, the stored user id, registration, the
// older road's app-info check, the master download, the game-start load,
// the re-read answers and the logout.

#include "data/AccountAPI.h"
#include "net/TransferPasswordResponse.h"
#include "net/TransferResponse.h"
#include "data/LoginInfo.h"
#include "data/MasterDataLoader.h"
#include "data/master/SkillRankData.h"
#include "data/player/PlayerDataAPI.h"
#include "data/player/MissionListInfo.h"
#include "data/player/SkillInfo.h"
#include "data/player/UserInfo.h"
#include "data/testing/PlayerWorld.h"
#include "foundation/BattleManagerState.h"
#include "foundation/StartUpMenus.h"
#include "net/AppInfoResponse.h"
#include "net/UserEntryResponse.h"

#include <gtest/gtest.h>

namespace {

using namespace Brenmar::Data;
using Brenmar::DateTime;
using Brenmar::TimeSpan;
using Brenmar::Net::APIType;
using platform::http::FakeReply;

DateTime At(char const* text) { return *DateTime::Parse(text); }

// The API name of a posted address (".../1.0.24/NAME?ts=...").
std::string ApiOf(std::string const& url)
{
    // The marker "/1.0.24/" is eight characters long, so adding 8 lands on the first letter of the
    // name. For ".../1.0.24/Login?ts=5" the result is "Login". An address without a query also
    // works, because substr cuts an oversized length at the end of the text.
    auto const start = url.find("/1.0.24/") + 8;
    return url.substr(start, url.find('?', start) - start);
}

// Shared ground for the login tests: one scripted world, started without a login record or user. A
// test that needs a login puts a FakeLogin with player 7001 into world.db itself. Tests that loop
// over cases keep the same world throughout, so each turn must reset what the turn before it left
// behind.
class LoginParts : public ::testing::Test {
protected:
    // Members are built before this body runs, so the resets undo whatever login and user the
    // world set up for itself.
    LoginParts()
    {
        world.db.loginInfo.reset();
        world.db.user.reset();
    }

    // Gives the posted API names in sending order, which lets a test compare a whole request
    // sequence at once. The list grows until ClearPosted is called, so looping tests clear it at
    // the start of a turn.
    std::vector<std::string> PostedApis() const
    {
        std::vector<std::string> names;
        for (auto const& posted : world.transport.Posted())
            names.push_back(ApiOf(posted.url));
        return names;
    }
    // The "(none)" marker tells a missing key apart from a key that holds an empty text.
    std::string StoredId() { return world.preferences.HasKey(DB::UserIdKey) ? world.preferences.GetString(DB::UserIdKey) : "(none)"; }
    Brenmar::Net::Testing::FakeDialogHost& dialogs() { return world.net.dialogs; }

    Testing::PlayerWorld world;
};

}

TEST(LoginInfoRelogin, TheNextDailyMomentIsStrictlyAfterTheLogin)
{
    struct Case {
        char const* login;
        char const* relogin;
    };
    // The daily moment is 04:05:00. A login at 03:59:59 still meets it on the same day, while one
    // at 04:05:00 or later gets the next day's. The last case checks that the step to the next day
    // also carries over the month and the year.
    for (auto const& [login, relogin] : {
             Case { "2026/12/26 03:59:59", "2026/12/26 04:05:00" },
             Case { "2026/12/26 04:05:00", "2026/12/27 04:05:00" }, // the very moment is already past for this login
             Case { "2026/12/26 04:05:01", "2026/12/27 04:05:00" },
             Case { "2026/12/26 23:00:00", "2026/12/27 04:05:00" },
             Case { "2026/12/31 23:00:00", "2027/01/01 04:05:00" },
         }) {
        LoginInfo info;
        info.server_time = login;
        info.Setup();
        EXPECT_EQ(info.LoginDateTime(), At(login));
        EXPECT_EQ(info.RequiredReloginDateTime(), At(relogin)) << login;
        EXPECT_FALSE(info.IsRequiredReloginDateTime(At(login))) << "no answer at the login's own time logs out: " << login;
        // The comparison is strict: an answer stamped exactly 04:05:00 does not ask for a relogin,
        // and one stamped 04:05:01 does.
        EXPECT_FALSE(info.IsRequiredReloginDateTime(At(relogin)));
        EXPECT_TRUE(info.IsRequiredReloginDateTime(At(relogin) + TimeSpan::FromSeconds(1)));
    }
}

TEST(LoginInfoRelogin, AServerTimeThatDoesNotReadFailsTheRecord)
{
    // The third text has the right shape but month 13, day 40 and hour 99, so checking the shape
    // alone would not be enough. Setup has to throw instead of leaving the record with a made-up
    // relogin moment.
    for (auto const* text : { "", "tomorrow", "2026/13/40 99:00:00" }) {
        LoginInfo info;
        info.server_time = text;
        EXPECT_THROW(info.Setup(), std::exception) << text;
    }
}

TEST(LoginInfoTutorials, ShownTriggersAreKnownAndASuccessfulUpdateKeepsThemSorted)
{
    Testing::PlayerWorld world;
    // The list arrives unsorted as 4,1, so the sorted result expected further down cannot come
    // from the input order.
    auto login = DataElementUtil::GetDataElement<LoginInfo>(R"({"player_id":7001,"tutols":[4,1],"server_time":"2026/12/26 10:00:00"})");
    world.db.loginInfo = login;
    // A trigger already in tutols is not shown again; Enhance, number 2 in the request body below,
    // is still missing from the list and so is to be shown.
    EXPECT_FALSE(login->IsShowTutorial(TutorialTriggerId::EditUnit));
    EXPECT_TRUE(login->IsShowTutorial(TutorialTriggerId::Enhance));

    // The update takes the road that asks AppInfo first, so two replies are queued: the app info
    // and then the answer to the update itself.
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Ok);
    int done = 0;
    login->UpdateTutorialTrigger(TutorialTriggerId::Enhance, [&] { ++done; }, {});
    world.RunRequests();
    EXPECT_EQ(done, 1);
    // The trigger is added locally once the server has accepted it, and in its sorted place: 4,1
    // plus 2 becomes 1,2,4.
    EXPECT_EQ(login->tutols, (std::vector<std::uint32_t> { 1, 2, 4 }));
    EXPECT_NE(world.LastBody().find(R"("id":7001,"tutorial":0,"trigger_tutorial":2)"), std::string::npos) << world.LastBody();

    world.ScriptAppInfoFirst(R"({"result":12})");
    int failed = 0;
    login->UpdateTutorialTrigger(TutorialTriggerId::Shop, [&] { ++done; }, [&] { ++failed; });
    world.RunRequests();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(login->tutols, (std::vector<std::uint32_t> { 1, 2, 4 })) << "a failure adds nothing";
    // One dialog over both updates: the refused one raised it, the accepted one raised none.
    EXPECT_EQ(world.net.dialogs.texts.size(), 1u);
}

TEST_F(LoginParts, UpdateUserIdStoresOnlyAValidIdAndKeepsTheAccountOtherwise)
{
    struct Case {
        char const* text;
        bool stored;
    };
    // The texts cover the edges of a 32-bit unsigned id: empty, zero, letters, a negative number
    // and 4294967296, which is one more than the largest value. Of these six texts "12" alone is
    // stored.
    for (auto const& [text, stored] : { Case { "", false }, Case { "0", false }, Case { "abc", false }, Case { "4294967296", false },
             Case { "-5", false }, Case { "12", true } }) {
        world.preferences.SetString(DB::UserIdKey, "7");
        // The reset follows the preference write so that DB::UserId answers from the stored "7".
        // The assertion confirms this starting point, without which "the old id was kept" would
        // prove nothing.
        DB::ResetUser();
        ASSERT_EQ(DB::UserId(), 7u);
        EXPECT_EQ(DB::UpdateUserId(text), stored) << '"' << text << '"';
        EXPECT_EQ(StoredId(), stored ? text : "7") << '"' << text << '"';
        EXPECT_EQ(DB::UserId(), stored ? 12u : 7u) << '"' << text << '"';
        // Holds for rejected texts too, since the account with id 7 is still there after a failed
        // update.
        EXPECT_TRUE(DB::IsUserEntry());
    }
    // Nothing of an id reaches the log.
    for (auto const& line : world.engine.Log().Lines())
        EXPECT_EQ(line.text.find("abc"), std::string::npos) << line.text;
}

TEST_F(LoginParts, RegistrationStoresTheNewIdOrReportsWithoutTouchingTheStoredOne)
{
    // Each case ends in exactly one of the three callbacks. errors counts an accepted answer whose
    // id cannot be stored; apiErrors counts an answer refused on the road, which also raises one
    // dialog.
    struct Case {
        char const* name;
        std::string answer;
        char const* stored;
        int successes, errors, apiErrors;
        std::size_t dialogs;
    };
    for (auto const& c : {
             Case { "with an id", Testing::PlayerWorld::Answer(R"("user_id":"4711")"), "4711", 1, 0, 0, 0 },
             // The answer checks reject it: the road's error path and its dialog.
             Case { "without an id", Testing::PlayerWorld::Ok, "(none)", 0, 0, 1, 1 },
             Case { "an id that is no number", Testing::PlayerWorld::Answer(R"("user_id":"abc")"), "(none)", 0, 1, 0, 0 },
             Case { "a result code", R"({"result":2})", "(none)", 0, 0, 1, 1 },
         }) {
        // Removing the key and then resetting the user makes each case start unregistered, so an
        // id stored by the first case cannot pass for the result of a later one.
        world.preferences.DeleteKey(DB::UserIdKey);
        DB::ResetUser();
        dialogs().texts.clear();
        world.transport.ClearPosted();
        // An application the server no longer serves would stop at the AppInfo step; the answer's own versions are not checked.
        world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Ok));
        auto answer = c.answer;
        // Where the answer carries master version 1 it is changed to 9, which differs from the app
        // info's. The 13 is the length of the replaced text, quotes included. The bare result-code
        // answer has no such key and goes out as it is.
        if (auto at = answer.find(R"("mst_ver":"1")"); at != std::string::npos)
            answer.replace(at, 13, R"("mst_ver":"9")");
        world.transport.Script(FakeReply::Ok(answer));
        int successes = 0, errors = 0, apiErrors = 0;
        // Filled from the answer by the success callback; the stored id is checked separately
        // through the preferences.
        std::string seenId;
        DB::OnRequestUserEntry(
            "ブレンマー", true,
            [&](Brenmar::Net::UserEntryResponse const& entry) {
                ++successes;
                seenId = entry.UserId();
            },
            [&] { ++errors; }, [&] { ++apiErrors; });
        world.RunRequests();
        EXPECT_EQ(StoredId(), c.stored) << c.name;
        EXPECT_EQ(successes, c.successes) << c.name;
        EXPECT_EQ(errors, c.errors) << c.name;
        EXPECT_EQ(apiErrors, c.apiErrors) << c.name;
        EXPECT_EQ(dialogs().texts.size(), c.dialogs) << c.name;
        EXPECT_FALSE(dialogs().panelShown) << c.name;
        // One post for the AppInfo step and one for the registration. The check has to be an
        // ASSERT because the next line reads the second post by index.
        ASSERT_EQ(world.transport.Posted().size(), 2u) << c.name;
        // The name goes out as unescaped UTF-8, and the true passed to the request appears as age
        // 2.
        EXPECT_NE(world.transport.Posted()[1].body.find(R"("nnm":"ブレンマー","age":2)"), std::string::npos) << c.name;
    }
}

// The check runs in a fixed order: application version, then relogin moment, then master version,
// and the first one that objects ends it. Cases that break several rules at once show which of
// them wins.
TEST_F(LoginParts, TheOlderRoadsAppInfoCheckInItsOrder)
{
    struct Case {
        char const* name;
        char const* ver;
        char const* nextVer;
        char const* serverTime;
        char const* masterVersion;
        char const* dialog; // "" for none
        bool storePrompt;
        bool succeeded;
    };
    auto const* relogin = Brenmar::Net::APIManager::ReloginText.data();
    auto const* newData = Brenmar::Net::APIManager::NewDataText.data();
    // The third case is outdated, past the relogin moment and on new master data, yet only the
    // store prompt appears. The fourth is past the moment with new data, and only the relogin text
    // appears. In the second case ver is foreign, but next_ver matches 1.0.24, which is enough.
    for (auto const& c : {
             Case { "current", "1.0.24", "1.0.30", "2026/12/26 10:00:00", "1", "", false, true },
             Case { "only the next version is ours", "1.0.20", "1.0.24", "2026/12/26 10:00:00", "1", "", false, true },
             Case { "outdated application", "1.0.20", "1.0.21", "2026/12/27 05:00:00", "2", "", true, false },
             Case { "relogin before new data", "1.0.24", "1.0.24", "2026/12/27 04:05:01", "2", relogin, false, false },
             Case { "relogin moment itself", "1.0.24", "1.0.24", "2026/12/27 04:05:00", "1", "", false, true },
             Case { "new master data", "1.0.24", "1.0.24", "2026/12/26 10:00:00", "2", newData, false, false },
         }) {
        // A login at 10:00 on the 26th has its relogin moment at 04:05:00 on the 27th. The server
        // times 04:05:00 and 04:05:01 in the cases stand on either side of that limit.
        world.db.loginInfo = DataElementUtil::GetDataElement<LoginInfo>(R"({"player_id":7001,"server_time":"2026/12/26 10:00:00"})", false);
        world.db.masterVersion = "1";
        // Replacing the whole fake clears texts, store prompts and flags together, so the counts
        // below belong to this case alone.
        dialogs() = {};
        world.transport.Script(FakeReply::Ok(std::string(R"({"result":0,"ver":")") + c.ver + R"(","next_ver":")" + c.nextVer
            + R"(","server_time":")" + c.serverTime + R"(","mst_ver":")" + c.masterVersion + R"(","asset_ver":"1"})"));
        int successes = 0;
        DB::OnRequestAppInfo([&] { ++successes; });
        world.RunRequests();
        EXPECT_EQ(successes, c.succeeded ? 1 : 0) << c.name;
        EXPECT_EQ(dialogs().texts, std::string(c.dialog).empty() ? std::vector<std::string> {} : std::vector<std::string> { c.dialog }) << c.name;
        EXPECT_EQ(dialogs().storePrompts.size(), c.storePrompt ? 1u : 0u) << c.name;
        EXPECT_FALSE(dialogs().panelShown) << c.name;
        // The app info is kept even when the check fails, so after a refusal DB::AppInfo still
        // shows the versions the server sent.
        ASSERT_TRUE(DB::AppInfo()) << c.name;
        EXPECT_EQ(DB::AppInfo()->ver, c.ver) << c.name;
    }
    // Without a held master version the answer's is adopted.
    world.db.masterVersion.clear();
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Ok));
    int successes = 0;
    DB::OnRequestAppInfo([&] { ++successes; });
    world.RunRequests();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(world.db.masterVersion, "1");
}

TEST_F(LoginParts, LogoutReleasesTheLoginAndReturnsToTheTitleByTheRightPath)
{
    // Stands in for the start-up menus and counts how often a title is started. With no valid menu
    // controller reported, the count depends on the battle state and on whether the title is
    // already loaded.
    struct Menus : Brenmar::StartUpMenus {
        bool IsMenuControllerValid() const override { return false; }
        void StartTitleMenu() override { ++titles; }
        int titles = 0;
    };
    // Lets each case say whether a battle is running; the flag is set apart from loading the
    // scene, so a case must keep the two in step.
    struct Battle : Brenmar::BattleManagerState {
        bool IsValid() const override { return running; }
        bool running = false;
    };
    auto menus = std::make_shared<Menus>();
    auto battle = std::make_shared<Battle>();
    world.engine.Services().Set<Brenmar::StartUpMenus>(menus);
    world.engine.Services().Set<Brenmar::BattleManagerState>(battle);
    world.engine.CreateObject("MasterDataLoader").AddComponent<MasterDataLoader>();
    // The scene has to be registered before LoadScene can find it by name. Its builder only
    // creates the BattleManager object.
    world.engine.RegisterScene("Battle", [](platform::engine::Engine& e, platform::engine::Scene&) { e.CreateObject("BattleManager"); });

    struct Case {
        char const* name;
        bool battleRunning;
        bool titleLoaded;
        int titles;
    };
    // The title is started once from a battle and once from elsewhere, but not when it is already
    // loaded, since the player is there already.
    for (auto const& c : { Case { "in a battle", true, false, 1 }, Case { "on the title", false, true, 0 }, Case { "elsewhere", false, false, 1 } }) {
        // From here the case fills what a logout must release: login, user, versions, master rows
        // and registered records. The user id and the app info are filled as well, because they
        // must survive.
        world.preferences.SetString(DB::UserIdKey, "12");
        DB::ResetUser();
        ASSERT_EQ(DB::UserId(), 12u);
        world.db.loginInfo = std::make_shared<Testing::FakeLogin>(7001);
        world.db.user = std::make_shared<User>();
        world.db.masterVersion = "1";
        world.db.assetVersion = "1";
        DB::AppInfo() = std::make_shared<Brenmar::Net::AppInfoResponse>();
        world.Add(world.Tables().SkillRankDatas, R"({"skill_id":1})");
        world.Tables().MissionNormalDatas = world.Tables().MissionDatas;
        // The returned record is dropped at once, yet it stays counted as registered. This gives
        // the logout something to clear; the exact count of 1 also shows that the previous case
        // left nothing behind.
        DataElementUtil::GetDataElement<UserInfo>(R"({"nnm":"x"})");
        ASSERT_EQ(DataElementUtil::RegisteredCount(), 1u);
        if (c.battleRunning) {
            // Loaded additively and not made active, so the battle sits beside the current scene.
            // The load need not be finished when the call returns, hence the wait before the
            // logout is tried.
            world.engine.LoadScene("Battle", platform::engine::LoadSceneMode::Additive, platform::engine::MakeActive::No);
            ASSERT_TRUE(platform::engine::RunUntil(world.engine, 5, [&] { return world.engine.FindLoadedScene("Battle") != nullptr; }))
                << "the battle scene is loaded: " << c.name;
        }
        battle->running = c.battleRunning;
        dialogs().titleLoaded = c.titleLoaded;
        menus->titles = 0;

        // The data is gone as soon as the call returns, so the checks directly below run without
        // stepping a frame. Scene changes and the title take further frames and are checked after
        // those.
        DB::OnUserLogout();
        EXPECT_FALSE(DB::LoginInfo()) << c.name;
        EXPECT_FALSE(DB::User()) << c.name;
        EXPECT_TRUE(world.db.masterVersion.empty() && world.db.assetVersion.empty()) << c.name;
        EXPECT_TRUE(DB::SkillRankDatas().empty()) << c.name;
        EXPECT_EQ(DataElementUtil::RegisteredCount(), 0u) << c.name;
        EXPECT_EQ(DB::UserId(), 12u) << "the user id stays: " << c.name;
        EXPECT_TRUE(DB::AppInfo()) << "the app info stays: " << c.name;
        // Ten frames for the logout's scene changes, then nothing more may start a title.
        platform::engine::StepFrames(world.engine, 10);
        // An exact count taken after the extra frames, so a title started twice fails as surely as
        // one that never starts.
        EXPECT_EQ(menus->titles, c.titles) << c.name;
        EXPECT_EQ(world.engine.FindLoadedScene("Battle"), nullptr) << "the battle scene is unloaded first: " << c.name;
    }
}

TEST_F(LoginParts, ReReadAnswersThatYieldNoRecordFailAsDataParseErrors)
{
    world.db.loginInfo = std::make_shared<Testing::FakeLogin>(7001);
    struct Case {
        char const* name;
        std::string answer;
    };
    // All three answers carry a good envelope, so the failure comes from building the record: the
    // id is missing, the id is text instead of a number, or the triggers are a text instead of a
    // list.
    for (auto const& c : {
             Case { "no player id", Testing::PlayerWorld::Answer(R"("tl_login":3)") },
             Case { "a key of the wrong type", Testing::PlayerWorld::Answer(R"("player_id":"seven")") },
             Case { "tutorial triggers that are no list", Testing::PlayerWorld::Answer(R"("player_id":7001,"tutols":"1,2")") },
         }) {
        dialogs().texts.clear();
        world.transport.Script(FakeReply::Ok(c.answer));
        int completions = 0;
        std::vector<Brenmar::Net::PLRequestError> errors;
        // Any call at all breaks the expected 0. A null login adds 100 instead of 1, so the
        // failure message tells which kind of call it was.
        AccountAPI::RequestLogin([&](std::shared_ptr<LoginInfo> login) { completions += login ? 1 : 100; },
            [&](Brenmar::Net::PLResponse<Brenmar::Net::APIResponse> const& response) {
                errors.push_back(response.RequestError());
                // The callback returns false, and the standard dialog is expected to appear once
                // in addition to the callback.
                return false;
            });
        world.RunRequests();
        EXPECT_EQ(completions, 0) << c.name;
        EXPECT_EQ(errors, std::vector<Brenmar::Net::PLRequestError> { Brenmar::Net::PLRequestError::DataParseError }) << c.name;
        ASSERT_EQ(dialogs().texts.size(), 1u) << c.name;
        EXPECT_NE(dialogs().texts[0].find("[104--1]"), std::string::npos) << dialogs().texts[0];
    }
    // Drops the posts of the failed cases so that the name list at the end holds this one request.
    world.transport.ClearPosted();
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("player_id":7001,"tutols":[1])")));
    std::shared_ptr<LoginInfo> read;
    AccountAPI::RequestLogin([&](std::shared_ptr<LoginInfo> login) { read = std::move(login); }, {});
    world.RunRequests();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->PlayerId(), 7001u);
    EXPECT_NE(world.LastBody().find(R"("uid":)"), std::string::npos);
    EXPECT_EQ(PostedApis(), std::vector<std::string> { "Login" }) << "the core road sends no AppInfo first";
}

TEST_F(LoginParts, AMissionListWithoutALoginSendsNothingAndFailsThroughAnEnvelope)
{
    // Collects the error kind of each failed ask. Without a login the caller still gets a response
    // object carrying a Request error, so one error callback serves both local and server
    // failures.
    std::vector<Brenmar::Net::PLRequestError> errors;
    auto errorFunc = [&](Brenmar::Net::PLResponse<Brenmar::Net::APIResponse> const& response) {
        errors.push_back(response.RequestError());
        return true;
    };
    // Each ask takes one scripted answer, if it sends at all.
    auto ask = [&](std::vector<std::int32_t> midls) {
        // RunRequests is told how many scripted answers may remain. With two queued, the first ask
        // runs until one is left and the second until none is; with none queued the target stays 0
        // instead of dropping below it.
        auto const left = world.transport.ScriptedLeft();
        // Reaching the completion callback is a failure in itself, since no ask in this test may
        // yield a list.
        world.db.StartRoutine(PlayerDataAPI::RequestNeedMissionListInfo(std::move(midls), [](auto) { ADD_FAILURE(); }, errorFunc));
        world.RunRequests(left > 0 ? left - 1 : 0);
    };
    ask({ 1, 2 });
    EXPECT_EQ(errors, std::vector<Brenmar::Net::PLRequestError> { Brenmar::Net::PLRequestError::Request });
    EXPECT_TRUE(world.transport.Posted().empty());

    // With a login in place the request is really sent, so from here the errors come from the
    // answers and no longer from the missing player.
    world.db.loginInfo = std::make_shared<Testing::FakeLogin>(7001);
    // Answers that pass the envelope's checks but yield no mission list.
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("normal":"none")")));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("weekly":7)")));
    errors.clear();
    ask({ 3 });
    ask({ 3 });
    EXPECT_EQ(errors, std::vector<Brenmar::Net::PLRequestError>(2, Brenmar::Net::PLRequestError::DataParseError));
    // The body names the logged-in player and the asked mission ids. Using at() makes an empty
    // post list throw instead of reading past its end.
    EXPECT_NE(world.transport.Posted().at(0).body.find(R"("id":7001,"midls":[3])"), std::string::npos) << world.transport.Posted().at(0).body;
}

TEST_F(LoginParts, TheMasterDownloadRequestsEveryTableInOrderAndStopsAtTheFirstFailure)
{
    world.engine.CreateObject("MasterDataLoader").AddComponent<MasterDataLoader>();
    // The 28 tables in the exact order of the requests. A table added to or moved in the loader's
    // sequence needs the same change here, and the counts of 28 below go with it.
    std::vector<std::string> const order { "ChapterMst", "SectionMst", "WaveMst", "EnemyMst", "EnemyRankMst", "UnitMst", "UnitRankMst",
        "SkillMst", "SkillRankMst", "SpecialAbilityMst", "WardaneRankMst", "EnhanceMst", "RankMst", "EquipmentMst", "EquipmentRankMst",
        "ItemMst", "TreasureBoxMst", "TreasureDropMst", "ProductMst", "SalesMst", "MissionMst", "IconMst", "RewardMst", "PlayerRankMst",
        "RaidMst", "ChapterGroupMst", "CostumeMst", "VoiceMst" };
    std::string const table = Testing::PlayerWorld::Answer(R"("version":1,"ls":[])");

    // The number is the 1-based position of the failing table; 0 means none fails. Position 1 runs
    // first because it expects no ChapterMst text, which an earlier download could have left. The
    // full download runs last because the checks after the loop read its results.
    for (std::size_t failAt : { 1u, 10u, 28u, 0u }) {
        world.transport.ClearPosted();
        // Answers only for what a download that stops there asks.
        for (std::size_t k = 1; k <= (failAt == 0 ? 28 : failAt); ++k)
            world.transport.Script(FakeReply::Ok(k == failAt ? std::string(R"({"result":2})") : table));
        int loaded = 0, errors = 0;
        // Instance is dereferenced without a check, so the object created at the top of the test
        // has to exist by now.
        auto& loader = *MasterDataLoader::Instance();
        loader.StartRoutine(MasterDataLoader::LoadMasters([&] { ++loaded; }, [&] {
            ++errors;
            return true;
        }));
        EXPECT_TRUE(platform::engine::RunUntil(world.engine, 300, [&] { return loaded + errors > 0; })) << "the load ended: " << failAt;
        // Gives a request that should not exist the chance to go out, so a loader that carries on
        // after a failure is caught by the name list.
        world.RunRequests();
        std::size_t const sent = failAt == 0 ? 28 : failAt;
        // The posts must equal the first part of the order, failing request included: a failure at
        // 10 means the list ends with SpecialAbilityMst.
        EXPECT_EQ(PostedApis(), std::vector<std::string>(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(sent))) << failAt;
        EXPECT_EQ(MasterDataLoader::LoadCompleted(), failAt == 0) << failAt;
        EXPECT_EQ(loaded, failAt == 0 ? 1 : 0) << failAt;
        EXPECT_EQ(errors, failAt == 0 ? 0 : 1) << failAt;
        // ChapterMst is the first table, so its text is there unless the very first request
        // failed; texts fetched before a later failure are kept.
        EXPECT_EQ(MasterDataLoader::GetJsonText(APIType::ChapterMst).has_value(), failAt != 1) << failAt;
    }
    // A completed download: texts by API, none for a table the loader does not fetch; Clear keeps the texts.
    EXPECT_TRUE(MasterDataLoader::LoadCompleted());
    EXPECT_FALSE(MasterDataLoader::GetJsonText(APIType::SalesCostMst));
    // Clear takes back the completed flag alone, so the flag and the presence of a text must not
    // be taken for one another.
    MasterDataLoader::Clear();
    EXPECT_FALSE(MasterDataLoader::LoadCompleted());
    EXPECT_TRUE(MasterDataLoader::GetJsonText(APIType::VoiceMst));
}

TEST_F(LoginParts, RequestMasterSendsNothingUntilItRuns)
{
    // The request is a routine that does nothing until it is started. Holding it while requests
    // run shows that creating it has no effect on the network; both callbacks may be left empty.
    auto routine = Brenmar::Net::APIManager::RequestMaster(APIType::RankMst, {}, {});
    world.RunRequests();
    EXPECT_TRUE(world.transport.Posted().empty());
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[])")));
    world.manager->StartRoutine(std::move(routine));
    world.RunRequests();
    // RankMst is the sole post, so a master request goes out without an AppInfo request before it.
    EXPECT_EQ(PostedApis(), std::vector<std::string> { "RankMst" });
}

TEST_F(LoginParts, TheGameStartLoadFetchesInOrderAndStopsAtTheFirstFailure)
{
    world.db.loginInfo = std::make_shared<Testing::FakeLogin>(7001);
    // Rank rows exist for skill 2001 but not for 2999. The skill list answer below names both,
    // which leaves one usable skill.
    world.Add(world.Tables().SkillRankDatas, R"({"skill_id":2001,"rank":1})");
    std::vector<std::string> const order { "UserInfo", "MissionList", "WardaneInfo", "UnitList", "ItemList", "DeckList", "EquipList",
        "SkillList", "TreasureBoxList", "IconList", "ShopList" };
    // Entry k answers request k of the order list, so both lists have to be changed together.
    std::vector<std::string> const answers { Testing::PlayerWorld::Answer(R"("nnm":"ブレンマー","rk":3,"st":17,"max_st":20)"),
        Testing::PlayerWorld::Answer(R"("ls":[])"), Testing::PlayerWorld::Answer(R"("rank":1)"),
        Testing::PlayerWorld::Answer(R"("ls":[{"tuid":1,"uid":1001,"rk":1,"cnt":1}])"), Testing::PlayerWorld::Answer(R"("ls":[])"),
        Testing::PlayerWorld::Answer(R"("ls":[{"no":1,"m1":1}])"), Testing::PlayerWorld::Answer(R"("ls":[])"),
        Testing::PlayerWorld::Answer(R"("ls":[{"tsid":1,"sid":2001},{"tsid":2,"sid":2999}])"),
        Testing::PlayerWorld::Answer(R"("ls":[{"ttid":5,"tid":1}])"), Testing::PlayerWorld::Answer(R"("ls":[{"tiid":6,"iid":1}])"),
        Testing::PlayerWorld::Answer(R"("ls":[{"swid":1,"sort":1}])") };

    // 0 is the full load; the others fail at the first request, at DeckList in the middle and at
    // ShopList, the last. The last one matters because ten good answers must still not count as a
    // completed load.
    for (std::size_t failAt : { 0u, 1u, 6u, 11u }) {
        world.transport.ClearPosted();
        for (std::size_t k = 1; k <= (failAt == 0 ? order.size() : failAt); ++k)
            world.transport.Script(FakeReply::Ok(k == failAt ? std::string(R"({"result":2})") : answers[k - 1]));
        // A new user for each turn, so the completed flag and the lists cannot carry over from the
        // full load that runs first.
        auto user = std::make_shared<User>();
        int loaded = 0, errors = 0;
        world.db.StartRoutine(user->LoadGameStartAPIs([&] { ++loaded; }, [&] {
            ++errors;
            return false;
        }, false));
        world.RunRequests();
        std::size_t const sent = failAt == 0 ? order.size() : failAt;
        EXPECT_EQ(PostedApis(), std::vector<std::string>(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(sent))) << failAt;
        EXPECT_EQ(user->InitializeLoadCompleted, failAt == 0) << failAt;
        EXPECT_EQ(loaded, failAt == 0 ? 1 : 0) << failAt;
        EXPECT_EQ(errors, failAt == 0 ? 0 : 1) << failAt;
        if (failAt == 0) {
            ASSERT_TRUE(user->UserInfo);
            EXPECT_EQ(user->UserInfo->NickName(), "ブレンマー");
            EXPECT_EQ(user->UnitInfoList.size(), 1u);
            EXPECT_EQ(user->DeckInfos.size(), 1u);
            ASSERT_EQ(user->SkillInfoList.size(), 1u) << "a skill without rank rows is left out";
            EXPECT_EQ(user->SkillInfoList[0]->SkillId(), 2001);
            EXPECT_EQ(user->TreasureBoxInfoList.size(), 1u);
            EXPECT_EQ(user->FavoriteIconInfoList.size(), 1u);
            EXPECT_EQ(user->ShopInfoList.size(), 1u);
            EXPECT_EQ(DataElementUtil::RegisteredCount() > 0, true) << "the records wait for the link pass";
        }
    }
}

TEST_F(LoginParts, TheAccountTransferGoesAppInfoFirstAndNamesThePlayerOnlyWhereItShould)
{
    int completions = 0, errors = 0;
    // Takes its argument generically because the two requests complete with different response
    // types.
    auto count = [&](auto const&) { ++completions; };
    auto fail = [&](auto const&) {
        ++errors;
        return true;
    };
    // No login: the password request names nobody and is not sent; the takeover needs no login.
    AccountAPI::RequestTransferPassword("pw1234", count, fail);
    // Counted before any request has run, so the missing login is reported inside the call itself.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(world.transport.Posted().empty());

    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer(R"("uid":"4711")"));
    AccountAPI::RequestTransfer("T-1", "pw1234", count, fail);
    world.RunRequests();
    // The login is set only after the takeover has run, which proves that a takeover works without
    // one.
    world.db.loginInfo = std::make_shared<Testing::FakeLogin>(7001);
    world.ScriptAppInfoFirst(Testing::PlayerWorld::Answer(R"("tid":"T-2","tpw":"pw9","dt":"2027/01/31")"));
    AccountAPI::RequestTransferPassword("pw9", count, fail);
    world.RunRequests();

    EXPECT_EQ(completions, 2);
    EXPECT_EQ(PostedApis(), (std::vector<std::string> { "AppInfo", "Transfer", "AppInfo", "TransferPassword" }));
    auto const& posted = world.transport.Posted();
    EXPECT_NE(posted[1].body.find(R"("tid":"T-1","tpw":"pw1234")"), std::string::npos) << posted[1].body;
    // The search text includes the opening quote, so the "tid" key of the same body does not match
    // it.
    EXPECT_EQ(posted[1].body.find(R"("id":)"), std::string::npos) << "no player id in a takeover";
    EXPECT_NE(posted[3].body.find(R"("id":7001,"tpw":"pw9")"), std::string::npos) << posted[3].body;
}
