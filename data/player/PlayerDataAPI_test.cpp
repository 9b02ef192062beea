// The player-data fetchers against a scripted server through the real road.

#include "data/player/PlayerDataAPI.h"

#include "data/LinkCheck.h"
#include "data/master/ItemData.h"
#include "data/testing/PlayerWorld.h"
#include "net/APIType.h"
#include "platform/engine/Component.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Brenmar;
using namespace Brenmar::Data;
using Net::APIType;
using Net::PLRequestError;
using platform::http::FakeReply;

// A player record that links to an item master, counting its steps.
class ProbeInfo : public DataElementBase {
public:
    std::int32_t iid = 0;
    // The two counters tell how far a record got: a record that was read but still waits for the
    // link pass has links at 0.
    int setups = 0;
    int links = 0;

    void Setup() override { ++setups; }
    void LazySetup() override
    {
        // Counted before the check, so links tells of attempts and rises even when iid has no item
        // master.
        ++links;
        LinkCheck::Run("ProbeInfo", [&] { LinkCheck::Require(DB::GetItemData(iid), "ItemData", "item_id", iid, "ProbeInfo"); });
    }
};
// Only iid is described; the counters stay out of the description and hold just what the overrides
// above count.
BOOST_DESCRIBE_STRUCT(ProbeInfo, (DataElementBase), (iid))

class ProbeResponse : public Net::APIResponse {
public:
    // The base is APIResponse because RequestPostPlayerInfoResponse makes T the type the road
    // itself reads, rather than a record read afterwards from the text.
    std::int32_t pt = 0;
};
BOOST_DESCRIBE_STRUCT(ProbeResponse, (Net::APIResponse), (pt))

class Owner : public platform::engine::Component { };

using Probes = std::vector<std::shared_ptr<ProbeInfo>>;

class PlayerDataFetch : public ::testing::Test {
protected:
    // Item 1 gives the good links a master row to find; the failing cases use 99, which is not
    // added here.
    PlayerDataFetch() { world.Add(world.Tables().ItemDatas, R"({"item_id":1})"); }

    // Every failure the caller's error action saw, by kind; `handles` is its answer.
    PlayerDataAPI::ErrorFunc Errors(bool handles = false)
    {
        return [this, handles](Net::PLResponse<Net::APIResponse> const& response) {
            errors.push_back(response.RequestError());
            EXPECT_FALSE(response.Data()) << "a failure carries no answer record";
            // True claims the failure, so ReportFailure and the road leave the standard dialog
            // closed; false lets it open.
            return handles;
        };
    }
    // Runs one request, which takes `answers` of the scripted answers (its retries included).
    void Run(platform::engine::Routine routine, std::size_t answers = 1)
    {
        // Taken before the routine starts, because starting it may already use up an answer.
        auto const left = world.transport.ScriptedLeft();
        owner->StartRoutine(std::move(routine));
        // The argument is how many answers should remain: with five scripted and one to take, it
        // is 4. The comparison keeps the unsigned subtraction from wrapping when nothing was
        // scripted, as in the test without a login, where 0 - 1 would be a huge count.
        world.RunRequests(left > answers ? left - answers : 0);
    }

    // Declared first because owner and dialogs are initialised from it, and members are built in
    // the order of their declaration.
    Testing::PlayerWorld world;
    // Borrowed from the engine's object. A test that destroys the owner must not use this pointer
    // afterwards.
    Owner* owner = &world.engine.CreateObject("Owner").AddComponent<Owner>();
    Net::Testing::FakeDialogHost& dialogs = world.net.dialogs;
    std::vector<PLRequestError> errors;
};

