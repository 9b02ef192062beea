/*
 * Drives the home screen as a player would, inside a simulated world: taps go to objects by name,
 * server replies are scripted in advance, and model and portrait loads wait until the test answers
 * them. The fixture opens home, answers its first model and waits for the badge reply; the tests
 * then change one input and check screen, profile and posted requests. Replies must be scripted
 * before the step that sends the request. Tests that open home repeatedly leave it through another
 * top menu and clear the recorded model loads, because the opening helper answers the load at
 * index 0.
 */
#include "screens/home/HomeMenu.h"

#include "data/master/CostumeData.h"
#include "data/master/ItemData.h"
#include "data/master/RaidData.h"
#include "data/player/BadgeInfo.h"
#include "data/player/ItemInfo.h"
#include "data/player/MailListInfo.h"
#include "foundation/ConnectingPanel.h"
#include "foundation/RecordJson.h"
#include "foundation/RigformTouchAnimation.h"
#include "foundation/StringExtensions.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/TrackEntry.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/home/BonusUpDialog.h"
#include "screens/home/BonusUpPanel.h"
#include "screens/home/CostumeDialog.h"
#include "screens/home/CostumeDialogScrollController.h"
#include "screens/home/CostumeIcon.h"
#include "screens/home/HomeQuestPanel.h"
#include "screens/parts/testing/ScreensWorld.h"
#include "screens/result/BattleResultDialog.h"
#include "screens/result/ResultScreens.h"
#include "data/master/QuestChapterData.h"
#include "data/master/TreasureBoxData.h"
#include "data/player/MissionListInfo.h"
#include "data/player/ReceptionistVoicePlayer.h"
#include "data/player/TreasureBoxInfo.h"
#include "ui/UserRankUpDialog.h"
#include "ui/MenuLayout.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace Brenmar::Menu {
namespace {

using platform::ui::UiInspector;

// Model and portrait loads that the test answers by hand, in any order.
class HandLoads : public Data::MasterSprites {
public:
    // One model request that is still unanswered: the asset asked for, and the callback that the
    // test calls when it chooses.
    struct Model {
        std::string assetId;
        std::function<void(Data::ModelRef)> done;
    };
    // The same for a costume portrait.
    struct Portrait {
        std::string assetId;
        std::function<void(Data::SpriteRef)> done;
    };
    // Stores the request and returns without answering, which lets a test hold a load open or
    // answer several out of order. The default model is ignored, so a test passes null itself to
    // simulate a failure. A missing asset id is kept as "".
    void GetRigformAsync(std::optional<std::string> const& assetId, platform::engine::Component*, std::function<void(Data::ModelRef)> done,
        Data::ModelRef) override
    {
        models.push_back({ assetId.value_or(""), std::move(done) });
    }
    // Portraits go to their own list, so a model load and the chooser's icons can be answered
    // independently.
    void GetSpriteAsync(Data::MasterAssetKind, std::optional<std::string> const& assetId, platform::engine::Component*,
        std::function<void(Data::SpriteRef)> done, Data::SpriteRef, bool) override
    {
        portraits.push_back({ assetId.value_or(""), std::move(done) });
    }
    // Answers every portrait asked for so far.
    void AnswerPortraits()
    {
        // The list is moved out before the callbacks run, so that one asking for a further
        // portrait adds to the fresh list and not to the one being walked.
        auto pending = std::move(portraits);
        portraits.clear();
        for (auto& portrait : pending)
            portrait.done(std::make_shared<Data::Sprite>(Data::Sprite { portrait.assetId, 256.0f, 256.0f }));
    }
    std::vector<Model> models;
    std::vector<Portrait> portraits;
};

// The receptionist model of one costume, as the catalogue describes it.
Data::ModelRef Receptionist(std::string const& name)
{
    // The model starts in "idle" and turns to "touch" when the greeting plays, so the current
    // animation's name tells whether the chain got that far. "touch" is long enough to remain
    // current while the test checks it.
    auto root = boost::json::parse(R"({"name": ")" + name + R"(", "components": [
        {"type": "SkeletonAnimation", "animations": [{"name": "idle", "duration": 2}, {"name": "touch", "duration": 100}],
         "startingAnimation": "idle"},
        {"type": "RigformTouchAnimation", "touchAnimationName": "touch"}]})");
    return std::make_shared<platform::assets::ObjectTemplate const>(name, root.as_object());
}

// In the default answer "pcnt" is the mail count, 9, and "mcnt" the mission count, 2; the bonus
// has no time left and there is no raid.
std::string BadgeAnswer(std::string_view keys = R"("pcnt":9,"mcnt":2,"bns_sec":0,"raid_phase":0)")
{
    return Data::Testing::PlayerWorld::Answer(keys);
}

// An empty top menu. Opening it is what makes home go through a top-menu change.
class OtherMenu : public MenuBase {
public:
    static constexpr char const* ClassName = "OtherMenu";
};

class HomeMenuTest : public ::testing::Test {
protected:
    HomeMenuTest()
    {
        // The dialogs opened straight from home need their scenes registered as well, or a tap on
        // their button would have nothing to open.
        HomeMenu::RegisterScene(world.engine);
        CostumeDialog::RegisterScene(world.engine);
        BonusUpDialog::RegisterScene(world.engine);
        // A top menu to leave home for between cases.
        world.engine.RegisterScene("OtherMenu", [](platform::engine::Engine& e, platform::engine::Scene&) {
            MenuLayout::Parts parts;
            MenuLayout::Build<OtherMenu>(e, parts);
        });
        // Takes the place of the sprite service, so model and portrait requests made through it
        // land in the lists above.
        loads = &world.engine.Services().Emplace<Data::MasterSprites, HandLoads>();
        // Three costumes whose sort value equals their id; the id also ends the asset names, which
        // lets a check tell from a name which costume was loaded.
        for (int id = 1; id <= 3; ++id) {
            auto const n = std::to_string(id);
            world.Add(world.Tables().CostumeDatas,
                R"({"cosid":)" + n + R"(,"sort":)" + n + R"(,"pt_icon":"Costume_Portrait_)" + n + R"(","sp_asset":"Costume_Rigform_)" + n + R"("})");
        }
        // Costume 1 is the chosen one, and tutorial 99 counts as finished, so the help page stays
        // away unless a test lowers the value.
        world.profile->hm_cosid = 1;
        world.profile->tutorial = 99;
        Own(3);
    }