TEST_F(PlayerDataFetch, EachFormReadsItsRecordsAndNamesThePlayer)
{
    std::shared_ptr<ProbeInfo> one;
    Probes array;
    Probes list;
    std::shared_ptr<ProbeResponse> answer;
    std::string text;
    // The answers are taken in the order they are scripted, so the five calls below have to keep
    // the same order.
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("iid":1)")));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[{"iid":1},{"iid":1}])")));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[])")));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("pt":30)")));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("iid":1)")));
    Run(PlayerDataAPI::RequestPostPlayerInfo<ProbeInfo>(APIType::UserInfo, [&](auto record) { one = record; }, Errors()));
    Run(PlayerDataAPI::RequestPostPlayerInfos<ProbeInfo>(APIType::DeckList, [&](auto rows) { array = rows; }, Errors()));
    Run(PlayerDataAPI::RequestPostPlayerInfoList<ProbeInfo>(APIType::ItemList, [&](auto rows) { list = rows; }, Errors()));
    // Errors() makes an action for PLResponse<APIResponse>, while this form wants one for
    // PLResponse<ProbeResponse>, so none is passed. A failure would show as an empty answer below.
    Run(PlayerDataAPI::RequestPostPlayerInfoResponse<ProbeResponse>(APIType::RaidInfo, [&](auto record) { answer = record; }));
    Run(PlayerDataAPI::RequestPostPlayerDataJson(APIType::BadgeInfo, [&](std::string const& json) { text = json; }, Errors()));

    ASSERT_TRUE(one);
    EXPECT_EQ(one->iid, 1);
    EXPECT_EQ(array.size(), 2u);
    EXPECT_TRUE(list.empty()) << "an empty list is a list";
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->pt, 30);
    EXPECT_EQ(text, Testing::PlayerWorld::Answer(R"("iid":1)"));
    EXPECT_TRUE(errors.empty());
    // One record from the first answer and two from the array make three. The empty list adds
    // none, and the text form builds no record.
    EXPECT_EQ(DataElementUtil::RegisteredCount(), 3u) << "without autoSetup the records wait for the link pass";
    EXPECT_EQ(one->links, 0);

    auto const& posted = world.transport.Posted();
    ASSERT_EQ(posted.size(), 5u) << "no AppInfo step";
    char const* paths[] = { "/UserInfo", "/DeckList", "/ItemList", "/RaidInfo", "/BadgeInfo" };
    // The requests ran one after another, so posted[i] belongs to paths[i].
    for (std::size_t i = 0; i < posted.size(); ++i) {
        EXPECT_NE(posted[i].url.find(paths[i]), std::string::npos) << posted[i].url;
        EXPECT_NE(posted[i].body.find(R"("id":7001)"), std::string::npos) << posted[i].body;
    }
}

TEST_F(PlayerDataFetch, AutoSetupLinksAtOnceAndRegistersNothing)
{
    Probes rows;
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[{"iid":1}])")));
    Run(PlayerDataAPI::RequestPostPlayerInfoList<ProbeInfo>(APIType::ItemList, [&](auto got) { rows = got; }, Errors(), true));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->setups, 2) << "read, then AllSetup";
    EXPECT_EQ(rows[0]->links, 1);
    // ReadList passes the opposite of autoSetup to the reader, so a row linked here is not also
    // queued for the login's link pass, which would link it a second time.
    EXPECT_EQ(DataElementUtil::RegisteredCount(), 0u);
}

TEST_F(PlayerDataFetch, AnAnswerThatYieldsNoGoodRecordIsADataParseError)
{
    // The first two cases ask for no linking, so they must fail in the reading itself. In the
    // third both rows read well, and 99 fails only when AllSetup looks for its item.
    struct Case {
        char const* name;
        std::string answer;
        bool autoSetup;
    } const cases[] = {
        { "wrong type", Testing::PlayerWorld::Answer(R"("ls":[{"iid":"one"}])"), false },
        { "rows not an array", Testing::PlayerWorld::Answer(R"("ls":7)"), false },
        { "unknown master, linked now", Testing::PlayerWorld::Answer(R"("ls":[{"iid":1},{"iid":99}])"), true },
    };
    for (auto const& c : cases) {
        errors.clear();
        dialogs.texts.clear();
        int completions = 0;
        world.transport.Script(FakeReply::Ok(c.answer));
        Run(PlayerDataAPI::RequestPostPlayerInfoList<ProbeInfo>(APIType::ItemList, [&](auto) { ++completions; }, Errors(), c.autoSetup));
        EXPECT_EQ(completions, 0) << c.name;
        // Comparing the whole vector also proves that the error action ran just once for the
        // answer.
        EXPECT_EQ(errors, std::vector { PLRequestError::DataParseError }) << c.name;
        ASSERT_EQ(dialogs.texts.size(), 1u) << c.name << ": unhandled, so the standard dialog shows it";
        EXPECT_NE(dialogs.texts[0].find("[111-"), std::string::npos) << dialogs.texts[0];
        EXPECT_FALSE(dialogs.panelShown) << c.name;
        // Of the three cases only the linked one touches the flag: the missing item raises it, and
        // ReadAnswer lowers it again because it was down before.
        EXPECT_FALSE(world.LoadFailed()) << c.name << ": after login the flag is not the answer's to keep";
    }

    // During the login the flag is the login's verdict and stays raised.
    world.db.loginInfo = std::make_shared<Testing::FakeLogin>(Testing::PlayerWorld::PlayerId);
    // With the flag raised beforehand, ReadAnswer clears it to judge this answer and then has to
    // raise it again. Leaving it down would hide the earlier fault from the login.
    DataLoadCheck::SetLoadDataError();
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[{"iid":99}])")));
    Run(PlayerDataAPI::RequestPostPlayerInfoList<ProbeInfo>(APIType::ItemList, {}, Errors(), true));
    EXPECT_TRUE(world.LoadFailed());
}

TEST_F(PlayerDataFetch, FailuresReachTheErrorActionWithAnEnvelope)
{
    // A network failure on every attempt, the caller taking it over: no dialog, panel hidden.
    for (int attempt = 0; attempt < 4; ++attempt)
        world.transport.Script(FakeReply::Error("refused"));
    int completions = 0;
    // The four refusals are the attempts of a single request, so Run takes four answers while the
    // error action sees one failure.
    Run(PlayerDataAPI::RequestPostPlayerInfo<ProbeInfo>(APIType::UserInfo, [&](auto) { ++completions; }, Errors(true)), 4);
    EXPECT_EQ(errors, std::vector { PLRequestError::Request });
    EXPECT_TRUE(dialogs.texts.empty());
    EXPECT_FALSE(dialogs.panelShown);

    // Without a login record nothing is sent and the failure still carries an envelope.
    errors.clear();
    world.db.loginInfo.reset();
    // Forgets the four attempts above, so that the empty list below speaks for this call alone.
    world.transport.ClearPosted();
    Run(PlayerDataAPI::RequestPostPlayerDataJson(APIType::BadgeInfo, [&](auto const&) { ++completions; }, Errors()));
    EXPECT_EQ(errors, std::vector { PLRequestError::Request });
    EXPECT_TRUE(world.transport.Posted().empty());
    // Errors() does not claim the failure this time, so FailWithoutLogin opens the standard
    // dialog.
    EXPECT_EQ(dialogs.texts.size(), 1u);
    // The counter runs through both halves of the test, so neither failed call may have completed.
    EXPECT_EQ(completions, 0);
}

TEST_F(PlayerDataFetch, PanelOnlyWhenAskedAndHiddenAtTheEnd)
{
    for (bool show : { false, true }) {
        dialogs.panelShows = 0;
        world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("iid":1)")));
        Run(PlayerDataAPI::RequestPostPlayerInfo<ProbeInfo>(APIType::UserInfo, {}, Errors(), false, show));
        // panelShows counts the openings and panelShown is the present state; checking both
        // catches a panel that opened unasked as well as one left open.
        EXPECT_EQ(dialogs.panelShows, show ? 1 : 0);
        EXPECT_FALSE(dialogs.panelShown);
    }
}

TEST_F(PlayerDataFetch, AGoneAskerGetsNoCallbackAndTheRoutineWaitsForTheAnswer)
{
    FakeReply slow = FakeReply::Ok(Testing::PlayerWorld::Answer(R"("iid":1)"));
    // Holds the answer back for several polls, so the request is still out after the two frames
    // stepped below.
    slow.polls = 5;
    world.transport.Script(slow);
    int completions = 0;
    auto routine = PlayerDataAPI::RequestPostPlayerInfo<ProbeInfo>(APIType::UserInfo, [&](auto) { ++completions; }, Errors());
    owner->StartRoutine(std::move(routine));
    // Two frames: the routine is waiting for its answer when its owner goes.
    platform::engine::StepFrames(world.engine, 2);
    // Destroying the owner ends its routine and frees the shared finished state. The callbacks
    // hold that state weakly, so they can no longer lock it and they skip the caller's actions.
    world.engine.Destroy(*owner);
    // The request belongs to the manager and not to the routine, so it still has to run to its end
    // and hide the panel.
    world.RunRequests();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(dialogs.panelShown) << "the road still hides the panel";

    // A yielding routine goes on only once the answer was handled.
    Owner& second = world.engine.CreateObject("Second").AddComponent<Owner>();
    std::vector<std::string> steps;
    world.transport.Script(slow);
    // The pointer is a parameter and is therefore copied into the coroutine's frame. A lambda's
    // captures would stay in the lambda object, which can be gone by the time the coroutine
    // resumes.
    struct Sequence {
        static platform::engine::Routine Of(std::vector<std::string>* steps)
        {
            auto fetch = PlayerDataAPI::RequestPostPlayerInfo<ProbeInfo>(APIType::UserInfo,
                [steps](auto) { steps->push_back("completed"); });
            co_await fetch;
            steps->push_back("after");
        }
    };
    second.StartRoutine(Sequence::Of(&steps));
    world.RunRequests();
    // Post marks the request finished inside the callback that also runs the completion, and the
    // waiting routine notices this at a later check, so "after" cannot come first.
    EXPECT_EQ(steps, (std::vector<std::string> { "completed", "after" }));
}