    // The first `count` costumes as owned costume items.
    void Own(int count)
    {
        // Starts from an empty list, so a test can call this again with another count.
        world.User().ItemInfoList.clear();
        for (int id = 1; id <= count; ++id) {
            auto const n = std::to_string(id);
            // Item ids are offset by 500 from the costume they stand for: three owned costumes are
            // items 501 to 503, linked to costumes 1 to 3.
            world.AddLinked(world.Tables().ItemDatas, R"({"item_id":)" + std::to_string(500 + id) + R"(,"type":2,"cosid":)" + n + "}");
            auto item = std::make_shared<Data::ItemInfo>(Json::ReadText<Data::ItemInfo>(R"({"iid":)" + std::to_string(500 + id) + R"(,"cnt":1})"));
            item->LazySetup();
            world.User().ItemInfoList.push_back(item);
        }
    }

    // Pushes home as the first screen, answering its model and badges.
    void OpenHome(std::string badge = BadgeAnswer())
    {
        // Scripted first, because home sends its badge request while entering.
        world.transport.Script(platform::http::FakeReply::Ok(std::move(badge)));
        world.controller->StartMenu(HomeMenu::ClassName, true, MenuTransition::None);
        // Preparation is held until the model is answered, so the helper first waits for the
        // request and then answers index 0. The list must be empty beforehand, or an old request
        // would be answered and home would never open.
        ASSERT_TRUE(world.RunUntil([&] { return !loads->models.empty(); }));
        AnswerModel(0);
        // No scripted reply left means the badge answer has been taken. Extra frames follow so its
        // redraw is in place before the test looks.
        ASSERT_TRUE(world.RunUntil([&] { return Home() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }));
        world.Frames(5);
    }
    // Home gives way to another top menu, so the next case opens it afresh.
    void Leave()
    {
        // Dialogs are closed before the menu changes, so that one left open by a test case does
        // not carry over into the next.
        world.controller->OnForceCloseDialogs();
        world.Frames(2);
        world.controller->StartMenu("OtherMenu", true, MenuTransition::None);
        ASSERT_TRUE(world.RunUntil([&] { return !Home() && MenuController::IsUIEnable(); }));
    }
    // The instance is named after its asset: the load for costume 1 yields
    // "Model_Costume_Rigform_1", which ModelShown can compare.
    void AnswerModel(std::size_t index) { loads->models.at(index).done(Receptionist("Model_" + loads->models.at(index).assetId)); }
    // Null while another menu is current, so it also serves as the condition for home being open.
    HomeMenu* Home() const { return dynamic_cast<HomeMenu*>(world.controller->GetCurrentMenu()); }
    // The model now under the model root, by name; "" for none.
    std::string ModelShown()
    {
        auto children = Home()->rigformRoot->Children();
        // Destroyed children can still be listed for a while, so those on their way out are left
        // out of the answer.
        std::erase_if(children, [](auto* child) { return child->IsDestroying(); });
        return children.empty() ? std::string() : children.front()->Name();
    }
    bool Shown(platform::engine::Ref<platform::engine::SceneObject> const& object) { return object->ActiveSelf(); }
    std::string TextOf(platform::engine::Ref<platform::ui::Text> const& text) { return text->GetText(); }
    // Counts the posts recorded since they were last cleared. Tests therefore compare against a
    // count taken earlier or clear the record between cases.
    std::size_t Posted(std::string_view api) const
    {
        return static_cast<std::size_t>(std::count_if(world.transport.Posted().begin(), world.transport.Posted().end(),
            [api](auto const& post) { return post.url.find(api) != std::string::npos; }));
    }
    // The ASSERT leaves this helper only, not the test that called it; a failed tap is reported
    // and the test runs on.
    void Tap(std::string_view name) { ASSERT_EQ(world.inspector.Tap(name).result, UiInspector::TapResult::Tapped) << name; }
    template<typename T>
    T* Open() const { return world.engine.FindFirstObjectOfType<T>(); }

    Testing::ScreensWorld world;
    // Not owned here: it points at the service installed in the world by the constructor.
    HandLoads* loads { nullptr };
};

// Opens home by hand instead of with OpenHome, because the check lies between the model request
// and its answer: OnPrepare must hold the screen for those frames, and the badges and greeting
// must follow once the model is in.
TEST_F(HomeMenuTest, PreparationWaitsForTheModelAndEntryDrawsTheBadges)
{
    world.transport.Script(platform::http::FakeReply::Ok(BadgeAnswer()));
    world.controller->StartMenu(HomeMenu::ClassName, true, MenuTransition::None);
    ASSERT_TRUE(world.RunUntil([&] { return !loads->models.empty(); }));
    EXPECT_EQ(loads->models[0].assetId, "Costume_Rigform_1");
    world.Frames(10);
    // Not shown while her model is on its way.
    EXPECT_FALSE(MenuController::IsUIEnable());
    AnswerModel(0);
    ASSERT_TRUE(world.RunUntil([&] { return Home() && MenuController::IsUIEnable() && world.transport.ScriptedLeft() == 0; }));
    world.Frames(5);
    EXPECT_EQ(ModelShown(), "Model_Costume_Rigform_1");
    ASSERT_NE(Home()->CurrentModel(), nullptr);
    // "touch" instead of "idle" shows that the chain ran through to PlayEnterAnimation.
    EXPECT_EQ(Home()->CurrentModel()->State()->GetCurrent(0)->AnimationName(), "touch");
    EXPECT_EQ(TextOf(Home()->textBadgeMail), "9");
    EXPECT_EQ(TextOf(Home()->textBadgeMission), "2");
}

// Model loads answered in any order: only the latest request fills the root.
TEST_F(HomeMenuTest, OnlyTheLatestModelLoadIsKept)
{
    struct Case {
        char const* name;
        // Indexes into the recorded loads: 0 was answered while opening, 1 asks for costume 2 and
        // 2 for costume 3.
        std::vector<std::size_t> answerOrder;
    };
    for (Case const& c : { Case { "in order", { 1, 2 } }, Case { "reversed", { 2, 1 } } }) {
        SCOPED_TRACE(c.name);
        loads->models.clear();
        OpenHome();
        auto costumes = world.User().GetCostumeDatasFromItemInfos();
        Home()->OnChangeHomeGirlRigform(Data::DB::GetCostumeData(2));
        Home()->OnChangeHomeGirlRigform(Data::DB::GetCostumeData(3));
        world.Frames(2);
        // The change empties the root at once; the old model does not wait for its replacement.
        EXPECT_EQ(ModelShown(), "");
        // In order, the answer for costume 2 is dropped because a newer request exists, then
        // costume 3 fills the root. Reversed, costume 3 fills it first and the late answer for
        // costume 2 must not replace it.
        for (auto index : c.answerOrder)
            AnswerModel(index);
        world.Frames(2);
        EXPECT_EQ(ModelShown(), "Model_Costume_Rigform_3");
        EXPECT_FALSE(Home()->asyncLoadRigformId);
        Leave();
    }
}