// The older forms: no answer checks, no error dialog, and exactly one call
// with the answer or with none.
TEST_F(PlayerDataFetch, TheOlderFormsCallOnceWithTheAnswerOrWithNone)
{
    // It carries iid 1 as well, so the same text can later be read as a ProbeInfo.
    auto const oldVersion = std::string(R"({"result":0,"server_time":"2026/12/26 10:00:00","ver":"0.0.1","next_ver":"0.0.1","iid":1})");
    struct Case {
        char const* name;
        std::vector<FakeReply> replies;
        bool loggedIn;
        bool logoutInFlight;
        int calls;
        bool answered;
    };
    FakeReply slow = FakeReply::Ok(oldVersion);
    slow.polls = 5;
    FakeReply const refused = FakeReply::Error("refused");
    // The last two values are the number of callbacks expected and whether text came with them.
    // Without a login nothing is posted, yet the callback runs once with none; after a logout in
    // flight the answer arrives but the callback stays silent.
    Case const cases[] = {
        { "an old version is not checked", { FakeReply::Ok(oldVersion) }, true, false, 1, true },
        { "a result code", { FakeReply::Ok(R"({"result":12})") }, true, false, 1, false },
        { "the network", { refused, refused, refused, refused }, true, false, 1, false },
        { "nobody logged in", {}, false, false, 1, false },
        { "a logout in flight", { slow }, true, true, 0, false },
    };
    for (auto const& c : cases) {
        for (auto const& reply : c.replies)
            world.transport.Script(reply);
        world.transport.ClearPosted();
        // Kept so that the case without a login can take the record away and the following cases
        // still find a player.
        auto const login = world.db.loginInfo;
        if (!c.loggedIn)
            world.db.loginInfo.reset();
        int calls = 0;
        std::optional<std::string> text;
        // Started directly and not through Run, because the logout case has to step in between two
        // frames.
        owner->StartRoutine(PlayerDataAPI::RequestPlayerDataJson(APIType::BadgeInfo, true, [&](std::optional<std::string> json) {
            ++calls;
            text = std::move(json);
        }));
        if (c.logoutInFlight) {
            platform::engine::StepFrames(world.engine, 2);
            // The callback was bound to the session when the routine was made, so a logout at this
            // point silences it although the reply is still to come.
            world.net.store.OnUserLogout();
        }
        // Has to be long enough for four refused attempts to play out; the count of posted
        // requests below would show if it were not.
        platform::engine::StepFrames(world.engine, 600, 0.5f);
        world.db.loginInfo = login;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(text.has_value(), c.answered) << c.name;
        if (c.answered) {
            EXPECT_EQ(*text, oldVersion) << c.name;
        }
        // Four posts for the refused network, none without a login, and one for each of the other
        // cases.
        EXPECT_EQ(world.transport.Posted().size(), c.replies.size()) << c.name;
        EXPECT_TRUE(dialogs.texts.empty()) << c.name << ": the caller deals with a failure";
        EXPECT_TRUE(dialogs.storePrompts.empty()) << c.name;
        EXPECT_FALSE(dialogs.panelShown) << c.name;
    }

    // The typed forms read and, with autoSetup, link their records.
    std::shared_ptr<ProbeInfo> one;
    std::optional<Probes> rows;
    // Starts as an empty list that is present, so finding no value at the end proves that the
    // callback ran and handed over none.
    std::optional<Probes> failed = Probes {};
    world.transport.Script(FakeReply::Ok(oldVersion));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[{"iid":1},{"iid":1}])")));
    world.transport.Script(FakeReply::Ok(Testing::PlayerWorld::Answer(R"("ls":[{"iid":1}])")));
    world.transport.Script(FakeReply::Ok(R"({"result":2})"));
    // The two flags are the panel, off, and autoSetup, on, which is why this record is expected to
    // have been linked once.
    Run(PlayerDataAPI::RequestPlayerInfo<ProbeInfo>(APIType::UserInfo, [&](auto record) { one = record; }, false, true));
    Run(PlayerDataAPI::RequestPlayerInfos<ProbeInfo>(APIType::DeckList, [&](auto records) { rows = records; }, false, true));
    // Leaves autoSetup off and appends to the rows of the call before, so linked and unlinked
    // records can be compared in one vector.
    Run(PlayerDataAPI::RequestPlayerInfoList<ProbeInfo>(APIType::UnitList, [&](std::optional<Probes> const& records) {
        if (records && rows)
            rows->insert(rows->end(), records->begin(), records->end());
    }));
    // Takes the last scripted answer, whose result code 2 makes the call fail.
    Run(PlayerDataAPI::RequestPlayerInfoList<ProbeInfo>(APIType::UnitList, [&](auto records) { failed = records; }));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->links, 1);
    ASSERT_TRUE(rows);
    // Two linked rows from RequestPlayerInfos and one unlinked row appended from the list form.
    // The assertion also guards the indexes 0 and 2 used next.
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0]->links, 1);
    EXPECT_EQ((*rows)[2]->links, 0) << "without autoSetup the login's link pass links it";
    EXPECT_FALSE(failed.has_value());
    EXPECT_TRUE(dialogs.texts.empty());
}

}