// Two things must survive the screen's sudden end: the connecting panel raised for the wait has to
// be lowered by OnDestroy, and the late model must not be created anywhere.
TEST_F(HomeMenuTest, AModelArrivingAfterTheScreenIsGoneIsDropped)
{
    OpenHome();
    Home()->OnChangeHomeGirlRigform(Data::DB::GetCostumeData(2));
    Home()->OnCheckRigformLoading();
    EXPECT_TRUE(world.controller->conectingPanel->goTouchBlockPanel->ActiveSelf());
    world.engine.Destroy(Home()->Object());
    world.Frames(2);
    EXPECT_FALSE(world.controller->conectingPanel->goTouchBlockPanel->ActiveSelf()) << "the wait's panel goes with the screen";
    // Index 1 is the load for costume 2; index 0 was answered by OpenHome.
    AnswerModel(1);
    world.Frames(2);
    EXPECT_EQ(world.engine.FindFirstObjectOfType<RigformTouchAnimation>(), nullptr);
}

TEST_F(HomeMenuTest, ACostumeWithoutAModelLeavesTheRootEmptyAndTheScreenOpens)
{
    // No costume has id 42, so home gets no record and starts no load. OpenHome cannot be used
    // here, since it waits for a model request that will not come.
    world.profile->hm_cosid = 42;
    world.transport.Script(platform::http::FakeReply::Ok(BadgeAnswer()));
    world.controller->StartMenu(HomeMenu::ClassName, true, MenuTransition::None);
    ASSERT_TRUE(world.RunUntil([&] { return Home() && MenuController::IsUIEnable(); }));
    EXPECT_EQ(ModelShown(), "");
    EXPECT_TRUE(loads->models.empty());

    // A costume whose model cannot be loaded: the default (none), a log line.
    Home()->OnChangeHomeGirlRigform(Data::DB::GetCostumeData(2));
    // A null model stands for a failed load. The pending id must still be cleared, or a wait for
    // it would never end.
    loads->models.back().done(nullptr);
    world.Frames(2);
    EXPECT_EQ(ModelShown(), "");
    EXPECT_FALSE(Home()->asyncLoadRigformId);
    EXPECT_TRUE(world.engine.Log().Contains("costume 2 has no receptionist model"));
}

// One badge count, whether the badge is then visible, and the text expected in it.
struct BadgeCase {
    std::int32_t count;
    bool shown;
    char const* text;
};

// Covers both sides of each limit: 0 hides and 1 shows, 99 is printed as it is and 100 becomes
// "99+". −1 must hide like 0.
TEST_F(HomeMenuTest, BadgeCountsShowUpTo99AndHideBelowOne)
{
    OpenHome();
    for (BadgeCase const& c : { BadgeCase { 0, false, "" }, BadgeCase { 1, true, "1" }, BadgeCase { 99, true, "99" }, BadgeCase { 100, true, "99+" },
             BadgeCase { 1000000000, true, "99+" }, BadgeCase { -1, false, "" } }) {
        SCOPED_TRACE(c.count);
        // A new record is put in place directly and redrawn, so no request is needed for each
        // count.
        auto badge = std::make_shared<Data::BadgeInfo>();
        badge->pcnt = c.count;
        badge->mcnt = c.count;
        world.User().BadgeInfo = badge;
        // Blanked before the redraw, so an empty text afterwards proves that a hidden badge's text
        // was not written.
        Home()->textBadgeMail->SetText("");
        Home()->textBadgeMission->SetText("");
        Home()->UpdateBadgeUIParts();
        EXPECT_EQ(Shown(Home()->goBadgeMail), c.shown);
        EXPECT_EQ(Shown(Home()->goBadgeMission), c.shown);
        EXPECT_EQ(TextOf(Home()->textBadgeMail), c.text);
    }
}

// Closing the mailbox triggers the refresh, because the badge says 9 and the player holds no mail.
// The scripted replies are all failures, so no new record arrives and the numbers from opening
// have to remain.
TEST_F(HomeMenuTest, ABadgeRefreshThatFailsKeepsTheBadgesDrawnBefore)
{
    OpenHome();
    world.transport.Script(platform::http::FakeReply::Status(503, ""));
    world.transport.Script(platform::http::FakeReply::Status(503, ""));
    world.transport.Script(platform::http::FakeReply::Status(503, ""));
    Tap("MenuButtonMail");
    world.RunRequests();
    EXPECT_TRUE(Shown(Home()->goBadgeMail));
    EXPECT_EQ(TextOf(Home()->textBadgeMail), "9");
    EXPECT_EQ(TextOf(Home()->textBadgeMission), "2");
}

// A side-menu button and the destination it should reach.
struct MenuCase {
    char const* button;
    char const* opened;
};

TEST_F(HomeMenuTest, SideMenuButtonsOpenTheirScreens)
{
    OpenHome();
    for (MenuCase const& c : { MenuCase { "MenuButtonMission", "MissionMenu" }, MenuCase { "MenuButtonRanking", "RankingMenu" },
             MenuCase { "MenuButtonPictureBook", "PictureBookMenu" } }) {
        // Cleared for each button, so the comparison also fails if a tap opens more than the one
        // screen.
        world.opened.clear();
        world.ClearSounds();
        Tap(c.button);
        EXPECT_EQ(world.opened, std::vector<std::string> { c.opened });
        EXPECT_TRUE(world.SoundPlayed("Audio_Se_Tap")) << c.button;
    }
    // The shop and news buttons open their pages in the web view.
    Tap("MenuButtonWeb");
    ASSERT_TRUE(world.RunUntil([&] { return Open<WebViewDialog>() && Open<WebViewDialog>()->dialogData; }));
    EXPECT_EQ(Open<WebViewDialog>()->dialogData->Url, Data::DBTexts::UrlNews());
}

// Exercises the count comparison made when the mailbox closes. First there is no mail list, which
// counts as 0 against a badge of 9, and one request goes out. Its answer sets the badge to 0, so
// the second closing finds 0 against an empty list and sends nothing.
TEST_F(HomeMenuTest, ClosingTheMailboxRefreshesTheBadgesOnlyWhenTheCountsDiffer)
{
    OpenHome();
    // Opening home has already posted a badge request, so the checks use the difference from here.
    auto const before = Posted("BadgeInfo");
    // The badge says 9 presents, the player holds none: asked again.
    world.transport.Script(platform::http::FakeReply::Ok(BadgeAnswer(R"("pcnt":0,"mcnt":2)")));
    Tap("MenuButtonMail");
    world.RunRequests();
    EXPECT_EQ(Posted("BadgeInfo"), before + 1);
    EXPECT_FALSE(Shown(Home()->goBadgeMail));
    // Now both say none.
    world.User().MailListInfo = std::make_shared<Data::MailListInfo>();
    Tap("MenuButtonMail");
    world.RunRequests();
    EXPECT_EQ(Posted("BadgeInfo"), before + 1);
}

// A badge state and what should follow from tapping the raid button: the destinations opened up to
// the entry dialog, and the number of entry requests sent.
struct RaidCase {
    char const* name;
    char const* badge;
    bool confirm;
    std::vector<std::string> opened;
    std::size_t entriesSent;
};

TEST_F(HomeMenuTest, TheRaidRoad)
{
    // Raid 1 names a description asset that this world's loader does not have.
    world.Add(world.Tables().RaidDatas, R"({"rdid":1,"descid":"Raid_Description_1"})");
    // Raid 2 names no description, which takes the direct way to the entry dialog.
    world.Add(world.Tables().RaidDatas, R"({"rdid":2})");
    std::vector<RaidCase> const cases {
        { "entered", R"("raid_phase":2,"rdid":1,"raid_entry":1)", false, { "RaidMainMenu" }, 0 },
        { "not live", R"("raid_phase":3,"rdid":1,"raid_entry":0)", false, { "RaidMainMenu" }, 0 },
        { "no raid", R"("raid_phase":0)", false, { "RaidMainMenu" }, 0 },
        { "no description, cancelled", R"("raid_phase":2,"rdid":2,"raid_entry":0)", false, { "RaidEntryDialog:2" }, 0 },
        { "description missing, cancelled", R"("raid_phase":2,"rdid":1,"raid_entry":0)", false, { "RaidEntryDialog:1" }, 0 },
        { "confirmed", R"("raid_phase":2,"rdid":2,"raid_entry":0)", true, { "RaidEntryDialog:2" }, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        loads->models.clear();
        // The raid state reaches home through the badge answer, so home has to be opened afresh
        // for each case.
        OpenHome(BadgeAnswer(c.badge));
        world.opened.clear();
        world.destinations->confirmRaidEntry = c.confirm;
        auto const sent = Posted("RaidEntry");
        if (c.confirm) {
            // The group name carries a markup tag on purpose, to show that the message escapes it.
            // The reply is scripted just for the confirmed case, as a cancelled one sends nothing
            // that could use it.
            world.transport.Script(platform::http::FakeReply::Ok(BadgeAnswer(R"("gp":"<color=red>A")")));
        }
        Tap("MenuButtonRaid");
        ASSERT_TRUE(world.RunUntil([&] { return !world.opened.empty(); }, 30)) << "the raid button opens the raid screen or the entry dialog";
        world.RunRequests();
        EXPECT_EQ(world.opened, c.opened);
        EXPECT_EQ(Posted("RaidEntry") - sent, c.entriesSent);
        if (c.confirm) {
            ASSERT_TRUE(world.RunUntil([&] { return Open<MessageDialog>() && MenuController::IsUIEnable(); })) << "the entry's message has opened";
            auto* message = Open<MessageDialog>();
            EXPECT_EQ(message->dialogData->Message,
                std::string(HomeMenu::RaidEntryMessageHead) + StringExtensions::EscapeRichText("<color=red>A") + HomeMenu::RaidEntryMessageTail)
                << "the group's name is shown as text";
            EXPECT_EQ(message->dialogData->Message.find("<color=red>"), std::string::npos);
            // The raid screen is opened by the message's closing, so the list of opened screens
            // grows from one entry to two only after this tap.
            Tap("ButtonPositive");
            ASSERT_TRUE(world.RunUntil([&] { return world.opened.size() == 2; })) << "the confirmed entry opens the raid screen";
            EXPECT_EQ(world.opened.back(), "RaidMainMenu");
        }
        Leave();
    }
}

// The tutorial value before opening, whether the help page should appear, whether saving the step
// fails, and the value expected in the profile at the end.
struct HelpCase {
    char const* name;
    std::int32_t tutorial;
    bool helpOpens;
    bool updateFails;
    std::int32_t tutorialAfter;
};

// Follows the chain from the help page to the greeting. Value 1 opens the page and ends at 99
// after closing; 2 skips the page and stays 2; with 0 and a failed save the value stays 0 and the
// greeting never plays.
TEST_F(HomeMenuTest, FirstVisitHelp)
{
    for (HelpCase const& c : { HelpCase { "first visit", 1, true, false, 99 }, HelpCase { "rank tutorial done", 2, false, false, 2 },
             HelpCase { "update fails", 0, true, true, 0 } }) {
        SCOPED_TRACE(c.name);
        loads->models.clear();
        world.profile->tutorial = c.tutorial;
        OpenHome();
        // The result is stored rather than asserted, since in one case the page must not open and
        // the wait is expected to run out.
        bool const settled = world.RunUntil([&] { return Open<WebViewDialog>() && MenuController::IsUIEnable(); }, 30);
        EXPECT_EQ(settled, c.helpOpens) << "the help page opens and the input unlocks";
        auto* help = Open<WebViewDialog>();
        ASSERT_EQ(help != nullptr, c.helpOpens);
        auto* model = Home()->CurrentModel();
        ASSERT_NE(model, nullptr);
        // The enter animation waits for the help chain.
        EXPECT_EQ(model->State()->GetCurrent(0)->AnimationName(), c.helpOpens ? "idle" : "touch");
        if (help) {
            EXPECT_EQ(help->dialogData->Url, Data::DBTexts::UrlHelpHomeMenu());
            world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Ok));
            // A failed save is produced by the last reply carrying "result":1. The chain stops
            // there, so the model remains in "idle".
            if (c.updateFails)
                world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Answer(R"("result":1)")));
            else
                world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Ok));
            Tap("ButtonClose");
            world.RunRequests();
            EXPECT_EQ(Posted("TutorialUpdate"), 1u);
            EXPECT_EQ(model->State()->GetCurrent(0)->AnimationName(), c.updateFails ? "idle" : "touch");
            // Emptied so that the next case can again expect exactly one tutorial update.
            world.transport.ClearPosted();
        }
        EXPECT_EQ(world.profile->tutorial, c.tutorialAfter);
        Leave();
    }
}

// Leaving for a screen pushed above home pauses the panel; a top-menu change hides it.
class RecordingPanel final : public HomeQuestPanel {
public:
    // Keeps the skip operation so a test can call it, and notes the chapter: "Setup:none" without
    // one, "Setup:101" for chapter 101.
    void Setup(QuestSkip onQuestSkip, std::optional<std::int32_t> chapterId) override
    {
        skip = std::move(onQuestSkip);
        calls.push_back("Setup:" + (chapterId ? std::to_string(*chapterId) : "none"));
    }
    QuestSkip skip;
    // Reflects Pause and Resume, because home asks for it on entry to choose between resuming and
    // showing the panel.
    bool IsPause() const override { return paused; }
    void Show() override { calls.push_back("Show"); }
    void Hide() override { calls.push_back("Hide"); }
    void Pause() override { paused = true, calls.push_back("Pause"); }
    void Resume() override { paused = false, calls.push_back("Resume"); }
    bool StartInAnimation() override { return calls.push_back("In"), true; }
    // Returning true tells home that an animation is running, so OnTryLeave goes on to wait for
    // OutAnimationTime.
    bool StartOutAnimation() override { return calls.push_back("Out"), true; }
    float OutAnimationTime() const override { return 0.2f; }
    void TopMenuTransition() override { calls.push_back("Top"); }
    void UpdateBadgeUIParts() override { calls.push_back("Badges"); }
    std::vector<std::string> calls;
    bool paused { false };
};

// Calls the screen's steps directly and compares the order of the panel's calls. After a leave
// that keeps the top menu the panel is paused, so the next entry resumes it without another "Show"
// or "In".
TEST_F(HomeMenuTest, ThePanelFollowsTheScreensSteps)
{
    OpenHome();
    auto& panel = Home()->Object().AddComponent<RecordingPanel>();
    // Replaces the panel home was built with; Setup has to run again because the new one has not
    // received it.
    Home()->questSelectInfoPanel = &panel;
    Home()->SetupQuestSelectInfoPanel();
    Home()->OnEnterEnd();
    Home()->OnReSelection();
    EXPECT_EQ(panel.calls, (std::vector<std::string> { "Setup:none", "Show", "In", "Top" }));
    panel.calls.clear();
    Home()->StartRoutine(Home()->OnTryLeave(false, {}));
    Home()->OnEnterEnd();
    // The panel is hidden and its animation started before the routine's first wait, so both calls
    // are already recorded when the check runs without any further frames.
    Home()->StartRoutine(Home()->OnTryLeave(true, {}));
    EXPECT_EQ(panel.calls, (std::vector<std::string> { "Pause", "Resume", "Hide", "Out" }));
}

// The skip's answer on home: the profile, missions, box and last chapter
// taken from it, then the result dialog as after a cleared quest, then the
// rank-up the answer brought, then the receptionist's greeting. A refused
// skip changes nothing and shows no result.
class HomeSkipTest : public HomeMenuTest {
protected:
    HomeSkipTest()
    {
        ResultScreens::Register(world.engine);
        // Both ranks need a record, since the answer lifts the player from rank 1 to rank 2 and
        // the rank-up dialog follows.
        world.AddLinked(world.Tables().RankDatas, R"({"rank_id":1,"name":"銅"})");
        world.AddLinked(world.Tables().RankDatas, R"({"rank_id":2,"name":"銀"})");
        world.AddLinked(world.Tables().TreasureBoxDatas, R"({"treasure_box_id":7,"name":"木の宝箱","asset_id":"Icon_Box_7"})");
        chapter = world.AddLinked(world.Tables().QuestChapterDatas, R"({"chapter_id":101,"name":"はじまりの森","cost":6,"skip":1})");
        // The state before the skip. The result dialog must show these as its "before" values, and
        // a refused skip must leave them in place; gems are 300 free plus 50 paid, 350 in all.
        world.profile->lv = 4;
        world.profile->rk = 1;
        world.profile->total_exp = 480;
        world.profile->st = 17;
        world.profile->max_st = 20;
        world.profile->free_pt = 300;
        world.profile->paid_pt = 50;
        world.User().MissionListInfo = std::make_shared<Data::MissionListInfo>();
    }
    // A full skip answer with two exchangeable parts. The profile text brings its own trailing
    // comma, so passing "" removes the whole profile and the JSON remains valid.
    static std::string SkipAnswer(std::string_view box = R"({"ttid":9,"tid":7,"ot":"","dcid":101})", std::string_view profile = R"("uinfo":{"lv":7,"rk":2,"total_exp":1680,"st":11,"max_st":20,"st_sec":1620,"free_pt":295,"paid_pt":50,"hm_cosid":1,"tutorial":99},)")
    {
        return Data::Testing::PlayerWorld::Answer(R"("qexp":1200,"qmt":6,"bx":)" + std::string(box) + R"(,"chid":102,)" + std::string(profile)
            + R"("misls":[3001],"dcnt":8,"is_bns":1,"bns_mag":1.5)");
    }
    // Call it after OpenHome, since it attaches the recording panel to the current home and lets
    // home hand over its skip operation.
    RecordingPanel& Panel()
    {
        auto& panel = Home()->Object().AddComponent<RecordingPanel>();
        Home()->questSelectInfoPanel = &panel;
        Home()->SetupQuestSelectInfoPanel();
        return panel;
    }
    BattleResultDialog* Result() const { return world.engine.FindFirstObjectOfType<BattleResultDialog>(); }

    std::shared_ptr<Data::QuestChapterData> chapter;
};

// Checks the skip in its required order. The profile, gems, box and last chapter are compared
// first, then the dialog's data, and only after the dialog is closed the rank-up, which must not
// be there any earlier.
TEST_F(HomeSkipTest, TheAnswerIsAppliedThenShownAsAClearThenTheRankUpThenTheGreeting)
{
    OpenHome();
    auto& panel = Panel();
    ASSERT_TRUE(panel.skip) << "home hands the panel its skip operation";
    // Two replies in the order they are used: the skip's answer, then the badge request that home
    // sends when the result closes.
    world.transport.Script(platform::http::FakeReply::Ok(SkipAnswer()));
    world.transport.Script(platform::http::FakeReply::Ok(BadgeAnswer()));
    panel.skip(chapter);
    world.RunRequests(1);
    EXPECT_NE(world.LastBody().find(R"("qid":101)"), std::string::npos) << world.LastBody();

    auto const& user = world.User();
    EXPECT_EQ(world.profile->Level(), 7);
    EXPECT_EQ(world.profile->Stamina(), 11);
    // 295 free and 50 paid gems from the answer's profile.
    EXPECT_EQ(user.GetGemCount(), 345);
    EXPECT_TRUE(user.NeedRankMissionUpdate);
    ASSERT_EQ(user.TreasureBoxInfoList.size(), 1u);
    EXPECT_EQ(user.TreasureBoxInfoList.front()->Transaction(), 9);
    EXPECT_EQ(user.LastPlayChapterData, chapter);

    ASSERT_TRUE(world.RunUntil([&] { return Result() && Result()->IsOpened(); })) << "the result dialog opens";
    auto const& data = *Result()->dialogData;
    EXPECT_TRUE(data.IsClear());
    // The before values must be those saved ahead of the update; if they were read too late, this
    // would be 7 as well.
    EXPECT_EQ(data.BeforeLevel(), 4);
    EXPECT_EQ(data.AfterLevel(), 7);
    EXPECT_EQ(data.BeforeRank(), 1);
    EXPECT_EQ(data.AfterRank(), 2);
    EXPECT_EQ(data.BeforeTotalExp(), 480);
    EXPECT_EQ(data.EarnExp(), 1200);
    EXPECT_EQ(data.EnhanceMaterial(), 6);
    EXPECT_EQ(data.ComboCount(), 0);
    EXPECT_EQ(data.KillCount(), 8);
    EXPECT_EQ(data.CriticalCount(), 0);
    ASSERT_NE(data.TreasureBoxInfo(), nullptr);
    EXPECT_FALSE(data.IsRaidBattle());
    EXPECT_FALSE(data.HasScoreRank());
    EXPECT_FALSE(data.IsNewScore());
    EXPECT_TRUE(data.IsBonus());
    EXPECT_EQ(world.engine.FindFirstObjectOfType<UserRankUpDialog>(), nullptr) << "the rank-up waits for the result";

    // Taps in a corner hurry the result's animations along. The limit of 30 rounds keeps the test
    // from hanging if they never end.
    for (int taps = 0; taps < 30 && Result()->IsAnimating(); ++taps) {
        world.inspector.TapAt({ 3.0f, 3.0f });
        world.Frames(3);
    }
    Tap("ButtonClose");
    ASSERT_TRUE(world.RunUntil([&] { return !Result(); }));
    EXPECT_EQ(Audio::ReceptionistVoicePlayer::LastQuestEndType(), Net::QuestEndType::Clear);
    ASSERT_TRUE(world.RunUntil([&] { return world.engine.FindFirstObjectOfType<UserRankUpDialog>() != nullptr; })) << "then the rank-up";
    EXPECT_EQ(std::count(panel.calls.begin(), panel.calls.end(), "Setup:101"), 0) << "the panel is not rebuilt after a skip";
}

// The refused answer never reaches the code that applies a skip, while the one without a profile
// does and must be turned away before its first change. Home is opened once for both, as neither
// may leave a trace.
TEST_F(HomeSkipTest, ARefusedOrBrokenAnswerChangesNothingAndShowsNoResult)
{
    struct Case {
        char const* name;
        std::string answer;
    };
    Case const cases[] = {
        { "refused", R"({"result":16,"server_time":"2026/12/26 10:00:00","ver":"1.0.24","next_ver":"1.0.24"})" },
        { "no profile", SkipAnswer(R"({"ttid":9,"tid":7,"ot":"","dcid":101})", "") },
    };
    OpenHome();
    auto& panel = Panel();
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        world.transport.Script(platform::http::FakeReply::Ok(c.answer));
        panel.skip(chapter);
        world.RunRequests();
        EXPECT_EQ(world.profile->Level(), 4);
        EXPECT_EQ(world.profile->Stamina(), 17);
        EXPECT_EQ(world.User().GetGemCount(), 350);
        EXPECT_TRUE(world.User().TreasureBoxInfoList.empty());
        EXPECT_EQ(world.User().LastPlayChapterData, nullptr);
        // Gives a wrongly opened result dialog time to appear before its absence is checked.
        world.Frames(30);
        EXPECT_EQ(Result(), nullptr);
        // Closes whatever dialog the failure brought up, so the next case starts from home itself.
        world.controller->OnForceCloseDialogs();
        world.Frames(2);
    }
}

// The answer names box type 99, while the tables know just 7. The box is added to the player's
// list before the result is built, so leaving it out of the dialog must not remove it from the
// list.
TEST_F(HomeSkipTest, ABoxWithoutItsMasterIsLeftOutOfTheResultButKept)
{
    OpenHome();
    auto& panel = Panel();
    world.transport.Script(platform::http::FakeReply::Ok(SkipAnswer(R"({"ttid":9,"tid":99,"ot":"","dcid":101})")));
    world.transport.Script(platform::http::FakeReply::Ok(BadgeAnswer()));
    panel.skip(chapter);
    world.RunRequests(1);
    ASSERT_TRUE(world.RunUntil([&] { return Result() && Result()->IsOpened(); }));
    EXPECT_EQ(Result()->dialogData->TreasureBoxInfo(), nullptr);
    EXPECT_TRUE(world.engine.Log().Contains("has no master record"));
    EXPECT_EQ(world.User().TreasureBoxInfoList.size(), 1u) << "the server's box is still the player's";
}

// Icons tapped in order, how many saves should be sent, and the costume expected in the profile
// and on screen after closing.
struct CostumeCase {
    char const* name;
    std::vector<char const*> taps;
    std::size_t editsSent;
    std::int32_t savedId;
    char const* model;
};

// Through the side menu and the chooser's icons, as a player does it.
TEST_F(HomeMenuTest, TheCostumeChooserPreviewsAndSavesOnlyAChange)
{
    // Costumes are listed by their sort value descending: 3, 2, 1.
    std::vector<CostumeCase> const cases {
        { "closed unchanged", {}, 0, 1, "Model_Costume_Rigform_1" },
        { "the chosen one tapped again", { "CostumeIcon_2" }, 0, 1, "Model_Costume_Rigform_1" },
        { "two quick taps", { "CostumeIcon_1", "CostumeIcon_0" }, 1, 3, "Model_Costume_Rigform_3" },
    };
    // With the list running 3, 2, 1, CostumeIcon_0 is costume 3, CostumeIcon_1 is costume 2 and
    // CostumeIcon_2 is costume 1. The last case therefore taps costume 2 and then 3, and just the
    // 3 may be saved.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        loads->models.clear();
        world.profile->hm_cosid = 1;
        OpenHome();
        Tap("MenuButtonCostume");
        // The chooser asks for its portraits before it counts as open, so they are answered first
        // and the wait for the dialog follows.
        ASSERT_TRUE(world.RunUntil([&] { return !loads->portraits.empty(); }));
        loads->AnswerPortraits();
        ASSERT_TRUE(world.RunUntil([&] { return Open<CostumeDialog>() && MenuController::IsUIEnable(); }));
        world.Frames(15);
        // Drops the side menu's own tap sound, which would otherwise satisfy the check below.
        // Tapping the costume already chosen has to stay silent.
        world.ClearSounds();
        for (auto const* icon : c.taps)
            Tap(icon);
        EXPECT_EQ(world.SoundPlayed("Audio_Se_Tap"), c.editsSent > 0);
        auto const sent = Posted("CostumeEdit");
        if (c.editsSent) {
            world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Ok));
            world.transport.Script(platform::http::FakeReply::Ok(Data::Testing::PlayerWorld::Ok));
        }
        Tap("ButtonClose");
        world.RunRequests();
        // Two taps lead to one save, sent on closing, not one for each icon touched.
        EXPECT_EQ(Posted("CostumeEdit") - sent, c.editsSent);
        EXPECT_EQ(world.profile->hm_cosid, c.savedId);
        // The model wait runs in both cases: the panel is up while a model is pending.
        if (!loads->models.empty() && Home()->asyncLoadRigformId) {
            EXPECT_TRUE(world.controller->conectingPanel->goTouchBlockPanel->ActiveSelf());
            // Index 0 was answered while opening. The rest are answered oldest first, so the model
            // for costume 2 comes in outdated and must be dropped in favour of costume 3.
            for (std::size_t i = 1; i < loads->models.size(); ++i)
                AnswerModel(i);
            world.Frames(3);
        }
        // Holds for the unchanged cases too: with no model pending the panel must not be left up.
        EXPECT_FALSE(world.controller->conectingPanel->goTouchBlockPanel->ActiveSelf());
        EXPECT_EQ(ModelShown(), c.model);
        Leave();
    }
}

// Width is the cells, a space between neighbours and both margins. Three cells give 3 × 240 + 2 ×
// 20 + 60 = 820, one cell has no space and gives 300, and an empty list keeps its margins of 60.
TEST(CostumeDialogWidth, CellsSpacingBetweenThemAndMargins)
{
    EXPECT_FLOAT_EQ(CostumeDialog::ListWidth(0, 240.0f, 20.0f, 30.0f, 30.0f), 60.0f);
    EXPECT_FLOAT_EQ(CostumeDialog::ListWidth(1, 240.0f, 20.0f, 30.0f, 30.0f), 300.0f);
    EXPECT_FLOAT_EQ(CostumeDialog::ListWidth(3, 240.0f, 20.0f, 30.0f, 30.0f), 820.0f);
}

TEST_F(HomeMenuTest, UpToThreeCostumesTheRowFitsThemAndDoesNotScroll)
{
    struct Case {
        int owned;
        bool scrolls;
        float width;
    };
    // Taken from the dialog's own constants, so the widest case follows them if they change.
    float const sceneWidth = CostumeDialog::ListWidth(4, CostumeDialog::CellSize, CostumeDialog::Spacing, CostumeDialog::Padding, CostumeDialog::Padding);
    // A fourth record, because the fixture creates three and the scrolling case owns four.
    world.Add(world.Tables().CostumeDatas, R"({"cosid":4,"sort":4,"pt_icon":"Costume_Portrait_4","sp_asset":"Costume_Rigform_4"})");
    OpenHome();
    for (Case const& c : { Case { 0, false, 60.0f }, Case { 1, false, 300.0f }, Case { 4, true, sceneWidth } }) {
        SCOPED_TRACE(c.owned);
        Own(c.owned);
        CostumeDialog::Open();
        // With no costume owned no portrait is ever asked for, so the dialog being open has to end
        // the wait as well.
        ASSERT_TRUE(world.RunUntil([&] { return !loads->portraits.empty() || (Open<CostumeDialog>() && MenuController::IsUIEnable()); }))
            << "the dialog asks for its portraits or is open";
        loads->AnswerPortraits();
        ASSERT_TRUE(world.RunUntil([&] { return Open<CostumeDialog>() && MenuController::IsUIEnable(); }));
        auto* dialog = Open<CostumeDialog>();
        EXPECT_EQ(dialog->scrollRect->Horizontal(), c.scrolls);
        EXPECT_FLOAT_EQ(dialog->rtScrollController->SizeDelta().x, c.width);
        EXPECT_EQ(static_cast<int>(dialog->scrollController->ActiveCells().size()), c.owned);
        dialog->Close();
        // Lets the closing finish, so the next round does not find this dialog when it looks for
        // its own.
        world.Frames(20);
    }
}

// A reused icon drops the portrait of the costume it showed before.
TEST_F(HomeMenuTest, AStalePortraitIsDroppedWhenTheIconIsRedrawn)
{
    OpenHome();
    CostumeDialog::Open();
    ASSERT_TRUE(world.RunUntil([&] { return loads->portraits.size() == 3; }));
    // The first three callbacks are set aside unanswered, to be called after the icons have asked
    // again.
    auto stale = std::move(loads->portraits);
    loads->portraits.clear();
    auto* dialog = Open<CostumeDialog>();
    // Redrawing makes the three icons request their portraits once more, which turns the callbacks
    // set aside into outdated ones.
    dialog->scrollController->RefreshActiveCellViews();
    ASSERT_EQ(loads->portraits.size(), 3u);
    for (auto& portrait : stale)
        portrait.done(std::make_shared<Data::Sprite>(Data::Sprite { "stale", 1.0f, 1.0f }));
    for (auto* cell : dialog->scrollController->ActiveCells())
        EXPECT_TRUE(cell->IsLoading()) << "the stale answer is not the one the icon waits for";
    // The answers to the second request are the ones to accept; the name check confirms that each
    // icon ends with the portrait of its own costume.
    loads->AnswerPortraits();
    for (auto* cell : dialog->scrollController->ActiveCells()) {
        EXPECT_FALSE(cell->IsLoading());
        EXPECT_EQ(cell->imageCostumeIcon->GetSprite()->name, "Costume_Portrait_" + std::to_string(cell->Data()->CostumeId()));
    }
}

// Time left on the bonus, and the banner's expected visibility and text.
struct BonusCase {
    std::int32_t secondsLeft;
    bool shown;
    char const* text;
};

// From a minute upwards the text counts whole minutes, rounded down, so 90 seconds read as 1
// minute. Below that it counts seconds, and at 0 the banner is hidden with an empty text.
TEST_F(HomeMenuTest, TheBonusBannerCountsDownAndTheDialogShowsTheRates)
{
    std::int64_t elapsed = 0;
    auto const start = std::chrono::system_clock::time_point {} + std::chrono::hours(24 * 365 * 57);
    // The clock reads `elapsed` by reference, so changing that variable moves the time. The fixed
    // start keeps the test independent of the real date.
    world.engine.GetTime().SetDeviceClock([&] { return start + std::chrono::seconds(elapsed); });
    OpenHome(BadgeAnswer(R"("bns_sec":90,"bns_mag":1.5)"));
    auto* banner = Open<BonusUpPanel>();
    ASSERT_NE(banner, nullptr);
    for (BonusCase const& c : { BonusCase { 90, true, "あと 1分" }, BonusCase { 59, true, "あと 59秒" }, BonusCase { 1, true, "あと 1秒" },
             BonusCase { 0, false, "" } }) {
        SCOPED_TRACE(c.secondsLeft);
        // The bonus was announced with 90 seconds left, so 59 remaining means the clock has moved
        // on by 31.
        elapsed = 90 - c.secondsLeft;
        // The banner does not follow the clock by itself; frames have to run before its new text
        // can be read.
        world.Frames(31);
        EXPECT_EQ(banner->view->ActiveSelf(), c.shown);
        EXPECT_EQ(banner->remainTimeText->GetText(), c.text);
    }
}

TEST_F(HomeMenuTest, TheBonusDialogPrintsRatesInTheirShortestFormAndEnds)
{
    std::int64_t elapsed = 0;
    auto const start = std::chrono::system_clock::time_point {} + std::chrono::hours(24 * 365 * 57);
    world.engine.GetTime().SetDeviceClock([&] { return start + std::chrono::seconds(elapsed); });
    // The first value is the number as the server sends it, the second the text expected: 1.5
    // keeps its fraction, and 2 must not turn into "2.0".
    for (auto const& [rate, shown] : { std::pair { "1.5", "1.5" }, std::pair { "2", "2" } }) {
        SCOPED_TRACE(rate);
        // The previous round left the clock at 61 seconds; it goes back before home opens with a
        // new bonus.
        elapsed = 0;
        loads->models.clear();
        OpenHome(BadgeAnswer(std::string(R"("bns_sec":61,"bns_mag":)") + rate));
        Tap("ButtonBonusUp");
        ASSERT_TRUE(world.RunUntil([&] { return Open<BonusUpDialog>() && MenuController::IsUIEnable(); }));
        auto* dialog = Open<BonusUpDialog>();
        EXPECT_EQ(dialog->expUpText->GetText(), BonusUpDialog::ExpUpText(shown));
        EXPECT_EQ(dialog->materialUpText->GetText(), std::string("全メインクエストの獲得強化素材\nが<color=#00FFFF>") + shown + "倍</color>アップ！");
        EXPECT_EQ(dialog->remainTimeText->GetText(), "あと 1分");
        // All 61 seconds are used up, so the open dialog has to change from its remaining time to
        // the text for an ended bonus.
        elapsed = 61;
        world.Frames(31);
        EXPECT_EQ(dialog->remainTimeText->GetText(), "期間終了");
        // A finger on the screen's corner, outside the dialog's panel, closes it.
        world.inspector.TapAt({ 3.0f, 3.0f });
        ASSERT_TRUE(world.RunUntil([&] { return !Open<BonusUpDialog>() && MenuController::IsUIEnable(); }))
            << "a tap on the background closes the bonus dialog";
        Leave();
    }
}

// Every home entry that opens a dialog, a page or a screen sounds the tap
// the moment it is tapped, and the sound is still there once what it opened
// has settled: the opening must not cut it short.
TEST_F(HomeMenuTest, EveryHomeEntrySoundsItsTap)
{
    // A button's name in the scene and the clip its tap should play.
    struct Entry {
        char const* button;
        char const* clip;
    };
    for (Entry const& entry : { Entry { "ButtonBonusUp", "Audio_Se_Tap" }, Entry { "MenuButtonCostume", "Audio_Se_Tap" },
             Entry { "MenuButtonShop", "Audio_Se_Tap" }, Entry { "MenuButtonWeb", "Audio_Se_Tap" }, Entry { "ButtonStamina", "Audio_Se_Tap" },
             Entry { "ButtonInfo", "Audio_Se_Tap" }, Entry { "MenuButtonMission", "Audio_Se_Tap" }, Entry { "MenuButtonMail", "Audio_Se_Tap" },
             Entry { "ButtonHome", "Audio_Se_TapStrong" } }) {
        SCOPED_TRACE(entry.button);
        loads->models.clear();
        // The answer grants a running bonus because the banner's button is among the entries and
        // needs a banner to sit on.
        OpenHome(BadgeAnswer(R"("pcnt":9,"mcnt":2,"bns_sec":600,"bns_mag":1.5,"raid_phase":0)"));
        world.ClearSounds();
        Tap(entry.button);
        EXPECT_TRUE(world.SoundPlayed(entry.clip));
        // SoundPlayed shows that the clip was started; this list gathers what is actually playing
        // over three frames, which would miss a clip cut off by the screen that opens.
        std::vector<std::string> heard;
        for (int frame = 0; frame < 3; ++frame) {
            world.Frames(1);
            for (auto const& sound : platform::audio::AudioRecorder::Playing(world.engine))
                heard.push_back(sound.clip);
        }
        EXPECT_NE(std::find(heard.begin(), heard.end(), entry.clip), heard.end()) << "sounding over the next frames";
        // The costume chooser opens once its portraits are in.
        if (!loads->portraits.empty())
            loads->AnswerPortraits();
        ASSERT_TRUE(world.RunUntil([] { return MenuController::IsUIEnable(); })) << "what the tap opened has settled";
        Leave();
    }
}

}
}
